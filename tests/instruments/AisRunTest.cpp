/*
 * Runs the game headless for 300 seconds with its feed sent to a listener in this process, then
 * has gpsdecode turn the AIS sentences into JSON. The last position and static report of each
 * ship, keyed by MMSI, are compared with the targets in the summary the game wrote. The run has to
 * finish first, since both the captured sentences and the summary are read afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "instruments/ChartProjection.h"
#include "support/RunCommand.h"
#include "UdpListener.h"

// The traffic as a chart plotter sees it: the AIS sentences of a free-sailing
// voyage decoded by gpsdecode (the decoder gpsd ships) and held against what the
// game's summary says it reported.
namespace {

std::string Temp(const std::string& name) { return std::string(BM_TEST_BINARY_DIR) + "/ais-" + name; }

// A file that cannot be opened gives an empty string, which then fails the check for a JSON
// object.
std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AisRun, GpsdecodeReadsEveryTrafficShipAsTheGameReportedIt) {
  bm::testing::UdpListener plotter;
  const std::string summary = Temp("summary.json"), sentences = Temp("sentences.txt");
  std::string out;
  ASSERT_EQ(bm::testing::RunCommand(std::string(BM_BRINMOOR_EXE) +
                                        " --headless --seed 3 --free-sailing Default_Europe --under-way --seconds 300"
                                        " --data-dir " +
                                        Temp("data") + " --nmea " + plotter.url() + " --summary " + summary + " 2>&1",
                                    &out),
            0)
      << out;
  {
    // The inner block closes the file, so everything is written out before gpsdecode reads it.
    std::ofstream file(sentences);
    for (const std::string& s : plotter.Received())
      if (s.rfind("!AIVDM", 0) == 0) file << s;
  }
  std::string decoded;
  ASSERT_EQ(bm::testing::RunCommand("gpsdecode < " + sentences, &decoded), 0);

  // Later reports overwrite earlier ones, leaving each ship's last, the one to hold against a
  // summary of the run.
  std::map<std::uint32_t, nlohmann::json> position, statics;
  std::istringstream lines(decoded);
  for (std::string line; std::getline(lines, line);) {
    // Parsing without exceptions: a line that is not JSON gives a discarded value and is skipped.
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || j.value("class", "") != "AIS") continue;
    const auto mmsi = j["mmsi"].get<std::uint32_t>();
    if (j["type"] == 1) position[mmsi] = j;
    if (j["type"] == 5) statics[mmsi] = j;
  }
  const auto run = nlohmann::json::parse(Slurp(summary), nullptr, false);
  ASSERT_TRUE(run.is_object());
  const auto& targets = run["aisTargets"];
  ASSERT_GE(targets.size(), 3u) << run.dump();
  const auto chart = bm::ChartProjection::Load();
  ASSERT_TRUE(chart);
  int underWay = 0;
  for (const auto& t : targets) {
    const auto mmsi = t["mmsi"].get<std::uint32_t>();
    // Checked before the lookups below, because operator[] on a map would quietly insert an empty
    // entry.
    ASSERT_TRUE(position.count(mmsi) && statics.count(mmsi)) << mmsi;
    const auto& p = position[mmsi];
    EXPECT_EQ(statics[mmsi]["shipname"], t["name"]);
    double x = 0, z = 0;
    chart->ToWorld({p["lat"].get<double>(), p["lon"].get<double>()}, x, z);
    // Positions travel in ten-thousandths of a minute: about 20 cm.
    EXPECT_LT(std::hypot(x - t["position"][0].get<double>(), z - t["position"][1].get<double>()), 1.0) << p.dump();
    // Speed travels in tenths of a knot, so rounding alone can cost 0.05.
    EXPECT_NEAR(p["speed"].get<double>(), t["speedKnots"].get<double>(), 0.06) << p.dump();
    // The remainder compares across north: 359.98 against 0.01 differs by 0.03, not 359.97.
    EXPECT_LT(std::fabs(std::remainder(p["course"].get<double>() - t["course"].get<double>(), 360.0)), 0.06)
        << p.dump();
    underWay += p["speed"].get<double>() > 3 ? 1 : 0;
  }
  EXPECT_GE(underWay, 2) << "traffic under way around the player";
}

}  // namespace
