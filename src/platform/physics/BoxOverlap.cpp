/*
 * Looks for an axis on which the shadows of the two boxes lie apart, and returns at the first one
 * found. It works in A's frame, trying A's face axes, then B's, then the cross products of their
 * edges.
 */
#include "platform/physics/BoxOverlap.h"

#include <cmath>

namespace bm {

bool BoxesOverlap(const btTransform& a, const btVector3& halfA, const btTransform& b, const btVector3& halfB) {
  // B's axes and centre in A's frame.
  const btMatrix3x3 r = a.getBasis().transposeTimes(b.getBasis());
  const btVector3 t = a.getBasis().transpose() * (b.getOrigin() - a.getOrigin());
  // A little slack keeps nearly parallel edges from giving a zero cross axis.
  constexpr btScalar kEps = 1e-6f;
  btMatrix3x3 abs;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) abs[i][j] = std::abs(r[i][j]) + kEps;

  for (int i = 0; i < 3; ++i) {
    // Reach of B along A's axis i. For a B turned like A this is about halfB[i].
    const btScalar rb = halfB[0] * abs[i][0] + halfB[1] * abs[i][1] + halfB[2] * abs[i][2];
    if (std::abs(t[i]) > halfA[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar ra = halfA[0] * abs[0][j] + halfA[1] * abs[1][j] + halfA[2] * abs[2][j];
    const btScalar d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(d) > ra + halfB[j]) return false;
  }
  // Axes A_i x B_j.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The cross axis is perpendicular to A_i and B_j, so only the other two half extents of each
      // box add to its reach.
      const btScalar ra = halfA[i1] * abs[i2][j] + halfA[i2] * abs[i1][j];
      const btScalar rb = halfB[j1] * abs[i][j2] + halfB[j2] * abs[i][j1];
      const btScalar d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(d) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace bm
