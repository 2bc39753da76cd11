#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Animation.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "vessel/Ship.h"
#include "vessel/VesselScenario.h"

using namespace bm;
using Thrust = Ship::Thrust;

namespace {

// Runs a ship's physics step as its controller would.
class ShipDriver : public Component {
 public:
  Ship* ship = nullptr;
  void FixedUpdate() override {
    if (ship) ship->CustomFixedUpdate();
  }
};

// A hull of 50 t with a top-speed figure of 20 and five points on its waterline,
// floating on a flat sea (no wave field: the heights stay 0).
struct ShipFixture : ::testing::Test {
  Engine engine;
  GameObject* hull = CreateGameObject("Hull");
  Rigidbody* rb = hull->AddComponent<Rigidbody>();
  Animation* anim = hull->AddComponent<Animation>();
  std::unique_ptr<Ship> ship;

  void SetUp() override {
    rb->SetUseGravity(false);
    rb->SetInertiaTensor(Vec3(2e6f));
    std::vector<Ref<Transform>> points;
    for (Vec3 p : {Vec3(0, 0, 4), Vec3(0, 0, -4), Vec3(-2, 0, 0), Vec3(2, 0, 0), Vec3(0)}) {
      GameObject* point = CreateGameObject("Point", &hull->transform());
      point->transform().SetLocalPosition(p);
      points.push_back(&point->transform());
    }
    anim->clips.push_back(AnimationClip{"sink", {{0, Vec3(0), Vec3(0)}, {10, Vec3(0, -5, 0), Vec3(0)}}});
    ship = std::make_unique<Ship>(rb, 50'000, 20, nullptr, false, 150, 1, 0.1f, std::vector<Ref<Transform>>{},
                                  nullptr, AnimationCurve::Linear(0, 0, 1, 1), points, anim);
    hull->AddComponent<ShipDriver>()->ship = ship.get();
  }
  // The controller's part: the ship's frame step and physics steps.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Frame(VesselScenario::kFrame);
      ship->CustomUpdate();
    }
  }
};

