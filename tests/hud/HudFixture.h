#pragma once
// The game scene as the player boots it, with its HUD, for scenario tests that
// press the HUD's controls frame by frame.
#include "camera/CameraController.h"
#include "hud/HudManager.h"
#include "platform/core/Input.h"
#include "scene/BootFixture.h"
#include "vessel/ShipController.h"

namespace bm::test {

struct HudFixture : BootFixture {
  HudManager* hud = nullptr;
  ShipController* controller = nullptr;
  Ship* ship = nullptr;
  CameraController* cam = nullptr;

  void BootFreeSailing(const std::string& port = "Default_Europe") {
    FreeSailing(port);
    BootGame();
  }
  void BootMission(int index) {
    Mission(index);
    BootGame();
  }
  void BootGame() {
    ASSERT_TRUE(Boot("GameScene"));
    hud = HudManager::instance.get();
    ASSERT_TRUE(hud);
    controller = ShipController::instance.get();
    ASSERT_TRUE(controller && controller->ship);
    ship = controller->ship.get();
    cam = CameraController::instance.get();
    ASSERT_TRUE(cam);
  }
  // Frames until the HUD's start-up anchor movement has committed (5 s).
  void AnchorRaised() {
    Frames(160);
    ASSERT_TRUE(hud->anchorDone);
    ASSERT_FALSE(ship->anchored);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
  void Press(KeyCode key) {
    Input::Inject(InputFrame{}.Hold(key));
    engine.Frame(kFrame);
    Input::Inject(InputFrame{});
    engine.Frame(kFrame);
  }
  static bool Shown(const Ref<GameObject>& obj) { return obj.get() && obj.get()->activeSelf(); }
};

}  // namespace bm::test
