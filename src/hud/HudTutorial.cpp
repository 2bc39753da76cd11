#include "hud/HudTutorial.h"

#include "audio/SoundsManager.h"
#include "camera/CameraController.h"
#include "hud/HudManager.h"
#include "missions/MissionManagerNew.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace bm {

namespace {
void PlayWaypointSound() {
  if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlayWaypoint();
}
void SetVisible(const Ref<GameObject>& obj, bool visible) {
  if (GameObject* go = obj.get()) go->SetActive(visible);
}
}  // namespace

HudTutorial::HudTutorial(HudManager& hud) : hud_(hud) {
  hud_.imgBkgTutorial.SetAlpha(0);
  hud_.imgBkgTutorial.enabled = true;
  if (Transform* hand = hud_.handTransform.get()) hand->gameObject().SetActive(true);
  SetVisible(hud_.tutorialObj, true);
  if (CameraController* cam = CameraController::instance.get()) cam->isOnTouchArea = false;
  PlayWaypointSound();
}

void HudTutorial::ChangeIndex(std::string_view currentName) {
  if (currentName.empty()) return;
  if (currentName == "Map" && index == 0) {
    index = 1;
    updateTime = 0;
    textTutorial = kStepTexts[1];
    if (hud_.blockTouchObj.size() > 1) SetVisible(hud_.blockTouchObj[1], false);
  } else if (currentName == "ReverseThrust" && index == 1) {
    index = 2;
    updateTime = 0;
    textTutorial = kStepTexts[2];
    PlayWaypointSound();
  } else if (currentName == "MaxThrust" && index == 2) {
    index = 3;
    updateTime = 0;
    PlayWaypointSound();
  }
}

void HudTutorial::CustomUpdate() {
  if (!canUpdate) return;
  Transform* hand = hud_.handTransform.get();
  updateTime += Time::deltaTime();
  if (updateTime <= updateRate) {
    if (hand) hand->gameObject().SetActive(false);
    return;
  }
  if (index >= static_cast<int>(hud_.listHudElements.size())) {
    canUpdate = false;
    SetVisible(hud_.tutorialObj, false);
    hud_.imgBkgTutorial.enabled = false;
    if (MissionManagerNew* mission = MissionManagerNew::instance.get()) mission->ProcessWaypointEnter(0);
    return;
  }
  hud_.textTutorial.text = textTutorial;
  if (hand) {
    hand->gameObject().SetActive(true);
    if (Transform* target = hud_.listHudElements[static_cast<size_t>(index)].get())
      hand->SetLocalPosition(MoveTowards(hand->localPosition(), target->localPosition(), 5000 * Time::deltaTime()));
  }
  hud_.imgBkgTutorial.SetAlpha(Lerp(hud_.imgBkgTutorial.color.w, 0.0f, 2 * Time::deltaTime()));
}

}  // namespace bm
