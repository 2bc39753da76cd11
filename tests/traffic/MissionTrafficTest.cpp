// Traffic in a mission: the spawner fills its ring outside the route still to sail,
// free ships turn away before their way ahead meets it, and a traffic ship the
// player rams stops there as anywhere.
#include <algorithm>
#include <cmath>

#include "missions/MissionAutopilot.h"
#include "missions/MissionFixture.h"
#include "platform/core/Random.h"
#include "traffic/AIManager.h"
#include "traffic/KeepClearWaters.h"
#include "traffic/PropShipController.h"

using namespace bm;
using namespace bm::test;

namespace {

Vec2 Chart(Vec3 p) { return {p.x, p.z}; }

struct MissionTrafficTest : MissionFixture {
  AIManager* spawner = nullptr;
  KeepClearWaters* waters = nullptr;

  void Start(int number, const std::string& vessel) {
    Random::Seed(3);  // the same traffic alone or after other tests
    BootMission(number, vessel);
    spawner = FindObjectOfType<AIManager>();
    waters = KeepClearWaters::instance.get();
    ASSERT_NE(spawner, nullptr) << "the spawner comes to missions too";
    ASSERT_NE(waters, nullptr);
  }
  bool RunUntilFull(double seconds) {
    for (int i = 0; i < seconds * 30; ++i) {
      if (spawner->LiveShips() == spawner->shipTargetCount) return true;
      Frames(1);
    }
    return false;
  }
  // The least clearance of the spawner's ships from the waters as they lie now.
  float LeastClearance() const {
    const KeepClear area = waters->Area();
    float least = 1e9f;
    for (const Ref<GameObject>& s : spawner->spawnedObjs)
      if (s) least = std::min(least, area.Clearance(Chart(s->transform().position())));
    return least;
  }
};

// Mission 2 runs along a coast from Default to Ostervik: the ring ahead of the
// player lies across its route.
TEST_F(MissionTrafficTest, ShipsAppearOutsideTheRouteAndStayOutOfItWhileThePlayerSailsIt) {
  Start(2, "greyhond");
  ASSERT_TRUE(RunUntilFull(10));
  EXPECT_GT(LeastClearance(), waters->lookAhead) << "each ship starts with its way ahead clear";
  CreateGameObject("Autopilot")->AddComponent<MissionAutopilot>();
  float least = 1e9f;
  for (int second = 0; second < 300 && !mission->completed(); ++second) {
    Seconds(1);
    least = std::min(least, LeastClearance());
  }
  EXPECT_GT(least, 0) << "no traffic ship sailed into the route";
  EXPECT_GE(mission->shownWaypoint(), 2) << "the player sailed on meanwhile";
  EXPECT_EQ(ShipController::instance->ship->life, 100);
}

// A ship set on a course square across the first leg, a little beyond her
// look-ahead: she turns before she is in it and ends heading along it or away.
// She comes from the open sea: between the leg and the coast lies Default's
// harbour with the keep-out zone round it, which her rays would meet first.
TEST_F(MissionTrafficTest, AShipHeadingForTheRouteTurnsAwayBeforeIt) {
  Start(2, "greyhond");
  const Vec2 a = Chart(mission->listWaypoints[0].transform->position());
  const Vec2 b = Chart(mission->listWaypoints[1].transform->position());
  const Vec2 along = glm::normalize(b - a), across(-along.y, along.x);  // seaward of the leg
  const struct {
    const char* model;
    float beyond;  // m beyond her look-ahead at the start
    int seconds;
  } cases[] = {
      {"Prop_Derom", 150, 150},
      {"Prop_Griffin", 150, 180},
      {"Prop_Emma_Jearsk", 20, 300},  // slow to gather way: closer in
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    const Vec2 start = (a + b) * 0.5f + across * (waters->laneHalfWidth + waters->lookAhead + c.beyond);
    const Vec2 bow = -across;
    auto t = Resources::LoadTemplate(std::string("ShipsProps/") + c.model);
    ASSERT_TRUE(t);
    GameObject* go = Instantiate(*t, Vec3(start.x, 0, start.y), Euler(0, glm::degrees(std::atan2(bow.x, bow.y)), 0));
    auto* prop = go->GetComponent<PropShipController>();
    bool turned = false;
    float least = 1e9f;
    for (int second = 0; second < c.seconds; ++second) {
      Seconds(1);
      least = std::min(least, waters->Area().Clearance(Chart(go->transform().position())));
      turned = turned || prop->keepingClear;
    }
    EXPECT_TRUE(turned);
    EXPECT_GT(least, 0);
    const Vec3 f = go->transform().forward();
    EXPECT_LT(glm::dot(glm::normalize(Vec2(f.x, f.z)), bow), 0.3f);
    Destroy(go);
    Frames(1);
  }
}

TEST_F(MissionTrafficTest, ATrafficShipRammedByThePlayerStops) {
  Start(3, "greyhond");
  ASSERT_TRUE(RunUntilFull(10));
  GameObject* traffic = spawner->spawnedObjs[0].get();
  ASSERT_TRUE(traffic);
  auto* prop = traffic->GetComponent<PropShipController>();
  Seconds(3);  // under way
  ASSERT_NE(prop->ship->thrust, Ship::Thrust::OFF);
  // The player's ship 60 m off her beam, bow on, at 12 m/s.
  ShipController* player = ShipController::instance.get();
  const Transform& t = traffic->transform();
  const Vec3 at = t.position() + t.right() * 60.0f;
  player->ChangePos(Vec3(at.x, 0, at.z), LookRotation(-Vec3(t.right().x, 0, t.right().z), Vec3(0, 1, 0)), true);
  Seconds(0.5f);  // the move holds her still for 0.2 s
  player->ship->anchored = false;
  player->rb->SetVelocity(-Vec3(t.right().x, 0, t.right().z) * 12.0f);
  player->ship->thrust = Ship::Thrust::MAX;
  for (int i = 0; i < 30 * 10 && player->ship->life == 100; ++i) Frames(1);
  ASSERT_LT(player->ship->life, 100);
  EXPECT_TRUE(prop->stopped);
  EXPECT_EQ(prop->ship->thrust, Ship::Thrust::OFF);
  EXPECT_EQ(player->ship->thrust, Ship::Thrust::OFF);
}

}  // namespace
