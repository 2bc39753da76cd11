#pragma once
// An authored curve from float to float: keys with value and tangents, cubic
// (Hermite) between keys, held flat before the first and after the last key.
#include <vector>

namespace bm {

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {}
  // Keys without tangents: tangents follow the neighbouring keys (smooth).
  static AnimationCurve Smooth(std::vector<CurveKey> keys);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float value) { return AnimationCurve({{0, value, 0, 0}}); }

  float Evaluate(float t) const;
  const std::vector<CurveKey>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace bm
