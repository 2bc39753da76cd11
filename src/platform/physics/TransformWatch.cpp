#include "platform/physics/TransformWatch.h"

#include "platform/core/Transform.h"

namespace bm {

void TransformWatch::Watch(const Transform& t, const Transform* stop) {
  chain_.clear();
  for (const Transform* link = &t; link && link != stop; link = link->parent())
    chain_.push_back({link, link->changeCount()});
}

bool TransformWatch::Changed() const {
  for (const Link& link : chain_)
    if (link.transform->changeCount() != link.count) return true;
  return false;
}

void TransformWatch::Retake() {
  if (!chain_.empty()) chain_.front().count = chain_.front().transform->changeCount();
}

}  // namespace bm
