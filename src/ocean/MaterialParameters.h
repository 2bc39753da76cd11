#pragma once
// The named values a material carries for its shader ("_Wave01",
// "_EmissionStrength", "_WaypointFill", ...): floats and 4-vectors, by the same
// calls as the renderer's materials. The wave field and the hulls keep theirs
// here until the surface and hull renderers hand them their own material
// instances.
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/math/Math.h"

namespace bm {

class MaterialParameters {
 public:
  void SetFloat(std::string_view name, float value) { values_.insert_or_assign(std::string(name), value); }
  void SetVector(std::string_view name, Vec4 value) { values_.insert_or_assign(std::string(name), value); }
  void SetColor(std::string_view name, Vec4 value) { SetVector(name, value); }

  // The value last set under `name`, or `fallback` when none of that kind was set.
  float GetFloat(std::string_view name, float fallback = 0) const {
    auto it = values_.find(name);
    const float* f = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return f ? *f : fallback;
  }
  Vec4 GetVector(std::string_view name, Vec4 fallback = Vec4(0)) const {
    auto it = values_.find(name);
    const Vec4* v = it == values_.end() ? nullptr : std::get_if<Vec4>(&it->second);
    return v ? *v : fallback;
  }
  bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }

 private:
  std::map<std::string, std::variant<float, Vec4>, std::less<>> values_;
};

}  // namespace bm
