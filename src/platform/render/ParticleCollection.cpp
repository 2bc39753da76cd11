/*
 * Gathers live particles into billboard lists by walking the enabled systems and letting each
 * shown one append its own, either into one list or into one batch per picture name.
 */
#include "platform/render/ParticleCollection.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace bm {
namespace {
// Enabled, on an active object, and of the running engine (a test may keep
// another engine beneath the current one).
bool Shown(const ParticleSystem& ps) {
  return ps.isActiveAndEnabled() && Engine::HasCurrent() && &ps.gameObject().engine() == &Engine::Current();
}
}  // namespace

void CollectParticleBillboards(std::vector<Billboard>& out) {
  for (const ParticleSystem* ps : ParticleSystem::enabledSystems())
    if (Shown(*ps)) ps->AppendBillboards(out);
}

void CollectParticleBatches(std::vector<ParticleBatch>& batches) {
  for (auto& b : batches) b.billboards.clear();
  // The first `used` slots belong to this frame; later ones still hold old picture names, so the
  // search stops there. With A and B left over and only B drawn now, slot 0 is renamed B and slot
  // 1 is cut.
  size_t used = 0;
  for (const ParticleSystem* ps : ParticleSystem::enabledSystems()) {
    if (!Shown(*ps) || ps->particleCount() == 0) continue;
    auto it = std::find_if(batches.begin(), batches.begin() + used,
                           [&](const ParticleBatch& b) { return b.texture == ps->texture; });
    if (it == batches.begin() + used) {
      if (used == batches.size()) batches.emplace_back();
      it = batches.begin() + used++;
      it->texture = ps->texture;
    }
    ps->AppendBillboards(it->billboards);
  }
  batches.resize(used);
  std::erase_if(batches, [](const ParticleBatch& b) { return b.billboards.empty(); });
}

}  // namespace bm
