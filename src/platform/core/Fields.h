#pragma once
// Authored fields. A component lists its fields once, by their code names:
//
//   template <class V> void VisitFields(V& v) {
//     v("targetDistance", targetDistance);   // metres
//     v("waypoints", waypoints);             // "#Waypoints/WP01" references
//   }
//
// and that one list drives reading them from templates and scenes, their defaults
// (the member initialisers) and the error messages for unknown or malformed fields.
//
// A number field also declares the values it may take, beside it:
//
//     v("length", length, Range{2, 400});                        // outside: the object is refused
//     v("portholeRows", portholeRows, Range{0, 6, OutOfRange::Clamp});  // outside: clamped, warned
//     v("buoyancyPoints", buoyancyPoints, Count{1, 16});         // entries of an array or curve
//
// A range applies to every component of a vector and to every element of an array
// of numbers or vectors. Refused values are errors (the template or scene is not
// loaded); clamped ones are warnings. Either names the file, object and field.
#include <cmath>
#include <limits>
#include <algorithm>
#include <array>
#include <cstdint>
#include <concepts>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/FieldRange.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace bm {

class GameObject;
class Transform;
class Component;
class Template;

using Json = nlohmann::json;

// Names of an enum's values, for fields written by name ("PARTLY_CLOUDY"):
//   BM_ENUM_NAMES(Weather, {"SUNNY", Weather::SUNNY}, {"CLOUDY", Weather::CLOUDY})
// at namespace scope, inside namespace bm.
template <class E>
struct EnumNames;
#define BM_ENUM_NAMES(E, ...)                                                \
  template <>                                                                \
  struct EnumNames<E> {                                                      \
    static constexpr std::pair<std::string_view, E> values[] = {__VA_ARGS__}; \
  }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::values; };

template <class E>
  requires NamedEnum<E>
std::string_view EnumName(E value) {
  for (const auto& [name, v] : EnumNames<E>::values)
    if (v == value) return name;
  return "?";
}

// A reference to a template by resource path ("ShipsProps/Prop_Derom"), loaded on use.
struct TemplateRef {
  std::string path;
  std::shared_ptr<const Template> Get() const;
  explicit operator bool() const { return !path.empty(); }
};

// Where a field is being read, for messages: "assets/Ships/greyhond.json: greyhond/Hull: BoxCollider.size".
struct FieldSite {
  std::string file;
  std::string objectPath;
  std::string component;
};

// Reference fields are filled once every object of the file exists.
using ObjectResolver = std::function<GameObject*(std::string_view path)>;

struct ReadContext {
  FieldSite site;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;  // values clamped into their range
  std::vector<std::function<void(const ObjectResolver&)>> deferred;
  bool dryRun = false;  // validating a template: references are checked, not bound

  void Error(std::string_view field, std::string_view what);
  void Warn(std::string_view field, std::string_view what);
};

class FieldReader;

template <class T>
concept HasFields = requires(T& t, FieldReader& r) { t.VisitFields(r); };

// A value type that reads itself from JSON declares, next to the type (found by
// argument-dependent lookup):
//   bool ReadField(const Json& j, T& out, std::string& expected);
// returning false, with the expected shape described, when the value is malformed.
template <class T>
concept ReadsItself = requires(const Json& j, T& t, std::string& expected) {
  { ReadField(j, t, expected) } -> std::same_as<bool>;
};

namespace field_detail {
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVecN : std::false_type {};
template <glm::length_t N>
struct IsVecN<glm::vec<N, float, glm::defaultp>> : std::true_type {};
GameObject* ResolveGameObject(const ObjectResolver& resolve, std::string_view path);
std::string RangeText(const Range& range);
// A JSON number as T when it fits T exactly (integers) or in range (floats).
template <class T>
bool NumberAs(const Json& j, T& out) {
  if (!j.is_number()) return false;
  if constexpr (std::is_integral_v<T>) {
    if (j.is_number_integer() && j.is_number_unsigned()) {
      const auto u = j.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
      out = static_cast<T>(u);
      return true;
    }
    const double d = j.get<double>();
    if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
          d <= static_cast<double>(std::numeric_limits<T>::max())) ||
        d != std::trunc(d))
      return false;
    out = j.is_number_integer() ? static_cast<T>(j.get<std::int64_t>()) : static_cast<T>(d);
    return true;
  } else {
    const double d = j.get<double>();
    if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) return false;
    out = static_cast<T>(d);
    return true;
  }
}
inline Transform* TransformOf(GameObject* go) { return &go->transform(); }
template <class T>
T* FindOn(GameObject* go) {
  return go->GetComponent<T>();
}
}  // namespace field_detail

