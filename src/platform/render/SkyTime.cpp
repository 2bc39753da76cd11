/*
 * Each update converts elapsed time into sky hours and passes them to SkyDome::AddHours.
 */
#include "platform/render/SkyTime.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SkyDome.h"

namespace bm {

void SkyTime::Update() {
  // Written as a negation so that a NaN length also stops here.
  if (!progressTime || !(dayLengthInMinutes > 0)) return;
  SkyDome* sky = gameObject().GetComponentInParent<SkyDome>();
  if (!sky) sky = SkyDome::instance.get();
  if (!sky) return;
  sky->AddHours(static_cast<double>(Time::deltaTime()) * 24.0 / (static_cast<double>(dayLengthInMinutes) * 60.0));
}

BM_REGISTER_COMPONENT(SkyTime)

}  // namespace bm
