#pragma once
// The engine: owns every scene object, runs the frame loop and holds the clock.
//
// One frame, in order:
//  1. systems' BeginFrame (input)           5. timed routines resume
//  2. Start of components not started yet   6. delayed and repeating timers fire
//  3. fixed steps: FixedUpdate of every      7. LateUpdate
//     component, then the systems' fixed     8. systems' Render
//     step (physics), repeated while a       9. deferred destruction, scene change,
//     whole step is accumulated (max 8)         systems' EndFrame
//  4. Update, in creation order
//
// Exactly one engine is current at a time (the game's, or a test's).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"

namespace bm {

class Engine {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr int kMaxFixedStepsPerFrame = 8;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // Runs one frame of `unscaledSeconds` real time. A frame at a time scale above 1
  // (time compression) is simulated as that many slices (rounded up), each a
  // frame's work of 1/scale of the real time: the same pieces of game time as
  // frames at 1x, so a compressed passage ends where the same passage at 1x ends.
  // Input is read and the interface routed once, before the slices; LateUpdate,
  // drawing, destruction and a scene change come once, after them.
  void Frame(double unscaledSeconds);
  static constexpr int kMaxSlicesPerFrame = 16;

  // --- clock ---
  double time() const { return time_; }                  // scaled seconds since start
  double unscaledTime() const { return unscaledTime_; }
  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  std::uint64_t frameCount() const { return frameCount_; }
  // Slices simulated since start: one a frame, more at time compression. Routines
  // waiting for the next frame wait for the next slice.
  std::uint64_t sliceCount() const { return sliceCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }  // of all its slices
  // The fixed steps one frame may take (kMaxFixedStepsPerFrame unless raised, as
  // time compression does so that a frame of 8x game time is simulated whole).
  int maxFixedStepsPerFrame() const { return maxFixedSteps_; }
  void SetMaxFixedStepsPerFrame(int steps) { maxFixedSteps_ = steps < 1 ? 1 : steps; }
  // Fraction of a fixed step accumulated but not yet simulated, for drawing
  // transforms between physics steps.
  float fixedStepFraction() const { return static_cast<float>(accumulator_ / kFixedDeltaTime); }

  // --- systems ---
  template <class S>
  S& System() {
    // Asked for many times a frame (physics, input): each system class has a small
    // slot number, and a system once found is kept in a table under it.
    const std::size_t slot = SystemSlot<S>();
    if (slot < systemsBySlot_.size() && systemsBySlot_[slot]) [[likely]]
      return static_cast<S&>(*systemsBySlot_[slot]);
    EngineSystem* found;
    if (auto it = systems_.find(typeid(S)); it != systems_.end()) {
      found = it->second.get();
    } else {
      auto owned = std::make_unique<S>();
      found = owned.get();
      owned->engine_ = this;
      systemOrder_.push_back(found);
      systems_.emplace(typeid(S), std::move(owned));
    }
    if (systemsBySlot_.size() <= slot) systemsBySlot_.resize(slot + 1, nullptr);
    systemsBySlot_[slot] = found;
    return static_cast<S&>(*found);
  }
  template <class S>
  S* FindSystem() const {
    auto it = systems_.find(typeid(S));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  // --- scenes ---
  // Replaces the current scene at the end of the frame ("assets/scenes/<name>.json").
  void LoadScene(std::string name);
  // Builds a scene right now (start-up and tests); false if it could not be read.
  bool LoadSceneNow(const std::string& name);
  const std::string& ActiveSceneName() const { return activeScene_; }
  std::function<void(const std::string&)> onSceneLoaded;

  // --- application ---
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- objects (used by the free functions of GameObject.h) ---
  GameObject* NewGameObject(std::string name, Transform* parent);
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DestroyLater(GameObject* object, float delay);
  std::vector<GameObject*> LiveObjects() const;
  // The first live object in creation order that `match` accepts, or null; builds no list.
  template <class Match>
  GameObject* FirstLiveObject(Match&& match) const {
    for (const auto& o : objects_)
      if (o->IsAlive() && match(*o)) return o.get();
    return nullptr;
  }
  std::size_t objectCount() const { return objects_.size(); }

  // Called by GameObject when a component is attached / its state changes.
  void RegisterComponent(Component* component);
  void Wake(Component* component);
  void DeliverEnabledState(Component* component);

  // Routines and timers (used by Component).
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  // Starts a routine owned by the owner of the routine now running (co_await child).
  RoutineHandle StartChildRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component* owner);
  std::size_t routineCount() const { return routines_.size(); }
  struct Timer {
    Component* owner;
    std::shared_ptr<LifeToken> token;
    TimerKey key;
    std::function<void()> call;
    double next;
    float period;  // < 0: once
    bool cancelled = false;
  };
  std::vector<Timer>& timers() { return timers_; }

  struct RoutineEntry;

 private:

  void RunStarts();
  void RunSlice(double realSeconds, bool advanceClock);
  int RunFixedSteps(int maxSteps);
  void RunRoutines();
  void RunTimers();
  template <class F>
  void ForEachRunnable(std::vector<Component*>& list, F&& hook);
  void UpdateRunnable(Component* c);
  void ResumeRoutine(RoutineEntry& entry);
  bool RoutineReady(const RoutineEntry& entry) const;
  void ReleaseDestroyed();
  void ApplySceneChange();
  void DestroyImmediateAll(bool keepSurvivors);
  void MarkDestroyed(GameObject* object);

  double time_ = 0, unscaledTime_ = 0, accumulator_ = 0;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
  std::uint64_t frameCount_ = 0, sliceCount_ = 0;
  bool inFixedStep_ = false;
  int fixedStepsLastFrame_ = 0;
  int maxFixedSteps_ = kMaxFixedStepsPerFrame;
  bool quitRequested_ = false;

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Component*> components_;  // creation order
  // The components that override each frame hook, in creation order.
  std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
  std::vector<Component*> pendingStart_;
  // A component came or one's enabled state was delivered since the last pass of
  // RunStarts: only then can a waiting component have become ready to start.
  bool startsMayBeDue_ = false;
  bool releasePending_ = false;
  std::vector<std::pair<Ref<GameObject>, double>> delayedDestroy_;

  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::uint64_t nextRoutineId_ = 1;
  std::vector<Timer> timers_;

  std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> systemOrder_;
  std::vector<EngineSystem*> systemsBySlot_;  // by SystemSlot<S>()
  static std::size_t NextSystemSlot();
  template <class S>
  static std::size_t SystemSlot() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
  }

  std::string activeScene_;
  std::string pendingScene_;
  Engine* previous_ = nullptr;
};

// Convenience clock access for game code: the current engine's time.
namespace Time {
inline float deltaTime() { return Engine::Current().deltaTime(); }
inline float unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
inline float fixedDeltaTime() { return Engine::kFixedDeltaTime; }
inline float time() { return static_cast<float>(Engine::Current().time()); }
inline float unscaledTime() { return static_cast<float>(Engine::Current().unscaledTime()); }
inline float timeScale() { return Engine::Current().timeScale(); }
inline void SetTimeScale(float s) { Engine::Current().SetTimeScale(s); }
inline std::uint64_t frameCount() { return Engine::Current().frameCount(); }
}  // namespace Time

}  // namespace bm
