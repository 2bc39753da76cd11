#pragma once
// The brinmoor command line.
#include <optional>
#include <string>
#include <vector>

namespace bm {

struct LaunchOptions {
  bool headless = false;
  std::string scene;               // empty: the game's first scene
  std::optional<long> frames;      // stop conditions
  std::optional<double> seconds;
  std::optional<unsigned> seed;
  std::string dataDir;             // empty: the user's data directory
  bool help = false;
  // Voyages: each sets the stored selections and boots the game scene.
  std::string freeSailingPort;     // --free-sailing PORT_ID ("Default_Europe")
  std::optional<int> mission;      // --mission N, 1 for the first mission
  std::string vessel;              // --vessel ID
  // Pictures and checks of the windowed game.
  std::string screenshot;          // write the last frame drawn (after --frames) as a PNG here
  bool stats = false;              // print frame times, triangles and pass times at exit
  bool fullscreen = false;
  int windowWidth = 1280, windowHeight = 720;  // --window WxH
  // Recorded input: every input event with its frame number (platform/input/InputScript.h).
  std::string record;              // --record FILE: write this session's input here
  std::string replay;              // --replay FILE: read input from here instead of the devices
  std::string padReplay;           // --pad-replay FILE: hold a virtual gamepad as FILE's pad lines say
  std::optional<float> hour;       // start hour of the day, 0 to 24
  std::string weather;             // start weather preset ("SUNNY" ... "DEFAULT"), upper case
  bool underWay = false;           // raise the anchor and go full ahead once the game is set up
  // --summary [FILE]: write the run summary at exit; empty text: standard output.
  std::optional<std::string> summary;
  std::string nmea;                // --nmea udp://HOST:PORT: send NMEA 0183 and AIS there
  bool autopilot = false;          // sail the mission by the HUD's commands; headless: stop at its result
  std::optional<int> traffic;      // --traffic N: traffic ships kept around the player (0 to 50)
  bool noRouteTraffic = false;     // --no-route-traffic: no ferries, coasters or airplanes on the routes
};

struct ParsedCommandLine {
  LaunchOptions options;
  std::string error;  // non-empty: what was wrong, for the usage message
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace bm
