#pragma once
// Draws what the HUD's rules hold: every frame it copies the HUD's texts, images,
// the lever's bars and tints, the waypoint marker, the radar's blips and the chart
// (land, islets, ports with their names, the ship and its track) onto the widgets
// of the HUD's layout. Rules and drawing stay apart: the HUD runs the same
// without this, headless or in a test.
#include <vector>

#include "platform/core/ComponentRegistry.h"

namespace bm {

class HudManager;
class Image;
class RadarManager;
class RectTransform;
class Text;

class HudView : public Component {
  BM_COMPONENT(HudView)
 public:
  Ref<HudManager> hud;
  Ref<Text> notification, lightCaption, anchorCaption, anchorAlert, cameraNumber, info, infoShadow, tutorial,
      timeScale, speed, heading, hull;
  Ref<Image> anchorDown, anchorUp, anchorRing, hullFill, waypointIcon, tutorialBackground;
  Ref<RectTransform> waypointIconRect, waypointArrow, thrustGroup, radarGroup, hullBar;
  // The lever: its buttons (scaled while pressed), their tints, the level bars and
  // the helm's highlights.
  Ref<RectTransform> btnUp, btnDown, btnLeft, btnRight;
  Ref<Image> tintUp, tintDown, tintLeft, tintRight, barSlow, barFull, barAstern, highlightRight, highlightLeft;
  Ref<RadarManager> radar;
  Ref<RectTransform> radarBlips, radarSweep;
  Ref<RectTransform> chart, landParent, shipMarker, shipHeading, trackParent, portsParent;
  Vec4 landColor{0.56f, 0.52f, 0.40f, 1};
  Vec4 isletColor{0.48f, 0.56f, 0.38f, 1};
  Vec4 portColor{1, 0.85f, 0.3f, 1};

  template <class V>
  void VisitFields(V& v) {
    v("hud", hud);
    v("notification", notification);
    v("lightCaption", lightCaption);
    v("anchorCaption", anchorCaption);
    v("anchorAlert", anchorAlert);
    v("cameraNumber", cameraNumber);
    v("info", info);
    v("infoShadow", infoShadow);
    v("tutorial", tutorial);
    v("timeScale", timeScale);
    v("speed", speed);
    v("heading", heading);
    v("hull", hull);
    v("anchorDown", anchorDown);
    v("anchorUp", anchorUp);
    v("anchorRing", anchorRing);
    v("hullFill", hullFill);
    v("waypointIcon", waypointIcon);
    v("tutorialBackground", tutorialBackground);
    v("waypointIconRect", waypointIconRect);
    v("waypointArrow", waypointArrow);
    v("thrustGroup", thrustGroup);
    v("radarGroup", radarGroup);
    v("hullBar", hullBar);
    v("btnUp", btnUp);
    v("btnDown", btnDown);
    v("btnLeft", btnLeft);
    v("btnRight", btnRight);
    v("tintUp", tintUp);
    v("tintDown", tintDown);
    v("tintLeft", tintLeft);
    v("tintRight", tintRight);
    v("barSlow", barSlow);
    v("barFull", barFull);
    v("barAstern", barAstern);
    v("highlightRight", highlightRight);
    v("highlightLeft", highlightLeft);
    v("radar", radar);
    v("radarBlips", radarBlips);
    v("radarSweep", radarSweep);
    v("chart", chart);
    v("landParent", landParent);
    v("shipMarker", shipMarker);
    v("shipHeading", shipHeading);
    v("trackParent", trackParent);
    v("portsParent", portsParent);
    v("landColor", landColor, Range{0, 1, OutOfRange::Clamp});
    v("isletColor", isletColor, Range{0, 1, OutOfRange::Clamp});
    v("portColor", portColor, Range{0, 1, OutOfRange::Clamp});
  }

  void Start() override;
  void LateUpdate() override;

 private:
  void Layout();
  void Lever();
  void Marker();
  void Radar();
  void Chart();
  void BuildLand();

  std::vector<Ref<Image>> blips_;
  std::vector<Ref<Image>> trackDots_;
  size_t portsShown_ = 0;
  bool landBuilt_ = false;
  int controller_ = -1;
};

}  // namespace bm
