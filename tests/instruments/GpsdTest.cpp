#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "instruments/ChartProjection.h"
#include "support/RunCommand.h"
#include "UdpListener.h"

// The feed read by gpsd, the daemon chart plotters take their position from: gpsd
// listens on the feed's UDP port and gpspipe prints what it makes of it.
namespace {

using bm::testing::RunCommand;

std::string Temp(const std::string& name) { return std::string(BM_TEST_BINARY_DIR) + "/gpsd-" + name; }

// A loopback port free a moment ago.
int FreePort() {
  bm::testing::UdpListener probe;
  return probe.port();
}

// A loopback TCP port free a moment ago, for gpsd's clients.
int FreeTcpPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  if (fd >= 0) close(fd);
  return port;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs `command` in the background, its errors dropped; returns its process id.
long Background(const std::string& command) {
  std::string pid;
  RunCommand("sh -c '" + command + " 2>/dev/null & echo $!'", &pid);
  return std::atol(pid.c_str());
}

TEST(Gpsd, ReportsThePositionSpeedAndCourseOfTheSummary) {
  const int udp = FreePort(), control = FreeTcpPort();
  ASSERT_GT(control, 0);
  const std::string watch = Temp("watch.json"), summary = Temp("summary.json");
  std::remove(watch.c_str());
  const long gpsd = Background("exec gpsd -N -n -S " + std::to_string(control) + " udp://127.0.0.1:" +
                               std::to_string(udp) + " >/dev/null");
  ASSERT_GT(gpsd, 0);
  // gpspipe says hello with a VERSION line once gpsd has taken it on; a machine
  // busy with other tests may take some seconds to start the daemon.
  long pipe = 0;
  for (int tries = 0; tries < 300 && Slurp(watch).find("WATCH") == std::string::npos; ++tries) {
    if (!pipe || tries % 10 == 9) {
      if (pipe) kill(pipe, SIGTERM);
      pipe = Background("exec timeout 60 gpspipe -w localhost:" + std::to_string(control) + " > " + watch);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_NE(Slurp(watch).find("WATCH"), std::string::npos) << "gpspipe never got through to gpsd";

  std::string out;
  const int status = RunCommand(std::string(BM_BRINMOOR_EXE) +
                                    " --headless --seed 11 --free-sailing Default_Europe --vessel derom --under-way"
                                    " --seconds 90 --data-dir " +
                                    Temp("data") + " --nmea udp://127.0.0.1:" + std::to_string(udp) +
                                    " --summary " + summary + " 2>&1",
                                &out);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // gpsd reads what is left in its socket
  kill(pipe, SIGTERM);
  kill(gpsd, SIGTERM);
  ASSERT_EQ(status, 0) << out;

  nlohmann::json last;
  std::istringstream lines(Slurp(watch));
  for (std::string line; std::getline(lines, line);) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("class", "") == "TPV" && j.contains("speed")) last = j;
  }
  ASSERT_FALSE(last.is_null()) << Slurp(watch);
  const auto run = nlohmann::json::parse(Slurp(summary), nullptr, false);
  ASSERT_TRUE(run.is_object()) << Slurp(summary);

  const auto chart = bm::ChartProjection::Load();
  ASSERT_TRUE(chart);
  double x = 0, z = 0;
  chart->ToWorld({last["lat"].get<double>(), last["lon"].get<double>()}, x, z);
  // The last fix went out at most a second before the run ended, at about 6 m/s.
  const auto& p = run["position"];
  EXPECT_LT(std::hypot(x - p[0].get<double>(), z - p[2].get<double>()), 10.0)
      << last.dump() << "\n" << run.dump();
  EXPECT_NEAR(last["speed"].get<double>() / 0.514444, run["speedKnots"].get<double>(), 0.5);
  const double course = last["track"].get<double>(), heading = run["heading"].get<double>();
  EXPECT_LT(std::fabs(std::remainder(course - heading, 360.0)), 5.0) << course << " vs " << heading;
}

}  // namespace
