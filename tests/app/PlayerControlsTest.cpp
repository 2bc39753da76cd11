// The player's controls as a run makes them: keys and gamepad through the bindings
// of assets/Input/Bindings.json to the operations, and the camera's touch area.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/GameOperations.h"
#include "app/KeyHelp.h"
#include "app/PlayerControls.h"
#include "camera/CameraController.h"
#include "platform/core/Input.h"
#include "platform/core/Template.h"
#include "platform/input/InputBindings.h"
#include "platform/input/SdlInputSource.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "scene/BootFixture.h"
#include "vessel/VesselScenario.h"

namespace bm {
namespace {

// Holds a frame's input for `frames` frames, then lets go for one.
struct Driver {
  // A reference, so the scenario must outlive the Driver; each test pass below makes both in the
  // same block.
  VesselScenario& s;
  // Puts `frames` copies of the input and one empty frame in line, then runs the scenario over all
  // of them. With the default that is two frames: one pressed, one released, so two calls in a row
  // count as two presses.
  void Hold(const InputFrame& f, int frames = 1) {
    for (int i = 0; i < frames; ++i) Input::Inject(f);
    Input::Inject(InputFrame{});
    // The added 0.001 s asks for slightly more than frames + 1 whole frames, so rounding in the
    // float product cannot drop the releasing frame.
    s.Run(static_cast<float>((frames + 1) * VesselScenario::kFrame) + 0.001f);
  }
};

// The enumerator's value serves as the bit index in padButtons; the rest of the frame stays at its
// defaults.
InputFrame Pad(PadButton b) {
  InputFrame f;
  f.padButtons.set(static_cast<size_t>(b));
  return f;
}
// The sign carries the direction on a stick: LeftX at -0.9 is helm to port, at 0.7 to starboard.
// The triggers are given as positive values.
InputFrame Axis(PadAxis a, float v) {
  InputFrame f;
  f.padAxes[static_cast<size_t>(a)] = v;
  return f;
}

// The same voyage from the keyboard and from a gamepad: raise the anchor, go
// ahead twice, back one, hold the helm each way, stop.
struct Controls {
  const char* what;
  // Filled by position in `sets`. All six have the same type, so two swapped entries would still
  // compile and only the sailing would tell.
  InputFrame anchor, ahead, astern, port, starboard, stop;
};

TEST(PlayerControls, KeyboardAndGamepadSailTheShip) {
  const Controls sets[] = {
      {"keyboard", InputFrame{}.Hold(KeyCode::R), InputFrame{}.Hold(KeyCode::W), InputFrame{}.Hold(KeyCode::DownArrow),
       InputFrame{}.Hold(KeyCode::A), InputFrame{}.Hold(KeyCode::RightArrow), InputFrame{}.Hold(KeyCode::X)},
      {"gamepad", Pad(PadButton::Y), Axis(PadAxis::TriggerRight, 1), Axis(PadAxis::TriggerLeft, 0.8f),
       Axis(PadAxis::LeftX, -0.9f), Axis(PadAxis::LeftX, 0.7f), Pad(PadButton::B)},
  };
  for (const Controls& c : sets) {
    SCOPED_TRACE(c.what);
    // A new ship for each device, because the voyage must start anchored and with the engine off.
    VesselScenario s("greyhond", std::nullopt);
    ASSERT_TRUE(s.ok());
    CreatePlayerControls();
    Driver d{s};
    EXPECT_TRUE(s.ship().anchored);
    d.Hold(c.anchor);
    EXPECT_FALSE(s.ship().anchored);
    d.Hold(c.ahead);
    d.Hold(c.ahead, 5);
    EXPECT_EQ(s.ship().thrust, Ship::Thrust::MAX) << "one step per press, not per frame held";
    // One press back from MAX lands on MIN, just as two presses ahead led from OFF to MAX.
    d.Hold(c.astern);
    EXPECT_EQ(s.ship().thrust, Ship::Thrust::MIN);
    s.Run(20);  // way on, so the helm bites
    // Injected without Driver::Hold, whose last frame releases the key: sideDir would be back at 0
    // before it could be checked.
    for (int i = 0; i < 10; ++i) Input::Inject(c.port);
    // Just under ten frames, so the run ends while the last injected frame still holds the helm.
    s.Run(static_cast<float>(10 * VesselScenario::kFrame) - 0.001f);
    EXPECT_LT(s.ship().sideDir, 0) << "held to port";
    d.Hold(c.starboard, 10);
    EXPECT_EQ(s.ship().sideDir, 0) << "released: the helm is let go";
    for (int i = 0; i < 3; ++i) Input::Inject(c.starboard);
    s.Run(static_cast<float>(3 * VesselScenario::kFrame) - 0.001f);
    EXPECT_GT(s.ship().sideDir, 0) << "held to starboard";
    d.Hold(c.stop);
    EXPECT_EQ(s.ship().thrust, Ship::Thrust::OFF);
  }
}

TEST(PlayerControls, HelpListsEveryBoundKey) {
  VesselScenario s("greyhond", std::nullopt);
  CreatePlayerControls();
  s.Run(0.1f);
  KeyHelp* help = FindObjectOfType<KeyHelp>();
  ASSERT_NE(help, nullptr);
  EXPECT_FALSE(help->shown());
  Input::Inject(InputFrame{}.Hold(KeyCode::F1));
  s.Run(0.1f);
  EXPECT_TRUE(help->shown());
  const std::string& keys = help->keysText->text;
  // The newline in each entry pins the end of its row: "X\n" would not be found if a second key
  // followed X. Keys that share an action stand in one row, joined by a comma.
  for (const char* k : {"R\n", "W, Up\n", "A, Left\n", "X\n", "L\n", "H\n", "C\n", "V\n", "+, Page Up\n", "M\n",
                        "P\n", "T\n", "F1\n", "Escape\n"})
    EXPECT_NE(keys.find(k), std::string::npos) << k;
  EXPECT_NE(help->doesText->text.find("helm to port (held)"), std::string::npos);
}

TEST(PlayerControls, BindingsFileErrorsNameTheEntryAndKeepTheRest) {
  // The first entry is good and each of the other five breaks one rule: an unknown key name, no
  // call at all, a threshold of 2 for an axis, a wrong field inside "press", and a wrong field in
  // the entry itself.
  const BindingSet set = ParseBindings(R"({"bindings": [
    {"keys": ["W"], "press": {"call": "ThrustStep", "arg": 1}},
    {"keys": ["NoSuchKey"], "press": "StopShip"},
    {"keys": ["X"]},
    {"padAxis": "LeftX", "beyond": 2, "held": "Helm"},
    {"keys": ["Q"], "press": {"call": "StopShip", "args": 1}},
    {"padButtons": ["A"], "press": "PlayHorn", "colour": 1}
  ]})");
  ASSERT_EQ(set.bindings.size(), 1u);
  ASSERT_EQ(set.errors.size(), 5u);
  // Entries are counted from 0 and the good one is bindings[0], so errors[0] speaks of
  // bindings[1], and so on.
  EXPECT_NE(set.errors[0].find("bindings[1]: \"keys\": unknown name \"NoSuchKey\""), std::string::npos);
  EXPECT_NE(set.errors[1].find("bindings[2]: calls nothing"), std::string::npos);
  EXPECT_NE(set.errors[2].find("bindings[3]: \"beyond\""), std::string::npos);
  EXPECT_NE(set.errors[3].find("bindings[4]: \"press\""), std::string::npos);
  EXPECT_NE(set.errors[4].find("unknown field \"colour\""), std::string::npos);
  // Here the file as a whole is unusable: empty, the wrong type at the root or under "bindings",
  // cut short, or not UTF-8. Each must come back as an error, not as an exception.
  for (const char* bad : {"", "[]", "{\"bindings\": 3}", "{\"bindings\": [", "\xff\xfe"})
    EXPECT_FALSE(ParseBindings(bad).errors.empty()) << bad;
  // A slip of the pen is placed; a file nested past any binding's shape is refused before it is walked.
  const std::string slip =
      ParseBindings("{\"bindings\": [\n  {\"keys\": [\"W\"] \"press\": \"StopShip\"}\n]}").errors.at(0);
  // Column 24 is the closing quote of "press", the end of the token found where a comma was due.
  // rfind from position 0 matches only at the start of the text.
  EXPECT_EQ(slip.rfind("line 2, column 24: ", 0), 0u) << slip;
  // The brackets balance, so the depth alone is what gets this text refused.
  EXPECT_NE(ParseBindings(std::string(5000, '[') + std::string(5000, ']')).errors.at(0).find("nested deeper"),
            std::string::npos);
}

