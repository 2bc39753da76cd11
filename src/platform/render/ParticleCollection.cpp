#include "platform/render/ParticleCollection.h"

#include <algorithm>

#include "platform/render/ParticleSystem.h"

namespace bm {

void CollectParticleBillboards(std::vector<Billboard>& out) {
  for (const ParticleSystem* ps : ParticleSystem::enabledSystems())
    if (ps->isActiveAndEnabled()) ps->AppendBillboards(out);
}

void CollectParticleBatches(std::vector<ParticleBatch>& batches) {
  for (auto& b : batches) b.billboards.clear();
  size_t used = 0;
  for (const ParticleSystem* ps : ParticleSystem::enabledSystems()) {
    if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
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
