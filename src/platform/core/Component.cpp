/*
 * Forwards a component's enabling, routines and timers to the engine of its GameObject, so these
 * calls need a component that is already attached to an object.
 */
#include "platform/core/Component.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Engine.h"

namespace bm {

std::uint16_t NextComponentTypeSlot() {
  // Starts at 1 because slot 0 means no class slot. Relaxed order is enough, as only the
  // uniqueness of each number matters.
  static std::atomic<std::uint16_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  ++GameObject::treeChanges_;
  gameObject_->engine().DeliverEnabledState(this);
}

bool Component::isActiveAndEnabled() const {
  return IsAlive() && enabled_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return gameObject_->engine().StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) { gameObject_->engine().StopRoutine(handle); }
void Component::StopAllRoutines() { gameObject_->engine().StopRoutinesOf(this); }

void Component::AddTimer(TimerKey key, std::function<void()> call, float delay, float period) {
  Engine& e = gameObject_->engine();
  // The token lets the engine see that the owner has died without reading the owner. A negative
  // period marks a one-shot call.
  e.timers().push_back({this, token_, key, std::move(call), e.time() + delay, period});
}

void Component::CancelTimers(const TimerKey* key) {
  // Marks instead of erasing, so a timer's call can cancel timers while RunTimers walks the list.
  for (auto& t : gameObject_->engine().timers())
    if (t.owner == this && (!key || t.key == *key)) t.cancelled = true;
}

bool Component::HasTimer(const TimerKey& key) const {
  const auto& timers = gameObject_->engine().timers();
  return std::any_of(timers.begin(), timers.end(),
                     [&](const auto& t) { return t.owner == this && !t.cancelled && t.key == key; });
}

}  // namespace bm
