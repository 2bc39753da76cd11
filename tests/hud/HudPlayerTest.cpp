// One voyage three ways, as a player makes it in the booted game with its drawn
// HUD: with the pointer on the HUD's buttons alone, with the keyboard alone and with
// a gamepad alone. Raise the anchor, go ahead, steer, stop, change the camera, open
// and close the chart, pause and go on.
#include <functional>

#include "app/PlayerControls.h"
#include "hud/HudFixture.h"
#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

using namespace bm;
using bm::test::HudFixture;

namespace {

InputFrame Pad(PadButton b) {
  InputFrame f;
  f.padButtons.set(static_cast<size_t>(b));
  return f;
}
InputFrame Axis(PadAxis a, float v) {
  InputFrame f;
  f.padAxes[static_cast<size_t>(a)] = v;
  return f;
}

struct HudPlayer : HudFixture {};

struct Way {
  const char* what;
  std::function<InputFrame(HudPlayer&)> anchor, ahead, starboard, stop, camera, mapOpen, mapClose, pause, resume;
};

TEST(HudVoyage, MouseKeyboardAndGamepadEachSailTheShipThroughTheHud) {
  const auto key = [](KeyCode k) { return [k](HudPlayer&) { return InputFrame{}.Hold(k); }; };
  const auto on = [](std::string path) { return [path](HudPlayer& p) { return p.On(path); }; };
  const auto pad = [](PadButton b) { return [b](HudPlayer&) { return Pad(b); }; };
  const std::string d = "Safe/DefaultUI/";
  const Way ways[] = {
      {"mouse", on(d + "Anchor"), on(d + "Thrust/Up"), on(d + "HelmRight"), on(d + "StopShip"), on(d + "CameraButton"),
       on(d + "MapButton"), on("Safe/Map/Close"), on(d + "PauseButton"), on("Safe/Pause/Panel/Other/Resume")},
      {"keyboard", key(KeyCode::R), key(KeyCode::W), key(KeyCode::D), key(KeyCode::X), key(KeyCode::C),
       key(KeyCode::M), key(KeyCode::M), key(KeyCode::Escape), key(KeyCode::Escape)},
      {"gamepad", pad(PadButton::Y), [](HudPlayer&) { return Axis(PadAxis::TriggerRight, 1); },
       [](HudPlayer&) { return Axis(PadAxis::LeftX, 0.8f); }, pad(PadButton::B), pad(PadButton::RightStick),
       pad(PadButton::Back), pad(PadButton::Back), pad(PadButton::Start), pad(PadButton::Start)},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    {
      // Each way in a game of its own.
      struct Run : HudPlayer {
        void TestBody() override {}
      } p;
      p.BootFreeSailing("Ocean_Europe");
      if (::testing::Test::HasFatalFailure()) return;
      CreatePlayerControls();
      p.AnchorRaised();
      // Down, and up again by the player's own hand.
      p.Hold(w.anchor(p));
      p.Seconds(5.3);
      EXPECT_TRUE(p.ship->anchored);
      p.Hold(w.anchor(p));
      p.Seconds(5.3);
      EXPECT_FALSE(p.ship->anchored);

      p.Hold(w.ahead(p));
      p.Hold(w.ahead(p));
      EXPECT_EQ(p.ship->thrust, Ship::Thrust::MAX);
      p.Seconds(20);
      EXPECT_GT(p.ship->SpeedKnot(), 8);
      const float yaw = p.controller->transform().eulerAngles().y;
      p.Hold(w.starboard(p), 90);
      EXPECT_EQ(p.ship->sideDir, 0) << "let go";
      EXPECT_GT(DeltaAngle(yaw, p.controller->transform().eulerAngles().y), 2) << "turned to starboard";

      p.Hold(w.stop(p));
      EXPECT_EQ(p.ship->thrust, Ship::Thrust::OFF);

      p.Hold(w.camera(p));
      p.Seconds(2);
      EXPECT_EQ(p.hud->textCamera.text, "02");

      p.Hold(w.mapOpen(p));
      EXPECT_TRUE(p.Shown(p.hud->mapObj));
      p.Hold(w.mapClose(p));
      EXPECT_FALSE(p.Shown(p.hud->mapObj));
      EXPECT_TRUE(p.hud->defaultHudVisible());

      p.Hold(w.pause(p));
      EXPECT_TRUE(p.Shown(p.hud->pauseObj));
      EXPECT_EQ(Time::timeScale(), 0.0f);
      p.Hold(w.resume(p));
      EXPECT_FALSE(p.Shown(p.hud->pauseObj));
      EXPECT_EQ(Time::timeScale(), 1.0f);
    }
  }
}

}  // namespace

namespace {

// The second control layout puts the lever on the right and the radar on the left.
TEST(HudLayout, TheControlLayoutPutsTheLeverAndTheRadarOnTheirSides) {
  for (int layout : {0, 1}) {
    SCOPED_TRACE(layout);
    struct Run : HudPlayer {
      void TestBody() override {}
    } p;
    PlayerPrefsManager::SetController(layout);
    p.BootFreeSailing("Ocean_Europe");
    if (::testing::Test::HasFatalFailure()) return;
    p.Frames(2);
    Ui::LayOut();
    auto screenX = [&](const char* path) {
      auto* r = p.hud->transform().Find(path)->gameObject().GetComponent<RectTransform>();
      return r->toScreen.Apply(r->rect.center()).x;
    };
    const float lever = screenX("Safe/DefaultUI/Thrust"), radar = screenX("Safe/DefaultUI/Radar");
    const float half = Ui::ScreenSize().x / 2;
    EXPECT_EQ(lever < half, layout == 0);
    EXPECT_EQ(radar > half, layout == 0);
  }
}

}  // namespace
