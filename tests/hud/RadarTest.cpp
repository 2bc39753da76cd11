// The radar in the booted game scene, in open water: a target on the radar layer
// at a known bearing and range, and the blips it leaves.
#include <cmath>

#include "hud/HudFixture.h"
#include "hud/RadarManager.h"
#include "hud/RadarRules.h"
#include "platform/physics/BoxCollider.h"

using namespace bm;
using bm::test::HudFixture;

namespace {

struct Radar : HudFixture {
  RadarManager* radar = nullptr;

  void SetUp() override {
    BootFreeSailing("Ocean_Europe");
    radar = FindObjectOfType<RadarManager>();
    ASSERT_TRUE(radar);
    Frames(2);
  }
  // A box on the radar layer `distance` m from the ship at `bearing` degrees off the bow.
  GameObject* Target(float distance, float bearing) {
    const Transform& s = controller->transform();
    const float yaw = glm::radians(s.eulerAngles().y + bearing);
    GameObject* go = CreateGameObject("Buoy");
    go->layer = 8;
    go->transform().SetPosition(s.position() + Vec3(std::sin(yaw), 0, std::cos(yaw)) * distance + Vec3(0, 5, 0));
    go->AddComponent<BoxCollider>()->SetSize(Vec3(20, 20, 20));
    return go;
  }
  // Blips lit (alpha above 0) within `tolerance` canvas units of `at`.
  int BlipsNear(Vec2 at, float tolerance) const {
    int n = 0;
    for (const auto& b : radar->listDetected)
      if (b.alpha > 0 && glm::distance(b.position, at) < tolerance) ++n;
    return n;
  }
};

TEST(RadarRules, BlipBearingAndRangeOnTheHeadUpDisplay) {
  struct Case {
    float distance, bearing;
    Vec2 expected;
  } cases[] = {
      {500, 0, {0, 50}},     // dead ahead at half range: straight up at half the radius
      {1000, 90, {100, 0}},  // to starboard at full range
      {250, 180, {0, -25}},
      {1000, 270, {-100, 0}},
  };
  for (const Case& c : cases) {
    const Vec2 p = BlipPosition(c.distance, 1000, 100, c.bearing);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.bearing;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.bearing;
  }
  EXPECT_TRUE(SweepPassedNorth(358.5f, 1.2f));
  EXPECT_TRUE(SweepPassedNorth(357.0f, 0.0f));  // a frame that jumps the last degree
  EXPECT_FALSE(SweepPassedNorth(10, 11.7f));
}

TEST_F(Radar, ATargetDeadAheadAt500mBlipsHalfwayUpAndFarOnesNever) {
  Target(500, 0);
  Target(1300, 90);  // beyond the ray
  Seconds(7.5);      // one full turn
  EXPECT_EQ(BlipsNear(Vec2(0, radar->maxRange / 2), 3), 1) << "dead ahead, half the radius up";
  EXPECT_EQ(BlipsNear(Vec2(radar->maxRange * 1.3f, 0), 30), 0);
}

TEST_F(Radar, BlipsFadeInFiveSecondsAndAllButTheTemplateAreRemoved) {
  Target(400, 45);
  Target(700, 200);
  Seconds(7.3);
  ASSERT_GE(radar->listDetected.size(), 2u);
  // No more hits: the targets go; within 5 s every blip is clear, a second later gone.
  for (GameObject* go : FindGameObjectsWithTag("Untagged"))
    if (go->name == "Buoy") Destroy(go);
  Seconds(6.2);
  ASSERT_EQ(radar->listDetected.size(), 1u);
  EXPECT_EQ(radar->listDetected[0].alpha, 0.0f);
}

TEST_F(Radar, EveryTurnDetectsTheOnlyTargetAgainEvenAtLowFrameRates) {
  Target(600, 120);
  const Vec2 at = BlipPosition(600, radar->rayDist, radar->maxRange, 120);
  // 20 frames a second: 2.5 degrees a frame, which often jumps the last degree before north.
  int detections = 0;
  float lastAlpha = 0;
  for (int frame = 0; frame < 20 * 36; ++frame) {  // five turns
    engine.Frame(0.05);
    float alpha = 0;
    for (const auto& b : radar->listDetected)
      if (glm::distance(b.position, at) < 5) alpha = std::max(alpha, b.alpha);
    if (alpha > lastAlpha) ++detections;  // lit again
    lastAlpha = alpha;
  }
  EXPECT_EQ(detections, 5);
}

}  // namespace
