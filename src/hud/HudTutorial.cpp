/*
 * Leads the player through a fixed sequence of control presses while a hand slides to the next
 * control. ChangeIndex takes the names of player actions and advances the shared index when the
 * name fits the current step; CustomUpdate, run once a frame, reads that index to aim the hand,
 * show the text and close the tutorial. updateTime links the two: each advance resets it, which
 * hides the hand until updateRate has passed.
 */
#include "hud/HudTutorial.h"

#include "audio/SoundsManager.h"
#include "camera/CameraController.h"
#include "hud/HudManager.h"
#include "missions/MissionManagerNew.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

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

// An action counts only at its own step, so a press out of order or a repeated one is ignored:
// MaxThrust at index 1 changes nothing, as the player has to go astern first.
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
    // No new text here: kStepTexts ends at index 2, and with three entries in listHudElements
    // index 3 makes CustomUpdate close the tutorial.
    index = 3;
    updateTime = 0;
    PlayWaypointSound();
  }
}

// Slides the hand towards the control, at most 5000 canvas units a second. On the
// drawn HUD the two live under different parents, so the target is found through
// the screen; without a layout, by their transforms.
void HudTutorial::MoveHand(Transform& hand, Transform& target) {
  const float step = 5000 * Time::deltaTime();
  auto* handRect = hand.gameObject().GetComponent<RectTransform>();
  auto* targetRect = target.gameObject().GetComponent<RectTransform>();
  Transform* parent = hand.parent();
  auto* parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  if (handRect && targetRect && parentRect && targetRect->laidOut) {
    const Vec2 goal = parentRect->ScreenToLocal(targetRect->toScreen.Apply(targetRect->rect.center()));
    const Vec3 next = MoveTowards(Vec3(handRect->anchoredPosition, 0), Vec3(goal, 0), step);
    handRect->anchoredPosition = Vec2(next);
    return;
  }
  hand.SetLocalPosition(MoveTowards(hand.localPosition(), target.localPosition(), step));
}

void HudTutorial::CustomUpdate() {
  if (!canUpdate) return;
  Transform* hand = hud_.handTransform.get();
  updateTime += Time::deltaTime();
  if (updateTime <= updateRate) {
    if (hand) hand->gameObject().SetActive(false);
    return;
  }
  // Tested after the wait, so the last step also gets its updateRate pause before closing. It
  // keeps index within listHudElements for the lookup below, and clearing canUpdate makes the
  // close and ProcessWaypointEnter happen once.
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
    if (Transform* target = hud_.listHudElements[static_cast<size_t>(index)].get()) MoveHand(*hand, *target);
  }
  hud_.imgBkgTutorial.SetAlpha(Lerp(hud_.imgBkgTutorial.color.w, 0.0f, 2 * Time::deltaTime()));
}

}  // namespace bm
