/*
 * Samples a gradient and reads one from JSON. Keys pass through the two-list constructor, which
 * clamps and orders them, and Evaluate depends on that order when it searches for neighbours.
 * ReadField checks the authored form first and then uses the same constructor, so files may list
 * keys in any order.
 */
#include "platform/core/Gradient.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace bm {
namespace {

template <class Key>
void SortKeys(std::vector<Key>& keys) {
  for (auto& k : keys) k.time = Clamp01(k.time);
  // Stable, so keys sharing a time keep their given order and can make a hard step: with keys at
  // 0, 0.5, 0.5 and 1, t = 0.5 reads the second 0.5 key, while values just below it blend towards
  // the first.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The two keys around t and the blend between them.
template <class Key, class Value, class Get>
Value Blend(const std::vector<Key>& keys, float t, Value none, Get get) {
  if (keys.empty()) return none;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  // For keys at 0, 0.5 and 1 and t = 0.75, hi is the key at 1, lo the one at 0.5, and f is 0.5.
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  auto lo = hi - 1;
  const float span = hi->time - lo->time;
  const float f = span > 0 ? (t - lo->time) / span : 1.0f;
  return get(*lo) + (get(*hi) - get(*lo)) * f;
}

bool NumberArray(const nlohmann::json& k, size_t n) {
  if (!k.is_array() || k.size() != n) return false;
  return std::all_of(k.begin(), k.end(), [](const nlohmann::json& e) { return e.is_number(); });
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
    : colors_(std::move(colors)), alphas_(std::move(alphas)) {
  SortKeys(colors_);
  SortKeys(alphas_);
}

Gradient Gradient::Constant(Vec4 color) { return Gradient({{0, Vec3(color)}}, {{0, color.w}}); }

Vec4 Gradient::Evaluate(float t) const {
  const Vec3 rgb = Blend(colors_, t, Vec3(1), [](const GradientColorKey& k) { return k.color; });
  const float a = Blend(alphas_, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return Vec4(rgb, a);
}

// Assigns out only after both lists have passed, so a failed read leaves it untouched.
bool ReadField(const nlohmann::json& j, Gradient& out, std::string& expected) {
  expected = "a gradient: {\"colorKeys\": [[t, r, g, b], ...], \"alphaKeys\": [[t, alpha], ...]}";
  if (!j.is_object()) return false;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "colorKeys" && it.key() != "alphaKeys") return false;
  std::vector<GradientColorKey> colors;
  std::vector<GradientAlphaKey> alphas;
  if (auto it = j.find("colorKeys"); it != j.end()) {
    if (!it->is_array()) return false;
    for (const auto& k : *it) {
      if (!NumberArray(k, 4)) return false;
      colors.push_back({k[0].get<float>(), Vec3(k[1].get<float>(), k[2].get<float>(), k[3].get<float>())});
    }
  }
  if (auto it = j.find("alphaKeys"); it != j.end()) {
    if (!it->is_array()) return false;
    for (const auto& k : *it) {
      if (!NumberArray(k, 2)) return false;
      alphas.push_back({k[0].get<float>(), k[1].get<float>()});
    }
  }
  out = Gradient(std::move(colors), std::move(alphas));
  return true;
}

}  // namespace bm
