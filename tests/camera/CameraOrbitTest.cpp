#include <cmath>

#include "camera/CameraFixture.h"

using namespace bm;
using bm::test::CameraFixture;

namespace {

using Orbit = CameraFixture;

InputFrame Drag(Vec2 delta, TouchPhase phase = TouchPhase::Moved) {
  return InputFrame::OneTouch(phase, Vec2(400, 300), delta);
}

TEST_F(Orbit, EachVesselHasItsOwnDistanceLimits) {
  struct Case {
    std::string object;
    glm::ivec2 bounds;
    float lookHeight;
  };
  const Case cases[] = {
      {"greyhond(Clone)", {80, 125}, 40},     {"silver_lining(Clone)", {80, 100}, 30},
      {"serendipity", {80, 100}, 30},         {"derom(Clone)", {120, 150}, 40},
      {"isar_way(Clone)", {170, 200}, 40},    {"hadri(Clone)", {180, 210}, 40},
      {"emma_jearsk(Clone)", {320, 380}, 40}, {"unknown_tug(Clone)", {80, 125}, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    cam->targetDistanceBounds = {80, 125};
    cam->lookTargetOffsetYDefault = {20, 40};
    shipObject->name = c.object;
    cam->SetupGameScene();
    EXPECT_EQ(cam->targetDistanceBounds, c.bounds);
    EXPECT_EQ(cam->lookTargetOffsetYDefault[1], c.lookHeight);
  }
  // The limits come from the vessel's root object, not from the part followed.
  shipObject->name = "rms_tatinic(Clone)";
  cam->target = ship->listCameraPos[1];
  cam->SetupGameScene();
  EXPECT_EQ(cam->targetDistanceBounds, glm::ivec2(320, 380));
  // The menu camera keeps its own.
  cam->cameraType = CameraType::MENU;
  shipObject->name = "greyhond(Clone)";
  cam->SetupGameScene();
  EXPECT_EQ(cam->targetDistanceBounds, glm::ivec2(320, 380));
}

TEST_F(Orbit, ZoomStaysWithinTheLimitsAndTheFirstFrameClampsIntoNewOnes) {
  Centered();
  cam->changeDistance = 1;
  Frames(100);
  EXPECT_EQ(cam->targetDistance, 125);
  cam->changeDistance = -1;
  Frames(100);
  EXPECT_EQ(cam->targetDistance, 80);

  cam->changeDistance = 0;
  cam->targetDistance = 125;
  shipObject->name = "emma_jearsk(Clone)";
  cam->SetupGameScene();
  EXPECT_EQ(cam->targetDistance, 125);  // not reset
  Frames(1);
  EXPECT_EQ(cam->targetDistance, 320);
  EXPECT_NEAR(glm::distance(camPos(), shipObject->transform().position()), 320, 1e-2);
}

TEST_F(Orbit, StartsBySwingingAsternAndAbove) {
  Frames(1);
  EXPECT_FALSE(cam->centeringCamera);
  EXPECT_EQ(cam->newAngle.x, -25);
  EXPECT_EQ(cam->newAngle.y, 180);
  EXPECT_EQ(cam->centerX, 0);
  EXPECT_EQ(cam->centerY, 0);
  const Vec3 p = camPos();
  EXPECT_NEAR(p.x, 0, 1e-3);
  EXPECT_NEAR(p.y, 125 * std::sin(glm::radians(25.0f)), 1e-2);
  EXPECT_NEAR(p.z, -125 * std::cos(glm::radians(25.0f)), 1e-2);
  // Looking at the ship.
  EXPECT_GT(glm::dot(cam->transform().forward(), glm::normalize(-p)), 0.99f);

  // Asked again with the ship turned east: the swing ends astern of the new heading.
  shipObject->transform().SetEulerAngles(Vec3(0, 90, 0));
  cam->centeringCamera = true;
  Frames(1);
  EXPECT_LT(camPos().x, -100);
}

TEST_F(Orbit, OnlyOneTouchThatBeganOnTheTouchAreaTurnsTheCamera) {
  Centered();
  const float yaw = cam->newAngle.y;
  Frame(Drag(Vec2(100, 0)));  // not on the touch area
  EXPECT_EQ(cam->newAngle.y, yaw);

  cam->isOnTouchArea = true;
  InputFrame two = Drag(Vec2(100, 0));
  two.touches.push_back(two.touches[0]);
  two.touches[1].fingerId = 1;
  Frame(two);
  EXPECT_EQ(cam->newAngle.y, yaw);
  EXPECT_EQ(cam->inputLerp, Vec2(0));

  Frame(Drag(Vec2(100, 0)));
  EXPECT_EQ(cam->input, Vec2(5, 0));          // 0.05 per pixel
  EXPECT_NEAR(cam->inputLerp.x, 0.5f, 1e-6);  // a tenth of the way
  EXPECT_NEAR(cam->newAngle.y, yaw + 0.5f * cam->sensibility, 1e-4);

  Frame(Drag(Vec2(0), TouchPhase::Ended));
  EXPECT_FALSE(cam->isOnTouchArea);
  EXPECT_EQ(cam->input, Vec2(0));
}

TEST_F(Orbit, AFlickKeepsTurningAndDecaysByATenthPerFrame) {
  Centered();
  cam->isOnTouchArea = true;
  Frame(Drag(Vec2(200, 0)));
  float previous = cam->inputLerp.x;
  EXPECT_NEAR(previous, 1.0f, 1e-6);
  for (int i = 0; i < 10; ++i) {
    const float yaw = cam->newAngle.y;
    Frames(1);  // finger lifted: no touch at all
    EXPECT_NEAR(cam->inputLerp.x, 0.9f * previous, 1e-6);
    EXPECT_GT(cam->newAngle.y, yaw);
    previous = cam->inputLerp.x;
  }
}

TEST_F(Orbit, AtTheLowestPitchDragsRaiseTheLookPointUpToTwiceItsHeight) {
  Centered();
  cam->isOnTouchArea = true;
  // Finger upwards: the camera sinks towards the water.
  for (int i = 0; i < 300; ++i) Frame(Drag(Vec2(0, 40)));
  EXPECT_EQ(cam->newAngle.x, cam->clampAngleValue);
  const float control = cam->lookTargetOffsetYControl;
  EXPECT_NEAR(control, 40, 1e-4);  // at the far limit the full 40 m
  EXPECT_NEAR(cam->lookTargetOffsetY, 2 * control, 1e-4);

  // Dragging back lowers the look point to its control height first, then the pitch moves.
  cam->isOnTouchArea = true;
  int frames = 0;
  while (cam->lookTargetOffsetY > control && frames < 300) {
    Frame(Drag(Vec2(0, -40)));
    ++frames;
    EXPECT_EQ(cam->newAngle.x, cam->clampAngleValue);
  }
  EXPECT_NEAR(cam->lookTargetOffsetY, control, 1e-4);
  for (int i = 0; i < 5; ++i) Frame(Drag(Vec2(0, -40)));
  EXPECT_LT(cam->newAngle.x, cam->clampAngleValue);
}

TEST_F(Orbit, TheLookPointSinksAsTheCameraComesCloser) {
  Centered();
  cam->changeDistance = -5;
  Frames(20);
  EXPECT_EQ(cam->targetDistance, 80);
  EXPECT_NEAR(cam->lookTargetOffsetYControl, 40.0f * 80 / 125, 1e-4);
  EXPECT_NEAR(cam->lookTargetOffsetY, cam->lookTargetOffsetYControl, 1e-4);
}

TEST_F(Orbit, LockedOrbitTurnsWithTheShipAndTheFreeOneDoesNot) {
  Centered();
  shipObject->transform().SetEulerAngles(Vec3(0, 90, 0));
  Frames(1);
  const Vec3 locked = camPos();
  EXPECT_LT(locked.x, -100);  // still astern
  // Unlocking keeps the camera where it is: the ship's yaw moves into the orbit's.
  cam->ForceCamera(static_cast<int>(CameraType::FOLLOW_UNLOCKED));
  Frames(1);
  EXPECT_NEAR(glm::distance(camPos(), locked), 0, 1e-2);
  shipObject->transform().SetEulerAngles(Vec3(0, 180, 0));
  Frames(1);
  EXPECT_NEAR(glm::distance(camPos(), locked), 0, 1e-2);  // world yaw: stays put
  // And back: locked again, it follows the ship's turn.
  cam->ForceCamera(static_cast<int>(CameraType::FOLLOW_LOCKED));
  Frames(1);
  EXPECT_NEAR(glm::distance(camPos(), locked), 0, 1e-2);
  // Unlocked, the ship turned under the camera, which now stands off its
  // starboard side; locked, it keeps that side as the ship turns on.
  shipObject->transform().SetEulerAngles(Vec3(0, 270, 0));
  Frames(1);
  EXPECT_GT(camPos().z, 100);
}

TEST_F(Orbit, UnlockingWhileTheBowIsUpClampsThePitchToTheLowest) {
  Centered();
  shipObject->transform().SetEulerAngles(Vec3(-2, 0, 0));  // bow up: reads 358
  cam->ForceCamera(static_cast<int>(CameraType::FOLLOW_UNLOCKED));
  Frames(1);
  EXPECT_EQ(cam->newAngle.x, cam->clampAngleValue);
}

TEST_F(Orbit, RotateTurnsByItselfAndMenuSetupFixesTheDistance) {
  cam->cameraType = CameraType::MENU;
  cam->target.reset();
  GameObject* stand = CreateGameObject("SpawnPoint");
  stand->tag = "SpawnPoint";
  cam->SetupMenu(60);
  EXPECT_EQ(cam->target.get(), &stand->transform());
  EXPECT_EQ(cam->targetDistanceBounds, glm::ivec2(60, 60));
  EXPECT_EQ(cam->lookTargetOffsetYDefault, Vec2(10, 10));
  EXPECT_EQ(cam->newAngle, Vec3(-20, -180, 0));
  cam->centeringCamera = false;
  cam->SetupRotate();
  Frames(1);
  const float yaw = cam->newAngle.y;
  Frames(10);
  EXPECT_NEAR(cam->newAngle.y - yaw, 10 * 0.1f, 1e-4);
  EXPECT_EQ(cam->targetDistance, 60);
}

}  // namespace
