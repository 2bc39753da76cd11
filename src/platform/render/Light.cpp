/*
 * Decides when a flashing light is lit and keeps the render system's set of lights in step with
 * enabling and disabling.
 */
#include "platform/render/Light.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace bm {

bool Light::LitAt(double t) const {
  if (!(flashPeriod > 0)) return true;
  const double into = std::fmod(t + flashPhase, static_cast<double>(flashPeriod));
  // fmod keeps the sign: -1 in a period of 4 becomes 3.
  return (into < 0 ? into + flashPeriod : into) < flashOn;
}

void Light::OnEnable() { gameObject().engine().System<RenderSystem>().Add(*this); }

void Light::OnDisable() {
  if (auto* system = gameObject().engine().FindSystem<RenderSystem>()) system->Remove(*this);
}

BM_REGISTER_COMPONENT(Light)

}  // namespace bm
