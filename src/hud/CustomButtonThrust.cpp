/*
 * Turns press and release calls into colours, scales and enabled flags on the button images. The
 * thrust side derives its bars and tints from toggleIndex, while the helm side keeps no state
 * beyond the images themselves. HudManager forwards the presses and releases here, and sets
 * toggleIndex back to 0 when the ship stops.
 */
#include "hud/CustomButtonThrust.h"

#include <algorithm>

namespace bm {

namespace {
constexpr Vec4 kIdleTint{1, 1, 1, 0.35f};
constexpr float kPressedScale = 1.2f;
}  // namespace

void CustomButtonThrust::Awake() {
  for (HudImage& bar : listToggleUpDown) {
    bar.color = leverTint;
    bar.enabled = false;
  }
  listBtnRightLeft[0].color = listBtnRightLeft[1].color = activeTint;
  listBtnRightLeft[0].enabled = listBtnRightLeft[1].enabled = false;
  for (ButtonImages* b : {&thrustUp, &thrustDown, &helmRight, &helmLeft}) b->tint.color = kIdleTint;
}

void CustomButtonThrust::ToggleThrustDown(int dir) {
  if (dir != 1 && dir != -1) return;
  toggleIndex += dir;
  (dir < 0 ? thrustDown : thrustUp).scale = kPressedScale;
  // Starts from the level before clamping, so lower bars stay lit: going from 1 to 2 clears from
  // index 1 and keeps bar 0, while going from 2 to 1 clears from 0 and relights bar 0 alone.
  for (size_t i = static_cast<size_t>(std::max(toggleIndex - 1, 0)); i < listToggleUpDown.size(); ++i)
    listToggleUpDown[i].enabled = false;
  const int unclamped = toggleIndex;
  toggleIndex = std::clamp(toggleIndex, -1, 2);
  if (unclamped < 0) listToggleUpDown[2].enabled = true;
  else if (toggleIndex == 1 || toggleIndex == 2) listToggleUpDown[static_cast<size_t>(toggleIndex - 1)].enabled = true;
  switch (toggleIndex) {
    case 0: thrustDown.tint.color = thrustUp.tint.color = kIdleTint; break;
    case 1: thrustUp.tint.color = listToggleUpDown[0].color; break;
    case -1: thrustDown.tint.color = listToggleUpDown[0].color; break;
    // Level 2 needs no tint of its own: a press moves one step, so the tint set at level 1 still
    // holds.
    default: break;
  }
}

void CustomButtonThrust::ToggleThrustUp(int dir) {
  if (dir != 1 && dir != -1) return;
  (dir < 0 ? thrustDown : thrustUp).scale = 1;
}

CustomButtonThrust::ButtonImages* CustomButtonThrust::HelmSide(int dir) {
  if (dir == 1) return &helmRight;
  if (dir == -1) return &helmLeft;
  return nullptr;
}

void CustomButtonThrust::BtnHeadingDown(int dir) {
  ButtonImages* side = HelmSide(dir);
  if (!side) return;
  side->scale = kPressedScale;
  side->tint.color = listBtnRightLeft[0].color;
  listBtnRightLeft[dir == 1 ? 0 : 1].enabled = true;
}

void CustomButtonThrust::BtnHeadingUp(int dir) {
  ButtonImages* side = HelmSide(dir);
  if (!side) return;
  side->scale = 1;
  side->tint.color = kIdleTint;
  listBtnRightLeft[dir == 1 ? 0 : 1].enabled = false;
}

BM_REGISTER_COMPONENT(CustomButtonThrust)

}  // namespace bm
