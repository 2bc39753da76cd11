/*
 * Merges each step's sorted pairs with those kept from the step before to tell which began, went
 * on or ended, then keeps the new list.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace bm {

void ContactTracker::Update(std::vector<ColliderPair>& touching, std::vector<ContactChange>& changes) {
  if (!std::is_sorted(touching.begin(), touching.end())) std::sort(touching.begin(), touching.end());
  touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
  auto before = touching_.begin();
  auto now = touching.begin();
  while (before != touching_.end() || now != touching.end()) {
    // With 1-2 and 3-4 before and 3-4 and 5-6 now, 1-2 exits, 3-4 stays, 5-6 enters.
    if (now == touching.end() || (before != touching_.end() && *before < *now)) {
      changes.push_back({*before++, ContactPhase::Exit});
    } else if (before == touching_.end() || *now < *before) {
      changes.push_back({*now++, ContactPhase::Enter});
    } else {
      changes.push_back({*now++, ContactPhase::Stay});
      ++before;
    }
  }
  // Leaves the caller last step's pairs, to be cleared before refilling.
  touching_.swap(touching);
}

// Erasing keeps the order Touching's binary search needs; dropped pairs get no Exit from a later
// Update.
void ContactTracker::Forget(std::uint64_t id, std::vector<ColliderPair>& dropped) {
  std::erase_if(touching_, [&](const ColliderPair& p) {
    if (p.low != id && p.high != id) return false;
    dropped.push_back(p);
    return true;
  });
}

bool ContactTracker::Touching(ColliderPair pair) const {
  return std::binary_search(touching_.begin(), touching_.end(), pair);
}

}  // namespace bm
