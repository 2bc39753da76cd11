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
#include <array>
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
  std::vector<std::function<void(const ObjectResolver&)>> deferred;
  bool dryRun = false;  // validating a template: references are checked, not bound

  void Error(std::string_view field, std::string_view what);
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
GameObject* ResolveGameObject(const ObjectResolver& resolve, std::string_view path);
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

  // Reports every member of the object that no field claimed.
  void Finish(std::initializer_list<std::string_view> ignored = {});

  template <class T>
  void Read(const Json& j, T& out, const std::string& field);

 private:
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
    if (j.is_number_integer()) out = j.get<T>();
    else if (j.is_number_float() && j.get<double>() == static_cast<double>(static_cast<T>(j.get<double>())))
      out = static_cast<T>(j.get<double>());
    else ctx_.Error(field, "expected a whole number");
  } else if constexpr (std::is_floating_point_v<T>) {
    if (j.is_number()) out = j.get<T>();
    else ctx_.Error(field, "expected a number");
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
      out = static_cast<T>(j.get<int>());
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
