#pragma once
// Boots the game scene with a shipped mission (or one given as template text) and
// reads what the runtime shows: the sea marker's parameters and the HUD's icon.
#include <string>

#include "hud/HudManager.h"
#include "missions/MissionManagerNew.h"
#include "ocean/OceanManagerNew.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "scene/BootFixture.h"
#include "vessel/ShipController.h"

namespace bm::test {

struct MissionFixture : BootFixture {
  MissionManagerNew* mission = nullptr;

  // Boots mission `number` (from 1) with `vessel` and lets its start settle.
  void BootMission(int number, const std::string& vessel) {
    // As a player comes: the menu creates the weather and selects the mission and
    // vessel, Play loads the game scene.
    ASSERT_TRUE(Boot("MenuScene"));
    Mission(number - 1, vessel);
    ASSERT_TRUE(Boot("GameScene"));
    mission = MissionManagerNew::instance.get();
    ASSERT_TRUE(mission) << "mission " << number;
    Frames(2);
  }
  // Replaces the shipped mission by one made from template text.
  MissionManagerNew* CreateMission(const std::string& json) {
    static int serial = 0;
    Template t("Test/Mission" + std::to_string(++serial), "test", Json::parse(json));
    if (mission) Destroy(&mission->gameObject());
    GameObject* created = Instantiate(t);
    mission = created->GetComponent<MissionManagerNew>();
    Frames(1);
    return mission;
  }
  // A fresh copy of a shipped mission in place of the running one.
  MissionManagerNew* Recreate(int number) {
    if (mission) Destroy(&mission->gameObject());
    auto t = Resources::LoadTemplate(Loader::MissionResource(number - 1));
    mission = Instantiate(*t)->GetComponent<MissionManagerNew>();
    Frames(1);
    return mission;
  }
  float Marker(const char* name) const { return OceanManagerNew::instance->mat->GetFloat(name, -1); }
  float Fill() const { return Marker("_WaypointFill"); }
  void Seconds(float s) { Frames(static_cast<int>(s * 30 + 0.5f)); }
  bool TriggerEnabled(int i) const {
    return mission->listWaypoints[static_cast<size_t>(i)].transform->gameObject().GetComponent<BoxCollider>()->enabled();
  }
  // Moves the player's ship far away from every waypoint, so only the test's own
  // reports reach the runtime.
  void ShipAway() {
    ShipController::instance->ChangePos(Vec3(50000, 0, 5000), Quat(1, 0, 0, 0), true);
    Frames(2);
  }
};

}  // namespace bm::test