// In the game scene, with a button on the screen: a drag that begins on the
// button never turns the camera, one that begins on the open sea does.
struct CameraTouchTest : test::BootFixture {};

TEST_F(CameraTouchTest, ATouchOnAButtonNeverTurnsTheCamera) {
  FreeSailing("Default_Europe");
  CreatePlayerControls();
  ASSERT_TRUE(Boot("GameScene"));
  // Anchors and pivot at zero put the 200 by 200 button in a corner of the canvas: a drag from 50,
  // 50 starts on it, one from 600, 400 does not.
  Template button("test", "test.json", Json::parse(R"({"name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [{"name": "Button", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "sizeDelta": [200, 200], "anchoredPosition": [0, 0]}, {"type": "Image"}, {"type": "Button"}]}]})"));
  Instantiate(button);
  CameraController* cam = CameraController::instance.get();
  ASSERT_NE(cam, nullptr);
  cam->centeringCamera = false;
  Frames(5);
  // Presses, moves 20 times by 15 and releases: 22 frames, within the 30 that are run. From x = 50
  // the pointer ends at 350, well off the button, so it is the starting point that decides.
  auto drag = [&](Vec2 from) {
    InputFrame f;
    f.mouseButtons[0] = true;
    f.mousePosition = from;
    Input::Inject(f);
    for (int i = 1; i <= 20; ++i) {
      f.mousePosition = from + Vec2(15.0f * i, 0);
      f.mouseDelta = Vec2(15, 0);
      Input::Inject(f);
    }
    f.mouseButtons[0] = false;
    f.mouseDelta = Vec2(0);
    Input::Inject(f);
    Frames(30);
  };
  const float yaw = cam->newAngle.y;
  drag({50, 50});
  // Exact equality on purpose: even one frame of the drag reaching the camera would show.
  EXPECT_EQ(cam->newAngle.y, yaw) << "the drag began on the button";
  EXPECT_FALSE(cam->isOnTouchArea);
  drag({600, 400});
  EXPECT_GT(cam->newAngle.y, yaw + 5) << "a drag on the sea orbits";
  EXPECT_FALSE(cam->isOnTouchArea) << "and lets go when the touch ends";
  // The wheel zooms: away from the player comes closer.
  const float distance = cam->targetDistance;
  InputFrame wheel;
  wheel.wheel = 1;
  Input::Inject(wheel);
  Frames(3);
  EXPECT_LT(cam->targetDistance, distance);
  // Three frames ran on one wheel frame, so a leftover changeDistance would mean further zooming.
  EXPECT_EQ(cam->changeDistance, 0) << "one wheel step zooms once";
}

}  // namespace
}  // namespace bm

