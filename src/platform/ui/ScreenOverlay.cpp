/*
 * Keeps a list of the overlays that have awoken, from which Shown picks and sorts one layer.
 */
#include "platform/ui/ScreenOverlay.h"

#include <algorithm>

namespace bm {
namespace {

// Every overlay made and not yet destroyed (a destroyed one reads as empty).
std::vector<Ref<ScreenOverlay>>& Made() {
  static std::vector<Ref<ScreenOverlay>> made;
  return made;
}

}  // namespace

BM_REGISTER_COMPONENT(ScreenOverlay)

void ScreenOverlay::Awake() { Made().emplace_back(this); }

std::vector<const ScreenOverlay*> ScreenOverlay::Shown(OverlayLayer layer) {
  std::vector<Ref<ScreenOverlay>>& made = Made();
  // Destroyed overlays are dropped here, on the next query, rather than when they die.
  std::erase_if(made, [](const Ref<ScreenOverlay>& o) { return !o; });
  std::vector<const ScreenOverlay*> shown;
  for (const Ref<ScreenOverlay>& o : made)
    if (o->layer == layer && o->isActiveAndEnabled()) shown.push_back(o.get());
  // Stable, so overlays of equal order stay in the order they awoke.
  std::stable_sort(shown.begin(), shown.end(), [](const ScreenOverlay* a, const ScreenOverlay* b) { return a->order < b->order; });
  return shown;
}

}  // namespace bm
