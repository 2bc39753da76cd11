/*
 * Copies the HUD's values into the drawn widgets once a frame and builds the small images and
 * labels of the radar and the chart. LateUpdate drives it: it returns without a HUD, writes the
 * measured screen size back to canvasSize, fills the plain texts and images, then calls Lever,
 * Marker, Radar and Chart, which use hud without testing it again. Radar blips and track dots are
 * created on demand and reused, while land and port icons are made once, when the open chart first
 * needs them.
 */
#include "hud/HudView.h"

#include <algorithm>
#include <cmath>

#include "hud/ChartLabels.h"
#include "hud/CustomButtonThrust.h"
#include "hud/HudManager.h"
#include "hud/MapProjection.h"
#include "hud/RadarManager.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "world/EnvironmentSpawner.h"
#include "world/WorldShape.h"

namespace bm {

namespace {

// Switches the widget's object off for an empty text or zero alpha as well as for a false visible.
// Of the colour only the alpha is copied, so the widget keeps its own red, green and blue.
void Put(const Ref<Text>& widget, const HudText& value) {
  Text* t = widget.get();
  if (!t) return;
  if (t->text != value.text) t->text = value.text;
  t->color.w = value.alpha;
  const bool shown = value.visible && !value.text.empty() && value.alpha > 0;
  if (t->gameObject().activeSelf() != shown) t->gameObject().SetActive(shown);
}
void PutText(const Ref<Text>& widget, const std::string& text) {
  if (Text* t = widget.get(); t && t->text != text) t->text = text;
}
void Put(const Ref<Image>& widget, const HudImage& value) {
  Image* i = widget.get();
  if (!i) return;
  i->color = value.color;
  i->fillAmount = value.fillAmount;
  if (i->gameObject().activeSelf() != value.enabled) i->gameObject().SetActive(value.enabled);
}
void Scale(const Ref<RectTransform>& rect, float s) {
  if (RectTransform* r = rect.get()) r->transform().SetLocalScale(Vec3(s, s, 1));
}
void Roll(Transform& t, float degrees) { t.SetLocalRotation(Euler(Vec3(0, 0, degrees))); }

// A small image under `parent`, anchored at the parent's bottom-left corner.
Image* NewDot(RectTransform& parent, const char* name, Vec2 size, Vec4 color, ImageShape shape) {
  GameObject* go = CreateGameObject(name, &parent.transform());
  auto* rect = go->AddComponent<RectTransform>();
  // Both anchors sit at one corner, so sizeDelta is the full size and anchoredPosition counts from
  // the parent's bottom left.
  rect->anchorMin = rect->anchorMax = Vec2(0, 0);
  rect->sizeDelta = size;
  auto* img = go->AddComponent<Image>();
  img->color = color;
  img->shape = shape;
  img->raycastTarget = false;
  return img;
}

}  // namespace

void HudView::Start() {
  if (!hud) hud = HudManager::instance;
}

void HudView::LateUpdate() {
  HudManager* h = hud.get();
  if (!h) return;
  Layout();
  // The marker's rule works in the screen's own canvas units (the safe area's size).
  if (GameObject* ui = h->defaultUIObj.get())
    if (auto* r = ui->GetComponent<RectTransform>(); r && r->laidOut) h->canvasSize = r->rect.size();
  Put(notification, h->textNotification);
  Put(lightCaption, h->textLight);
  Put(anchorCaption, h->textAnchor);
  Put(anchorAlert, h->textAnchorAlert);
  Put(cameraNumber, h->textCamera);
  Put(info, h->textInfo);
  Put(infoShadow, h->textInfoShadow);
  Put(tutorial, h->textTutorial);
  PutText(timeScale, h->timeCompression.Caption());
  PutText(speed, h->speedText());
  PutText(heading, h->headingText());
  Put(anchorDown, h->imgAnchorState[0]);
  Put(anchorUp, h->imgAnchorState[1]);
  Put(anchorRing, h->imgAnchorState[2]);
  Put(tutorialBackground, h->imgBkgTutorial);
  if (Image* fill = hullFill.get()) {
    const SliderCustom& s = h->sliderShipLife;
    // A zero width would divide by zero, so it gives an empty bar. At half fill the colour below
    // has red 0.55 and green 0.5.
    fill->fillAmount = s.widthValue > 0 ? s.fillWidth / s.widthValue : 0;
    // Green to red as the hull gives.
    fill->color = Vec4(Lerp(0.9f, 0.2f, fill->fillAmount), Lerp(0.2f, 0.8f, fill->fillAmount), 0.25f, 1);
  }
  if (Text* t = hull.get()) t->text = "Hull " + std::to_string(static_cast<int>(std::lround(h->sliderShipLife.sliderValue * 100))) + "%";
  Lever();
  Marker();
  Radar();
  Chart();
}

// The thrust group and the radar change sides with the control layout.
void HudView::Layout() {
  const int layout = PlayerPrefsManager::Controller();
  if (layout == controller_) return;
  controller_ = layout;
  RectTransform* thrust = thrustGroup.get();
  RectTransform* radarRect = radarGroup.get();
  if (!thrust || !radarRect) return;
  const bool mirrored = layout == 1;
  if (layout != 0 && layout != 1) return;
  // Anchor and pivot share the same bottom corner, so the offset is the gap to that edge and its x
  // changes sign with the side: the thrust group sits at 95 from the left edge, or at -95 from the
  // right one when mirrored.
  thrust->anchorMin = thrust->anchorMax = thrust->pivot = Vec2(mirrored ? 1 : 0, 0);
  thrust->anchoredPosition = Vec2(mirrored ? -95 : 95, 45);
  radarRect->anchorMin = radarRect->anchorMax = radarRect->pivot = Vec2(mirrored ? 0 : 1, 0);
  radarRect->anchoredPosition = Vec2(mirrored ? 95 : -95, 45);
}

void HudView::Lever() {
  const CustomButtonThrust* lever = hud->thrustControl.get();
  if (!lever) return;
  Scale(btnUp, lever->thrustUp.scale);
  Scale(btnDown, lever->thrustDown.scale);
  Scale(btnLeft, lever->helmLeft.scale);
  Scale(btnRight, lever->helmRight.scale);
  Put(tintUp, lever->thrustUp.tint);
  Put(tintDown, lever->thrustDown.tint);
  Put(tintLeft, lever->helmLeft.tint);
  Put(tintRight, lever->helmRight.tint);
  Put(barSlow, lever->listToggleUpDown[0]);
  Put(barFull, lever->listToggleUpDown[1]);
  Put(barAstern, lever->listToggleUpDown[2]);
  // The highlights keep their own translucent look; only whether they show follows.
  for (auto [img, value] : {std::pair{&highlightRight, &lever->listBtnRightLeft[0]}, {&highlightLeft, &lever->listBtnRightLeft[1]}})
    if (Image* i = img->get(); i && i->gameObject().activeSelf() != value->enabled) i->gameObject().SetActive(value->enabled);
}

void HudView::Marker() {
  RectTransform* icon = waypointIconRect.get();
  if (!icon) return;
  // All three conditions must hold together. While one fails, the return below leaves position,
  // colour and arrow as they were, since the icon is off.
  const bool shown = hud->waypointIconShown && hud->waypointShown && hud->defaultHudVisible();
  if (icon->gameObject().activeSelf() != shown) icon->gameObject().SetActive(shown);
  if (!shown) return;
  const WaypointMarkerPlace& m = hud->waypointMarker;
  icon->anchoredPosition = m.position;
  Put(waypointIcon, hud->waypointImg);
  if (RectTransform* arrow = waypointArrow.get()) {
    arrow->gameObject().SetActive(m.showArrow);
    // The arrow is drawn pointing up; the marker's roll is measured from the right.
    Roll(arrow->transform(), m.arrowRoll);
  }
}

void HudView::Radar() {
  RadarManager* r = radar.get();
  RectTransform* parent = radarBlips.get();
  if (!r || !parent) return;
  if (RectTransform* sweep = radarSweep.get()) Roll(sweep->transform(), r->pointerRoll);
  const Vec2 centre = parent->rect.size() * 0.5f;
  // The pool grows to the largest number of contacts seen and is not cut back; the loop below
  // hides the spare blips.
  while (blips_.size() < r->listDetected.size())
    blips_.emplace_back(NewDot(*parent, "Blip", Vec2(9, 9), Vec4(0.4f, 1, 0.5f, 0), ImageShape::Circle));
  for (size_t i = 0; i < blips_.size(); ++i) {
    Image* img = blips_[i].get();
    if (!img) continue;
    const bool live = i < r->listDetected.size() && r->listDetected[i].alpha > 0;
    if (img->gameObject().activeSelf() != live) img->gameObject().SetActive(live);
    if (!live) continue;
    img->color.w = r->listDetected[i].alpha;
    // Contacts are placed relative to the radar's centre but blips are anchored bottom left: in a
    // 200 by 200 parent a contact at (10, -20) lands at (110, 80).
    img->rectTransform()->anchoredPosition = centre + r->listDetected[i].position;
  }
}

void HudView::BuildLand() {
  RectTransform* c = landParent.get();
  if (!c || landBuilt_) return;
  // Set before the search, so the scene is scanned once even if it holds no land; a shape added
  // later does not reach the chart.
  landBuilt_ = true;
  const Vec2 size = hud->mapImgSize;
  for (WorldShape* s : FindObjectsOfType<WorldShape>(true)) {
    if (s->role != ShapeRole::LAND) continue;
    const Vec3 centre = s->transform().TransformPoint(s->center);
    // The size is projected as if it were a position, so this relies on CanvasPos scaling without
    // adding an offset.
    const Vec2 extent = CanvasPos(Vec3(s->size.x, 0, s->size.z), size);
    // Keep the smallest islets visible on the chart.
    const Vec2 drawn = glm::max(extent, Vec2(3));
    // The colour rests on the parent object's name starting with Islet, so renaming that object in
    // the scene changes how its land is drawn.
    const bool islet = s->gameObject().transform().parent() &&
                       s->gameObject().transform().parent()->gameObject().name.starts_with("Islet");
    Image* img = NewDot(*c, "Land", drawn, islet ? isletColor : landColor, ImageShape::RoundedRect);
    // A third of the shorter side, at most 6: a 3 by 3 islet gets radius 1, a 30 by 60 block gets
    // 6.
    img->cornerRadius = std::min(6.0f, std::min(drawn.x, drawn.y) / 3);
    img->rectTransform()->anchoredPosition = CanvasPos(centre, size);
  }
}

void HudView::Chart() {
  if (!hud->mapObj || !hud->mapObj.get()->activeSelf()) return;
  BuildLand();
  // The chart keeps its projection and shrinks to fit a short screen, below its title.
  if (RectTransform* c = chart.get()) {
    auto* window = hud->mapObj.get()->GetComponent<RectTransform>();
    if (window && window->laidOut) {
      // Holds back 40 units of width and 120 of height. A 900 by 600 chart in a 1280 by 640 window
      // has 1240 by 520 left, so the height decides: 520 / 600 gives about 0.87. The upper bound
      // stops enlargement, the lower one keeps the scale positive in a tiny window.
      const Vec2 room = window->rect.size() - Vec2(40, 120);
      const float s = std::clamp(std::min(room.x / hud->mapImgSize.x, room.y / hud->mapImgSize.y), 0.3f, 1.0f);
      c->transform().SetLocalScale(Vec3(s, s, 1));
    }
  }
  RectTransform* ports = portsParent.get();
  if (ports && portsShown_ < hud->portIcons.size()) {
    // The names go where they do not cover each other (the ports come all at once).
    constexpr float kDot = 12, kFont = 13;
    std::vector<ChartLabel> labels;
    // All ports go in, including any already drawn, so that portsShown_ indexes labels, offsets
    // and portIcons alike.
    for (const HudManager::PortIcon& p : hud->portIcons)
      labels.push_back({p.position, ChartLabelSize(static_cast<int>(p.name.size()), kFont)});
    const std::vector<Vec2> offsets = PlaceChartLabels(labels, kDot / 2);
    for (; portsShown_ < hud->portIcons.size(); ++portsShown_) {
      const HudManager::PortIcon& p = hud->portIcons[portsShown_];
      // White is PortIcon's default and counts as no colour of its own, so portColor replaces it.
      Image* dot = NewDot(*ports, "Port", Vec2(kDot), p.color == Vec4(1) ? portColor : p.color, ImageShape::Circle);
      dot->rectTransform()->anchoredPosition = p.position;
      GameObject* label = CreateGameObject("Name", &dot->transform());
      auto* rect = label->AddComponent<RectTransform>();
      rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0.5f);
      rect->sizeDelta = labels[portsShown_].size;
      // The label is a child of the dot with its anchors at the dot's centre, so the offset is
      // measured from there.
      rect->anchoredPosition = offsets[portsShown_];
      auto* text = label->AddComponent<Text>();
      text->text = p.name;
      text->fontSize = kFont;
      text->alignment = TextAlignment::MiddleCenter;
      text->wrap = false;
      text->color = Vec4(1, 0.95f, 0.8f, 1);
      text->effect = TextEffect::Shadow;
    }
  }
  if (RectTransform* m = shipMarker.get()) m->anchoredPosition = hud->shipMarkerPos;
  if (RectTransform* hd = shipHeading.get()) Roll(hd->transform(), hud->shipMarkerRoll);
  RectTransform* track = trackParent.get();
  if (!track) return;
  // Adds a dot for each track point that has none yet. A dot belongs to an index, not to a point,
  // so the loop below places the dots again each frame the chart is open.
  while (trackDots_.size() < hud->shipTrack.size())
    trackDots_.emplace_back(NewDot(*track, "Track", Vec2(3, 3), Vec4(1, 0.45f, 0.2f, 0.9f), ImageShape::Circle));
  for (size_t i = 0; i < trackDots_.size() && i < hud->shipTrack.size(); ++i)
    if (Image* d = trackDots_[i].get()) d->rectTransform()->anchoredPosition = hud->shipTrack[i];
}

BM_REGISTER_COMPONENT(HudView)

}  // namespace bm
