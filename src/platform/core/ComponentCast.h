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
  // Per thread, so no lock: the answer for each class a lookup of T met, by the
  // class's slot; a component made without one is looked up by its type.
  thread_local std::vector<Known> bySlot;
  thread_local std::vector<Known> byType;
  const std::size_t slot = c->typeSlot();
  if (slot < bySlot.size() && bySlot[slot].type) {
    const Known& k = bySlot[slot];
    return k.isA ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset) : nullptr;
  }
  const std::type_info* type = &typeid(*c);
  if (slot == 0)
    for (const Known& k : byType)
      if (k.type == type) return k.isA ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset) : nullptr;
  T* t = dynamic_cast<T*>(c);
  const Known known{type, t != nullptr, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0};
  if (slot == 0) {
    byType.push_back(known);
  } else {
    if (slot >= bySlot.size()) bySlot.resize(slot + 1, Known{nullptr, false, 0});
    bySlot[slot] = known;
  }
  return t;
}

}  // namespace bm
