// A large ship leans out of her turn as she is drawn; small craft and ships
// going straight stay upright. What stands on her hull from outside the model
// leans with her: the bridge view a player stands in, the funnels' smoke.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "camera/CameraController.h"
#include "platform/core/GameObject.h"
#include "platform/render/WaterMask.h"
#include "scene/BootFixture.h"
#include "scene/Loader.h"
#include "vessel/ShipController.h"
#include "vessel/VesselLook.h"
#include "weather/WeatherSystem.h"

using namespace bm;

namespace {

// The model's heel in degrees, positive with the port side down.
float DrawnHeel(const VesselLook& look) {
  const Vec3 starboard = look.transform().localRotation() * Vec3(1, 0, 0);
  return std::asin(Clamp(starboard.y, -1.0f, 1.0f)) * kRad2Deg;
}

TEST(TurnHeel, OutOfTheTurnGrowingWithSpeedAndRateOfTurnWithinItsLimit) {
  VesselLook ferry;
  ferry.length = 110;
  ferry.beam = 18;
  ferry.depth = 7;
  VesselLook launch;
  launch.length = 22;
  launch.beam = 6;
  launch.depth = 3.2f;
  struct Case {
    const VesselLook* look;
    float speed, yawRate;
    float lo, hi;  // degrees
  };
  const Case cases[] = {
      {&ferry, 9.5f, 0.0f, 0, 0},              // straight ahead
      {&ferry, 9.5f, 0.02f, 2.5f, 4.5f},       // a wide turn to starboard: port side down
      {&ferry, 9.5f, -0.02f, -4.5f, -2.5f},    // to port: starboard side down
      {&ferry, 4.0f, 0.02f, 1.0f, 2.0f},       // slower, less
      {&ferry, 9.5f, 0.2f, 6, 6},              // as hard as can be: the limit
      {&ferry, 0.0f, 0.05f, 0, 0},             // turning on the spot
      {&launch, 11.0f, 0.25f, 0, 0},           // small craft take none
  };
  for (const Case& c : cases) {
    const float heel = c.look->TurnHeel(c.speed, c.yawRate);
    EXPECT_GE(heel, c.lo) << c.look->length << " m, " << c.speed << " m/s, " << c.yawRate << " rad/s";
    EXPECT_LE(heel, c.hi) << c.look->length << " m, " << c.speed << " m/s, " << c.yawRate << " rad/s";
  }
}

// The ferry as a player sails her: the game booted for free sailing in open
// water, her own template, full ahead and then hard to starboard.
struct FerryAtSea : test::BootFixture {
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
};

TEST_F(FerryAtSea, HardOverAtSpeedSheIsDrawnHeeledOutOfHerTurnAndComesUprightAgain) {
  FreeSailing("Ocean_Europe", "isar_way");
  Loader::CreateRunWideObjects();
  ASSERT_TRUE(Boot("GameScene"));
  ASSERT_TRUE(WeatherSystem::instance);
  WeatherSystem::instance->SetWeather(WeatherSystem::Weather::SUNNY);  // a calm sea: her body floats upright
  ShipController* player = ShipController::instance.get();
  ASSERT_TRUE(player && player->ship);
  const VesselLook* look = player->gameObject().GetComponentInChildren<VesselLook>();
  ASSERT_TRUE(look) << "her template brings her look";
  player->ship->anchored = false;  // as the HUD raises it
  player->ChangeThrust(+1);
  player->ChangeThrust(+1);
  for (int i = 0; i < 400 && player->ship->SpeedKnot() < 16.5f; ++i) Seconds(1);
  ASSERT_GE(player->ship->SpeedKnot(), 16.5f) << "she gathers way";
  EXPECT_NEAR(DrawnHeel(*look), 0, 0.2f) << "upright going straight";
  // The bridge's camera mount and the funnels' smoke, where they stand upright.
  ASSERT_EQ(look->onHull.size(), 3u) << "the bridge and two funnels";
  Transform* bridge = player->listCameraPos.empty() ? nullptr : player->listCameraPos[0].get();
  ASSERT_TRUE(bridge);
  EXPECT_EQ(look->onHull[0].get(), bridge);
  std::vector<Vec3> upright;  // in the vessel's frame
  for (const Ref<Transform>& t : look->onHull) upright.push_back(player->transform().InverseTransformPoint(t->position()));
  player->ChangeHeading(+1);  // hard to starboard
  Seconds(30);
  const float heel = DrawnHeel(*look);
  std::printf("drawn heel hard to starboard at %.1f kn: %.2f deg\n", player->ship->SpeedKnot(), heel);
  EXPECT_GT(heel, 2) << "port side down, out of a turn to starboard";
  EXPECT_LE(heel, VesselLook::kMaxTurnHeel + 0.01f);
  // Each stands where the heeled model carries it, off where the upright body would.
  for (std::size_t i = 0; i < upright.size(); ++i) {
    const Vec3 at = look->onHull[i]->position();
    EXPECT_LT(glm::length(at - look->transform().TransformPoint(upright[i])), 0.01f) << i;
    EXPECT_GT(glm::length(at - player->transform().TransformPoint(upright[i])), 0.8f) << i;
  }
  // A player on the bridge leans with her: the view stands at the heeled mount,
  // its horizon tilted by the heel (starboard side up).
  CameraController* view = CameraController::instance.get();
  ASSERT_TRUE(view);
  view->ForceCamera(static_cast<int>(CameraType::CABINE_OUTSIDE));
  Seconds(8);  // the bridge view eases into the mount's rotation
  const Transform& eye = view->transform();
  EXPECT_LT(glm::length(eye.position() - bridge->position()), 0.05f);
  const float bodyTilt = std::asin(Clamp(player->transform().right().y, -1.0f, 1.0f)) * kRad2Deg;
  const float viewTilt = std::asin(Clamp(eye.right().y, -1.0f, 1.0f)) * kRad2Deg;
  std::printf("bridge view tilted %.2f deg (the body %.2f, the model %.2f)\n", viewTilt, bodyTilt, DrawnHeel(*look));
  EXPECT_NEAR(viewTilt - bodyTilt, DrawnHeel(*look), 0.5f);
  // The hull's body, which floats, stays as the motion model has it.
  const float bodyRoll = DeltaAngle(0, player->transform().eulerAngles().z);
  EXPECT_LT(std::abs(bodyRoll), 1.5f);
  // The sea is kept out of the hull she is drawn as, not the upright body.
  const WaterMask* mask = look->gameObject().GetComponent<WaterMask>();
  ASSERT_TRUE(mask);
  EXPECT_EQ(&mask->transform(), &look->transform());
  player->ChangeHeading(-1);  // and hard to port: she swings over to starboard side down
  Seconds(45);
  EXPECT_LT(DrawnHeel(*look), -2) << "starboard side down, out of a turn to port";
  player->ChangeHeading(0);
  Seconds(40);
  EXPECT_NEAR(DrawnHeel(*look), 0, 0.5f) << "upright again on a straight course";
}

}  // namespace
