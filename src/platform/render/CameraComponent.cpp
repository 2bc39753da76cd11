/*
 * Cameras enter a shared list when enabled and leave it when disabled; Camera::main picks from
 * that list, and View copies the transform and lens settings into a plain CameraView for the
 * projections.
 */
#include "platform/render/CameraComponent.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace bm {
namespace {

// Enabled cameras in the order they were enabled.
std::vector<Ref<Camera>>& Cameras() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}

}  // namespace

// Drops dead or inactive entries first, then takes the earliest enabled camera with isMain set, or
// the earliest of all when none has it.
Camera* Camera::main() {
  auto& list = Cameras();
  std::erase_if(list, [](const Ref<Camera>& c) { return !c || !c->isActiveAndEnabled(); });
  for (const Ref<Camera>& c : list)
    if (c->isMain) return c.get();
  return list.empty() ? nullptr : list.front().get();
}

void Camera::OnEnable() { Cameras().push_back(this); }

void Camera::OnDisable() {
  std::erase_if(Cameras(), [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

CameraView Camera::View() const {
  CameraView v;
  const Transform& t = transform();
  v.position = t.position();
  v.rotation = t.rotation();
  v.fieldOfView = fieldOfView;
  v.nearClip = nearClipPlane;
  v.farClip = farClipPlane;
  v.aspect = aspect;
  return v;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 v = WorldToViewportPoint(world);
  // Pixels count from the bottom left; z stays in metres.
  return Vec3(v.x * pixelSize.x, v.y * pixelSize.y, v.z);
}

BM_REGISTER_COMPONENT(Camera)

}  // namespace bm
