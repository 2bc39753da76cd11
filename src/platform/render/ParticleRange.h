#pragma once
// A start value of a particle, drawn between two bounds for each new particle.
// Templates write one number for a fixed value or [min, max] for a spread;
// code assigns a plain number (`main().startLifetime = 1`).
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace bm {

struct ParticleRange {
  float min = 0;
  float max = 0;

  ParticleRange() = default;
  ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a plain number is a fixed range
  ParticleRange(float lo, float hi) : min(lo), max(hi) {}

  // u in [0, 1] picks the value between the bounds.
  float At(float u) const { return min + (max - min) * u; }
  bool operator==(const ParticleRange&) const = default;
};

bool ReadField(const nlohmann::json& j, ParticleRange& out, std::string& expected);

}  // namespace bm