namespace bm {
namespace {

// A gamepad the way a player's reaches the game: SDL's virtual joystick, its
// events read by the desktop's input source, the bindings, the operations.
TEST(PlayerControls, ASimulatedGamepadSailsTheShipThroughSdl) {
  // By default SDL drops joystick events while the program's window has no focus; the hint lets
  // them through.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  VesselScenario s("greyhond", std::nullopt);
  ASSERT_TRUE(s.ok());
  CreatePlayerControls();
  Input::SetSource(std::make_unique<SdlInputSource>());
  s.Run(0.1f);
  // The counts span SDL's whole controller enumerations, so their constants serve as indices
  // below. There are no hats; the d-pad arrives as buttons.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  s.Run(0.1f);  // plugged in while the game runs
  // SDL finds only joysticks that are already open by instance id, so a result here shows that the
  // input source noticed the pad and opened it.
  SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(pad, nullptr);
  // SDL takes over a virtual button's state at the next update, and the run after each change lets
  // the game see the press and the release separately.
  auto press = [&](SDL_GameControllerButton b) {
    SDL_JoystickSetVirtualButton(pad, b, 1);
    SDL_JoystickUpdate();
    s.Run(0.1f);
    SDL_JoystickSetVirtualButton(pad, b, 0);
    SDL_JoystickUpdate();
    s.Run(0.1f);
  };
  press(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_FALSE(s.ship().anchored);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickUpdate();
  s.Run(0.2f);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  SDL_JoystickUpdate();
  s.Run(0.2f);
  // The trigger made the first step ahead and the d-pad makes the second, so MAX needs both
  // bindings to work.
  press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(s.ship().thrust, Ship::Thrust::MAX);
  s.Run(20);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 30000);
  SDL_JoystickUpdate();
  s.Run(1);
  EXPECT_GT(s.ship().sideDir, 0) << "the stick holds the helm to starboard";
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
  SDL_JoystickUpdate();
  s.Run(0.2f);
  EXPECT_EQ(s.ship().sideDir, 0);
  press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(s.ship().thrust, Ship::Thrust::OFF);
  SDL_JoystickDetachVirtual(index);
  s.Run(0.1f);
  // The source is set on Input itself, not on the scenario, so it is taken away again for the
  // tests that follow.
  Input::SetSource(nullptr);
}

}  // namespace
}  // namespace bm
