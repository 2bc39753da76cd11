// The chart's projection and the waypoint marker's placement, as tables of cases
// at the edges the rules name; the ports' names on the drawn chart.
#include <gtest/gtest.h>

#include "hud/ChartLabels.h"
#include "hud/HudFixture.h"
#include "hud/MapProjection.h"
#include "hud/WaypointMarker.h"

namespace bm {
namespace {

TEST(MapProjection, TheChartSpans150By100KilometresFromItsAnchorAndIgnoresHeight) {
  const Vec2 chart(900, 600);
  struct Case {
    Vec3 world;
    Vec2 expected;
  } cases[] = {
      {{0, 0, 0}, {0, 0}},
      {{150000, 35, 100000}, {900, 600}},  // one chart width and height
      {{-75000, -10, 50000}, {-450, 300}},
      {{1500, 0, -1000}, {9, -6}},
  };
  for (const Case& c : cases) {
    const Vec2 p = CanvasPos(c.world, chart);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.world.x;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.world.z;
  }
}

TEST(WaypointMarker, OnScreenAtEdgeBehindAndStraightRight) {
  const Vec2 canvas(1280, 720), icon(48, 48);
  // On screen: the icon stands on the projected point, no arrow.
  WaypointMarkerPlace on = PlaceWaypointMarker({0.75f, 0.25f, 100}, true, canvas, icon);
  EXPECT_FALSE(on.showArrow);
  EXPECT_FLOAT_EQ(on.position.x, 320);
  EXPECT_FLOAT_EQ(on.position.y, -180);

  // Exactly at the edge counts as off screen.
  for (float vx : {0.0f, 1.0f}) {
    WaypointMarkerPlace edge = PlaceWaypointMarker({vx, 0.5f, 100}, true, canvas, icon);
    EXPECT_TRUE(edge.showArrow) << vx;
    EXPECT_FLOAT_EQ(std::fabs(edge.position.x), 640 - 48) << vx;
  }

  // Straight to the right: angle 0, at the right border, centred, arrow to the right.
  WaypointMarkerPlace right = PlaceWaypointMarker({1.5f, 0.5f, 100}, true, canvas, icon);
  EXPECT_TRUE(right.showArrow);
  EXPECT_FLOAT_EQ(right.position.x, 640 - 48);
  EXPECT_NEAR(right.position.y, 0, 1e-3f);
  EXPECT_NEAR(right.arrowRoll, -90, 1e-3f);

  // Behind the camera yet projecting inside the screen: the opposite border.
  WaypointMarkerPlace behind = PlaceWaypointMarker({0.9f, 0.5f, -50}, false, canvas, icon);
  EXPECT_TRUE(behind.showArrow);
  EXPECT_FLOAT_EQ(behind.position.x, -(640 - 48));
  EXPECT_NEAR(behind.position.y, 0, 1e-3f);
  EXPECT_NEAR(behind.arrowRoll, 90, 1e-3f);  // pointing left, away from the projection

  // Above the top: clamped to the top border by the icon's full height.
  WaypointMarkerPlace up = PlaceWaypointMarker({0.5f, 2.0f, 100}, true, canvas, icon);
  EXPECT_NEAR(up.position.x, 0, 1e-2f);
  EXPECT_FLOAT_EQ(up.position.y, 360 - 48);
  EXPECT_NEAR(up.arrowRoll, 0, 1e-3f);
}

// Two ports side by side: the second name goes where the first is not.
TEST(ChartLabels, ANeighboursNameMovesToAFreePlace) {
  const Vec2 size = ChartLabelSize(7, 13);
  const auto offsets = PlaceChartLabels({{{100, 100}, size}, {{130, 100}, size}, {{400, 100}, size}}, 6);
  ASSERT_EQ(offsets.size(), 3u);
  EXPECT_EQ(offsets[0], Vec2(0, -(6 + 1 + size.y / 2))) << "below its dot";
  EXPECT_NE(offsets[1], offsets[0]) << "not below: the first name is there";
  EXPECT_EQ(offsets[2], offsets[0]) << "a port on its own keeps the place below";
}

// On the chart the player opens, no two ports' names cover each other.
TEST(ChartLabels, NoTwoPortNamesOverlapOnTheDrawnChart) {
  struct Run : bm::test::HudFixture {
    void TestBody() override {}
  } p;
  p.BootFreeSailing();
  if (::testing::Test::HasFatalFailure()) return;
  p.Seconds(3);  // the fade-in has put the ports on the chart
  p.hud->ToggleMap();
  p.Frames(2);
  Ui::LayOut();
  std::vector<UiRect> names;
  for (RectTransform* r : p.hud->transform().Find("Safe/Map/Chart/Ports")->gameObject().GetComponentsInChildren<RectTransform>())
    if (r->gameObject().name == "Name" && r->laidOut) {
      const Vec2 a = r->toScreen.Apply(r->rect.min), b = r->toScreen.Apply(r->rect.max);
      names.push_back({glm::min(a, b), glm::max(a, b)});
    }
  ASSERT_GE(names.size(), 15u) << "every port of the world";
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j) {
      const bool apart = names[i].max.x <= names[j].min.x || names[j].max.x <= names[i].min.x ||
                         names[i].max.y <= names[j].min.y || names[j].max.y <= names[i].min.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
}

}  // namespace
}  // namespace bm
