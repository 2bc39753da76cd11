/*
 * Builds a canvas from a JSON tree and checks where its elements land in screen pixels once a
 * frame has laid them out. A size given to Ui::SetScreenSize shows in the layout after the next
 * Frame, so the tests change something, run a frame and only then read corners, scale or laidOut.
 * The last test compares two ways to the same layout: Snapshot records the draw list after a
 * change and again after a forced walk of the whole tree, and the two must agree bit for bit.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Canvas.h"

using namespace bm;
using namespace bm::test;

namespace {

// A canvas laid out for 1280 x 720 with an element in a corner, one in the
// opposite corner, one stretched with a margin and one centred under a parent.
const char* kLayout = R"({
  "name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
  "children": [
    {"name": "Thrust", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
      "pivot": [0, 0], "sizeDelta": [180, 60], "anchoredPosition": [95, 45]}]},
    {"name": "Radar", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
      "pivot": [1, 1], "sizeDelta": [200, 200], "anchoredPosition": [-10, -10]}]},
    {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
      "pivot": [0.5, 1], "sizeDelta": [-40, 50], "anchoredPosition": [0, 0]}],
     "children": [
      {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
        "pivot": [0.5, 0.5], "sizeDelta": [100, 20], "anchoredPosition": [10, 0]}]}]},
    {"name": "Safe", "components": [{"type": "RectTransform"}, {"type": "SafeArea", "insetFraction": 0.1}]}
  ]})";

// Positions are in pixels with y upwards, so a max corner is the top-right one. For the first
// case, Bar is anchored to both sides with a sizeDelta of -40, which makes it 1280 - 40 = 1240
// wide, from 20 to 1260; its 50 units hang from the top edge, from 670 to 720.
struct Expected {
  Vec2 screen;
  float scale;
  Vec2 thrustMin, radarMax, barMin, barMax, labelCenter;
};

// A hundredth of a pixel is allowed for float rounding in the scale and anchor sums.
void ExpectNear(Vec2 got, Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

}  // namespace

using LayoutTest = UiFixture;

TEST_F(LayoutTest, AnchorsAndPivotsHoldAtEveryWindowSize) {
  GameObject* canvas = Build(kLayout);
  // 1024 x 768: the width's ratio 0.8 and the height's 1.0667 meet half way in log
  // space; the canvas is then 1024 / s by 768 / s units.
  const float s43 = std::exp2((std::log2(0.8f) + std::log2(768.0f / 720)) / 2);
  // s43 is the square root of 0.8 * 1.0667, about 0.924, so the canvas is about 1108.5 by 831.4
  // units. The expected points below are worked out in these units and multiplied by s43 to get
  // pixels.
  const Vec2 c43 = Vec2(1024, 768) / s43;
  const Expected cases[] = {
      {{1280, 720}, 1, {95, 45}, {1270, 710}, {20, 670}, {1260, 720}, {650, 695}},
      {{2560, 1440}, 2, {190, 90}, {2540, 1420}, {40, 1340}, {2520, 1440}, {1300, 1390}},
      {{1024, 768}, s43, Vec2(95, 45) * s43, (c43 - Vec2(10)) * s43, Vec2(20, c43.y - 50) * s43,
       Vec2(c43.x - 20, c43.y) * s43, Vec2(c43.x / 2 + 10, c43.y - 25) * s43},
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE(testing::Message() << e.screen.x << "x" << e.screen.y);
    // One canvas goes through all the sizes, so the later cases also show that a tree already laid
    // out follows a resize.
    Ui::SetScreenSize(e.screen);
    Frame();
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor, e.scale, 1e-4f);
    Vec2 c[4];
    // Corner 0 is the bottom-left and corner 2 the top-right; for an unturned rectangle these two
    // fix all of it, and half their sum is its centre.
    Rect(canvas, "Thrust")->ScreenCorners(c);
    ExpectNear(c[0], e.thrustMin, "thrust's bottom-left");
    ExpectNear(c[2], e.thrustMin + Vec2(180, 60) * e.scale, "thrust keeps its size in units");
    Rect(canvas, "Radar")->ScreenCorners(c);
    ExpectNear(c[2], e.radarMax, "radar's top-right");
    Rect(canvas, "Bar")->ScreenCorners(c);
    ExpectNear(c[0], e.barMin, "bar's bottom-left");
    ExpectNear(c[2], e.barMax, "bar stretches with the width");
    Rect(canvas, "Bar/Label")->ScreenCorners(c);
    ExpectNear((c[0] + c[2]) * 0.5f, e.labelCenter, "label centred in its parent, moved right");
    // Nothing stretches: a square stays square at every aspect.
    Rect(canvas, "Radar")->ScreenCorners(c);
    EXPECT_NEAR(c[2].x - c[0].x, c[2].y - c[0].y, 0.01f);
  }
}

// At 2560 x 1440 the scale is 2, so Radar's margin of 10 units becomes 20 pixels and its corner
// lies at (2540, 1420). A layout that ran one frame late would still show the corner of the old
// window.
TEST_F(LayoutTest, ResizeLaysOutInTheSameFrame) {
  GameObject* canvas = Build(kLayout);
  Frame();
  Ui::SetScreenSize({2560, 1440});
  // Whatever reads the layout in the frame after the resize sees the new size.
  Frame();
  Vec2 c[4];
  Rect(canvas, "Radar")->ScreenCorners(c);
  ExpectNear(c[2], {2540, 1420}, "radar at the new corner");
}

// The margin comes from the screen's height, not its width: 0.1 * 1080 = 108 pixels at both 2340
// and 2560 wide. The 16:9 and 4:3 screens get none, and top and bottom stay at the screen's edges
// in all four cases.
TEST_F(LayoutTest, SafeAreaKeepsClearOfAPhonesNotchOnlyOnLongScreens) {
  GameObject* canvas = Build(kLayout);
  struct Case {
    Vec2 screen;
    float inset;  // pixels on each long side
  } cases[] = {{{1280, 720}, 0}, {{1024, 768}, 0}, {{2340, 1080}, 108}, {{2560, 1080}, 108}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.screen.x << "x" << k.screen.y);
    Ui::SetScreenSize(k.screen);
    Frame();
    Vec2 c[4];
    Rect(canvas, "Safe")->ScreenCorners(c);
    ExpectNear(c[0], {k.inset, 0}, "safe area's bottom-left");
    ExpectNear(c[2], {k.screen.x - k.inset, k.screen.y}, "safe area's top-right");
  }
}

// Only Bar is switched off, yet its child Label must lose laidOut as well; Thrust, a sibling,
// shows that the rest of the canvas stays.
TEST_F(LayoutTest, InactiveObjectsHideTheirSubtree) {
  GameObject* canvas = Build(kLayout);
  Frame();
  EXPECT_TRUE(Rect(canvas, "Bar/Label")->laidOut);
  canvas->transform().Find("Bar")->gameObject().SetActive(false);
  Frame();
  EXPECT_FALSE(Rect(canvas, "Bar/Label")->laidOut);
  EXPECT_FALSE(Rect(canvas, "Bar")->laidOut);
  EXPECT_TRUE(Rect(canvas, "Thrust")->laidOut);
}

namespace {

// Every laid-out element's rectangle, screen maps and clip, bit for bit, in drawing order.
struct LaidOut {
  // Holds the elements' addresses, so two snapshots match only when they show the same objects in
  // the same order.
  std::vector<const RectTransform*> order;
  // Bit patterns instead of floats: no tolerance can hide a rounding difference between the two
  // ways of laying out, and even 0.0 and -0.0 count as different.
  std::vector<std::uint32_t> bits;
  bool operator==(const LaidOut&) const = default;
};

LaidOut Snapshot() {
  LaidOut out;
  // Copies n neighbouring floats from v on, so the calls below rely on x and y, the four matrix
  // entries and the four clip values lying side by side in memory.
  auto add = [&](const float* v, int n) {
    for (int i = 0; i < n; ++i) out.bits.push_back(std::bit_cast<std::uint32_t>(v[i]));
  };
  for (const RectTransform* rt : Ui::DrawList()) {
    out.order.push_back(rt);
    add(&rt->rect.min.x, 2);
    add(&rt->rect.max.x, 2);
    add(&rt->toScreen.m[0][0], 4);
    add(&rt->toScreen.t.x, 2);
    add(&rt->fromScreen.m[0][0], 4);
    add(&rt->fromScreen.t.x, 2);
    add(&rt->clip.x, 4);
  }
  return out;
}

}  // namespace

TEST_F(LayoutTest, WhatChangesBetweenFramesIsLaidOutAsAWalkOfTheWholeTreeLaysItOut) {
  // Frames in which the tree keeps its shape place again only what moved; each
  // change below must come out exactly as when every element is placed afresh.
  using Change = std::function<void(GameObject& canvas)>;
  auto object = [](GameObject& canvas, const char* path) -> GameObject& {
    return canvas.transform().Find(path)->gameObject();
  };
  // Some cases change only values, others the tree itself (hidden, added, reordered, destroyed).
  // With the canvas scale case, a reference of 1920 x 1080 on this 2340 x 1080 screen takes the
  // scale from about 1.656 to 1.104, so the whole canvas moves.
  const struct {
    const char* what;
    Change change;
  } cases[] = {
      {"parent moved", [&](GameObject& c) { object(c, "Bar").GetComponent<RectTransform>()->anchoredPosition = {7, -30}; }},
      {"child resized", [&](GameObject& c) { object(c, "Bar/Label").GetComponent<RectTransform>()->sizeDelta.x = 64; }},
      {"parent anchors", [&](GameObject& c) { object(c, "Bar").GetComponent<RectTransform>()->SetAnchors({0.1f, 0.5f}, {0.9f, 1}); }},
      {"parent turned", [&](GameObject& c) { object(c, "Bar").transform().SetLocalEulerAngles({0, 0, 30}); }},
      {"element scaled", [&](GameObject& c) { object(c, "Thrust").transform().SetLocalScale({1.5f, 0.5f, 1}); }},
      {"parent hidden", [&](GameObject& c) { object(c, "Bar").SetActive(false); }},
      {"element added", [&](GameObject& c) {
         CreateGameObject("New", &object(c, "Bar").transform())->AddComponent<RectTransform>()->sizeDelta = {5, 5};
       }},
      {"element reordered", [&](GameObject& c) { object(c, "Radar").transform().SetSiblingIndex(0); }},
      {"element destroyed", [&](GameObject& c) { Destroy(&object(c, "Bar/Label")); }},
      {"mask added", [&](GameObject& c) { object(c, "Bar").AddComponent<RectMask>(); }},
      {"safe margin", [&](GameObject& c) { object(c, "Safe").GetComponent<SafeArea>()->insetFraction = 0.2f; }},
      {"canvas scale", [&](GameObject& c) { c.GetComponent<Canvas>()->referenceResolution = {1920, 1080}; }},
      {"screen size", [&](GameObject&) { Ui::SetScreenSize({1600, 720}); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Ui::SetScreenSize({2340, 1080});  // a long screen, so the safe area has margins
    GameObject* canvas = Build(kLayout);
    Frame();
    Frame();
    const LaidOut before = Snapshot();
    k.change(*canvas);
    Frame();
    const LaidOut placedAgain = Snapshot();
    // A change that left the layout as it was would let the comparison below pass without testing
    // anything. The safe margin case needs the long screen for this: there it goes from 108 to 216
    // pixels, while at 1280 x 720 it would be 0 before and after.
    EXPECT_NE(placedAgain, before) << "the change shows";
    Destroy(CreateGameObject("Walk"));  // a new object: the next layout walks the whole tree
    Frame();
    EXPECT_EQ(Snapshot(), placedAgain);
    // The next case builds a canvas of its own; if this one stayed, its elements would still be in
    // the draw list and so in the next snapshots.
    Destroy(canvas);
    Frame();
  }
}
