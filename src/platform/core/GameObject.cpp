/*
 * Keeps each object's cached active state in step with its parent's and passes changes on to
 * components and children. The free functions forward to an engine: creation and searches use the
 * current one, destruction the one that owns the object.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

namespace bm {

GameObject::GameObject(Engine& engine, std::string n) : name(std::move(n)), engine_(&engine), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

// Reads the parent's cached state, so a parent must be updated before its children; the recursion
// at the end keeps that order. An object switched on under an inactive parent stays inactive until
// the parent's own refresh reaches it.
void GameObject::RefreshActive() {
  bool parentActive = !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy_;
  bool now = activeSelf_ && parentActive && IsAlive();
  // An unchanged result also ends the walk here, since nothing below depends on anything else that
  // changed.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  ++treeChanges_;
  if (!building_) {
    // Indexed, with the size read again each time, so the loop still holds if a callback attaches
    // a component and the vector reallocates.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!now) engine_->StopRoutinesOf(c);
      engine_->DeliverEnabledState(c);
    }
  }
  for (size_t i = 0; i < transform_.children().size(); ++i) transform_.children()[i]->gameObject().RefreshActive();
}

Component* GameObject::Attach(std::unique_ptr<Component> component, bool wake) {
  Component* raw = component.get();
  // Set before registration and delivery, so the engine is handed a component that already knows
  // its object.
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  ++treeChanges_;
  engine_->RegisterComponent(raw);
  if (wake && !building_) engine_->DeliverEnabledState(raw);
  return raw;
}

// --- free functions -------------------------------------------------------------

GameObject* CreateGameObject(std::string name, Transform* parent) {
  return Engine::Current().NewGameObject(std::move(name), parent);
}

void Destroy(GameObject* object) {
  if (object) object->engine().Destroy(object);
}
void Destroy(Component* component) {
  if (component) component->gameObject().engine().Destroy(component);
}
void Destroy(GameObject* object, float delay) {
  if (object) object->engine().DestroyLater(object, delay);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The mark goes on the root, so calling this on a child marks the top of its tree, not the child
  // itself.
  object->transform().root()->gameObject().dontDestroyOnLoad_ = true;
}

std::vector<GameObject*> AllGameObjects() { return Engine::Current().LiveObjects(); }

GameObject* FindWithTag(std::string_view tag) {
  return Engine::Current().FirstLiveObject(
      [&](const GameObject& go) { return go.activeInHierarchy() && go.tag == tag; });
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : AllGameObjects())
    if (go->activeInHierarchy() && go->tag == tag) out.push_back(go);
  return out;
}

GameObject* FindGameObject(std::string_view name) {
  return Engine::Current().FirstLiveObject(
      [&](const GameObject& go) { return go.activeInHierarchy() && go.name == name; });
}

}  // namespace bm
