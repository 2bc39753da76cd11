/*
 * Drives a slider, a toggle group, a scroll view and a modal window with simulated mouse input,
 * then checks their state and the operations they call. The whole interface comes from one JSON
 * template, and its event entries name operations that the fixture's CallLog offers and writes
 * down as text. The mouse points in the tests are worked out from the positions and sizes in that
 * template, so moving or resizing an object there means working them out again.
 */
#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

using namespace bm;
using namespace bm::test;

namespace {

// A slider 200 wide at (100, 100); three toggles in a group; a 300-wide view onto
// a 1000-wide strip of buttons; a modal window over the lower-right corner.
const char* kWidgets = R"({
  "name": "Canvas", "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Slider", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "sizeDelta": [200, 20], "anchoredPosition": [100, 100]}, {"type": "Image"},
      {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "fillRect": "#Slider/Fill",
       "onValueChanged": [{"call": "Value"}]}],
     "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "Group", "components": [{"type": "RectTransform"}, {"type": "ToggleGroup"}]},
    {"name": "T0", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "sizeDelta": [40, 40], "anchoredPosition": [100, 300]}, {"type": "Image"},
      {"type": "Toggle", "isOn": true, "group": "#Group", "onValueChanged": [{"call": "Changed", "arg": 0}]}]},
    {"name": "T1", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "sizeDelta": [40, 40], "anchoredPosition": [200, 300]}, {"type": "Image"},
      {"type": "Toggle", "group": "#Group", "graphic": "#T1/Check"}],
     "children": [{"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]}]},
    {"name": "View", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "sizeDelta": [300, 100], "anchoredPosition": [500, 500]}, {"type": "Image"}, {"type": "RectMask"},
      {"type": "ScrollView", "content": "#View/Strip", "vertical": false}],
     "children": [{"name": "Strip", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
         "sizeDelta": [1000, 0], "anchoredPosition": [0, 0]}],
       "children": [{"name": "First", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
          "sizeDelta": [100, 0], "anchoredPosition": [0, 0]}, {"type": "Image"},
         {"type": "Button", "onClick": [{"call": "Click", "arg": 1}]}]}]}]},
    {"name": "Window", "active": false, "components": [
      {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
       "sizeDelta": [200, 200], "anchoredPosition": [0, 0]}, {"type": "Image"}, {"type": "UiWindow"}],
     "children": [{"name": "Ok", "components": [{"type": "RectTransform", "sizeDelta": [50, 50]}, {"type": "Image"},
       {"type": "Button", "onClick": [{"call": "Click", "arg": 9}]}]}]}
  ]})";

// The path must name an object that exists under `root`, because the result of Find is
// dereferenced directly.
template <class T>
T* Get(GameObject* root, const char* path) {
  return root->transform().Find(path)->gameObject().GetComponent<T>();
}

}  // namespace

// googletest makes a new fixture object for every test, so no test sees the widget state or logged
// calls of another.
struct WidgetsTest : UiFixture {
  GameObject* canvas = nullptr;
  void SetUp() override {
    canvas = Build(kWidgets);
    Frame();
  }
};

// The track runs from x 100 to 300 for values 0 to 10. The drag ends at 400, which clamps to 10,
// and the fill's right anchor becomes 10 / 10 = 1.
TEST_F(WidgetsTest, SliderFollowsTheDragAndStretchesItsFill) {
  Slider* s = Get<Slider>(canvas, "Slider");
  Drag({150, 110}, {400, 110});  // past the end: clamped
  EXPECT_EQ(s->value, 10);
  EXPECT_EQ(Get<RectTransform>(canvas, "Slider/Fill")->anchorMax.x, 1);
  // The press at 159 stands for 59 / 200 * 10 = 2.95 and the release at 141 for 2.05, so the
  // whole-number value comes down from 3 to 2.
  Drag({159, 110}, {141, 110});
  EXPECT_EQ(s->value, 2) << "whole numbers: 41 of 200 units is 2.05";
  // Ends the test if too little was logged, since back() on an empty vector is undefined.
  ASSERT_GE(calls->calls.size(), 2u);
  EXPECT_EQ(calls->calls.back(), "Value(2)");
}

TEST_F(WidgetsTest, TogglesInAGroupLeaveOneOn) {
  Toggle* t0 = Get<Toggle>(canvas, "T0");
  Toggle* t1 = Get<Toggle>(canvas, "T1");
  EXPECT_FALSE(Get<Image>(canvas, "T1/Check")->enabled()) << "off shows no check mark";
  // The middle of T1, which is 40 units square from (200, 300).
  Click({220, 320});
  EXPECT_TRUE(t1->isOn);
  EXPECT_FALSE(t0->isOn);
  EXPECT_TRUE(Get<Image>(canvas, "T1/Check")->enabled());
  Click({220, 320});
  EXPECT_TRUE(t1->isOn) << "the group keeps one on";
  // One entry after two clicks: T0 reports that the group switched it off, T1 has no
  // onValueChanged, and the second click changes nothing.
  EXPECT_EQ(calls->calls, (std::vector<std::string>{"Changed(0)"}));
}

TEST_F(WidgetsTest, ScrollViewDragsAndWheelsAndKeepsItsContentOverTheView) {
  // The strip is 1000 wide in a view of 300, so its x may lie between 300 - 1000 = -700 and 0.
  RectTransform* strip = Get<RectTransform>(canvas, "View/Strip");
  // A drag that begins on a button in the strip scrolls, and the button does not click.
  Drag({550, 550}, {450, 550});
  EXPECT_NEAR(strip->anchoredPosition.x, -100, 0.01f);
  EXPECT_TRUE(calls->calls.empty());
  // From -100, a drag of +700 would put the strip at 600; it is held at 0.
  Drag({700, 550}, {1400, 550});
  EXPECT_NEAR(strip->anchoredPosition.x, 0, 0.01f) << "no gap at the left edge";
  InputFrame wheel = Mouse({600, 550}, false);
  // Far enough to run past the end, so the check below reads the limit and not the size of a wheel
  // step.
  wheel.wheel = -100;
  Frame(wheel);
  EXPECT_NEAR(strip->anchoredPosition.x, -700, 0.01f) << "no gap at the right edge";
  EXPECT_TRUE(Ui::WheelTaken());
  // What the view cuts off cannot be touched.
  Frame();
  EXPECT_EQ(Ui::HitTest({450, 550}), nullptr);
  Click({550, 550});  // now over the strip's far part, not the first button
  EXPECT_TRUE(calls->calls.empty());
}

TEST_F(WidgetsTest, AModalWindowBlocksTouchesBehindIt) {
  // The template leaves the window inactive so that it does not block the other tests.
  canvas->transform().Find("Window")->gameObject().SetActive(true);
  Frame();
  // The window covers only 200 by 200 units in the corner, well away from this point, so the
  // toggle is blocked by the window being modal and not by being covered.
  Click({220, 320});
  EXPECT_FALSE(Get<Toggle>(canvas, "T1")->isOn) << "the toggle lies behind the window";
  EXPECT_TRUE(Ui::IsTouchOnUi(-1)) << "and the touch reaches nothing else either";
  Click({1180, 100});
  EXPECT_EQ(calls->calls, (std::vector<std::string>{"Click(9)"}));
}
