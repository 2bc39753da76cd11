#pragma once
// Component types by name, so templates and scenes can create them. A component
// registers itself in its .cpp file:
//
//   BM_REGISTER_COMPONENT(ShipController)
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace bm {

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  // Reads the component's authored fields and reports fields it does not have. A
// component may add `void CheckFields(ReadContext&) const` for rules that join
// several fields; it runs once the fields are read without error.
  std::function<void(Component&, const Json&, ReadContext&)> read;
};

namespace ComponentRegistry {
void Register(ComponentType type);
const ComponentType* Find(std::string_view name);
std::vector<std::string> Names();
}  // namespace ComponentRegistry

template <class T>
bool RegisterComponentType() {
  ComponentType type;
  type.name = T::kTypeName;
  type.create = []() -> std::unique_ptr<Component> {
    auto c = std::make_unique<T>();
    HookProbe::Stamp<T>(*c);
    return c;
  };
  type.read = [](Component& c, const Json& j, ReadContext& ctx) {
    FieldReader reader(j, ctx);
    const std::size_t errorsBefore = ctx.errors.size();
    if constexpr (HasFields<T>) static_cast<T&>(c).VisitFields(reader);
    reader.Finish({"type"});
    // Relations between fields, once each field holds a value it may hold.
    if constexpr (requires(const T& t) { t.CheckFields(ctx); })
      if (ctx.errors.size() == errorsBefore) static_cast<const T&>(c).CheckFields(ctx);
  };
  ComponentRegistry::Register(std::move(type));
  return true;
}

#define BM_REGISTER_COMPONENT_NAMED(Type, Tag) \
  namespace {                                  \
  const bool bm_registered_##Tag = ::bm::RegisterComponentType<Type>(); \
  }
#define BM_REGISTER_COMPONENT(Type) BM_REGISTER_COMPONENT_NAMED(Type, Type)

// Builders complete a template object in C++ (generated meshes and the like). They
// run after the object's components are read and before any Awake.
using TemplateBuilder = std::function<void(GameObject& object, const Json& params, ReadContext& ctx)>;
namespace TemplateBuilders {
void Register(std::string name, TemplateBuilder builder);
const TemplateBuilder* Find(std::string_view name);
}  // namespace TemplateBuilders

#define BM_REGISTER_BUILDER(Name, Function) \
  namespace {                               \
  const bool bm_builder_##Name = (::bm::TemplateBuilders::Register(#Name, Function), true); \
  }

}  // namespace bm
