/*
 * Turns each co_await in a routine into a record of what it waits for. The await_transform
 * overloads fill the promise's `wait`, stamped with the engine's slice count, and suspend; judging
 * when the wait is over is left to whoever resumes the coroutine. Routine owns the coroutine frame
 * until Release gives the handle away.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bm {

namespace detail {

Routine RoutinePromise::get_return_object() {
  return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

// Rethrows to sort by type. The exception ends here, so whoever resumes the routine finds `failed`
// set instead of catching a throw.
void RoutinePromise::unhandled_exception() {
  failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    LogError("a timed routine failed: ", e.what());
  } catch (...) {
    LogError("a timed routine failed with an unknown error");
  }
}

namespace {
RoutineWait Begin(WaitKind kind) {
  RoutineWait w;
  w.kind = kind;
  w.frame = Engine::Current().sliceCount();
  return w;
}
}  // namespace

std::suspend_always RoutinePromise::await_transform(NextFrame) {
  wait = Begin(WaitKind::NextFrame);
  return {};
}
std::suspend_always RoutinePromise::await_transform(WaitSeconds w) {
  wait = Begin(WaitKind::ScaledTime);
  // Stored as a deadline, not a countdown: at time 10, WaitSeconds{2} gives 12.
  wait.until = Engine::Current().time() + w.seconds;
  return {};
}
std::suspend_always RoutinePromise::await_transform(WaitSecondsRealtime w) {
  wait = Begin(WaitKind::RealTime);
  wait.until = Engine::Current().unscaledTime() + w.seconds;
  return {};
}
std::suspend_always RoutinePromise::await_transform(WaitUntil w) {
  wait = Begin(WaitKind::Until);
  wait.condition = std::move(w.condition);
  return {};
}
std::suspend_always RoutinePromise::await_transform(WaitWhile w) {
  wait = Begin(WaitKind::While);
  wait.condition = std::move(w.condition);
  return {};
}
std::suspend_always RoutinePromise::await_transform(Routine&& child) {
  wait = Begin(WaitKind::Child);
  wait.child = Engine::Current().StartChildRoutine(std::move(child)).id;
  return {};
}

}  // namespace detail

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

// A finished coroutine stays suspended at its final suspend point, so its frame still needs this
// destroy.
Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace bm
