/*
 * Runs the frame loop and owns the objects, systems, routines and timers it drives. Frame cuts its
 * time into slices and gives each one starts, fixed steps, Update, routines and timers, in that
 * order; late updates, rendering, delayed destruction and a requested scene change follow once per
 * frame. Destroy calls the hooks and marks things dead through life tokens, while ReleaseDestroyed
 * frees them later, so pointers held by the running loops stay valid. Hooks may add to the lists
 * being walked, which is why the loops go by index.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

namespace bm {

namespace {
Engine* g_current = nullptr;
// Waits compare clocks with a little slack so that 30 frames of 1/30 s make one second.
constexpr double kClockSlack = 1e-6;
}  // namespace

// One started routine. routines_ holds it by pointer, so its address stays fixed while that vector
// grows; ResumeRoutine and t_runningRoutine depend on this. An entry that is done or stopped stays
// listed until RunRoutines destroys its coroutine.
struct Engine::RoutineEntry {
  std::uint64_t id;
  Component* owner;
  std::shared_ptr<LifeToken> token;
  std::coroutine_handle<detail::RoutinePromise> handle;
  std::uint64_t parent = 0;
  bool running = false;
  bool stopped = false;
  bool done = false;
};

namespace {
thread_local Engine::RoutineEntry* t_runningRoutine = nullptr;
}

// Engines nest: the newest is current and its destructor puts the previous one back, so they have
// to be destroyed in reverse order of creation.
Engine::Engine() : previous_(g_current) { g_current = this; }

Engine::~Engine() {
  // Coroutine frames go first, while the objects their locals may refer to still exist.
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
  timers_.clear();
  DestroyImmediateAll(false);
  ReleaseDestroyed();
  // Systems go last (colliders still talk to physics while they are destroyed),
  // newest first.
  systemsBySlot_.clear();
  for (auto it = systemOrder_.rbegin(); it != systemOrder_.rend(); ++it)
    for (auto& [type, sys] : systems_)
      if (sys.get() == *it) {
        // systemOrder_ has bare pointers and systems_ the ownership, so each system is matched by
        // address to be destroyed in the right order.
        sys.reset();
        break;
      }
  systems_.clear();
  g_current = previous_;
}

std::size_t Engine::NextSystemSlot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Engine& Engine::Current() {
  assert(g_current && "no engine is running");
  return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

// --- frame ----------------------------------------------------------------------

template <class F>
void Engine::ForEachRunnable(std::vector<Component*>& list, F&& hook) {
  // Components added during the loop wait for the next frame (they have not started).
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Checked right before each call, so a component that an earlier hook disabled or destroyed is
    // passed over.
    if (c->runnable_) hook(c);
  }
}

// Caches the four conditions for frame hooks, so it has to run again whenever one of them changes.
// The destroy code clears the flag directly.
void Engine::UpdateRunnable(Component* c) {
  c->runnable_ = c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_ && c->IsAlive();
}

void Engine::Frame(double unscaledSeconds) {
  if (unscaledSeconds < 0 || !std::isfinite(unscaledSeconds)) unscaledSeconds = 0;
  ++frameCount_;
  ++sliceCount_;
  // A time scale of 2.5 gives three slices if the cap allows: a 0.03 s frame becomes three of 0.01
  // s real and 0.025 s scaled time.
  const int slices = timeScale_ > 1 ? std::min(kMaxSlicesPerFrame, static_cast<int>(std::ceil(timeScale_))) : 1;
  const double sliceSeconds = unscaledSeconds / slices;
  // Input and the interface see the whole frame; the clock moves on slice by slice.
  unscaledDeltaTime_ = static_cast<float>(unscaledSeconds);
  deltaTime_ = static_cast<float>(unscaledSeconds * timeScale_);
  const double frameStart = time_;
  // The first slice's share is added here so that BeginFrame sees the new time. RunSlice therefore
  // moves the clock only for the later slices.
  unscaledTime_ += sliceSeconds;
  time_ += sliceSeconds * timeScale_;

  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->BeginFrame();
  fixedStepsLastFrame_ = 0;
  for (int s = 0; s < slices; ++s) {
    if (s > 0) {
      if (!pendingScene_.empty()) break;  // the rest of a frame that changes scene is dropped
      for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->BeginSlice();
    }
    RunSlice(sliceSeconds, s > 0);
  }
  // Late updates and rendering see the whole frame again. The scaled delta is measured on the
  // clock, because the scale may have changed between slices or a scene change may have cut the
  // frame short.
  if (slices > 1) {
    unscaledDeltaTime_ = static_cast<float>(unscaledSeconds);
    deltaTime_ = static_cast<float>(time_ - frameStart);
  }

  ForEachRunnable(lateUpdaters_, [](Component* c) { c->LateUpdate(); });
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Render();

  // By index: an OnDestroy may ask for another delayed destruction (and move the vector).
  for (size_t i = 0, n = delayedDestroy_.size(); i < n; ++i)
    if (delayedDestroy_[i].first && time_ + kClockSlack >= delayedDestroy_[i].second)
      Destroy(delayedDestroy_[i].first.get());
  std::erase_if(delayedDestroy_, [](const auto& d) { return !d.first; });
  // The loops above work on raw pointers, so freeing waits until they are over, and the scene
  // change comes after that.
  ReleaseDestroyed();
  ApplySceneChange();
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->EndFrame();
}

// One frame's simulation: starts, fixed steps, Update, routines, timers. The time
// scale is read again for each slice, so a pause inside a compressed frame holds
// the slices after it.
void Engine::RunSlice(double realSeconds, bool advanceClock) {
  unscaledDeltaTime_ = static_cast<float>(realSeconds);
  deltaTime_ = static_cast<float>(realSeconds * timeScale_);
  if (advanceClock) {
    ++sliceCount_;
    unscaledTime_ += realSeconds;
    time_ += realSeconds * timeScale_;
  }
  RunStarts();
  // All slices of a frame share one budget: with a cap of 8 and 5 steps already run, this slice
  // may run 3.
  fixedStepsLastFrame_ += RunFixedSteps(maxFixedSteps_ - fixedStepsLastFrame_);
  ForEachRunnable(updaters_, [](Component* c) { c->Update(); });
  RunRoutines();
  RunTimers();
}

void Engine::RunStarts() {
  if (!startsMayBeDue_) return;
  // Cleared before the pass, so a Start that creates or enables a component raises it again.
  // Components that are still inactive wait in the list until DeliverEnabledState raises it.
  startsMayBeDue_ = false;
  // Components created by a Start are started in the same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c) continue;
    if (!c->IsAlive()) {
      pendingStart_[i] = nullptr;
      continue;
    }
    if (!c->isActiveAndEnabled()) continue;
    // Nulled, not erased, so the indexes hold while Start appends. The flags are settled before
    // the call because Start may disable or destroy its own component and change them again.
    pendingStart_[i] = nullptr;
    c->started_ = true;
    UpdateRunnable(c);
    c->Start();
  }
  std::erase(pendingStart_, nullptr);
}

int Engine::RunFixedSteps(int maxSteps) {
  accumulator_ += static_cast<double>(deltaTime_);
  int steps = 0;
  // Whole steps are paid out of the accumulator and the rest carries over: time for 2.4 steps runs
  // two and keeps 0.4.
  while (accumulator_ + kClockSlack >= kFixedDeltaTime && steps < maxSteps) {
    inFixedStep_ = true;
    ForEachRunnable(fixedUpdaters_, [](Component* c) { c->FixedUpdate(); });
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->FixedStep(kFixedDeltaTime);
    inFixedStep_ = false;
    accumulator_ -= kFixedDeltaTime;
    ++steps;
  }
  // A long frame drops the steps beyond the cap instead of catching up later.
  if (accumulator_ >= kFixedDeltaTime) accumulator_ = std::fmod(accumulator_, static_cast<double>(kFixedDeltaTime));
  // The slack can let a step run slightly early, which leaves a tiny negative remainder.
  if (accumulator_ < 0) accumulator_ = 0;
  return steps;
}

// --- objects --------------------------------------------------------------------

GameObject* Engine::NewGameObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* go = objects_.back().get();
  ++GameObject::treeChanges_;
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
    go->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  }
  return go;
}

std::vector<GameObject*> Engine::LiveObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_)
    if (o->IsAlive()) out.push_back(o.get());
  return out;
}

void Engine::RegisterComponent(Component* component) {
  components_.push_back(component);
  pendingStart_.push_back(component);
  startsMayBeDue_ = true;
  // The lists are chosen once, here, so the hook bits must be stamped before registration. An
  // unstamped component has kHookAll and lands on all three lists.
  if (component->hooks_ & kHookFixedUpdate) fixedUpdaters_.push_back(component);
  if (component->hooks_ & kHookUpdate) updaters_.push_back(component);
  if (component->hooks_ & kHookLateUpdate) lateUpdaters_.push_back(component);
}

void Engine::Wake(Component* c) {
  if (c->awoken_ || !c->IsAlive()) return;
  // Set before the call, so a nested Wake from inside Awake does not run it twice.
  c->awoken_ = true;
  c->Awake();
}

// Compares the state the component was last told with the state that holds now, and calls a hook
// only when they differ. While the object is still being built, nothing is delivered.
void Engine::DeliverEnabledState(Component* c) {
  startsMayBeDue_ = true;
  GameObject* go = c->gameObject_;
  UpdateRunnable(c);
  if (go->building_ || !c->IsAlive()) return;
  if (go->activeInHierarchy_) Wake(c);
  // Worked out after Wake, because Awake may have disabled or destroyed the component.
  bool want = c->enabled_ && go->activeInHierarchy_ && c->IsAlive();
  if (want && !c->enabledCalled_) {
    // Set before the hook, so an OnEnable that disables its own component gets the matching
    // OnDisable from the nested call.
    c->enabledCalled_ = true;
    c->OnEnable();
  } else if (!want && c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
}

namespace {
void CallDestroyHooks(Component* c) {
  if (!c->IsAlive()) return;
  if (c->isActiveAndEnabled()) c->OnDisable();
  c->OnDestroy();
}
}  // namespace

// Marks the object, its components and its descendants dead without calling hooks, which Destroy
// has run by then. Routines share the tokens, so they can notice the death even after the
// component is freed.
void Engine::MarkDestroyed(GameObject* object) {
  const_cast<LifeToken&>(*object->lifeToken()).alive = false;
  for (auto& c : object->components_) {
    const_cast<LifeToken&>(*c->lifeToken()).alive = false;
    c->runnable_ = false;
  }
  for (Transform* child : object->transform_.children_) MarkDestroyed(&child->gameObject());
}

void Engine::Destroy(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  // Hooks first, parent before children, while every reference still reads true;
  // then the whole subtree reads as absent at once.
  std::vector<GameObject*> subtree{object};
  // The list grows while it is walked, which puts each parent ahead of its children.
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Transform* child : subtree[i]->transform_.children_) subtree.push_back(&child->gameObject());
  for (GameObject* go : subtree) {
    if (!go->IsAlive()) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      StopRoutinesOf(go->components_[i].get());
      // A component that never had Awake gets no OnDisable or OnDestroy either.
      if (go->components_[i]->awoken_) CallDestroyHooks(go->components_[i].get());
    }
  }
  if (!object->IsAlive()) return;  // a hook destroyed it already
  ++GameObject::treeChanges_;
  MarkDestroyed(object);
  object->activeInHierarchy_ = false;
  // Unlinks the root from a parent that lives on. Links inside the subtree can stay, since all of
  // it is freed together.
  object->transform_.Detach();
  releasePending_ = true;
}

void Engine::Destroy(Component* component) {
  if (!component || !component->IsAlive()) return;
  StopRoutinesOf(component);
  if (component->awoken_) CallDestroyHooks(component);
  ++GameObject::treeChanges_;
  const_cast<LifeToken&>(*component->lifeToken()).alive = false;
  component->runnable_ = false;
  releasePending_ = true;
}

void Engine::DestroyLater(GameObject* object, float delay) {
  // Due on scaled time, so a time scale of 0 holds the destruction back.
  delayedDestroy_.emplace_back(object, time_ + delay);
}

void Engine::ReleaseDestroyed() {
  if (!releasePending_) return;
  releasePending_ = false;
  // The lists of raw pointers are purged before the owners below, because IsAlive has to read a
  // component that still exists.
  for (auto* list : {&components_, &fixedUpdaters_, &updaters_, &lateUpdaters_})
    std::erase_if(*list, [](Component* c) { return !c->IsAlive(); });
  for (auto& c : pendingStart_)
    if (c && !c->IsAlive()) c = nullptr;
  std::erase(pendingStart_, nullptr);
  std::erase_if(timers_, [](const Timer& t) { return !t.token->alive; });
  for (auto& o : objects_)
    if (o->IsAlive()) std::erase_if(o->components_, [](const auto& c) { return !c->IsAlive(); });
  // Children of a destroyed object are destroyed with it, so a dead object's
  // transform links only to other dead objects.
  std::erase_if(objects_, [](const auto& o) { return !o->IsAlive(); });
}

void Engine::DestroyImmediateAll(bool keepSurvivors) {
  // Roots are collected first, since hooks run by Destroy may add to objects_. A root that another
  // root's hook has already destroyed is ignored by Destroy.
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (o->IsAlive() && !o->transform_.parent_ && !(keepSurvivors && o->dontDestroyOnLoad_)) roots.push_back(o.get());
  for (GameObject* r : roots) Destroy(r);
}

// --- scenes ---------------------------------------------------------------------

void Engine::LoadScene(std::string name) { pendingScene_ = std::move(name); }

void Engine::ApplySceneChange() {
  if (pendingScene_.empty()) return;
  // Taken and cleared before anything else runs, so a LoadScene call made during teardown or
  // loading is kept for the next frame.
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->SceneChanging();
  DestroyImmediateAll(true);
  ReleaseDestroyed();
  LoadSceneNow(name);
}

bool Engine::LoadSceneNow(const std::string& name) {
  // Set before building, so code that runs during the build reads the new name. onSceneLoaded is
  // called even if the build fails; only the return value tells the difference.
  activeScene_ = name;
  bool ok = BuildScene(*this, name);
  if (onSceneLoaded) onSceneLoaded(name);
  return ok;
}

// --- routines -------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
  auto handle = routine.Release();
  if (!handle || !owner || !owner->IsAlive()) {
    // Release gave up ownership of the coroutine, so a refused one has to be destroyed here.
    if (handle) handle.destroy();
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->owner = owner;
  entry->token = owner->lifeToken();
  entry->handle = handle;
  if (t_runningRoutine) entry->parent = t_runningRoutine->id;
  RoutineEntry* raw = entry.get();
  routines_.push_back(std::move(entry));
  // Runs the routine up to its first wait at once, so the returned handle may name one that has
  // already finished.
  ResumeRoutine(*raw);
  return {raw->id};
}

RoutineHandle Engine::StartChildRoutine(Routine routine) {
  // Outside a running routine there is no owner, and StartRoutine then discards the routine and
  // returns an empty handle.
  Component* owner = t_runningRoutine ? t_runningRoutine->owner : nullptr;
  return StartRoutine(owner, std::move(routine));
}

void Engine::ResumeRoutine(RoutineEntry& entry) {
  // Routines can start others while they run, so the outer one is remembered and put back
  // afterwards.
  RoutineEntry* outer = t_runningRoutine;
  t_runningRoutine = &entry;
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  t_runningRoutine = outer;
  if (entry.handle.done() || entry.handle.promise().failed) entry.done = true;
}

bool Engine::RoutineReady(const RoutineEntry& e) const {
  const auto& w = e.handle.promise().wait;
  // Counted in slices, not frames, so a routine that waits for the next frame can resume several
  // times within one Frame call when time is sped up.
  bool laterFrame = sliceCount_ > w.frame;
  switch (w.kind) {
    case detail::WaitKind::None: return true;
    case detail::WaitKind::NextFrame: return laterFrame;
    case detail::WaitKind::ScaledTime: return laterFrame && time_ + kClockSlack >= w.until;
    case detail::WaitKind::RealTime: return laterFrame && unscaledTime_ + kClockSlack >= w.until;
    case detail::WaitKind::Until: return laterFrame && w.condition && w.condition();
    case detail::WaitKind::While: return laterFrame && !(w.condition && w.condition());
    case detail::WaitKind::Child:
      for (const auto& r : routines_)
        if (r->id == w.child) return r->done || r->stopped;
      // A child that is no longer listed has ended and been erased, so the wait is over.
      return true;
  }
  return true;
}

void Engine::StopRoutine(RoutineHandle handle) {
  if (!handle) return;
  // Reaches the routine and those it started directly. Marking alone lets a routine stop itself
  // while it is running.
  for (auto& r : routines_)
    if (r->id == handle.id || r->parent == handle.id) r->stopped = true;
}

void Engine::StopRoutinesOf(const Component* owner) {
  for (auto& r : routines_)
    if (r->owner == owner) r->stopped = true;
}

void Engine::RunRoutines() {
  // Routines started during this pass have already run to their first wait in StartRoutine, so
  // they are left for the next pass.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.done || e.stopped) continue;
    if (!e.token->alive) {
      e.stopped = true;
      continue;
    }
    if (RoutineReady(e)) ResumeRoutine(e);
  }
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
    if (!(e->done || e->stopped) || e->running) return false;
    e->handle.destroy();
    return true;
  });
}

// --- timers ---------------------------------------------------------------------

void Engine::RunTimers() {
  const size_t n = timers_.size();
  for (size_t i = 0; i < n; ++i) {
    if (timers_[i].cancelled || !timers_[i].token->alive) {
      timers_[i].cancelled = true;
      continue;
    }
    // Timers of an inactive object are held, and one that falls due meanwhile fires once the
    // object is active again. Disabling just the component does not hold them.
    if (!timers_[i].owner->gameObject_->activeInHierarchy_) continue;
    if (time_ + kClockSlack < timers_[i].next) continue;
    // The call may add timers (and move the vector), so it runs from a local; moved
    // out and back in, it is not copied (a copy of the call allocates).
    std::function<void()> call = std::move(timers_[i].call);
    if (timers_[i].period < 0) {
      // Cancelled before the call, so HasTimer reads false inside it and the call can set the same
      // timer again.
      timers_[i].cancelled = true;
    } else {
      // With a period of 0.5 and a call due at 10.0, a frame at 10.1 sets 10.5, but one at 10.7
      // sets 11.2.
      timers_[i].next += timers_[i].period;
      // No catching up: a period shorter than the frame fires once a frame.
      if (timers_[i].next <= time_) timers_[i].next = time_ + std::max(timers_[i].period, 1e-6f);
    }
    call();
    // Index i still names the same timer, as calls only append and erasing waits until after the
    // loop.
    timers_[i].call = std::move(call);
  }
  std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

}  // namespace bm
