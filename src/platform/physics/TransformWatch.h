#pragma once
// Notices writes to a transform or to any of its ancestors, through the change
// counters the transforms keep. Physics uses it to tell which bodies and colliders
// someone moved since it last looked.
#include <vector>

namespace bm {

class Transform;

class TransformWatch {
 public:
  // Watches `t` and its ancestors up to, not including, `stop` (null: up to the root).
  void Watch(const Transform& t, const Transform* stop = nullptr);
  // True when any watched transform was written, re-parented included. Reads from `t`
  // upwards and stops at the first change, so an ancestor that was re-parented away
  // and then destroyed is never read.
  bool Changed() const;
  // Takes the current count of `t` itself after physics wrote it.
  void Retake();
  void Clear() { chain_.clear(); }

 private:
  struct Link {
    const Transform* transform;
    unsigned count;
  };
  std::vector<Link> chain_;
};

}  // namespace bm
