// The mouse on the camera's touch area: a drag that begins there turns the
// orbit, one that begins elsewhere does not, and the wheel zooms within the
// vessel's limits.
#include "CameraFixture.h"
#include "camera/CameraTouchArea.h"

namespace bm::test {
namespace {

struct TouchArea : CameraFixture {
  CameraTouchArea* area = nullptr;
  void SetUp() override {
    CameraFixture::SetUp();
    area = cam->gameObject().AddComponent<CameraTouchArea>();
  }
  // The mouse at `at` (pixels), the primary button held or not, moved by `delta` since the last frame.
  static InputFrame Mouse(Vec2 at, bool held, Vec2 delta = Vec2(0), float wheel = 0) {
    InputFrame f;
    f.mousePosition = at;
    f.mouseDelta = delta;
    f.mouseButtons[0] = held;
    f.wheel = wheel;
    return f;
  }
  // Presses at `from`, drags `steps` frames by `step` pixels each, releases.
  void Drag(Vec2 from, Vec2 step, int steps) {
    Frame(Mouse(from, false));
    Frame(Mouse(from, true));
    for (int i = 1; i <= steps; ++i) Frame(Mouse(from + step * static_cast<float>(i), true, step));
    Frame(Mouse(from + step * static_cast<float>(steps), false));
  }
};

TEST_F(TouchArea, ADragThatBeginsOnTheAreaTurnsTheOrbitAndEndsWithTheRelease) {
  Centered();
  const float yaw = cam->newAngle.y;
  Drag(Vec2(640, 360), Vec2(20, 0), 10);
  EXPECT_GT(cam->newAngle.y, yaw + 5) << "dragging right turns the camera round";
  EXPECT_FALSE(cam->isOnTouchArea) << "the release ends the drag";

  // Narrowed to the left half of the screen, a drag on the right half does nothing.
  area->area = Vec4(0, 0, 0.5f, 1);
  Frames(150);  // the flick dies away
  const float still = cam->newAngle.y;
  Drag(Vec2(1000, 360), Vec2(20, 0), 10);
  EXPECT_NEAR(cam->newAngle.y, still, 0.01f);
  Drag(Vec2(300, 360), Vec2(20, 0), 10);
  EXPECT_GT(cam->newAngle.y, still + 5);
}

TEST_F(TouchArea, TheWheelZoomsWithinTheVesselsLimits) {
  Centered();
  ASSERT_EQ(cam->targetDistanceBounds, glm::ivec2(80, 125));
  ASSERT_EQ(cam->targetDistance, 125);
  Frame(Mouse(Vec2(640, 360), false, Vec2(0), 1));  // away from you: in, a tenth of the range
  Frames(1);
  EXPECT_FLOAT_EQ(cam->targetDistance, 125 - 4.5f);
  EXPECT_NEAR(glm::distance(camPos(), shipObject->transform().position()), 125 - 4.5f, 1e-2);
  for (int i = 0; i < 20; ++i) Frame(Mouse(Vec2(640, 360), false, Vec2(0), 1));
  EXPECT_EQ(cam->targetDistance, 80);
  for (int i = 0; i < 20; ++i) Frame(Mouse(Vec2(640, 360), false, Vec2(0), -1));
  EXPECT_EQ(cam->targetDistance, 125);
}

}  // namespace
}  // namespace bm::test
