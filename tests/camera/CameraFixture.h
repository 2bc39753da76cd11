#pragma once
// A player ship (a bare controller with three camera mounts) at the origin heading
// north, the scene camera following it, and a fade whose "Camera" completions are
// handed to the camera as the HUD does.
#include <gtest/gtest.h>

#include "camera/CameraController.h"
#include "camera/FadeTransition.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "vessel/ShipController.h"

namespace bm::test {

struct CameraFixture : ::testing::Test {
  static constexpr double kFrame = 1.0 / 30.0;

  LogCapture quiet{[](LogLevel, std::string_view) {}};  // the bare ship has no catalogue entry
  Engine engine;
  GameObject* shipObject = nullptr;
  ShipController* ship = nullptr;
  CameraController* cam = nullptr;
  FadeTransition* fade = nullptr;

  void SetUp() override {
    shipObject = CreateGameObject("greyhond(Clone)");
    ship = shipObject->AddComponent<ShipController>();
    const Vec3 mounts[] = {{0, 8, 5}, {6, 10, -20}, {-6, 12, 30}};
    for (int i = 0; i < 3; ++i) {
      GameObject* m = CreateGameObject("Mount" + std::to_string(i), &shipObject->transform());
      m->transform().SetLocalPosition(mounts[i]);
      m->transform().SetLocalEulerAngles(Vec3(5 * (i + 1), 30 * (i + 1), 0));
      ship->listCameraPos.emplace_back(&m->transform());
    }
    cam = CreateGameObject("Main Camera")->AddComponent<CameraController>();
    cam->target = &shipObject->transform();
    fade = CreateGameObject("FadeTransition")->AddComponent<FadeTransition>();
    FadeTransition::onDoneFadeOUT.Subscribe(this, [this](const std::string& tag) {
      if (tag == "Camera") cam->FadeOutDone();
    });
    FadeTransition::onDoneFadeIN.Subscribe(this, [this](const std::string& tag) {
      if (tag == "Camera") cam->FadeInDone();
    });
  }
  void TearDown() override {
    FadeTransition::onDoneFadeOUT.Unsubscribe(this);
    FadeTransition::onDoneFadeIN.Unsubscribe(this);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  void Frame(const InputFrame& input) {
    Input::Inject(input);
    engine.Frame(kFrame);
  }
  // Ends the swing astern that every camera starts with.
  void Centered() {
    Frames(2);
    ASSERT_FALSE(cam->centeringCamera);
  }
  Vec3 camPos() const { return cam->transform().position(); }
};

}  // namespace bm::test
