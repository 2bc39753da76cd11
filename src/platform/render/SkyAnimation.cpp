/*
 * Each update advances a copy of the sky's state by the elapsed time and writes back only its
 * cloud drift, preferring a parent's SkyDome to the shared instance.
 */
#include "platform/render/SkyAnimation.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SkyDome.h"

namespace bm {

void SkyAnimation::Update() {
  SkyDome* sky = gameObject().GetComponentInParent<SkyDome>();
  if (!sky) sky = SkyDome::instance.get();
  if (!sky) return;
  SkyState s = sky->State();
  s.windSpeed = windSpeed;
  DriftClouds(s, Time::deltaTime());
  sky->cloudDrift = s.cloudDrift;
}

BM_REGISTER_COMPONENT(SkyAnimation)

}  // namespace bm
