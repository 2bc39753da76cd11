// CameraView projection: the left-handed world seen through GL clip space.
#include <gtest/gtest.h>

#include "platform/render/CameraView.h"
#include "platform/render/ClipSpace.h"

namespace bm {
namespace {

// Projects world points through cameras of known position, rotation and field of view, and
// compares the viewport place and depth with values worked out by hand. A table drives the
// WorldToViewport cases. Two further tests check the projection matrix at its near and far planes
// and the camera's axes after a yaw.
struct ViewportCase {
  const char* what;
  Vec3 cameraPosition;
  Vec3 cameraEuler;
  float fov, aspect;
  Vec3 point;
  Vec3 expected;  // viewport x, y (0..1 from bottom left) and distance in front
};

// The field of view is vertical. At 90 degrees the view reaches 10 m to each side at a depth of
// 10, so x = -5 lands at 0.5 - 0.25. An aspect of 2 doubles the width only, so x = 10 lands at
// 0.75. Behind the camera the divisor is negative: 5 / -10 gives 0.25.
const ViewportCase kViewportCases[] = {
    {"straight ahead", {0, 0, 0}, {0, 0, 0}, 90, 1, {0, 0, 10}, {0.5f, 0.5f, 10}},
    {"right edge at 45 degrees", {0, 0, 0}, {0, 0, 0}, 90, 1, {10, 0, 10}, {1, 0.5f, 10}},
    {"top edge", {0, 0, 0}, {0, 0, 0}, 90, 1, {0, 10, 10}, {0.5f, 1, 10}},
    {"left quarter", {0, 0, 0}, {0, 0, 0}, 90, 1, {-5, 0, 10}, {0.25f, 0.5f, 10}},
    {"wide screen squeezes x", {0, 0, 0}, {0, 0, 0}, 90, 2, {10, 0, 10}, {0.75f, 0.5f, 10}},
    {"behind: negative depth, mirrored", {0, 0, 0}, {0, 0, 0}, 90, 1, {5, 0, -10}, {0.25f, 0.5f, -10}},
    {"yawed 90 looks along +x", {1, 2, 3}, {0, 90, 0}, 90, 1, {11, 2, 3}, {0.5f, 0.5f, 10}},
    {"yawed 90: its right is -z", {1, 2, 3}, {0, 90, 0}, 90, 1, {11, 2, -7}, {1, 0.5f, 10}},
    {"pitched down 90 looks at the sea", {0, 50, 0}, {90, 0, 0}, 90, 1, {0, 0, 0}, {0.5f, 0.5f, 50}},
    {"looking down, +z is the top", {0, 50, 0}, {90, 0, 0}, 90, 1, {0, 0, 50}, {0.5f, 1, 50}},
    {"negative pitch looks up", {0, 0, 0}, {-45, 0, 0}, 60, 1, {0, 10, 10}, {0.5f, 0.5f, 14.1421f}},
    {"rolled 90: its right is world up", {0, 0, 0}, {0, 0, 90}, 90, 1, {0, 5, 10}, {0.75f, 0.5f, 10}},
};

TEST(CameraView, WorldToViewport) {
  for (const ViewportCase& c : kViewportCases) {
    CameraView camera;
    camera.position = c.cameraPosition;
    camera.rotation = Euler(c.cameraEuler);
    camera.fieldOfView = c.fov;
    camera.aspect = c.aspect;
    const Vec3 v = camera.WorldToViewport(c.point);
    EXPECT_NEAR(v.x, c.expected.x, 1e-4) << c.what;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4) << c.what;
    EXPECT_NEAR(v.z, c.expected.z, 1e-3) << c.what;
  }
}

TEST(CameraView, DepthRunsFromNearToFarInClipSpace) {
  const Mat4 p = ClipSpace::PerspectiveMatrix(60, 1.5f, 0.5f, 1000);
  // The near plane has to map to -1 and the far plane to 1, GL's depth range.
  for (auto [z, ndc] : {std::pair{0.5f, -1.0f}, std::pair{1000.0f, 1.0f}}) {
    const Vec4 clip = p * Vec4(0, 0, z, 1);
    EXPECT_NEAR(clip.z / clip.w, ndc, 1e-4) << "camera-local z " << z;
    EXPECT_NEAR(clip.w, z, 1e-4) << "clip w is the distance in front";
  }
}

// The yaw turns forward from +z to +x and right from +x to -z; up is the axis and stays.
TEST(CameraView, AxesFollowTheRotation) {
  CameraView camera;
  camera.rotation = Euler(0, 90, 0);
  EXPECT_NEAR(glm::length(camera.Forward() - Vec3(1, 0, 0)), 0, 1e-5);
  EXPECT_NEAR(glm::length(camera.Right() - Vec3(0, 0, -1)), 0, 1e-5);
  EXPECT_NEAR(glm::length(camera.Up() - Vec3(0, 1, 0)), 0, 1e-5);
}

}  // namespace
}  // namespace bm
