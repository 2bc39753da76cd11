/*
 * Steps an engine by hand and checks what a frame does: the order of the hooks, the number of
 * fixed steps and time slices, when objects wake and go, and how lookups and transforms follow the
 * hierarchy. Recorder components add "label.Hook" entries to one shared EventLog, which tests
 * clear after their setup so that just the calls of interest are compared. Time, Input and object
 * creation are reached without naming an engine, so tests that make their own engine create their
 * objects after it.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Input.h"

using namespace bm;
using bm::test::EventLog;
using bm::test::Recorder;

BM_REGISTER_COMPONENT(Recorder)

namespace {

struct EngineFrame : ::testing::Test {
  Engine engine;
  // The log is shared by all tests of the program, so entries of an earlier one must go first.
  void SetUp() override { EventLog().clear(); }
  // The label is set after AddComponent has returned, so Awake and OnEnable are logged under the
  // default "r". Tests that compare the log clear it after calling this.
  Recorder* Make(const std::string& label) {
    GameObject* go = CreateGameObject(label);
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(EngineFrame, HooksOfOneFrameComeInTheDocumentedOrder) {
  GameObject* go = CreateGameObject("a");
  auto* r = go->AddComponent<Recorder>();
  // Awake runs inside AddComponent, before the creator can set the label.
  EXPECT_EQ(EventLog(), (Log{"r.Awake", "r.OnEnable"}));
  r->label = "a";
  EventLog().clear();
  engine.Frame(0.02);
  EXPECT_EQ(EventLog(), (Log{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(EngineFrame, ComponentCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
  Recorder* a = Make("a");
  a->onUpdate = [&](Recorder& self) {
    self.onUpdate = nullptr;
    GameObject* go = CreateGameObject("b");
    go->AddComponent<Recorder>()->label = "b";
  };
  // In this frame a starts and creates b in its Update. Clearing the log afterwards leaves the
  // second frame alone to compare.
  engine.Frame(0.02);
  EventLog().clear();
  engine.Frame(0.02);
  // b woke inside a's Update (as "r", before its label was set); its Start comes
  // first in the next frame, before any FixedUpdate or Update.
  EXPECT_EQ(EventLog(), (Log{"b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                             "b.LateUpdate"}));
}

TEST_F(EngineFrame, FixedStepsFollowTheAccumulatorAndTheTimeScale) {
  // The expected steps are frame * scale * frames / 0.02, up to the cap. At scale 0.5, ten frames
  // of 0.02 s make 0.1 s and so 5 steps; the single frame of 1 s would need 50 but gets 8.
  struct Case {
    double frame;
    float scale;
    int frames;
    int expectedSteps;
  };
  const Case cases[] = {
      {0.02, 1, 10, 10},      // one step a frame
      {1.0 / 30, 1, 30, 50},  // 1 s of 50 Hz steps
      {1.0 / 60, 1, 60, 50},
      {0.02, 0, 10, 0},       // paused: nothing
      {0.02, 0.5f, 10, 5},
      {1.0, 1, 1, 8},         // a long frame is capped at eight steps
  };
  for (const auto& c : cases) {
    // A new engine for each case, so no time left over from the case before adds a step.
    Engine e;
    int steps = 0;
    e.SetTimeScale(c.scale);
    for (int i = 0; i < c.frames; ++i) {
      e.Frame(c.frame);
      steps += e.fixedStepsLastFrame();
    }
    EXPECT_EQ(steps, c.expectedSteps) << "frame " << c.frame << " scale " << c.scale;
  }
}

TEST_F(EngineFrame, DeltaTimeIsScaledAndFixedInsideSteps) {
  struct Probe : Component {
    // The -1 shows a hook that never ran, since no real delta is negative.
    float inFixed = -1, inUpdate = -1;
    void FixedUpdate() override { inFixed = Time::deltaTime(); }
    void Update() override { inUpdate = Time::deltaTime(); }
  };
  auto* p = CreateGameObject("p")->AddComponent<Probe>();
  engine.SetTimeScale(0.5f);
  // 0.1 s at half speed is 0.05 s of game time: two fixed steps of 0.02 fit and 0.01 is left over.
  // Inside a step deltaTime() reads the step's length, in Update the whole scaled frame.
  engine.Frame(0.1);
  EXPECT_FLOAT_EQ(p->inFixed, 0.02f);
  EXPECT_FLOAT_EQ(p->inUpdate, 0.05f);
  EXPECT_NEAR(engine.time(), 0.05, 1e-9);
  EXPECT_NEAR(engine.unscaledTime(), 0.1, 1e-9);
}

// A frame at time scale 4 does the work of four frames at 1x, slice by slice:
// the same fixed steps, Updates, routine resumptions and deltas, the input's
// presses once; LateUpdate and drawing once.
TEST_F(EngineFrame, ACompressedFrameIsSimulatedAsFramesOfOneX) {
  struct Probe : Component {
    std::vector<std::string> log;
    int keyDowns = 0, updates = 0, lateUpdates = 0, resumes = 0;
    // Counts from 1, the value of updates after its first increment, so -1 never matches and means
    // no pause.
    float pauseAtUpdate = -1;
    void Start() override { StartRoutine(Count()); }
    Routine Count() {
      for (;;) {
        // Waits before counting, so resumes holds the times the routine was continued, not its
        // first run from Start.
        co_await NextFrame{};
        ++resumes;
      }
    }
    void FixedUpdate() override { log.push_back("step"); }
    void Update() override {
      ++updates;
      log.push_back("update " + std::to_string(Time::deltaTime()).substr(0, 5));
      if (Input::GetKeyDown(KeyCode::Space)) ++keyDowns;
      // Sets the scale from inside a slice, to see whether the slices still to come in the same
      // frame notice it.
      if (updates == pauseAtUpdate) Engine::Current().SetTimeScale(0);
    }
    void LateUpdate() override { ++lateUpdates; }
  };
  auto run = [](float scale, int frames, double frame, float pauseAtUpdate = -1) {
    Engine e;
    auto* p = CreateGameObject("p")->AddComponent<Probe>();
    p->pauseAtUpdate = pauseAtUpdate;
    // Runs at 1x in both runs, so that Start and the beginning of the routine stay out of the
    // comparison. Its 1/30 s does stay in e.time().
    e.Frame(frame);  // started
    p->log.clear();
    p->updates = p->resumes = p->lateUpdates = 0;
    e.SetTimeScale(scale);
    int steps = 0;
    for (int i = 0; i < frames; ++i) {
      // The key is injected as held before each frame. GetKeyDown reports the change from up to
      // down, so repeating it makes no new press.
      Input::Inject(InputFrame{}.Hold(KeyCode::Space));
      e.Frame(frame);
      steps += e.fixedStepsLastFrame();
    }
    struct Out {
      std::vector<std::string> log;
      int keyDowns, updates, lateUpdates, resumes, steps;
      double time;
    };
    // Copies the results out, since the engine and its objects end with this call.
    return Out{p->log, p->keyDowns, p->updates, p->lateUpdates, p->resumes, steps, e.time()};
  };
  const auto one = run(1, 8, 1.0 / 30);
  // Two frames of four slices match the eight frames above: 8/30 s of game time, cut into the same
  // 1/30 s pieces.
  const auto four = run(4, 2, 1.0 / 30);
  EXPECT_EQ(four.log, one.log);
  EXPECT_EQ(four.updates, 8);
  EXPECT_EQ(four.resumes, 8);
  EXPECT_EQ(four.steps, one.steps);
  EXPECT_NEAR(four.time, one.time, 1e-9);
  // LateUpdate follows the frames, not the slices.
  EXPECT_EQ(four.lateUpdates, 2);
  EXPECT_EQ(four.keyDowns, 1) << "held through both frames: one press";

  // Paused in the second slice: the slices after it stand still.
  const auto paused = run(4, 1, 1.0 / 30, 2);
  // Update still runs in all four slices, but the last two add no time: 1/30 from the start frame
  // and 2/30 from the slices give 3/30.
  EXPECT_EQ(paused.updates, 4);
  EXPECT_NEAR(paused.time, 3.0 / 30, 1e-9) << "the start frame and two slices";
}

TEST_F(EngineFrame, DestroyedObjectReadsAsAbsentAtOnceAndIsReleasedAtFrameEnd) {
  Recorder* a = Make("a");
  GameObject* child = CreateGameObject("child", &a->transform());
  Ref<GameObject> parentRef(&a->gameObject());
  Ref<GameObject> childRef(child);
  Ref<Recorder> compRef(a);
  Ref<Transform> transformRef(&child->transform());
  // Gets a's Start out of the way, so that it does not appear in the compared log.
  engine.Frame(0.02);
  EventLog().clear();
  a->onUpdate = [&](Recorder& self) {
    // Destroys the object from within its own Update. The references read as empty at once, for
    // the child and the components too, while the object itself is kept until the frame ends, so
    // the hook can finish.
    Destroy(&self.gameObject());
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(FindGameObject("child"), nullptr);
  };
  size_t before = engine.objectCount();
  engine.Frame(0.02);
  // There is no a.LateUpdate: a destroyed object gets no further hooks of the frame but OnDisable
  // and OnDestroy.
  EXPECT_EQ(EventLog(), (Log{"a.FixedUpdate", "a.Update", "a.OnDisable", "a.OnDestroy"}));
  // Two fewer, since destroying the parent takes the child with it.
  EXPECT_EQ(engine.objectCount(), before - 2);
}

TEST_F(EngineFrame, DeactivationDisablesTheSubtreeAndReactivationWakesLateComponents) {
  GameObject* parent = CreateGameObject("p");
  GameObject* child = CreateGameObject("c", &parent->transform());
  parent->SetActive(false);
  auto* r = child->AddComponent<Recorder>();  // object inactive: no Awake yet
  EXPECT_TRUE(EventLog().empty());
  r->label = "c";
  engine.Frame(0.02);
  EXPECT_TRUE(EventLog().empty());
  // Awake and OnEnable run inside this call, without a frame in between. The label was set while
  // the object slept, so both entries carry "c".
  parent->SetActive(true);
  EXPECT_EQ(EventLog(), (Log{"c.Awake", "c.OnEnable"}));
  EventLog().clear();
  parent->SetActive(false);
  EXPECT_EQ(EventLog(), (Log{"c.OnDisable"}));
  // The child's own flag stays set; it is inactive through its parent, which is why activating the
  // parent is enough to wake it.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

TEST_F(EngineFrame, LookupsFindByTypeTagAndParent) {
  GameObject* ship = CreateGameObject("ship");
  ship->tag = "Player";
  auto* r = ship->AddComponent<Recorder>();
  GameObject* hull = CreateGameObject("hull", &ship->transform());
  EXPECT_EQ(FindWithTag("Player"), ship);
  EXPECT_EQ(FindObjectOfType<Recorder>(), r);
  EXPECT_EQ(hull->GetComponentInParent<Recorder>(), r);
  EXPECT_EQ(ship->GetComponentInChildren<Recorder>(), r);
  ship->SetActive(false);
  // Searches pass over inactive objects; FindObjectOfType includes them when given true.
  EXPECT_EQ(FindWithTag("Player"), nullptr);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Recorder>(true), r);
}

TEST_F(EngineFrame, TransformsKeepSiblingOrderAndWorldPoses) {
  GameObject* root = CreateGameObject("root");
  root->transform().SetPosition({10, 0, 0});
  root->transform().SetRotation(Euler(0, 90, 0));
  GameObject* a = CreateGameObject("a", &root->transform());
  GameObject* b = CreateGameObject("b", &root->transform());
  a->transform().SetLocalPosition({0, 0, 5});  // 5 m ahead of a root facing +x
  // A turn of 90 degrees about y takes the child's +z to the world's +x, so 5 ahead of x = 10 is x
  // = 15.
  EXPECT_NEAR(a->transform().position().x, 15, 1e-4);
  EXPECT_NEAR(a->transform().position().z, 0, 1e-4);
  EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
  // Moves b to the front and a to index 1. Finding a by name does not depend on its place.
  b->transform().SetSiblingIndex(0);
  EXPECT_EQ(root->transform().GetChild(0), &b->transform());
  EXPECT_EQ(root->transform().Find("a"), &a->transform());
  a->transform().SetParent(nullptr);  // keeps its world pose
  EXPECT_NEAR(a->transform().position().x, 15, 1e-4);
  // The turn came from the parent. To keep the world pose, it becomes a's own when a is detached.
  EXPECT_NEAR(a->transform().eulerAngles().y, 90, 1e-3);
}