TEST_F(ShipFixture, StartsAnchoredWithTheEngineFiguresOfItsCatalogueEntry) {
  EXPECT_TRUE(ship->anchored);
  EXPECT_EQ(ship->thrust, Thrust::OFF);
  EXPECT_EQ(ship->life, 100);
  EXPECT_FLOAT_EQ(rb->mass(), 50'000);
  EXPECT_NEAR(ship->maxEnginePower, 263'158, 1);
  EXPECT_NEAR(ship->minEnginePower, 65'789, 1);
  EXPECT_EQ(ship->myTransform.get(), &hull->transform());
}

TEST_F(ShipFixture, EnginePowerRampsAtTheControllersRateAndRunsDownAtAnchor) {
  ship->anchored = false;
  ship->thrust = Thrust::MAX;
  Frames(75);  // 2.5 s
  EXPECT_NEAR(ship->enginePower, 250'000, 1);
  Frames(6);  // 2.7 s: full power after about 2.6 s
  EXPECT_FLOAT_EQ(ship->enginePower, ship->maxEnginePower);

  ship->anchored = true;  // whatever the thrust says
  Frames(30);
  EXPECT_NEAR(ship->enginePower, ship->maxEnginePower - 100'000, 1);
  Frames(60);
  EXPECT_EQ(ship->enginePower, 0);

  ship->anchored = false;
  ship->thrust = Thrust::BACKWARD;
  Frames(30);
  EXPECT_NEAR(ship->enginePower, -ship->minEnginePower, 1);  // the MIN force, reversed
}

TEST_F(ShipFixture, SpeedKnotIsNegativeOnceTheEnginePushesAstern) {
  ship->anchored = false;
  rb->SetVelocity(Vec3(3, 1, 4));
  ship->enginePower = 10;
  EXPECT_NEAR(ship->SpeedKnot(), 5 * 1.944f, 1e-4f);
  EXPECT_NEAR(ship->SpeedKilometerPerHour(), 18, 1e-4f);
  ship->enginePower = -10;
  EXPECT_NEAR(ship->SpeedKnot(), -5 * 1.944f, 1e-4f);
  EXPECT_NEAR(ship->SpeedMilesPerHour(), -5 * 2.237f, 1e-4f);
}

TEST_F(ShipFixture, DamageDropsTheFractionAndSinksOnceAtZero) {
  EXPECT_FALSE(ship->Damage(0.9f));
  EXPECT_EQ(ship->life, 100);
  EXPECT_FALSE(ship->Damage(99.7f));
  EXPECT_EQ(ship->life, 1);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_TRUE(ship->Damage(5));
  EXPECT_EQ(ship->life, -4);  // not clamped
  ASSERT_TRUE(anim->isPlaying());
  EXPECT_EQ(anim->clip, "sink");
  EXPECT_FLOAT_EQ(anim->GetClip("sink")->speed, 0.1f);
  Frames(30);
  const float played = anim->time();
  EXPECT_GT(played, 0);
  EXPECT_TRUE(ship->Damage(2));  // true on every later hit, and the clip goes on
  EXPECT_FLOAT_EQ(anim->time(), played);
}

TEST_F(ShipFixture, AHullWithoutAnAnimationStillTakesDamage) {
  ship->anim.reset();
  EXPECT_TRUE(ship->Damage(150));
}

TEST_F(ShipFixture, AtAnchorTheHullIsPulledBackToItsSpotAndHeading) {
  Frames(2);  // the first step takes the spot
  const Vec3 spot = ship->anchoredPos;
  hull->transform().SetPosition(spot + Vec3(10, 0, 0));
  hull->transform().SetRotation(Euler(0, 30, 0));
  Frames(90);  // 3 s
  EXPECT_LT(std::fabs(hull->transform().position().x - spot.x), 10 * std::exp(-2.5f));
  const float yaw = hull->transform().eulerAngles().y;
  EXPECT_LT(std::fabs(yaw > 180 ? yaw - 360 : yaw), 30 * std::exp(-2.5f));
}

TEST_F(ShipFixture, AKinematicMoveWhileAnchoredTakesTheAnchorAlong) {
  Frames(2);
  rb->SetKinematic(true);
  hull->transform().SetPosition(Vec3(500, 0, -300));
  hull->transform().SetRotation(Euler(0, 90, 0));
  Frames(3);
  EXPECT_NEAR(ship->anchoredPos.x, 500, 1e-3f);
  EXPECT_NEAR(ship->anchoredPos.z, -300, 1e-3f);
  // The step that blends towards the old heading runs before the re-anchoring,
  // so the first kinematic step gives back 2 % of the turn.
  EXPECT_NEAR(ship->rotY, 90, 0.02f * 90 + 0.01f);
  rb->SetKinematic(false);
  Frames(60);
  EXPECT_NEAR(hull->transform().position().x, 500, 0.01f);
  EXPECT_NEAR(hull->transform().eulerAngles().y, ship->rotY, 0.1f);
}

TEST_F(ShipFixture, HelmActsOnlyOnceTheShipHasWayOnAndCountersTheTurnWhenCentred) {
  ship->anchored = false;
  ship->sideDir = 1;
  Frames(30);
  EXPECT_EQ(ship->rotateTorqueDirLerp, 0);  // at rest the helm does nothing
  EXPECT_FLOAT_EQ(rb->angularVelocity().y, 0);

  ship->thrust = Thrust::MAX;
  Frames(30 * 20);
  EXPECT_GT(ship->rotateTorqueDirLerp, 0.8f);
  EXPECT_GT(rb->angularVelocity().y, 0.05f);  // bow to starboard
  // Clamped to 0.3 rad/s before the step's torque is added.
  EXPECT_LE(rb->angularVelocity().y, 0.3f + 2e6f / 2e6f * Engine::kFixedDeltaTime + 1e-4f);

  ship->sideDir = 0;
  Frames(30 * 10);
  EXPECT_LT(std::fabs(rb->angularVelocity().y), 0.02f);
}

TEST_F(ShipFixture, FastStopBrakesWhileTheThrustIsOff) {
  ship->anchored = false;
  rb->SetVelocity(Vec3(0, 0, 8));
  rb->SetAngularVelocity(Vec3(0, 0.1f, 0));
  ship->fastStopShip = true;
  Frames(1);
  EXPECT_NEAR(rb->velocity().z, 8 * (1 - 2.0f / 30), 0.2f);  // also the step's water drag
  EXPECT_EQ(rb->angularVelocity(), Vec3(0));
  ship->thrust = Thrust::MIN;  // with way on and the engine set, no braking
  const float v = rb->velocity().z;
  ship->CustomUpdate();
  EXPECT_FLOAT_EQ(rb->velocity().z, v);
}

TEST(ShipFloating, RestsOnItsWaterlineWithTheHullUprightOnAFlatSea) {
  VesselScenario s("derom", std::nullopt, Vec3(0, 3, 0));  // dropped from 3 m up
  ASSERT_TRUE(s.ok());
  s.Run(40);
  EXPECT_NEAR(s.hull().position().y, 0, 0.05f);
  EXPECT_NEAR(s.pitch(), 0, 0.05f);
  EXPECT_NEAR(s.roll(), 0, 0.05f);
  EXPECT_NEAR(s.rb().velocity().y, 0, 0.05f);
}

}  // namespace
