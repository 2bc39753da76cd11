#pragma once
// An engine with the ship catalogue (a loader of the catalogue alone), a calm sea
// when asked for, and helpers to run frames and to create traffic from its templates.
#include <gtest/gtest.h>

#include <string>

#include "ocean/OceanManagerNew.h"
#include "ocean/SeaStates.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "scene/Loader.h"
#include "traffic/PropShipController.h"

namespace bm::test {

struct TrafficFixture : ::testing::Test {
  static constexpr double kFrame = 1.0 / 30.0;

  std::vector<std::string> log;
  LogCapture capture{[this](LogLevel, std::string_view m) { log.emplace_back(m); }};
  Engine engine;

  TrafficFixture() {
    // The traffic's random turns and the spawner draw from the game's stream, which
    // is otherwise seeded differently in every process.
    Random::Seed(1);
    CreateGameObject("Loader")->AddComponent<Loader>()->loadType = Loader::LoadType::LOAD_SCENE;
  }
  void CalmSea() {
    auto* ocean = CreateGameObject("Ocean")->AddComponent<OceanManagerNew>();
    ocean->SetSeaState(LoadSeaState("SUNNY").value());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 30 + 0.5)); }
  // A traffic ship from its template, as the spawner creates one.
  PropShipController* Traffic(const std::string& templateName, Vec3 position, float yaw = 0) {
    auto t = Resources::LoadTemplate("ShipsProps/" + templateName);
    if (!t) return nullptr;
    GameObject* go = Instantiate(*t, position, Euler(0, yaw, 0));
    return go ? go->GetComponent<PropShipController>() : nullptr;
  }
  // A static box (quay, wall) on a layer.
  GameObject* Wall(const char* name, Vec3 position, Vec3 size, int layer = 0, bool trigger = false) {
    GameObject* go = CreateGameObject(name);
    go->layer = layer;
    go->transform().SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return go;
  }
  bool Logged(const std::string& part) const {
    for (const auto& line : log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace bm::test
