/*
 * Runs the game as a separate process and judges its NMEA feed from outside, by the datagrams a
 * listener receives, the exit status and the printed output. One voyage checks form, rates and
 * position; the other runs give it addresses that are malformed, cannot be resolved or have nobody
 * listening. Bad addresses must stop the game with status 2, while an absent listener must not
 * disturb the run.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "instruments/NmeaSentence.h"
#include "support/RunCommand.h"
#include "UdpListener.h"

namespace {

std::string DataDir(const std::string& name) { return std::string(BM_TEST_BINARY_DIR) + "/instruments-" + name; }

// Error output is merged into out, so messages are found whichever stream they were printed to.
int RunBrinmoor(const std::string& args, std::string* out = nullptr) {
  return bm::testing::RunCommand(std::string(BM_BRINMOOR_EXE) + " " + args + " 2>&1", out);
}

// The sentence's type ("GPGGA", "AIVDM"), or "" when its checksum is wrong.
std::string CheckedType(const std::string& s) {
  const auto star = s.rfind('*');
  // The length test comes first, so taking the last two characters cannot run off the front of a
  // short string.
  if (s.size() < 8 || (s[0] != '$' && s[0] != '!') || star == std::string::npos || s.substr(s.size() - 2) != "\r\n")
    return "";
  // The sum covers what lies between the start character and the star, leaving out both.
  if (bm::nmea::Checksum(s.substr(1, star - 1)) != s.substr(star + 1, 2)) return "";
  // In "$GPGGA,..." the comma is at index 6, so five characters from index 1 are taken.
  return s.substr(1, s.find(',') - 1);
}

TEST(FeedRun, AVoyageSendsTheOwnShipAtItsRatesOnGameTime) {
  bm::testing::UdpListener plotter;
  std::string out;
  ASSERT_EQ(RunBrinmoor("--headless --seed 5 --free-sailing Default_Europe --under-way --seconds 40 --data-dir " +
                            DataDir("rates") + " --nmea " + plotter.url(),
                        &out),
            0)
      << out;
  std::map<std::string, int> counts;
  std::string lastRmc;
  for (const std::string& s : plotter.Received()) {
    const std::string type = CheckedType(s);
    ASSERT_FALSE(type.empty()) << "malformed or wrongly summed: " << s;
    ++counts[type];
    if (type == "GPRMC") lastRmc = s;
  }
  // The ship sails from its first seconds; per second of game time one fix and ten
  // heading sentences.
  EXPECT_GE(counts["GPGGA"], 33);
  // Forty seconds at one fix a second, plus one for a fix at either end.
  EXPECT_LE(counts["GPGGA"], 41);
  EXPECT_EQ(counts["GPGGA"], counts["GPRMC"]);
  EXPECT_EQ(counts["GPGGA"], counts["GPVTG"]);
  // Ten headings go with each fix; the slack of ten is one second's worth, for a run that starts
  // or stops between fixes.
  EXPECT_GE(counts["HEHDT"], 10 * counts["GPGGA"] - 10);
  EXPECT_LE(counts["HEHDT"], 10 * counts["GPGGA"] + 10);
  EXPECT_EQ(counts["HEHDT"], counts["HEROT"]);
  EXPECT_EQ(counts["HEHDT"], counts["IIRSA"]);
  // Under way off the Default harbour: a valid fix in the chart's waters.
  ASSERT_FALSE(lastRmc.empty());
  // In an RMC sentence A marks a valid fix, and the latitude follows with its degrees first, so
  // this asks for 47 degrees.
  EXPECT_NE(lastRmc.find(",A,47"), std::string::npos) << lastRmc;
  EXPECT_NE(lastRmc.find(",W,"), std::string::npos) << lastRmc;
}

TEST(FeedRun, BadAddressesAreToldAtTheStart) {
  struct Case {
    const char* address;
    int status;
    const char* says;
  } cases[] = {
      {"tcp://127.0.0.1:10110", 2, "udp://HOST:PORT"},
      {"udp://127.0.0.1", 2, "no port"},
      {"udp://127.0.0.1:70000", 2, "1 to 65535"},
      {"udp://no-such-host.invalid:10110", 2, "cannot resolve"},
  };
  // The .invalid domain is reserved and does not resolve, so the last case does not depend on the
  // network it runs in.
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(RunBrinmoor(std::string("--headless --frames 5 --data-dir ") + DataDir("bad") + " --nmea " + c.address,
                          &out),
              c.status)
        << c.address << "\n" << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
  }
}

// Nobody listening on the port: the datagrams are refused and dropped, and the
// voyage goes on.
TEST(FeedRun, APlotterThatIsNotThereCostsNothingButTheFeed) {
  // The listener is used only to obtain a port number; its scope ends before the game starts.
  int port = 0;
  {
    bm::testing::UdpListener gone;
    port = gone.port();
  }
  std::string out;
  EXPECT_EQ(RunBrinmoor("--headless --seed 5 --seconds 10 --data-dir " + DataDir("gone") +
                            " --nmea udp://127.0.0.1:" + std::to_string(port),
                        &out),
            0)
      << out;
  // Ten seconds at 30 frames a second: the voyage ran its full length.
  EXPECT_NE(out.find("ran 300 frames"), std::string::npos) << out;
}

}  // namespace
