/*
 * Sends mouse frames through the interface and checks which element takes the touch and which
 * operations its button calls. Ui::HitTest picks the topmost element under a point; the button
 * pressed there keeps the touch until it ends, wherever the pointer goes meanwhile. The operations
 * named in the JSON end up as strings such as "Click(2)" in calls->calls, in the order they were
 * called, so tests with several steps clear that list in between.
 */
#include "UiFixture.h"
#include "platform/ui/Button.h"

using namespace bm;
using namespace bm::test;

namespace {

// Two overlapping buttons (B drawn over A), a square turned by 45 degrees about its
// centre at (900, 300) and one scaled to twice its size about (300, 600).
const char* kButtons = R"({
  "name": "Canvas", "components": [{"type": "Canvas"}],
  "children": [
    {"name": "A", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "sizeDelta": [200, 100], "anchoredPosition": [100, 100]},
      {"type": "Image"},
      {"type": "Button", "onPress": [{"call": "Press", "arg": 1}], "onRelease": [{"call": "Release", "arg": 1}],
       "onClick": [{"call": "Click", "arg": 1}]}]},
    {"name": "B", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "sizeDelta": [200, 100], "anchoredPosition": [200, 150]},
      {"type": "Image"},
      {"type": "Button", "onClick": [{"call": "Click", "arg": 2}]}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "B"}]}]},
    {"name": "Turned", "rotation": [0, 0, 45], "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 100],
       "anchoredPosition": [900, 300]},
      {"type": "Image"}, {"type": "Button", "onClick": [{"call": "Click", "arg": 3}]}]},
    {"name": "Big", "scale": [2, 2, 1], "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 50],
       "anchoredPosition": [300, 600]},
      {"type": "Image"}, {"type": "Button", "onClick": [{"call": "Click", "arg": 4}]}]},
    {"name": "Plain", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 100],
       "anchoredPosition": [1100, 600]},
      {"type": "Image"}]}
  ]})";

// A miss gives an empty string, so the table of cases can hold hits and misses alike.
std::string NameAt(Vec2 p) {
  RectTransform* hit = Ui::HitTest(p);
  return hit ? hit->gameObject().name : "";
}

}  // namespace

// The frame in SetUp lays the canvas out; hit tests go by the laid-out rectangles, so a test that
// calls Ui::HitTest straight away depends on it.
struct TouchRoutingTest : UiFixture {
  GameObject* canvas = nullptr;
  void SetUp() override {
    canvas = Build(kButtons);
    Frame();
  }
};

