/*
 * Turns the program's arguments into launch options by way of a table that maps each option's name
 * to a rule about its value and a function that checks and stores it. The parser walks the
 * arguments once, finds the name in the table, settles where the value comes from and calls the
 * function. The first error text ends the walk and goes back in the result; checks between options
 * wait until all have been stored. The usage text is written by hand beside the table, so a new or
 * changed option has to be entered in both.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/services/UdpSender.h"

namespace bm {
namespace {

// Succeeds only when the whole text is one number that fits T: "12" passes, while "", "12x", " 12"
// and "+12" fail. For the floating types from_chars also reads "inf" and "nan", so callers must do
// their own range check in a form that turns those away.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// The accepted spellings, all upper case because the option's value is raised before the search.
// The error text of --weather and the usage text repeat this list and must change with it.
constexpr std::array<std::string_view, 8> kWeatherNames = {"SUNNY",  "CLOUDY", "PARTLY_CLOUDY", "SNOWY",
                                                            "RAINY",  "STORMY", "LIGHTNING",     "DEFAULT"};

// The spawner's slots, as many as its authored count may hold.
constexpr int kMostTrafficShips = 50;

using Setter = std::function<std::string(LaunchOptions&, const std::string&)>;

// One row of the option table. An option with an optional value needs takesValue set too: without
// it the parser would refuse the form --name=value.
struct Flag {
  bool takesValue;
  Setter set;  // returns an error text, or empty
  // The value may be left out; the next argument is the value unless it is an option.
  bool valueOptional = false;
};

// Built on the first call and shared from then on. Names are matched whole, so "--full" does not
// stand for "--fullscreen". Each setter checks before it stores, so a refused value leaves the
// option as it was, and an option given twice keeps the later value.
const std::map<std::string, Flag>& Flags() {
  static const std::map<std::string, Flag> flags = {
      {"--help", {false, [](LaunchOptions& o, const std::string&) { o.help = true; return std::string(); }}},
      {"-h", {false, [](LaunchOptions& o, const std::string&) { o.help = true; return std::string(); }}},
      {"--headless", {false, [](LaunchOptions& o, const std::string&) { o.headless = true; return std::string(); }}},
      {"--scene", {true, [](LaunchOptions& o, const std::string& v) {
         // The literal is wrapped in std::string because a lambda without a stated return type
         // must return the same type from each return.
         if (v.empty()) return std::string("--scene needs a scene name");
         o.scene = v;
         return std::string();
       }}},
      {"--frames", {true, [](LaunchOptions& o, const std::string& v) {
         long n = 0;
         // Zero frames is accepted. A value such as "1e3" is not, since reading a whole number
         // stops at the "e" and leaves text over.
         if (!ParseNumber(v, n) || n < 0) return "--frames needs a whole number of frames, not \"" + v + "\"";
         o.frames = n;
         return std::string();
       }}},
      {"--seconds", {true, [](LaunchOptions& o, const std::string& v) {
         double s = 0;
         // Written as !(s >= 0) so that "nan", which fails every comparison, is refused along with
         // negatives; the upper limit also stops "inf". Here "1e3" is fine and means 1000.
         if (!ParseNumber(v, s) || !(s >= 0) || s > 1e7) return "--seconds needs a number of seconds, not \"" + v + "\"";
         o.seconds = s;
         return std::string();
       }}},
      {"--seed", {true, [](LaunchOptions& o, const std::string& v) {
         unsigned n = 0;
         // No sign test is needed: from_chars takes no minus for an unsigned type, so "-1" fails
         // to parse, and a number too large for the type fails as well.
         if (!ParseNumber(v, n)) return "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
         o.seed = n;
         return std::string();
       }}},
      {"--data-dir", {true, [](LaunchOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--data-dir needs a folder");
         o.dataDir = v;
         return std::string();
       }}},
      {"--free-sailing", {true, [](LaunchOptions& o, const std::string& v) {
         // An empty value has no underscore, so the first test catches it before front() and
         // back(), which must not be called on an empty string. "Default_Europe" passes; "_Europe"
         // and "Default_" do not.
         if (v.find('_') == std::string::npos || v.front() == '_' || v.back() == '_')
           return "--free-sailing needs a port id PORT_REGION such as Default_Europe, not \"" + v + "\"";
         o.freeSailingPort = v;
         return std::string();
       }}},
      {"--mission", {true, [](LaunchOptions& o, const std::string& v) {
         int n = 0;
         if (!ParseNumber(v, n) || n < 1) return "--mission needs a mission number from 1, not \"" + v + "\"";
         o.mission = n;
         return std::string();
       }}},
      {"--vessel", {true, [](LaunchOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--vessel needs a vessel id");
         o.vessel = v;
         return std::string();
       }}},
      {"--screenshot", {true, [](LaunchOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--screenshot needs a file name");
         o.screenshot = v;
         return std::string();
       }}},
      {"--stats", {false, [](LaunchOptions& o, const std::string&) { o.stats = true; return std::string(); }}},
      {"--autopilot", {false, [](LaunchOptions& o, const std::string&) { o.autopilot = true; return std::string(); }}},
      {"--traffic", {true, [](LaunchOptions& o, const std::string& v) {
         int n = 0;
         if (!ParseNumber(v, n) || n < 0 || n > kMostTrafficShips)
           return "--traffic needs a number of ships from 0 to " + std::to_string(kMostTrafficShips) + ", not \"" + v + "\"";
         o.traffic = n;
         return std::string();
       }}},
      {"--no-route-traffic", {false, [](LaunchOptions& o, const std::string&) { o.noRouteTraffic = true; return std::string(); }}},
      {"--under-way", {false, [](LaunchOptions& o, const std::string&) { o.underWay = true; return std::string(); }}},
      {"--summary", {true, [](LaunchOptions& o, const std::string& v) {
         // An empty value is let through, as it is what the parser passes when no file was named.
         o.summary = v;
         return std::string();
       }, true}},
      {"--window", {true, [](LaunchOptions& o, const std::string& v) {
         const auto x = v.find('x');
         int w = 0, h = 0;
         // Splits at the first "x": "1024x768" gives 1024 and 768, while "1024x768x2" leaves
         // "768x2" for the height, which is no number. Each side must lie between 64 and 16384.
         if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
             w < 64 || h < 64 || w > 16384 || h > 16384)
           return "--window needs a size WIDTHxHEIGHT in pixels such as 1024x768, not \"" + v + "\"";
         o.windowWidth = w;
         o.windowHeight = h;
         return std::string();
       }}},
      {"--record", {true, [](LaunchOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--record needs a file name");
         o.record = v;
         return std::string();
       }}},
      {"--replay", {true, [](LaunchOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--replay needs a file name");
         o.replay = v;
         return std::string();
       }}},
      {"--pad-replay", {true, [](LaunchOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--pad-replay needs a file name");
         o.padReplay = v;
         return std::string();
       }}},
      {"--fullscreen", {false, [](LaunchOptions& o, const std::string&) { o.fullscreen = true; return std::string(); }}},
      {"--hour", {true, [](LaunchOptions& o, const std::string& v) {
         float h = 0;
         // The range is tested as a whole and then negated so that "nan" is refused too. Both 0
         // and 24 are accepted.
         if (!ParseNumber(v, h) || !(h >= 0 && h <= 24)) return "--hour needs an hour from 0 to 24, not \"" + v + "\"";
         o.hour = h;
         return std::string();
       }}},
      {"--nmea", {true, [](LaunchOptions& o, const std::string& v) {
         UdpAddress address;
         std::string error;
         // Parsed here only to report a bad address at once; the option keeps the text, and the
         // parsed address is dropped.
         if (!ParseUdpAddress(v, address, error)) return "--nmea: " + error;
         o.nmea = v;
         return std::string();
       }}},
      {"--weather", {true, [](LaunchOptions& o, const std::string& v) {
         std::string name = v;
         // Lets "stormy" stand for STORMY. The parameter is unsigned char because toupper is
         // undefined for negative values, which a plain char can hold for bytes beyond ASCII.
         std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
         if (std::find(kWeatherNames.begin(), kWeatherNames.end(), name) == kWeatherNames.end())
           return "--weather needs one of SUNNY, CLOUDY, PARTLY_CLOUDY, SNOWY, RAINY, STORMY, LIGHTNING, DEFAULT, not \"" +
                  v + "\"";
         o.weather = name;
         return std::string();
       }}},
  };
  return flags;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine result;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    // Splits --name=value at the first "=", so a value may contain further ones:
    // "--record=a=b.txt" gives "a=b.txt". Single-dash arguments are left whole, so "-h=1" ends up
    // as an unknown argument.
    if (auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    auto it = Flags().find(name);
    if (it == Flags().end()) {
      // Quotes the argument as typed, including any "=value" already cut from the name.
      result.error = "unknown argument \"" + args[i] + "\"";
      return result;
    }
    // Consulted only for optional values: "--summary out.json" takes the file, while "--summary
    // --stats" leaves the value empty and reads --stats as the next option. A file name that
    // starts with a dash has to be given as --summary=-name.
    const bool valueGiven = i + 1 < args.size() && !args[i + 1].starts_with("-");
    if (it->second.valueOptional && !inlineValue) {
      if (valueGiven) value = args[++i];
    } else if (it->second.takesValue && !inlineValue) {
      if (i + 1 >= args.size()) {
        result.error = name + " needs a value";
        return result;
      }
      // A required value is taken even when it starts with a dash, so "--frames -5" reaches the
      // setter and gets its message about frames. The increment keeps the loop from reading the
      // value as an option.
      value = args[++i];
    } else if (!it->second.takesValue && inlineValue) {
      result.error = name + " takes no value";
      return result;
    }
    if (auto err = it->second.set(result.options, value); !err.empty()) {
      result.error = err;
      return result;
    }
  }
  // Checked after the loop so that the order of the options makes no difference. Only the first
  // clash found is reported.
  if (result.options.mission && !result.options.freeSailingPort.empty())
    result.error = "--mission and --free-sailing cannot be combined";
  else if (!result.options.padReplay.empty() && result.options.headless)
    result.error = "--pad-replay plays a gamepad through the window's controllers; it needs a window, not --headless";
  else if (!result.options.padReplay.empty() && !result.options.replay.empty())
    result.error = "--pad-replay and --replay cannot be combined (--replay already plays the pad lines)";
  return result;
}

// One string joined from adjacent literals, so each line must end in its own \n. The limits,
// defaults and keys in it are plain text, not taken from the constants or the bindings file, and
// need changing by hand when those do.
std::string UsageText() {
  return "Usage: brinmoor [options]\n"
         "       brinmoor trial [--vessel ID] [--sea PRESET] [--json]\n"
         "       brinmoor missions [--json]\n"
         "       brinmoor clips --out DIR [--only NAME]\n"
         "\n"
         "Options:\n"
         "  --headless          run without a window or sound, at a fixed 1/30 s per frame\n"
         "  --scene NAME        start in the scene NAME (assets/scenes/NAME.json)\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         headless: stop after S seconds of game time\n"
         "  --seed N            seed the game's random numbers (repeatable runs)\n"
         "  --data-dir DIR      keep progress in DIR instead of the user's data folder\n"
         "  --free-sailing PORT sail free from the port PORT_REGION (Default_Europe; Ocean_Europe: open sea)\n"
         "  --mission N         sail mission N (1 for the first)\n"
         "  --vessel ID         sail the vessel ID (greyhond, derom, ...)\n"
         "  --screenshot FILE   write the last frame as a PNG (with --frames; default 60 frames)\n"
         "  --stats             print frame times, triangles and time per drawing pass at exit\n"
         "  --hour H            start at hour H of the day (0 to 24)\n"
         "  --weather NAME      start in the weather NAME (SUNNY, CLOUDY, PARTLY_CLOUDY, SNOWY,\n"
         "                      RAINY, STORMY, LIGHTNING or DEFAULT)\n"
         "  --under-way         raise the anchor and go full ahead as soon as the game is set up\n"
         "  --traffic N         keep N traffic ships (0 to 50) sailing around you instead of 10\n"
         "  --no-route-traffic  leave the ferries, coasters and airplanes of the fixed routes out\n"
         "  --autopilot         sail the mission by the HUD's commands; headless, stop at its result\n"
         "                      (exit 0 completed, 3 ship lost, 4 out of --seconds)\n"
         "  --summary [FILE]    write a JSON summary of the run at exit (standard output when no FILE)\n"
         "  --fullscreen        start fullscreen (F11 or Alt+Enter toggles)\n"
         "  --window WxH        open the window at W x H pixels (default 1280x720)\n"
         "  --record FILE       write every input event of the session, by frame, to FILE\n"
         "  --replay FILE       take the input from FILE (written by --record, or by hand) instead of\n"
         "                      the keyboard, mouse and gamepads; headless too\n"
         "  --pad-replay FILE   hold a virtual gamepad (SDL's game controller, in the window) as the\n"
         "                      pad and axis lines of FILE say; keyboard and mouse stay live\n"
         "  --nmea udp://HOST:PORT  send the voyage as NMEA 0183 and AIS sentences to HOST:PORT\n"
         "  --help              show this text\n"
         "\n"
         "Keys in the window (F1 lists them all; bound in assets/Input/Bindings.json):\n"
         "  R                   raise or lower the anchor\n"
         "  Up / W, Down / S    thrust one step ahead / astern\n"
         "  Left / A, Right / D hold the helm to port / starboard\n"
         "  X                   stop the ship\n"
         "  L, H, C, V, M, P, T lights, horn, camera view, centre camera, chart, pause, time compression\n"
         "  + / -               zoom in / out while held\n"
         "  mouse drag, wheel   orbit and zoom the camera\n"
         "  Escape              back\n"
         "  F11, Alt+Enter      fullscreen on and off\n";
}

}  // namespace bm
