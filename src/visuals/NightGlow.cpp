/*
 * Each late update sets the glow from the sun's height, or to 0 without a sky.
 */
#include "visuals/NightGlow.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkyDome.h"

namespace bm {

// Fades in as the sine falls from 0.05 to -0.1; 0 gives a third.
float NightGlow::Strength(float sunY) { return Clamp01((0.05f - sunY) / 0.15f); }

void NightGlow::LateUpdate() {
  MeshRenderer* r = gameObject().GetComponent<MeshRenderer>();
  const SkyDome* sky = SkyDome::instance.get();
  if (r) r->material.SetFloat("_EmissionStrength", sky ? Strength(sky->SunDirection().y) : 0.0f);
}

BM_REGISTER_COMPONENT(NightGlow)

}  // namespace bm
