#pragma once
// Whether two oriented boxes overlap (separating axis test over the 15 axes of two
// boxes). Boxes that only touch count as overlapping.
#include <LinearMath/btTransform.h>

namespace bm {

bool BoxesOverlap(const btTransform& a, const btVector3& halfA, const btTransform& b, const btVector3& halfB);

}  // namespace bm
