/*
 * Rebuilds the watch from scratch, pairing each transform with its present change count; starting
 * at the stop leaves nothing watched.
 */
#include "platform/physics/TransformWatch.h"

#include "platform/core/Transform.h"

namespace bm {

void TransformWatch::Watch(const Transform& t, const Transform* stop) {
  Clear();
  if (&t == stop) return;
  first_ = {&t, t.changeCount()};
  for (const Transform* link = t.parent(); link && link != stop; link = link->parent())
    above_.push_back({link, link->changeCount()});
}

}  // namespace bm
