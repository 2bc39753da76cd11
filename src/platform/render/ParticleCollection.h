#pragma once
// What the renderer asks of the particle systems each frame: every live
// particle of every enabled system on an active object, as world-space
// billboards, optionally grouped by the systems' picture names.
#include <string>
#include <vector>

#include "platform/render/BillboardRenderer.h"

namespace bm {

// Appends the particles of every system, whatever its picture.
void CollectParticleBillboards(std::vector<Billboard>& out);

struct ParticleBatch {
  std::string texture;  // the systems' picture name ("" = the soft round spot)
  std::vector<Billboard> billboards;
};

// One batch per picture name in use, in the order the names first appear.
// Batches are reused between frames (their billboards are cleared, not freed);
// empty ones are dropped.
void CollectParticleBatches(std::vector<ParticleBatch>& batches);

}  // namespace bm
