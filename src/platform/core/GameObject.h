#pragma once
// A scene object: name, tag, layer, active flag, one transform and an ordered list of
// components. Objects are created through CreateGameObject or Instantiate and
// destroyed with Destroy; the engine owns them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Transform.h"

namespace bm {

class Engine;

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return *engine_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool survivesSceneChange() const { return dontDestroyOnLoad_; }

  // Creates and attaches a component; Awake and OnEnable run inside this call when
  // the object is active.
  template <class T>
  T* AddComponent() {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    HookProbe::Stamp<T>(*raw);
    Attach(std::move(owned), true);
    return raw;
  }
  // Attaches a component built elsewhere (by the template loader); `wake` runs Awake now.
  Component* Attach(std::unique_ptr<Component> component, bool wake);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  // This object first, then its descendants depth-first in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Bumped whenever the shape of the scene may have changed: an object made,
  // destroyed, re-parented, reordered, shown or hidden, or a component added,
  // destroyed, enabled or disabled. What was found by walking the tree (the
  // interface's layout) is found again only when this moved.
  static unsigned long long treeChangeCount() { return treeChanges_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend class TreeBuilder;
  friend void DontDestroyOnLoad(GameObject*);

  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    AppendComponents(out);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren(out, includeInactive);
  }
  // Recomputes activeInHierarchy for this subtree and delivers OnEnable/OnDisable.
  void RefreshActive();

  Engine* engine_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dontDestroyOnLoad_ = false;
  bool building_ = false;  // being built from a template: hooks wait until it is done
  static inline unsigned long long treeChanges_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

// --- Creation, destruction and lookups in the running engine's scene -------------

// A new empty object at the origin, under `parent` when given.
GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
// Destroys an object with its children (deferred release; reads as absent at once).
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys after `delay` seconds of scaled time.
void Destroy(GameObject* object, float delay);
// Keeps a root object (and its children) across scene changes.
void DontDestroyOnLoad(GameObject* object);

GameObject* FindWithTag(std::string_view tag);  // active objects only
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
GameObject* FindGameObject(std::string_view name);  // active objects only
// All live objects in creation order (including inactive ones).
std::vector<GameObject*> AllGameObjects();

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (GameObject* go : AllGameObjects())
    if (includeInactive || go->activeInHierarchy())
      if (auto* t = go->GetComponent<T>())
        if (includeInactive || t->enabled()) return t;
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (GameObject* go : AllGameObjects())
    if (includeInactive || go->activeInHierarchy())
      for (auto* t : go->GetComponents<T>())
        if (includeInactive || t->enabled()) out.push_back(t);
  return out;
}

}  // namespace bm
