/*
 * Turns JSON into objects in two phases. Build creates them depth first, fills their fields and
 * collects paths and deferred references; Finish then binds the references, works out which
 * objects are active and wakes their components. The split lets a reference name an object that is
 * built later, and components are woken once the whole tree stands. Several roots can be built
 * before one Finish.
 */
#include "platform/core/TreeBuilder.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bm {

TreeBuilder::TreeBuilder(Engine& engine, std::string file, bool isScene) : engine_(engine), isScene_(isScene) {
  ctx_.site.file = std::move(file);
}

GameObject* TreeBuilder::Build(const Json& object, Transform* parent, const std::string& nameOverride) {
  std::string name = nameOverride.empty() ? object.value("name", std::string("GameObject")) : nameOverride;
  // A scene path uses the name in the JSON even when nameOverride renames the object, so
  // references written in the file still match.
  std::string path = isScene_ ? object.value("name", std::string("GameObject")) : std::string();
  return BuildNode(object, parent, path, &name);
}

GameObject* TreeBuilder::BuildNode(const Json& j, Transform* parent, const std::string& path, const std::string* name) {
  GameObject* go = engine_.NewGameObject(name ? *name : j.value("name", std::string("GameObject")), parent);
  go->building_ = true;
  created_.push_back(go);
  // emplace keeps the first entry, so when two objects share a path, references reach the one
  // built earlier.
  paths_.emplace(path, go);
  ctx_.site.objectPath = path.empty() ? go->name : path;

  go->tag = j.value("tag", std::string("Untagged"));
  go->layer = j.value("layer", 0);
  go->activeSelf_ = j.value("active", true);
  Vec3 v(0);
  // Written straight to the field, without Touch, so building does not move the change counters. A
  // missing or unreadable vector keeps the default.
  if (auto it = j.find("position"); it != j.end() && field_detail::ReadVector(*it, &v[0], 3)) go->transform_.localPosition_ = v;
  if (auto it = j.find("rotation"); it != j.end() && field_detail::ReadVector(*it, &v[0], 3))
    go->transform_.localRotation_ = Euler(v);
  if (auto it = j.find("scale"); it != j.end() && field_detail::ReadVector(*it, &v[0], 3)) go->transform_.localScale_ = v;

  if (auto it = j.find("components"); it != j.end() && it->is_array()) {
    for (const Json& cj : *it) {
      const ComponentType* type = ComponentRegistry::Find(cj.value("type", std::string()));
      if (!type) continue;  // reported by validation
      Component* c = go->Attach(type->create(), false);
      ctx_.site.component = type->name;
      type->read(*c, cj, ctx_);
      ctx_.site.component.clear();
    }
  }
  if (auto it = j.find("children"); it != j.end() && it->is_array())
    for (const Json& child : *it) {
      std::string childName = child.value("name", std::string("GameObject"));
      // Below "Dock" a child "Crane" gets "Dock/Crane"; directly below a template's root, whose
      // path is empty, it is just "Crane".
      BuildNode(child, &go->transform_, path.empty() ? childName : path + "/" + childName, nullptr);
    }
  // Runs after the children so that the builder finds them in place. Building them changed
  // objectPath, which is why it is set again.
  if (auto it = j.find("builder"); it != j.end()) {
    std::string builderName = it->is_string() ? it->get<std::string>() : it->value("name", std::string());
    if (const TemplateBuilder* builder = TemplateBuilders::Find(builderName)) {
      ctx_.site.objectPath = path.empty() ? go->name : path;
      (*builder)(*go, it->is_object() ? *it : Json::object(), ctx_);
    }
  }
  return go;
}

void TreeBuilder::Finish() {
  ObjectResolver resolve = [this](std::string_view p) -> GameObject* {
    auto it = paths_.find(std::string(p));
    return it == paths_.end() ? nullptr : it->second;
  };
  for (auto& bind : ctx_.deferred) bind(resolve);
  ctx_.deferred.clear();
  for (const auto& e : ctx_.errors) LogWarning(e);

  for (GameObject* go : created_) go->building_ = false;
  ++GameObject::treeChanges_;
  // created_ holds parents before their children, so a parent's value is settled by the time a
  // child reads it.
  for (GameObject* go : created_) {
    Transform* parent = go->transform_.parent();
    go->activeInHierarchy_ = go->activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  }
  for (GameObject* go : created_) {
    // Waking an earlier object may have destroyed or deactivated this one. The inner loop goes by
    // index and reads the size again each time, so it holds up if waking a component adds another.
    if (!go->IsAlive() || !go->activeInHierarchy_) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) engine_.DeliverEnabledState(go->components_[i].get());
  }
}

}  // namespace bm
