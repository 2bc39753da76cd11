#include <cmath>
#include <vector>

#include "camera/CameraFixture.h"
#include "camera/CameraMovement.h"

using namespace bm;
using bm::test::CameraFixture;

namespace {

using Modes = CameraFixture;

// Press the camera button and run frames until the change has faded back in.
int PressAndWait(Modes& t) {
  t.cam->ChangeCamera(false);
  int frames = 0;
  while (frames < 200 && !(t.cam->canChangeCam && FadeTransition::color.w == 0 && frames > 0)) {
    t.Frames(1);
    ++frames;
  }
  return frames;
}

TEST_F(Modes, TheButtonCyclesThroughEveryViewBehindFades) {
  Centered();
  Frames(40);  // the fade-in of the fade's creation is over
  const std::vector<CameraType> cycle = {
      CameraType::CABINE_OUTSIDE,    CameraType::OUTSIDE_LOCKED_01, CameraType::OUTSIDE_LOCKED_02,
      CameraType::OUTSIDE_MOVING_01, CameraType::OUTSIDE_MOVING_02, CameraType::OUTSIDE_STATIC_01,
      CameraType::FOLLOW_LOCKED};
  for (CameraType expected : cycle) {
    SCOPED_TRACE(static_cast<int>(expected));
    PressAndWait(*this);
    EXPECT_EQ(cam->cameraType, expected);
    EXPECT_EQ(cam->currentCameraType, expected);
    EXPECT_TRUE(cam->canChangeCam);
  }
  // The free orbit and the menu modes step on as well.
  struct Step {
    CameraType from, to;
  };
  for (Step s : {Step{CameraType::FOLLOW_UNLOCKED, CameraType::CABINE_OUTSIDE},
                 Step{CameraType::MENU, CameraType::FOLLOW_LOCKED},
                 Step{CameraType::ROTATE, CameraType::FOLLOW_LOCKED}}) {
    cam->ForceCamera(static_cast<int>(s.from));
    cam->FadeOutDone();
    EXPECT_EQ(cam->cameraType, s.to);
    cam->FadeInDone();
  }
}

TEST_F(Modes, AChangeTakesTheCameraFadesAndIgnoresPressesUntilItIsBack) {
  Centered();
  Frames(40);
  cam->ChangeCamera(false);
  EXPECT_EQ(fade->_tag, "Camera");
  EXPECT_EQ(FadeTransition::_speed, 5);
  EXPECT_EQ(FadeTransition::alphaTarget, 1);
  // A press during the fade to black starts it again.
  Frames(10);
  cam->ChangeCamera(false);
  EXPECT_EQ(FadeTransition::color.w, 0);
  Frames(19);
  EXPECT_EQ(cam->cameraType, CameraType::FOLLOW_LOCKED);
  Frames(1);  // 20 ticks at speed 5: black, and the mode moves on
  EXPECT_EQ(cam->cameraType, CameraType::CABINE_OUTSIDE);
  EXPECT_FALSE(cam->canChangeCam);
  // The cabin view starts at the mount's rotation.
  EXPECT_LT(Angle(cam->transform().rotation(), ship->listCameraPos[0]->rotation()), 1e-2f);

  // Presses between black and clear do nothing, not even a fade.
  cam->ChangeCamera(false);
  EXPECT_EQ(FadeTransition::alphaTarget, 1);
  EXPECT_EQ(cam->cameraType, CameraType::CABINE_OUTSIDE);
  Frames(3);  // 0.1 s later the fade to clear begins
  EXPECT_EQ(FadeTransition::alphaTarget, 0);
  EXPECT_EQ(fade->_tag, "Camera");
  cam->ChangeCamera(false);
  EXPECT_EQ(FadeTransition::alphaTarget, 0);
  int frames = 0;
  while (!cam->canChangeCam && frames < 100) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 18, 1);  // 18 ticks at speed 5
  EXPECT_EQ(cam->cameraType, CameraType::CABINE_OUTSIDE);
}

TEST_F(Modes, MountViewsStandOnTheShipsMounts) {
  Centered();
  cam->ForceCamera(static_cast<int>(CameraType::OUTSIDE_LOCKED_01));
  Frames(1);
  EXPECT_NEAR(glm::distance(camPos(), ship->listCameraPos[1]->position()), 0, 1e-4);
  EXPECT_LT(Angle(cam->transform().rotation(), ship->listCameraPos[1]->rotation()), 1e-2f);
  cam->ForceCamera(static_cast<int>(CameraType::OUTSIDE_LOCKED_02));
  Frames(1);
  EXPECT_NEAR(glm::distance(camPos(), ship->listCameraPos[2]->position()), 0, 1e-4);

  // The cabin view eases its rotation: a frame's worth of the way.
  cam->transform().SetRotation(Identity());
  cam->ForceCamera(static_cast<int>(CameraType::CABINE_OUTSIDE));
  Frames(1);
  EXPECT_NEAR(glm::distance(camPos(), ship->listCameraPos[0]->position()), 0, 1e-4);
  const float left = Angle(cam->transform().rotation(), ship->listCameraPos[0]->rotation());
  EXPECT_GT(left, 0.5f);
  EXPECT_LT(left, Angle(Identity(), ship->listCameraPos[0]->rotation()));
}

