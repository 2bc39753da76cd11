/*
 * Checks how input frames, queued by a test or polled from a source, turn into what a component
 * reads during Update. The fixture holds an engine and a Reader. Each engine frame takes one
 * queued input frame, and Reader stores the answers it gets in seen, so seen[i] belongs to the
 * i-th frame run. An input frame therefore has to be queued before the Run that is to use it.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"

using namespace bm;

namespace {

// What a component reading input in Update saw, frame by frame.
struct Seen {
  int touches;
  TouchPhase phase;
  Vec2 delta;
  bool down, held, up;
  bool escapeDown;
  float mouseX, mouseY;
};

struct Reader : Component {
  BM_COMPONENT(Reader)
 public:
  std::vector<Seen> seen;
  void Update() override {
    // Aggregate initialisation fills Seen by position, so these reads must stay in the order of
    // its fields.
    Seen s{Input::touchCount(), Input::GetTouch(0).phase, Input::GetTouch(0).deltaPosition,
           Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
           Input::GetKeyDown(KeyCode::Escape), Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};
    seen.push_back(s);
  }
};

// Gives only whether the button is held, never that it went down or up. Input works those out
// against the frame before: held, held, not held reads as down, nothing new, up.
InputFrame Pointer(bool held, Vec2 delta = Vec2(0)) {
  InputFrame f;
  f.mouseButtons[0] = held;
  f.mousePosition = Vec2(100, 200);
  f.mouseDelta = delta;
  return f;
}

struct InputTest : ::testing::Test {
  Engine engine;
  Reader* reader = CreateGameObject("reader")->AddComponent<Reader>();
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 30);
  }
};

}  // namespace

TEST_F(InputTest, InjectedFramesAreSeenOneFrameEachThenNothing) {
  Input::Inject(InputFrame::OneTouch(TouchPhase::Began, Vec2(10, 10)));
  Input::Inject(InputFrame::OneTouch(TouchPhase::Moved, Vec2(14, 7), Vec2(4, -3)));
  Input::Inject(InputFrame::OneTouch(TouchPhase::Ended, Vec2(14, 7)));
  Run(4);
  ASSERT_EQ(reader->seen.size(), 4u);
  EXPECT_EQ(reader->seen[0].phase, TouchPhase::Began);
  EXPECT_EQ(reader->seen[1].phase, TouchPhase::Moved);
  EXPECT_EQ(reader->seen[1].delta, Vec2(4, -3));
  EXPECT_EQ(reader->seen[2].phase, TouchPhase::Ended);
  EXPECT_EQ(reader->seen[3].touches, 0);
  EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Began);  // out of range: a default touch
}

TEST_F(InputTest, PointerPressHoldAndReleaseActAsOneTouch) {
  Input::Inject(Pointer(true));
  Input::Inject(Pointer(true, Vec2(30, -10)));
  Input::Inject(Pointer(true));
  Input::Inject(Pointer(false, Vec2(2, 0)));
  Input::Inject(Pointer(false));
  Run(5);
  struct Expect {
    int touches;
    TouchPhase phase;
    bool down, held, up;
  };
  const Expect table[] = {
      {1, TouchPhase::Began, true, true, false},       {1, TouchPhase::Moved, false, true, false},
      {1, TouchPhase::Stationary, false, true, false}, {1, TouchPhase::Ended, false, false, true},
      {0, TouchPhase::Began, false, false, false},
  };
  for (size_t i = 0; i < std::size(table); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reader->seen[i].touches, table[i].touches);
    // With no touch, GetTouch(0) answers with a default touch, so the phase in the last row tells
    // nothing.
    if (table[i].touches) {
      EXPECT_EQ(reader->seen[i].phase, table[i].phase);
    }
    EXPECT_EQ(reader->seen[i].down, table[i].down);
    EXPECT_EQ(reader->seen[i].held, table[i].held);
    EXPECT_EQ(reader->seen[i].up, table[i].up);
  }
  EXPECT_FLOAT_EQ(reader->seen[1].mouseX, 30 * Input::kPointerAxisScale);
  EXPECT_FLOAT_EQ(reader->seen[1].mouseY, -10 * Input::kPointerAxisScale);
  EXPECT_EQ(reader->seen[1].delta, Vec2(30, -10));
}

TEST_F(InputTest, RealFingersHideThePointerAndTheStandInCanBeSwitchedOff) {
  // The button is held while two fingers touch. The count is 2 and not 3, because the pointer adds
  // no touch beside real ones.
  InputFrame both = Pointer(true);
  both.touches.push_back(Touch{3, Vec2(1, 1), Vec2(0), TouchPhase::Began});
  both.touches.push_back(Touch{4, Vec2(2, 2), Vec2(0), TouchPhase::Began});
  Input::Inject(both);
  Run(1);
  EXPECT_EQ(reader->seen[0].touches, 2);
  Input::SetMouseActsAsTouch(false);
  // The same held pointer now makes no touch, while the button itself still reads as held.
  Input::Inject(Pointer(true));
  Run(1);
  EXPECT_EQ(reader->seen[1].touches, 0);
  EXPECT_TRUE(reader->seen[1].held);
}

TEST_F(InputTest, BackKeyIsDownOnlyInTheFrameItGoesDown) {
  Input::Inject(InputFrame{}.Hold(KeyCode::Escape));
  Input::Inject(InputFrame{}.Hold(KeyCode::Escape));
  Input::Inject(InputFrame{});
  Run(3);
  EXPECT_TRUE(reader->seen[0].escapeDown);
  EXPECT_FALSE(reader->seen[1].escapeDown);
  // Read after the run, so this speaks of the third frame: held in the second and not in the third
  // makes the key go up.
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputTest, SourceIsPolledWhenNothingIsQueued) {
  struct Wheel : InputSource {
    int polls = 0;
    void Poll(InputFrame& f) override {
      ++polls;
      f.wheel = 1.5f;
    }
  };
  auto source = std::make_unique<Wheel>();
  // Input takes over the source below; this plain pointer keeps the poll count readable.
  Wheel* raw = source.get();
  Input::SetSource(std::move(source));
  Input::Inject(InputFrame{});  // a queued frame comes first
  Run(3);
  // Three frames ran: the first used the queued one, the other two polled.
  EXPECT_EQ(raw->polls, 2);
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 1.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 1.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Nonsense"), 0);
}