// Reads one JSON object into the fields a VisitFields lists.
class FieldReader {
 public:
  FieldReader(const Json& object, ReadContext& context, std::string prefix = {})
      : json_(object), ctx_(context), prefix_(std::move(prefix)) {}

  template <class T>
  void operator()(const char* name, T& member) {
    seen_.insert(name);
    auto it = json_.find(name);
    if (it == json_.end()) return;
    Read(*it, member, prefix_ + name);
  }

  template <class T>
  void operator()(const char* name, T& member, const Range& range) {
    seen_.insert(name);
    auto it = json_.find(name);
    if (it == json_.end()) return;
    const std::string field = prefix_ + name;
    const std::size_t errorsBefore = ctx_.errors.size();
    Read(*it, member, field);
    if (ctx_.errors.size() == errorsBefore) Limit(member, range, field);
  }

  template <class T>
  void operator()(const char* name, T& member, const Count& count) {
    seen_.insert(name);
    const std::string field = prefix_ + name;
    const std::size_t errorsBefore = ctx_.errors.size();
    if (auto it = json_.find(name); it != json_.end()) Read(*it, member, field);
    if (ctx_.errors.size() != errorsBefore) return;
    std::size_t n = 0;
    if constexpr (std::is_same_v<T, AnimationCurve>) n = member.keys().size();
    else n = member.size();
    if (n < count.min || n > count.max)
      ctx_.Error(field, "expected " + std::to_string(count.min) +
                            (count.min == count.max ? "" : " to " + std::to_string(count.max)) + " entries, found " +
                            std::to_string(n));
  }

  // Reports every member of the object that no field claimed.
  void Finish(std::initializer_list<std::string_view> ignored = {});

  template <class T>
  void Read(const Json& j, T& out, const std::string& field);

 private:
  // Holds a read value to its range: refuses it (an error) or clamps it (a warning).
  template <class T>
  void Limit(T& value, const Range& range, const std::string& field) {
    using namespace field_detail;
    if constexpr (std::is_arithmetic_v<T>) {
      const double v = static_cast<double>(value);
      if (v >= range.min && v <= range.max) return;
      const std::string what = "value " + Json(value).dump() + " outside " + RangeText(range);
      if (range.outside == OutOfRange::Refuse) {
        ctx_.Error(field, what);
        return;
      }
      value = static_cast<T>(std::clamp(v, range.min, range.max));
      ctx_.Warn(field, what + "; clamped to " + Json(value).dump());
    } else if constexpr (IsVecN<T>::value) {
      for (glm::length_t i = 0; i < T::length(); ++i) Limit(value[i], range, field + "[" + std::to_string(i) + "]");
    } else if constexpr (IsVector<T>::value) {
      for (std::size_t i = 0; i < value.size(); ++i) Limit(value[i], range, field + "[" + std::to_string(i) + "]");
    } else {
      static_assert(sizeof(T) == 0, "a range applies to numbers, vectors and arrays of them");
    }
  }

  const Json& json_;
  ReadContext& ctx_;
  std::string prefix_;
  std::unordered_set<std::string> seen_;
};

// Reads fields of a plain struct with VisitFields from JSON (used for nested records).
template <class T>
  requires HasFields<T>
void ReadFields(const Json& j, T& out, ReadContext& ctx, const std::string& prefix = {}) {
  FieldReader r(j, ctx, prefix);
  out.VisitFields(r);
  r.Finish();
}

// --- value readers --------------------------------------------------------------

namespace field_detail {
bool ReadVector(const Json& j, float* out, int n);
bool ReadCurve(const Json& j, AnimationCurve& out);
}  // namespace field_detail

