#pragma once
// dynamic_cast from a component, answered once per dynamic type. libstdc++'s
// dynamic_cast compares type names as strings on its way up a class tree, and the
// component lookups of every frame (the UI's walk over its rectangles, GetComponent
// from game code) made that the largest single cost of a headless run. Whether a
// component is a T, and where its T part lies, depends on its dynamic type alone, so
// the first answer for each type is kept.
#include <cstddef>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"

namespace bm {

template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  struct Known {
    const std::type_info* type;
    bool isA;
    std::ptrdiff_t offset;  // of the T part from the component
  };
  // Per thread, so no lock: the few types a lookup of T meets.
  thread_local std::vector<Known> known;
  const std::type_info* type = &typeid(*c);
  for (const Known& k : known)
    if (k.type == type) return k.isA ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset) : nullptr;
  T* t = dynamic_cast<T*>(c);
  known.push_back({type, t != nullptr, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0});
  return t;
}

}  // namespace bm