TEST_F(Modes, MovingViewsSlideFromTheirStartDistances) {
  Centered();
  shipObject->transform().SetEulerAngles(Vec3(0, 30, 0));
  cam->ForceCamera(static_cast<int>(CameraType::OUTSIDE_MOVING_01));
  Frames(1);
  EXPECT_NEAR(glm::distance(camPos(), Vec3(0)), 100, 1e-3);
  // Ahead to starboard and above: yaw 30 + 45, pitch -45.
  const Vec3 dir = Euler(-45, 75, 0) * Axis::kForward;
  EXPECT_NEAR(glm::distance(glm::normalize(camPos()), dir), 0, 1e-4);
  EXPECT_NEAR(cam->currentDist, Lerp(100.0f, 150.0f, 0.2f / 30), 1e-3);
  Frames(30);
  const float after = cam->currentDist;
  EXPECT_GT(after, 105);
  EXPECT_LT(after, 150);
  // Entering the same variant again keeps the distance.
  cam->ForceCamera(static_cast<int>(CameraType::OUTSIDE_MOVING_01));
  Frames(1);
  EXPECT_GT(cam->currentDist, after);

  cam->ForceCamera(static_cast<int>(CameraType::OUTSIDE_MOVING_02));
  Frames(1);
  EXPECT_NEAR(glm::distance(camPos(), Vec3(0)), 400, 1e-2);
  Frames(150);
  EXPECT_NEAR(cam->currentDist, 300, 1);
  EXPECT_GT(glm::dot(cam->transform().forward(), glm::normalize(-camPos())), 0.999f);
}

TEST_F(Modes, TheStaticViewStandsStillAndJumpsAheadEveryTwentySeconds) {
  Centered();
  cam->ForceCamera(static_cast<int>(CameraType::OUTSIDE_MOVING_02));
  Frames(1);
  cam->ForceCamera(static_cast<int>(CameraType::OUTSIDE_STATIC_01));
  Frames(1);  // placed at once: the moving view before it primed the timer
  const Vec3 placed = camPos();
  EXPECT_NEAR(glm::distance(placed, 200.0f * (Euler(-20, 10, 0) * Axis::kForward)), 0, 1e-2);
  // The ship sails on; the camera stays and keeps looking at it.
  for (int i = 0; i < 300; ++i) {
    shipObject->transform().Translate(Vec3(0, 0, 1));
    Frames(1);
  }
  EXPECT_EQ(camPos(), placed);
  const Vec3 look = shipObject->transform().position() + Vec3(0, cam->lookTargetOffsetY, 0) - camPos();
  EXPECT_GT(glm::dot(cam->transform().forward(), glm::normalize(look)), 0.999f);
  for (int i = 0; i < 301; ++i) Frames(1);  // the ship lies still now
  EXPECT_NEAR(camPos().z, placed.z + 300, 1e-2);
}

TEST_F(Modes, WithoutTargetOrPlayerShipTheCameraStays) {
  Centered();
  cam->transform().SetPosition(Vec3(1, 2, 3));
  cam->target.reset();
  Frames(3);
  EXPECT_EQ(camPos(), Vec3(1, 2, 3));
  cam->target = &shipObject->transform();
  Destroy(shipObject->GetComponent<ShipController>());
  Frames(3);
  EXPECT_EQ(camPos(), Vec3(1, 2, 3));
}

TEST(FreeFlight, FliesAheadAndTurnsWhileTheButtonIsHeld) {
  Engine engine;
  auto* flyer = CreateGameObject("Flyer")->AddComponent<CameraMovement>();
  engine.Frame(1.0 / 30);
  EXPECT_NEAR(flyer->transform().position().z, 10.0f / 30, 1e-4);

  InputFrame drag;
  drag.mouseButtons[0] = true;
  drag.mouseDelta = Vec2(30, 0);  // "Mouse X" = 3
  Input::Inject(drag);
  engine.Frame(1.0 / 30);
  EXPECT_NEAR(flyer->moveHorizontal, 0.1f, 1e-5);
  InputFrame hold;
  hold.mouseButtons[0] = true;
  for (int i = 0; i < 10; ++i) {
    Input::Inject(hold);
    engine.Frame(1.0 / 30);
  }
  EXPECT_NEAR(flyer->moveHorizontal, 0.1f, 1e-5);  // held still: keeps turning
  EXPECT_NEAR(flyer->transform().eulerAngles().y, 1.1f, 1e-3);
  engine.Frame(1.0 / 30);  // released
  EXPECT_EQ(flyer->moveHorizontal, 0);
}

}  // namespace
