// The run summary's account of the world a run built: the live objects and
// components it ended with, and one hash of every object's place in the tree
// (its path of names), whether it is active, and its components' types, in
// creation order. A drawn run and a headless run of the same frames build the
// same world, so they end with the same three figures.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SummaryFields.h"
#include "platform/core/Transform.h"

namespace bm {
namespace {

struct SceneFigures {
  std::size_t objects = 0;
  std::size_t components = 0;
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a

  void Mix(std::string_view text) {
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    hash = (hash ^ 0xffu) * 1099511628211ull;  // ends each piece, so "ab"+"c" differs from "a"+"bc"
  }
};

std::string PathOf(const GameObject& object) {
  std::string path = object.name;
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

SceneFigures Figures(const Engine& engine) {
  SceneFigures f;
  for (const GameObject* object : engine.LiveObjects()) {
    ++f.objects;
    f.Mix(PathOf(*object));
    f.Mix(object->activeSelf() ? "active" : "inactive");
    for (const auto& c : object->components()) {
      if (!c->IsAlive()) continue;
      ++f.components;
      f.Mix(c->TypeName());
    }
  }
  return f;
}

}  // namespace

BM_SUMMARY_FIELD(objects, [](const Engine& e) -> Json { return Json(Figures(e).objects); })
BM_SUMMARY_FIELD(components, [](const Engine& e) -> Json { return Json(Figures(e).components); })
BM_SUMMARY_FIELD(sceneHash, [](const Engine& e) -> Json {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Figures(e).hash));
  return Json(std::string(hex));
})

}  // namespace bm
