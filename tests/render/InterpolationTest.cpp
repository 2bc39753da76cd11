// Bodies are drawn between their last two physics steps, by the engine's step
// fraction, so 50 Hz physics looks smooth at any frame rate; a teleport (a jump
// of more than the limit in one step, or ResetInterpolation) is drawn where the
// body now is. Nothing here needs a GL context: the drawn matrix is the sum.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"

namespace bm {
namespace {

class InterpolationTest : public ::testing::Test {
 protected:
  InterpolationTest() {
    render = &engine.System<RenderSystem>();  // before any body, as the game makes it
    ship = CreateGameObject("Ship");
    ship->AddComponent<BoxCollider>();
    body = ship->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    model = CreateGameObject("Model", &ship->transform());
    model->transform().SetLocalPosition(Vec3(0, 2, 0));
    Frame(Engine::kFixedDeltaTime);
    body->SetVelocity(Vec3(10, 0, 0));
  }
  // A frame in which the renderer draws the model (which is how it learns of the body).
  void Frame(double seconds) {
    engine.Frame(seconds);
    DrawnX();
  }
  float DrawnX() { return render->DrawnMatrix(*model)[3].x; }

  Engine engine;
  RenderSystem* render;
  GameObject* ship;
  GameObject* model;
  Rigidbody* body;
};

TEST_F(InterpolationTest, DrawnBetweenTheLastTwoStepsByTheStepFraction) {
  Frame(Engine::kFixedDeltaTime);
  const float before = ship->transform().position().x;
  // One and a half steps: one step taken, half of the next accumulated.
  engine.Frame(Engine::kFixedDeltaTime * 1.5);
  const float after = ship->transform().position().x;
  ASSERT_NEAR(after - before, 0.2f, 1e-3f) << "10 m/s for one 0.02 s step";
  EXPECT_NEAR(DrawnX(), before + 0.5f * (after - before), 1e-3f);
  EXPECT_NEAR(render->DrawnMatrix(*model)[3].y, 2, 1e-4f) << "children keep their place on the body";
}

TEST_F(InterpolationTest, TeleportsAreDrawnWhereTheBodyNowIs) {
  // Relocated after the frame's steps (in an update): not blended from the old place.
  Frame(Engine::kFixedDeltaTime);
  engine.Frame(Engine::kFixedDeltaTime * 1.5);
  ship->transform().SetPosition(ship->transform().position() + Vec3(500, 0, 0));
  EXPECT_NEAR(DrawnX(), ship->transform().position().x, 1e-3f);
  // A short hop told to the renderer is not blended either.
  Frame(Engine::kFixedDeltaTime);
  engine.Frame(Engine::kFixedDeltaTime);
  ship->transform().SetPosition(ship->transform().position() + Vec3(3, 0, 0));
  ResetInterpolation(*ship);
  EXPECT_NEAR(DrawnX(), ship->transform().position().x, 1e-3f);
  // Moved by the physics again, it is blended again.
  Frame(Engine::kFixedDeltaTime);
  engine.Frame(Engine::kFixedDeltaTime);
  EXPECT_LT(DrawnX(), ship->transform().position().x - 0.05f);
}

TEST_F(InterpolationTest, ObjectsWithoutABodyAreDrawnWhereTheyAre) {
  GameObject* buoy = CreateGameObject("Buoy");
  buoy->transform().SetPosition(Vec3(7, 0, 3));
  engine.Frame(Engine::kFixedDeltaTime * 1.5);
  EXPECT_EQ(render->DrawnMatrix(*buoy)[3], Vec4(7, 0, 3, 1));
}

}  // namespace
}  // namespace bm
