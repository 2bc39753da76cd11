#pragma once
// An authored colour gradient over t in [0, 1]: colour keys and alpha keys, each
// blended linearly between neighbours and held flat beyond the first and last key.
// Authored in templates as
//
//   { "colorKeys": [[0, 1, 1, 1], [1, 0.6, 0.7, 0.8]],   // [t, r, g, b]
//     "alphaKeys": [[0, 0], [0.1, 1], [1, 0]] }          // [t, alpha]
//
// A gradient without colour keys is white, one without alpha keys opaque.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace bm {

struct GradientColorKey {
  float time = 0;
  Vec3 color{1};
};

struct GradientAlphaKey {
  float time = 0;
  float alpha = 1;
};

class Gradient {
 public:
  Gradient() = default;
  // Keys in any order; times are clamped to [0, 1].
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  // One colour throughout.
  static Gradient Constant(Vec4 color);

  Vec4 Evaluate(float t) const;
  const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }

 private:
  std::vector<GradientColorKey> colors_;
  std::vector<GradientAlphaKey> alphas_;
};

// Reads the authored form above (template field reader).
bool ReadField(const nlohmann::json& j, Gradient& out, std::string& expected);

}  // namespace bm
