#pragma once
// A perspective camera as a plain value: where it stands, how it is turned and
// how it projects. The later camera component wraps one of these.
#include "platform/math/Math.h"

namespace bm {

struct CameraView {
  Vec3 position{0, 0, 0};
  Quat rotation = Identity();  // the camera looks along its local +z
  float fieldOfView = 60;      // vertical, degrees
  float nearClip = 0.3f;       // metres
  float farClip = 40000;       // metres
  float aspect = 16.0f / 9.0f; // width / height of the viewport

  Mat4 View() const;
  Mat4 Projection() const;
  Mat4 ViewProjection() const;

  Vec3 Forward() const;
  Vec3 Right() const;
  Vec3 Up() const;

  // A world point in viewport terms: x and y from 0 to 1 starting at the bottom
  // left corner, z the distance in front of the camera in metres. Points behind
  // the camera get a negative z and their x and y mirrored through the centre,
  // as the projection gives them.
  Vec3 WorldToViewport(Vec3 worldPoint) const;
};

}  // namespace bm
