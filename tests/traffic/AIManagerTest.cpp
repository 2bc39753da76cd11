// The traffic spawner in the game scene: the first ring, the cull and the refill,
// and the points it turns down.
#include <cmath>

#include "platform/math/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/CameraComponent.h"
#include "scene/BootFixture.h"
#include "traffic/AIManager.h"
#include "traffic/PropShipController.h"
#include "vessel/ShipController.h"

using namespace bm;
using namespace bm::test;

namespace {

struct AIManagerTest : BootFixture {
  AIManager* spawner = nullptr;
  ShipController* player = nullptr;

  void SetUp() override {
    FreeSailing("Ocean_Europe");  // open sea, heading north
    ASSERT_TRUE(Boot("GameScene"));
    spawner = FindObjectOfType<AIManager>();
    player = ShipController::instance.get();
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(player, nullptr);
  }
  bool RunUntilFull(double seconds, double frameTime = kFrame) {
    for (int i = 0; i < seconds / frameTime; ++i) {
      if (spawner->LiveShips() == spawner->shipTargetCount && !spawner->firstSpawn) return true;
      engine.Frame(frameTime);
    }
    return false;
  }
  std::vector<Vec3> Ships() const {
    std::vector<Vec3> out;
    for (const Ref<GameObject>& s : spawner->spawnedObjs)
      if (s) out.push_back(s->transform().position());
    return out;
  }
  // Angle of a ship seen from the player, from +x towards +z, in (-180, 180].
  float AngleOf(Vec3 p) const {
    const Vec3 d = p - player->transform().position();
    return std::atan2(d.z, d.x) * kRad2Deg;
  }
  float DistanceOf(Vec3 p) const {
    const Vec3 d = p - player->transform().position();
    return std::sqrt(d.x * d.x + d.z * d.z);
  }
};

TEST_F(AIManagerTest, TheFirstRingLiesAheadWithinHalfTheRadius) {
  ASSERT_TRUE(RunUntilFull(10));
  // Bow north (a = 90 degrees); a hair to port reads as 359.99.
  ASSERT_NEAR(DeltaAngle(0, player->transform().eulerAngles().y), 0, 1);
  const std::vector<Vec3> ships = Ships();
  ASSERT_EQ(ships.size(), 10u);
  for (const Vec3& p : ships) {
    EXPECT_GE(DistanceOf(p), 1500 - 1);
    EXPECT_LE(DistanceOf(p), 2500 + 1);
    // Within 130 degrees of the bow: from -40 to 220, never in the 100 degrees astern.
    const float fromBow = std::abs(DeltaAngle(90, AngleOf(p)));
    EXPECT_LE(fromBow, 130.5f) << AngleOf(p);
  }
  // Each probe turned down points touching a ship already there.
  for (size_t i = 0; i < ships.size(); ++i)
    for (size_t j = i + 1; j < ships.size(); ++j) EXPECT_GT(glm::distance(ships[i], ships[j]), 200);
  EXPECT_EQ(FindObjectsOfType<PropShipController>().size(), 10u + 14u);  // and the path ships
}

// At 120 frames a second most frames have no physics step: the probe waits for one.
TEST_F(AIManagerTest, PointsTouchingAPortAreTurnedDownAlsoAtAHighFrameRate) {
  // A harbour area over everything east of the player.
  GameObject* port = CreateGameObject("Harbour");
  port->tag = "Port";
  const Vec3 at = player->transform().position();
  port->transform().SetPosition(at + Vec3(5000, 0, 0));
  auto* area = port->AddComponent<BoxCollider>();
  area->SetTrigger(true);
  area->SetSize(Vec3(10000, 100, 20000));
  ASSERT_TRUE(RunUntilFull(20, 1.0 / 120));
  for (const Vec3& p : Ships()) EXPECT_LT(p.x, at.x - 200 + 1) << p.x - at.x;
}

TEST_F(AIManagerTest, FarShipsOffScreenAreCulledAndTheRingRefilledFartherOut) {
  ASSERT_TRUE(RunUntilFull(10));
  GameObject* gone = spawner->spawnedObjs[3].get();
  Destroy(gone);  // by someone else: an empty slot
  player->ChangePos(player->transform().position() + Vec3(0, 0, 10000), player->transform().rotation(), true);
  const double runAt = 20;  // the second run of the spawner
  while (engine.time() < runAt + 0.5) Frames(1);
  ASSERT_TRUE(RunUntilFull(10));
  for (const Vec3& p : Ships()) {
    EXPECT_GE(DistanceOf(p), 3500 - 1);  // all ten new: the old ones lay over 4600 m off
    EXPECT_LE(DistanceOf(p), 4500 + 1);
  }
  EXPECT_EQ(spawner->removedStuck, 0);
}

// The cull goes by distance and by what the camera shows: a ship 5000 m off in
// view stays, one as far off astern goes.
TEST_F(AIManagerTest, AFarShipInViewOutlastsTheCull) {
  ASSERT_TRUE(RunUntilFull(10));
  const Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  GameObject* inView = spawner->spawnedObjs[0].get();
  Ref<GameObject> astern = spawner->spawnedObjs[1];
  const Vec3 at = player->transform().position();
  const Vec3 look = camera->transform().forward();
  const Vec3 ahead = glm::normalize(Vec3(look.x, 0, look.z));
  inView->transform().SetPosition(Vec3(at.x, 0, at.z) + ahead * 5000.0f);
  astern->transform().SetPosition(Vec3(at.x, 0, at.z) - ahead * 5000.0f);
  Frames(1);
  ASSERT_TRUE(AIManager::OnScreen(camera->WorldToViewportPoint(inView->transform().position())));
  while (engine.time() < 20.5) Frames(1);  // the second run of the spawner
  EXPECT_EQ(spawner->spawnedObjs[0].get(), inView);
  EXPECT_FALSE(astern) << "destroyed (its slot refilled)";
}

TEST(AIManagerRules, ScreenHeadingAndModels) {
  EXPECT_TRUE(AIManager::OnScreen(Vec3(0.5f, 0.5f, 100)));
  EXPECT_TRUE(AIManager::OnScreen(Vec3(0, 1, 5000)));
  EXPECT_FALSE(AIManager::OnScreen(Vec3(0.5f, 0.5f, -1)));  // behind the camera
  EXPECT_FALSE(AIManager::OnScreen(Vec3(1.01f, 0.5f, 10)));
  EXPECT_EQ(AIManager::HeadingAngle(0), 90);
  EXPECT_EQ(AIManager::HeadingAngle(90), 0);
  const Vec3 p = AIManager::RingPoint(Vec3(100, 7, 200), 90, 1500);
  EXPECT_NEAR(p.x, 100, 1e-3f);
  EXPECT_NEAR(p.z, 1700, 1e-3f);
  EXPECT_EQ(p.y, 1);
  // 40 draws in 101 are Derom, 41 Griffin, 20 Emma Jearsk.
  int counts[3] = {};
  for (int b = 0; b <= 100; ++b) ++counts[AIManager::ModelIndex(b)];
  EXPECT_EQ(counts[0], 40);
  EXPECT_EQ(counts[1], 41);
  EXPECT_EQ(counts[2], 20);
}

}  // namespace
