// A gamepad through SDL's game controller interface, simulated with SDL's virtual
// joystick: plugged in while the game runs, its buttons and sticks reach the
// frame, and pulling it out lets everything go.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/input/SdlInputSource.h"

namespace bm {
namespace {

struct GamepadTest : ::testing::Test {
  void SetUp() override { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }
};

TEST_F(GamepadTest, HotPluggedPadDrivesTheFrame) {
  SdlInputSource source;  // opens SDL's game controllers
  InputFrame f;
  source.Poll(f);
  EXPECT_TRUE(f.padButtons.none());

  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  source.Poll(f);  // the pad arrives
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(stick, nullptr) << "the source opened the pad";

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_Y, 1);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickUpdate();
  source.Poll(f);
  EXPECT_TRUE(f.padButtons.test(static_cast<size_t>(PadButton::Y)));
  EXPECT_FLOAT_EQ(f.padAxes[static_cast<size_t>(PadAxis::LeftX)], -1);
  EXPECT_FLOAT_EQ(f.padAxes[static_cast<size_t>(PadAxis::TriggerRight)], 1);

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_Y, 0);
  SDL_JoystickUpdate();
  source.Poll(f);
  EXPECT_FALSE(f.padButtons.test(static_cast<size_t>(PadButton::Y)));

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
  SDL_JoystickUpdate();
  source.Poll(f);
  ASSERT_TRUE(f.padButtons.test(static_cast<size_t>(PadButton::Start)));
  SDL_JoystickDetachVirtual(index);
  source.Poll(f);
  source.Poll(f);
  EXPECT_TRUE(f.padButtons.none()) << "pulled out: nothing stays held";
  EXPECT_EQ(f.padAxes[static_cast<size_t>(PadAxis::LeftX)], 0);
}

}  // namespace
}  // namespace bm
