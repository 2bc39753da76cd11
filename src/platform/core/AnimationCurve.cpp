/*
 * Builds keyed curves and samples them: the factories work out tangents as value per unit of time,
 * and Evaluate blends the two keys around t, which it finds by a search that relies on ascending
 * key times.
 */
#include "platform/core/AnimationCurve.h"

#include <algorithm>

namespace bm {

AnimationCurve AnimationCurve::Smooth(std::vector<CurveKey> keys) {
  std::sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
  for (size_t i = 0; i < keys.size(); ++i) {
    // The slope runs from the previous key to the next, one-sided at the ends: keys (0,0), (1,2),
    // (2,2) get slopes 2, 1 and 0.
    size_t lo = i == 0 ? i : i - 1, hi = i + 1 < keys.size() ? i + 1 : i;
    float dt = keys[hi].time - keys[lo].time;
    float slope = dt > 0 ? (keys[hi].value - keys[lo].value) / dt : 0.0f;
    keys[i].inTangent = keys[i].outTangent = slope;
  }
  return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
  const CurveKey& b = *it;
  const CurveKey& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Tangents are per unit of time while s runs from 0 to 1, hence the dt factors below. At s = 0.5
  // the weights are 0.5, 0.125, 0.5 and -0.125.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace bm
