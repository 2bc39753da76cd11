#pragma once
// Notices writes to a transform or to any of its ancestors, through the change
// counters the transforms keep. Physics uses it to tell which bodies and colliders
// someone moved since it last looked.
#include <vector>

#include "platform/core/Transform.h"

namespace bm {

class TransformWatch {
 public:
  // Watches `t` and its ancestors up to, not including, `stop` (null: up to the root).
  void Watch(const Transform& t, const Transform* stop = nullptr);
  // True when any watched transform was written, re-parented included. Reads from `t`
  // upwards and stops at the first change, so an ancestor that was re-parented away
  // and then destroyed is never read.
  bool Changed() const {
    if (first_.transform && first_.transform->changeCount() != first_.count) return true;
    for (const Link& link : above_)
      if (link.transform->changeCount() != link.count) return true;
    return false;
  }
  // Takes the current count of `t` itself after physics wrote it.
  void Retake() {
    if (first_.transform) first_.count = first_.transform->changeCount();
  }
  // Marks the watched transforms as scenery (Transform::sceneryChangeCount).
  void MarkScenery() const {
    if (first_.transform) first_.transform->MarkScenery();
    for (const Link& link : above_) link.transform->MarkScenery();
  }
  // Marks them as holding a body's collider (Transform::bodyPartChangeCount).
  void MarkBodyPart() const {
    if (first_.transform) first_.transform->MarkBodyPart();
    for (const Link& link : above_) link.transform->MarkBodyPart();
  }
  void Clear() {
    first_ = {};
    above_.clear();
  }

 private:
  struct Link {
    const Transform* transform = nullptr;
    unsigned count = 0;
  };
  Link first_;               // `t` itself, kept inline: most watched objects are roots
  std::vector<Link> above_;  // its ancestors, nearest first
};

}  // namespace bm
