#pragma once
// The one place where the game's left-handed world meets OpenGL's clip space.
//
// The world and every camera's local space are left-handed: +x right, +y up,
// +z forward (right = up x forward with the standard cross product). OpenGL
// looks down -z. The view matrix here keeps the camera's own axes (+z forward),
// and the projection maps +z forward into GL clip space, so clip w is the
// distance in front of the camera. The flip of handedness turns winding round:
// a triangle (a, b, c) whose normal (b - a) x (c - a) points at the viewer
// appears clockwise on screen, so clockwise is the front face.
#include "platform/math/Math.h"

namespace bm::ClipSpace {

// World to camera-local space (+z forward) for a camera at `position` turned by `rotation`.
Mat4 ViewMatrix(Vec3 position, Quat rotation);

// CameraView-local space to GL clip space. Vertical field of view in degrees;
// aspect = width / height; depth -1 at `nearClip`, +1 at `farClip`.
Mat4 PerspectiveMatrix(float verticalFovDegrees, float aspect, float nearClip, float farClip);

// An orthographic projection of the box |x| <= halfWidth, |y| <= halfHeight,
// nearClip <= z <= farClip of a view-local space into GL clip space (w = 1).
Mat4 OrthographicMatrix(float halfWidth, float halfHeight, float nearClip, float farClip);

// Sets the GL face winding that matches the matrices above (needs a current context).
void ApplyWinding();

}  // namespace bm::ClipSpace
