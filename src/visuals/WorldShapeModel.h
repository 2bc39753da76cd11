#pragma once
// Meshes for the land and harbour shapes of the world data (world/WorldShape.h),
// their forms built by visuals/HarbourParts.h: blocks, sheds with roofs, towers,
// cranes, container stacks, lighthouses, hills with their towns; windows that are
// lit at night and lamps that glow from dusk to dawn (the quays' steady, the
// lighthouse's flashing), built on the shape's own object.
#include <memory>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/MeshData.h"

namespace bm {

class Light;
class WorldShape;

// The mesh of one shape in its object's space (shared between equal shapes).
std::shared_ptr<const MeshData> WorldShapeMesh(const WorldShape& shape);

// Adds the renderer (and for lamps the light) to the shape's object, once;
// every shape does this as it is created (WorldShape::buildModel).
void DressWorldShape(WorldShape& shape);

// A harbour lamp lit from dusk to dawn (by the sun's height, as the windows are):
// its lantern glows ("_EmissionStrength") and its light shows, both on the
// light's own character; by day the lantern is dark and the light is off.
class HarbourLamp : public Component {
  BM_COMPONENT(HarbourLamp)
 public:
  void LateUpdate() override;

  // The lantern's glow at game time `time`: 0 by day, 1 at night while the
  // light is lit, faint between a flashing light's flashes.
  static float Brightness(const Light& light, float sunElevationSine, double time);
  // Sets the lantern and the light for this sun and time.
  void Follow(float sunElevationSine, double time);

 private:
  float intensity_ = -1;  // the light's own brightness, before the night scales it
};

}  // namespace bm
