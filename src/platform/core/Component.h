#pragma once
// Base class of the game's behaviours. The engine calls the hooks below in the frame
// order of the engine loop; a component that does not need a hook leaves it empty.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace bm {

class GameObject;
class Transform;
class Collider;
class Component;
struct Collision;

// Identifies a timer by the member function it calls ("by name").
struct TimerKey {
  std::type_index type = typeid(void);
  unsigned char bytes[2 * sizeof(void*)] = {};
  friend bool operator==(const TimerKey& a, const TimerKey& b) {
    return a.type == b.type && std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
  }
  template <class T>
  static TimerKey Of(void (T::*method)()) {
    static_assert(sizeof(method) <= sizeof(TimerKey::bytes));
    TimerKey key;
    key.type = typeid(T);
    std::memcpy(key.bytes, &method, sizeof(method));
    return key;
  }
};

// Which hooks a component type overrides, so the frame loop calls only those and
// trigger and collision reports pass over the components that take none of them.
enum HookBits : unsigned char {
  kHookFixedUpdate = 1,
  kHookUpdate = 2,
  kHookLateUpdate = 4,
  kHookContacts = 8,  // OnTriggerEnter, OnTriggerStay, OnTriggerExit or OnCollisionEnter
  kHookAll = 15
};
struct HookProbe {
  template <class T>
  static constexpr unsigned char Of();
  // Marks a new component of class T (exactly) with its hooks and its class's slot.
  template <class T>
  static void Stamp(Component& c);
};

// A small number for each component class, handed out as classes are first made
// (0: none), so lookups by class can index a table instead of searching one.
std::uint16_t NextComponentTypeSlot();
template <class T>
std::uint16_t ComponentTypeSlot() {
  static const std::uint16_t slot = NextComponentTypeSlot();
  return slot;
}

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const;

  // The registered type name ("ShipController"); set by BM_COMPONENT.
  virtual const char* TypeName() const { return "Component"; }

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}

  // Timed routines owned by this component.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Delayed and repeating calls of a member function, on scaled time; at most one
  // call per frame each.
  template <class T>
  void Invoke(void (T::*method)(), float delay) {
    AddTimer(TimerKey::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay, -1.0f);
  }
  template <class T>
  void InvokeRepeating(void (T::*method)(), float firstDelay, float period) {
    AddTimer(TimerKey::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, firstDelay,
             period < 0 ? 0.0f : period);
  }
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    TimerKey key = TimerKey::Of(method);
    CancelTimers(&key);
  }
  void CancelInvoke() { CancelTimers(nullptr); }
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    return HasTimer(TimerKey::Of(method));
  }

  template <class T>
  T* GetComponent() const;

  bool started() const { return started_; }
  unsigned char hooks() const { return hooks_; }
  std::uint16_t typeSlot() const { return typeSlot_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend struct HookProbe;

  void AddTimer(TimerKey key, std::function<void()> call, float delay, float period);
  void CancelTimers(const TimerKey* key);
  bool HasTimer(const TimerKey& key) const;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool runnable_ = false;       // started, enabled, active and alive: gets frame hooks
  unsigned char hooks_ = kHookAll;
  std::uint16_t typeSlot_ = 0;
};

template <class T>
constexpr unsigned char HookProbe::Of() {
  unsigned char m = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
  using OnTrigger = void (Component::*)(Collider&);
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger> ||
                !std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger> ||
                !std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger> ||
                !std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>)
    m |= kHookContacts;
  return m;
}

template <class T>
void HookProbe::Stamp(Component& c) {
  c.hooks_ = Of<T>();
  c.typeSlot_ = ComponentTypeSlot<T>();
}

// Declares the registered name of a component class, inside its body.
#define BM_COMPONENT(Type)                                       \
 public:                                                         \
  static constexpr const char* kTypeName = #Type;                \
  const char* TypeName() const override { return kTypeName; }    \
  friend struct ::bm::HookProbe;                                 \
                                                                 \
 private:

}  // namespace bm
