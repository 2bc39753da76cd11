/*
 * Keeps component types and template builders in two maps keyed by name, which registration fills
 * and Find reads, returning null for an unknown name.
 */
#include "platform/core/ComponentRegistry.h"

#include <map>

namespace bm {
namespace {
// Function-local statics: registration runs from other files' static initialisers.
std::map<std::string, ComponentType, std::less<>>& Types() {
  static std::map<std::string, ComponentType, std::less<>> types;
  return types;
}
std::map<std::string, TemplateBuilder, std::less<>>& Builders() {
  static std::map<std::string, TemplateBuilder, std::less<>> builders;
  return builders;
}
}  // namespace

void ComponentRegistry::Register(ComponentType type) {
  std::string name = type.name;
  // A second type under the same name replaces the first in the same map node, so pointers from
  // Find stay valid.
  Types()[name] = std::move(type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  // std::less<> lets the map compare a string_view directly, without building a std::string for
  // the lookup.
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& [n, t] : Types()) out.push_back(n);
  return out;
}

void TemplateBuilders::Register(std::string name, TemplateBuilder builder) { Builders()[std::move(name)] = std::move(builder); }

const TemplateBuilder* TemplateBuilders::Find(std::string_view name) {
  auto it = Builders().find(name);
  return it == Builders().end() ? nullptr : &it->second;
}

}  // namespace bm
