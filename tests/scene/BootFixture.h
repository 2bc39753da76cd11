#pragma once
// An engine with a store of its own (in memory), the stored selections set by
// each test, and helpers to boot a scene and run it.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "camera/FadeTransition.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/Store.h"
#include "scene/GameManager.h"
#include "scene/GameMode.h"
#include "scene/Loader.h"

namespace bm::test {

struct BootFixture : ::testing::Test {
  static constexpr double kFrame = 1.0 / 30.0;

  std::vector<std::string> log;
  LogCapture capture{[this](LogLevel, std::string_view m) { log.emplace_back(m); }};
  Engine engine;

  // Seeded: a booted game draws its traffic, turns and weather from the game's random
  // stream, and a test must be the same run in every process. Left to the machine's
  // random device, one run in a few dozen put a traffic ship where a test's ship
  // was moved to, and the collision pushed her metres off.
  BootFixture() {
    SetStore(KeyValueStore::InMemory());
    Random::Seed(1);
  }
  ~BootFixture() override { ResetStore(); }

  void FreeSailing(const std::string& port, const std::string& ship = "greyhond") {
    PlayerPrefsManager::SetGameModeSelected(static_cast<int>(GameMode::FREE_SAILING));
    PlayerPrefsManager::SetSelectedPort(port);
    PlayerPrefsManager::SetSelectedShip(ship);
  }
  void Mission(int selectedMission, const std::string& ship = "greyhond") {
    PlayerPrefsManager::SetGameModeSelected(static_cast<int>(GameMode::MISSION));
    PlayerPrefsManager::SetSelectedMission(selectedMission);
    PlayerPrefsManager::SetSelectedShip(ship);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  // One frame in which `text` is typed (and `key`, when given, goes down), then one
  // with nothing held.
  void Type(const std::string& text, std::optional<KeyCode> key = std::nullopt) {
    InputFrame typed;
    typed.text = text;
    if (key) typed.Hold(*key);
    Input::Inject(std::move(typed));
    Frames(1);
    Input::Inject(InputFrame{});
    Frames(1);
  }
  // Runs frames until the loader has raised onLoadDone (each template it asks
  // for loads on the frame after the request); false after 10 s of real time.
  bool RunUntilLoaded() {
    bool done = false;
    Loader::onLoadDone.Subscribe(this, [&done] { done = true; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < until) {
      engine.Frame(kFrame);
      if (!done) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    Loader::onLoadDone.Unsubscribe(this);
    return done;
  }
  bool Boot(const std::string& scene) { return engine.LoadSceneNow(scene) && RunUntilLoaded(); }
  bool Logged(const std::string& part) const {
    for (const auto& line : log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  template <class T>
  int Count() {
    return static_cast<int>(FindObjectsOfType<T>(true).size());
  }
};

}  // namespace bm::test