template <class T>
void FieldReader::Read(const Json& j, T& out, const std::string& field) {
  using namespace field_detail;
  if constexpr (std::is_same_v<T, bool>) {
    if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer()) out = j.get<int>() != 0;
    else ctx_.Error(field, "expected true or false");
  } else if constexpr (std::is_integral_v<T>) {
    if (!NumberAs(j, out))
      ctx_.Error(field, j.is_number() ? "expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
                                            " to " + std::to_string(std::numeric_limits<T>::max())
                                      : "expected a whole number");
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!NumberAs(j, out)) ctx_.Error(field, j.is_number() ? "number too large" : "expected a number");
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (j.is_string()) out = j.get<std::string>();
    else ctx_.Error(field, "expected a text");
  } else if constexpr (NamedEnum<T>) {
    if (j.is_string()) {
      for (const auto& [n, v] : EnumNames<T>::values)
        if (n == j.get<std::string>()) {
          out = v;
          return;
        }
      ctx_.Error(field, "unknown value \"" + j.get<std::string>() + "\"");
    } else if (j.is_number_integer()) {
      // By number only a value the enum names: anything else would reach switches
      // and tables that know no such value.
      for (const auto& [n, v] : EnumNames<T>::values)
        if (j.get<std::int64_t>() == static_cast<std::int64_t>(v)) {
          out = v;
          return;
        }
      ctx_.Error(field, "no value numbered " + j.dump());
    } else {
      ctx_.Error(field, "expected the name of a value");
    }
  } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
    if (!ReadVector(j, &out[0], T::length())) ctx_.Error(field, "expected an array of numbers");
  } else if constexpr (std::is_same_v<T, Quat>) {
    Vec3 e(0);
    if (ReadVector(j, &e[0], 3)) out = Euler(e);
    else ctx_.Error(field, "expected Euler angles [x, y, z] in degrees");
  } else if constexpr (std::is_same_v<T, AnimationCurve>) {
    if (!ReadCurve(j, out)) ctx_.Error(field, "expected a curve: [[time, value], ...] or [[t, v, in, out], ...]");
  } else if constexpr (ReadsItself<T>) {
    std::string expected;
    if (!ReadField(j, out, expected)) ctx_.Error(field, "expected " + expected);
  } else if constexpr (std::is_same_v<T, TemplateRef>) {
    if (j.is_string()) out.path = j.get<std::string>();
    else if (j.is_null()) out.path.clear();
    else ctx_.Error(field, "expected a resource path");
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) {
      ctx_.Error(field, "expected an array");
      return;
    }
    out.clear();
    out.resize(j.size());
    // References are bound later by index into the vector, which must not move then.
    for (size_t i = 0; i < j.size(); ++i) Read(j[i], out[i], field + "[" + std::to_string(i) + "]");
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_string() || j.get<std::string>().empty() || j.get<std::string>()[0] != '#') {
      ctx_.Error(field, "expected a reference \"#path/to/object\"");
      return;
    }
    std::string path = j.get<std::string>().substr(1);
    T* slot = &out;
    ReadContext* ctx = &ctx_;
    ctx_.deferred.push_back([slot, path, ctx, field](const ObjectResolver& resolve) {
      GameObject* go = ResolveGameObject(resolve, path);
      if (!go) {
        ctx->Error(field, "no object at \"#" + path + "\"");
        return;
      }
      if (ctx->dryRun) return;
      if constexpr (std::is_same_v<Target, GameObject>) {
        *slot = Ref<GameObject>(go);
      } else if constexpr (std::is_same_v<Target, Transform>) {
        *slot = Ref<Transform>(TransformOf(go));
      } else {
        Target* c = FindOn<Target>(go);
        if (!c) ctx->Error(field, "the object at \"#" + path + "\" has no such component");
        *slot = Ref<Target>(c);
      }
    });
  } else if constexpr (HasFields<T>) {
    if (!j.is_object()) {
      ctx_.Error(field, "expected an object");
      return;
    }
    FieldReader nested(j, ctx_, field + ".");
    out.VisitFields(nested);
    nested.Finish();
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be authored");
  }
}

}  // namespace bm
