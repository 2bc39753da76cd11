#pragma once
// Which pairs of colliders began touching, went on touching and stopped touching
// from one physics step to the next. Pairs are named by the colliders' ids, so the
// changes come out in the same order in every run.
#include <cstdint>
#include <vector>

namespace bm {

struct ColliderPair {
  std::uint64_t low = 0, high = 0;  // low < high
  static ColliderPair Of(std::uint64_t a, std::uint64_t b) { return a < b ? ColliderPair{a, b} : ColliderPair{b, a}; }
  friend bool operator==(const ColliderPair&, const ColliderPair&) = default;
  friend auto operator<=>(const ColliderPair&, const ColliderPair&) = default;
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactChange {
  ColliderPair pair;
  ContactPhase phase;
};

class ContactTracker {
 public:
  // `touching`: the pairs touching in this step, in any order, repeats allowed (it is
  // sorted here). Appends every pair's phase to `changes`, in pair order.
  void Update(std::vector<ColliderPair>& touching, std::vector<ContactChange>& changes);
  // Drops every pair with collider `id` (it left the world); appends the dropped pairs.
  void Forget(std::uint64_t id, std::vector<ColliderPair>& dropped);
  bool Touching(ColliderPair pair) const;
  void Clear() { touching_.clear(); }
  std::size_t size() const { return touching_.size(); }

 private:
  std::vector<ColliderPair> touching_;  // sorted
};

}  // namespace bm
