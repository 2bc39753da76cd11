#pragma once
// Timed routines: C++20 coroutines owned by a component. A routine runs at once up to
// its first wait, then resumes in the routine phase of later frames:
//
//   Routine Fade() {
//     while (alpha < 1) { alpha += 0.1f; co_await NextFrame{}; }
//     co_await WaitSeconds{2};        // scaled game time: frozen at time scale 0
//     co_await WaitUntil{[&] { return ready; }};
//   }
//   StartRoutine(Fade());
//
// A routine ends with its owner, is stopped when its owner's object is deactivated,
// and can be stopped by the handle StartRoutine returns. `co_await OtherRoutine()`
// runs the inner routine and waits for it to finish.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace bm {

struct NextFrame {};
struct WaitSeconds {
  float seconds;
};
struct WaitSecondsRealtime {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routine;

namespace detail {

enum class WaitKind { None, NextFrame, ScaledTime, RealTime, Until, While, Child };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;  // game or real time to resume at
  std::function<bool()> condition;
  std::uint64_t child = 0;
  std::uint64_t frame = 0;  // frame in which the wait began
};

struct RoutinePromise {
  RoutineWait wait;
  bool failed = false;
  std::coroutine_handle<> self;

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  std::suspend_always await_transform(NextFrame);
  std::suspend_always await_transform(WaitSeconds w);
  std::suspend_always await_transform(WaitSecondsRealtime w);
  std::suspend_always await_transform(WaitUntil w);
  std::suspend_always await_transform(WaitWhile w);
  std::suspend_always await_transform(Routine&& child);
};

}  // namespace detail

class Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to the scheduler.
  std::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace bm
