#pragma once
// The game scene as the player boots it, with its HUD, for scenario tests that
// press the HUD's controls frame by frame.
#include "camera/CameraController.h"
#include "hud/HudManager.h"
#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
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
  void Press(KeyCode key) { Type("", key); }
  static bool Shown(const Ref<GameObject>& obj) { return obj.get() && obj.get()->activeSelf(); }

  // The pointer held down on a HUD element (path under the HUD's root).
  InputFrame On(const std::string& path) {
    Transform* t = hud->transform().Find(path);
    EXPECT_TRUE(t) << path;
    InputFrame f;
    if (!t) return f;
    Ui::LayOut();  // a window opened by the last click is laid out from the next frame
    auto* rect = t->gameObject().GetComponent<RectTransform>();
    EXPECT_TRUE(rect && rect->laidOut) << path;
    if (!rect) return f;
    f.mousePosition = rect->toScreen.Apply(rect->rect.center());
    f.mouseButtons[0] = true;
    return f;
  }
  // Holds the input for `frames` frames, then lets go (the pointer stays where it was).
  void Hold(const InputFrame& f, int frames = 2) {
    for (int i = 0; i < frames; ++i) {
      Input::Inject(f);
      engine.Frame(kFrame);
    }
    InputFrame up;
    up.mousePosition = f.mousePosition;
    Input::Inject(up);
    engine.Frame(kFrame);
  }
  // A click of the pointer on a HUD element.
  void Click(const std::string& path) { Hold(On(path)); }
};

}  // namespace bm::test
