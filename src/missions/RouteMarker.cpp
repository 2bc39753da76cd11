#include "missions/RouteMarker.h"

#include "ocean/OceanManagerNew.h"

namespace bm {

void PaintRouteMarker(Vec3 position, const std::shared_ptr<const Texture>& tex) {
  OceanManagerNew* ocean = OceanManagerNew::instance.get();
  if (!ocean || !ocean->mat) return;
  Material& m = *ocean->mat;
  m.SetFloat("_WaypointPosX", -position.x);
  m.SetFloat("_WaypointPosZ", -position.z);
  m.SetFloat("_ShowWaypoint", 1);
  m.SetFloat("_WaypointFill", 1);
  // A waypoint with a picture of its own shows it; without one the sea keeps its ring.
  if (tex) m.SetTexture("_TexWaypoint", tex);
}

void SetRouteMarkerFill(float fill) {
  OceanManagerNew* ocean = OceanManagerNew::instance.get();
  if (ocean && ocean->mat) ocean->mat->SetFloat("_WaypointFill", fill);
}

}  // namespace bm
