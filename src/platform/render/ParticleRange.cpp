/*
 * Parses a fixed or spread start value from JSON, leaving `out` untouched on failure.
 */
#include "platform/render/ParticleRange.h"

#include <nlohmann/json.hpp>

namespace bm {

bool ReadField(const nlohmann::json& j, ParticleRange& out, std::string& expected) {
  expected = "a number or [min, max]";
  if (j.is_number()) {
    out = ParticleRange(j.get<float>());
    return true;
  }
  // Bounds keep their written order: [5, 2] gives min 5, max 2.
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    out = ParticleRange(j[0].get<float>(), j[1].get<float>());
    return true;
  }
  return false;
}

}  // namespace bm
