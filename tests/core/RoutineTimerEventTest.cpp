/*
 * Drives coroutines, timers and events through a fixed frame step and compares the order of what
 * happened. The fixture's Owner writes a log and counts ticks, while Frames advances the engine by
 * 1/30 s a time unless told otherwise, so waits can be counted in whole frames. The event test
 * needs no engine, since a raise calls its subscribers directly.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"

using namespace bm;

namespace {

struct Owner : Component {
  std::vector<std::string> log;
  int ticks = 0;
  // Writes before it waits, so n frames give n entries, and done follows one frame after the last
  // of them.
  Routine CountFrames(int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back("frame" + std::to_string(i));
      co_await NextFrame{};
    }
    log.push_back("done");
  }
  Routine Wait(float s) {
    co_await WaitSeconds{s};
    log.push_back("scaled");
  }
  Routine WaitReal(float s) {
    co_await WaitSecondsRealtime{s};
    log.push_back("real");
  }
  // Starts the inner routine by awaiting it and stays suspended until that one has run to its end.
  Routine Outer() {
    log.push_back("outer-start");
    co_await CountFrames(2);
    log.push_back("outer-end");
  }
  void Tick() { ++ticks; }
  void Once() { log.push_back("once"); }
};

struct Routines : ::testing::Test {
  Engine engine;
  Owner* owner = CreateGameObject("o")->AddComponent<Owner>();
  void Frames(int n, double dt = 1.0 / 30) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
};

}  // namespace

TEST_F(Routines, RunAtOnceToTheFirstWaitThenOncePerFrame) {
  owner->StartRoutine(owner->CountFrames(3));
  EXPECT_EQ(owner->log, (std::vector<std::string>{"frame0"}));
  Frames(1);
  EXPECT_EQ(owner->log.back(), "frame1");
  // The first of these frames logs frame2, the second leaves the loop and logs done.
  Frames(2);
  EXPECT_EQ(owner->log.back(), "done");
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(Routines, ScaledWaitsFreezeAtTimeScaleZeroAndRealWaitsDoNot) {
  owner->StartRoutine(owner->Wait(1.0f));
  owner->StartRoutine(owner->WaitReal(1.0f));
  engine.SetTimeScale(0);
  // 40 frames make 1.33 s of real time, enough for the real wait, while scaled time has not moved
  // at all.
  Frames(40);
  EXPECT_EQ(owner->log, (std::vector<std::string>{"real"}));
  engine.SetTimeScale(1);
  Frames(29);
  EXPECT_EQ(owner->log.size(), 1u);
  Frames(1);  // the 30th frame of 1/30 s makes one second
  EXPECT_EQ(owner->log.back(), "scaled");
}

TEST_F(Routines, EndWithTheirOwnerAndStopByHandleOrDeactivation) {
  owner->StartRoutine(owner->CountFrames(100));
  RoutineHandle h = owner->StartRoutine(owner->Wait(0.5f));
  owner->StopRoutine(h);
  // 30 frames are 1 s, twice the stopped wait, so it would have logged by now if it still ran.
  Frames(30);
  EXPECT_EQ(std::count(owner->log.begin(), owner->log.end(), "scaled"), 0);
  owner->gameObject().SetActive(false);
  size_t frozen = owner->log.size();
  Frames(3);
  EXPECT_EQ(owner->log.size(), frozen);
  owner->gameObject().SetActive(true);
  owner->StartRoutine(owner->CountFrames(100));
  Destroy(&owner->gameObject());
  Frames(2);
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(Routines, AwaitingAnInnerRoutineResumesAfterItEnds) {
  owner->StartRoutine(owner->Outer());
  // The start logs outer-start and frame0, the first frame frame1, the second done; the two left
  // over give the outer routine room to finish.
  Frames(4);
  EXPECT_EQ(owner->log, (std::vector<std::string>{"outer-start", "frame0", "frame1", "done", "outer-end"}));
}

TEST_F(Routines, TimersFireAfterTheFirstDelayThenEveryPeriodUntilCancelled) {
  owner->InvokeRepeating(&Owner::Tick, 1.0f, 0.5f);
  owner->Invoke(&Owner::Once, 0.2f);
  Frames(29);  // 0.967 s
  EXPECT_EQ(owner->ticks, 0);
  Frames(1);  // 1.0 s
  EXPECT_EQ(owner->ticks, 1);
  Frames(15);  // 1.5 s
  EXPECT_EQ(owner->ticks, 2);
  EXPECT_EQ(owner->log, (std::vector<std::string>{"once"}));
  EXPECT_TRUE(owner->IsInvoking(&Owner::Tick));
  owner->CancelInvoke(&Owner::Tick);
  Frames(60);
  EXPECT_EQ(owner->ticks, 2);
}

TEST_F(Routines, AShortPeriodFiresOncePerFrameAndNotWhilePaused) {
  // A frame of 1/30 s spans some 33 periods of 0.001 s, yet it brings one tick: missed periods are
  // not made up.
  owner->InvokeRepeating(&Owner::Tick, 0.0f, 0.001f);
  Frames(10);
  EXPECT_EQ(owner->ticks, 10);
  engine.SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(owner->ticks, 10);
}

TEST(Events, CallSubscribersInOrderAndSkipThoseRemovedDuringARaise) {
  Event<int> e;
  std::vector<std::string> calls;
  // Only the addresses serve, as keys for subscribing and unsubscribing; the values are never
  // read.
  int a, b, c;
  e.Subscribe(&a, [&](int v) {
    calls.push_back("a" + std::to_string(v));
    e.Unsubscribe(&b);
  });
  e.Subscribe(&b, [&](int v) { calls.push_back("b" + std::to_string(v)); });
  e.Subscribe(&c, [&](int v) { calls.push_back("c" + std::to_string(v)); });
  // a removes b while the raise is under way, so b is passed over at once and c still gets its
  // call.
  e.Raise(1);
  e.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1", "a2", "c2"}));
  EXPECT_EQ(e.SubscriberCount(), 2);
}
