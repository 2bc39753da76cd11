/*
 * Checks the projection between the game's flat world and latitude and longitude, both ways, at
 * points with known answers. It also feeds the parser broken charts and expects each to be refused
 * with a single log line that names the chart and the fault.
 */
#include <gtest/gtest.h>

#include "instruments/ChartProjection.h"
#include "platform/core/Log.h"

namespace {

using bm::ChartProjection;

// The shipped chart: its corners worked out by hand (R = 6371008.8 m, east-west
// distances true at 46.95 degrees north).
TEST(ChartProjection, TheSeasCornersLieWhereTheChartSays) {
  // World x runs east and z north, in metres. For z = 100000, 100000 / 6371008.8 radians is
  // 0.8993204 degrees, which added to 46.5 gives the northern corners' latitude.
  const auto chart = ChartProjection::Load();
  ASSERT_TRUE(chart);
  struct Case {
    double x, z, latitude, longitude;
  } corners[] = {
      {0, 0, 46.5, -12.0},
      {150000, 0, 46.5, -10.0238665},
      {0, 100000, 47.3993204, -12.0},
      {150000, 100000, 47.3993204, -10.0238665},
      {75000, 82000, 47.2374427, -11.0119332},  // the Default harbour's island
  };
  for (const Case& c : corners) {
    const bm::GeoPosition g = chart->ToGeo(c.x, c.z);
    // A ten-millionth of a degree is about a centimetre on the ground.
    EXPECT_NEAR(g.latitude, c.latitude, 1e-7) << c.x << "," << c.z;
    EXPECT_NEAR(g.longitude, c.longitude, 1e-7) << c.x << "," << c.z;
    double x = 0, z = 0;
    chart->ToWorld(g, x, z);
    EXPECT_NEAR(x, c.x, 1e-4);
    EXPECT_NEAR(z, c.z, 1e-4);
  }
  EXPECT_EQ(chart->AisShipType("container ship"), 70);
  EXPECT_EQ(chart->AisShipType("pilot boat"), 50);
  EXPECT_EQ(chart->AisShipType("submarine"), 0);
}

TEST(ChartProjection, ABrokenChartIsNamedWithItsFault) {
  std::vector<std::string> lines;
  // The callback writes into lines, so lines is declared first and outlives the capture.
  bm::LogCapture capture([&](bm::LogLevel, std::string_view m) { lines.emplace_back(m); });
  struct Case {
    std::string json;
    // In the second case the stray 6 is the 23rd character of its line, the column the message
    // must give.
    const char* says;
  } cases[] = {
      {"[1, 2", "not a JSON object"},
      {"{\n  \"originLatitude\": 4 6\n}", "line 2, column 23"},
      {std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 128"},
      {R"({"originLongitude": 0, "referenceLatitude": 0, "earthRadius": 6371000})", "originLatitude"},
      {R"({"originLatitude": 95, "originLongitude": 0, "referenceLatitude": 0, "earthRadius": 6371000})",
       "originLatitude"},
      {R"({"originLatitude": 0, "originLongitude": 0, "referenceLatitude": 0, "earthRadius": "big"})",
       "earthRadius"},
  };
  for (const Case& c : cases) {
    lines.clear();
    EXPECT_FALSE(ChartProjection::Parse(c.json, "World/Chart"));
    // The list is emptied before each parse, so this counts one chart's messages. The text is cut
    // to 80 characters because the nested case is 200000 long.
    ASSERT_EQ(lines.size(), 1u) << c.json.substr(0, 80);
    EXPECT_NE(lines[0].find("World/Chart"), std::string::npos);
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
  }
}

}  // namespace
