/*
 * Moves the rate index by one step, refusing at either end so that it stays inside kScales.
 */
#include "hud/TimeCompression.h"

namespace bm {

bool TimeCompression::Faster() {
  if (index_ + 1 >= static_cast<int>(kScales.size())) return false;
  ++index_;
  return true;
}

bool TimeCompression::Slower() {
  if (index_ == 0) return false;
  --index_;
  return true;
}

}  // namespace bm
