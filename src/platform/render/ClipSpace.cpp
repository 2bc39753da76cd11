// Left-handed view and projection matrices and the matching front-face winding.
#include "platform/render/ClipSpace.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>

namespace bm::ClipSpace {

Mat4 ViewMatrix(Vec3 position, Quat rotation) {
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
  return glm::inverse(cameraToWorld);
}

Mat4 PerspectiveMatrix(float verticalFovDegrees, float aspect, float nearClip, float farClip) {
  // Left-handed, depth -1..1: the camera's +z goes into the screen and becomes clip w.
  return glm::perspectiveLH_NO(verticalFovDegrees * kDeg2Rad, aspect, nearClip, farClip);
}

Mat4 OrthographicMatrix(float halfWidth, float halfHeight, float nearClip, float farClip) {
  return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
}

void ApplyWinding() { glFrontFace(GL_CW); }

}  // namespace bm::ClipSpace