// The turned square reaches 100 * 0.707 = 70.7 from its centre along each axis, and a point is
// inside while its x and y distances add up to no more than that: 0 + 65 hits, 45 + 45 = 90
// misses. The point on Plain is exactly its top-right corner, so the edge counts as inside.
TEST_F(TouchRoutingTest, HitTestingFollowsRotationScaleAndDrawOrder) {
  struct Case {
    Vec2 at;
    const char* hit;
  } cases[] = {
      {{150, 120}, "A"},       // A alone
      {{250, 170}, "B"},       // both: B is drawn later, on top
      {{350, 240}, "B"},       // B alone
      {{900, 365}, "Turned"},  // beyond the unturned square's top (350), inside the diamond's top corner (370)
      {{945, 345}, ""},        // inside the unturned square's corner, outside the diamond
      {{300 + 95, 600 + 45}, "Big"},  // inside twice the size, outside the authored 50 x 25 half-extent
      {{300 + 105, 600}, ""},
      {{1150, 650}, "Plain"},  // an image takes touches though it does nothing with them
      {{640, 500}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NameAt(c.at), c.hit) << c.at.x << "," << c.at.y;
}

// The phase follows from the button and the movement: newly down is Began, down with a delta
// Moved, down without one Stationary, and up Ended. Each phase is read right after its frame,
// since the next frame replaces it. The pointer stays on A throughout, so the release also counts
// as a click.
TEST_F(TouchRoutingTest, PressDragAndReleaseBecomeTouchPhasesThatTheButtonAnswers) {
  std::vector<TouchPhase> phases;
  Frame(Mouse({150, 120}, true));
  phases.push_back(Input::GetTouch(0).phase);
  EXPECT_TRUE(Ui::IsTouchOnUi(-1));
  Frame(Mouse({160, 125}, true, {10, 5}));
  phases.push_back(Input::GetTouch(0).phase);
  Frame(Mouse({160, 125}, true));
  phases.push_back(Input::GetTouch(0).phase);
  Frame(Mouse({160, 125}, false));
  phases.push_back(Input::GetTouch(0).phase);
  EXPECT_EQ(phases, (std::vector{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended}));
  EXPECT_TRUE(Ui::IsTouchOnUi(-1)) << "the frame it ends in still belongs to the interface";
  EXPECT_EQ(calls->calls, (std::vector<std::string>{"Press(1)", "Release(1)", "Click(1)"}));
  // One frame without a touch is needed before the interface lets go of it.
  Frame();
  EXPECT_FALSE(Ui::IsTouchOnUi(-1));
}

TEST_F(TouchRoutingTest, ReleasedOutsideReleasesWithoutAClick) {
  // Dragged from A out over the empty sea, then over B: the press stays A's.
  Drag({150, 120}, {640, 500});
  EXPECT_EQ(calls->calls, (std::vector<std::string>{"Press(1)", "Release(1)"}));
  calls->calls.clear();
  // The release point lies on B alone. B has only an onClick, so a "Click(2)" in the list would be
  // the sign that the touch had passed to it.
  Drag({150, 120}, {350, 240});
  EXPECT_EQ(calls->calls, (std::vector<std::string>{"Press(1)", "Release(1)"})) << "B never saw the touch";
  calls->calls.clear();
  // Out and back in again: a click.
  Drag({150, 120}, {640, 500});
  calls->calls.clear();
  // Written out frame by frame because the path has a point between press and release. The deltas
  // match the steps: 640 - 150 = 490 across and 500 - 120 = 380 up, then back to a point one pixel
  // off the start. Only where the pointer is at the release decides about the click.
  Frame(Mouse({150, 120}, true));
  Frame(Mouse({640, 500}, true, {490, 380}));
  Frame(Mouse({151, 121}, true, {-489, -379}));
  Frame(Mouse({151, 121}, false));
  EXPECT_EQ(calls->calls, (std::vector<std::string>{"Press(1)", "Release(1)", "Click(1)"}));
}

// B, Turned and Big have no onPress or onRelease, so each click leaves a single entry. The point
// (300, 200) is B's centre, where its label is drawn over it; the text must not take the touch
// from the button.
TEST_F(TouchRoutingTest, TopButtonWinsAndTextOnItLetsTheTouchThrough) {
  Click({250, 170});
  Click({300, 200});  // on B's label
  Click({900, 365});
  Click({395, 645});
  EXPECT_EQ(calls->calls, (std::vector<std::string>{"Click(2)", "Click(2)", "Click(3)", "Click(4)"}));
}

// Hiding and disabling differ. A hidden B is out of the hit test, so the touch falls through to A,
// while a disabled A is still hit and calls none of its operations.
TEST_F(TouchRoutingTest, HiddenOrDisabledButtonsTakeNothing) {
  canvas->transform().Find("B")->gameObject().SetActive(false);
  Click({250, 170});
  EXPECT_EQ(calls->calls, (std::vector<std::string>{"Press(1)", "Release(1)", "Click(1)"})) << "A under the hidden B";
  calls->calls.clear();
  canvas->transform().Find("A")->gameObject().GetComponent<Button>()->interactable = false;
  Click({150, 120});
  EXPECT_TRUE(calls->calls.empty());
  // Has to be asked before another frame runs, as the touch counts as on the interface only up to
  // the frame it ends in.
  EXPECT_TRUE(Ui::IsTouchOnUi(-1)) << "a disabled button still keeps the touch from the camera";
}

// The pointer is still over A when the touch vanishes, so the missing click comes from the touch
// having no end, not from its position. The release must still be called, or whatever the press
// started would go on.
TEST_F(TouchRoutingTest, ALostTouchReleasesAHeldButton) {
  Frame(Mouse({150, 120}, true));
  // A source that drops the finger without an end (focus lost mid-press).
  InputFrame none;
  none.mousePosition = {150, 120};
  Input::SetMouseActsAsTouch(false);
  Frame(none);
  EXPECT_EQ(calls->calls, (std::vector<std::string>{"Press(1)", "Release(1)"}));
}

TEST_F(TouchRoutingTest, AnUnknownOperationIsReportedOnceAndIgnored) {
  // A second canvas beside the one from SetUp, sorted above it. Its operation is given as a plain
  // string, the form without an argument.
  GameObject* extra = Build(R"({"name": "C", "components": [{"type": "Canvas", "sortOrder": 1}], "children": [
    {"name": "Odd", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
      "pivot": [0, 0], "sizeDelta": [50, 50], "anchoredPosition": [0, 0]}, {"type": "Image"},
      {"type": "Button", "onClick": ["NoSuchOperation"]}]}]})");
  (void)extra;
  Click({10, 10});
  Click({10, 10});
  int reports = 0;
  // Each log line that names the operation adds 1, so two clicks with a report each would give 2.
  for (const auto& l : log) reports += l.find("NoSuchOperation") != std::string::npos;
  EXPECT_EQ(reports, 1);
}
