/*
 * Runs sea trials for the catalogue's vessels and prints their figures with the faults found.
 * RunTrialCommand drives it: parse the words, read the catalogue, load the sea, try each vessel,
 * then hand the whole fleet to one of two formatters. The formatters and the exit status each work
 * out the faults from the same figures and calm flag, so these must be passed on unchanged for
 * text and status to agree. Bad arguments and unreadable data return 2 before a trial starts.
 */
#include "app/TrialCommand.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>

#include "ocean/SeaStates.h"
#include "platform/core/Log.h"
#include "catalogue/ShipContainer.h"
#include "vessel/SeaTrialChecks.h"
#include "vessel/ShipRules.h"

namespace bm {

namespace {

// The names --sea accepts. FLAT is handled without a file; the others go to LoadSeaState, so a
// name added here needs a sea state there too.
constexpr std::string_view kSeas[] = {"FLAT", "SUNNY", "CLOUDY", "PARTLY_CLOUDY", "SNOWY",
                                      "RAINY", "STORMY", "LIGHTNING"};

bool KnownSea(std::string_view name) {
  for (std::string_view s : kSeas)
    if (s == name) return true;
  return false;
}

std::string SeaList() {
  std::string out;
  for (std::string_view s : kSeas) out += (out.empty() ? "" : ", ") + std::string(s);
  return out;
}

// The values go through C varargs: strings must be passed as c_str(), and each type must match its
// format. The buffer holds 511 characters and the terminator; anything longer is cut.
std::string Row(const char* format, auto... values) {
  char buf[512];
  std::snprintf(buf, sizeof buf, format, values...);
  return buf;
}

float Knots(float ms) { return ms * ShipRules::kKnotsPerMs; }

}  // namespace

TrialOptions ParseTrialArgs(const std::vector<std::string>& args) {
  TrialOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i], value;
    bool hasValue = false;
    // Splits at the first '=' only, so "--vessel=a=b" gives the value "a=b". Words without the
    // leading "--" stay whole.
    if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    // Yields the option's value: the part after '=' if there was one, else the next word, which
    // moves i on so the loop does not read it again. False at the end of the words or for an empty
    // value, as in "--sea=".
    auto take = [&] {
      if (!hasValue) {
        if (i + 1 >= args.size()) return false;
        value = args[++i];
      }
      return !value.empty();
    };
    // A flag given a value, such as "--json=1", matches neither flag branch and ends as an unknown
    // argument.
    if (arg == "--json" && !hasValue) {
      o.json = true;
    } else if ((arg == "--help" || arg == "-h") && !hasValue) {
      o.help = true;
    } else if (arg == "--vessel") {
      // The comma operator stores the message and then returns the options that carry it.
      if (!take()) return o.error = "--vessel needs a vessel id", o;
      o.vessel = value;
    } else if (arg == "--sea") {
      if (!take()) return o.error = "--sea needs a sea state (" + SeaList() + ")", o;
      if (!KnownSea(value)) return o.error = "unknown sea state \"" + value + "\"; use one of " + SeaList(), o;
      o.sea = value;
    } else {
      // Quotes args[i], not arg, so the message shows the word as typed, with any "=value".
      return o.error = "unknown argument \"" + args[i] + "\"", o;
    }
  }
  return o;
}

std::string TrialUsageText() {
  return "usage: brinmoor trial [--vessel ID] [--sea PRESET] [--json]\n"
         "  Runs manoeuvring trials of every vessel of the ship catalogue (or of one), headless.\n"
         "  --vessel ID     one vessel id of assets/Ships.xml\n"
         "  --sea PRESET    the sea state of a weather preset: " +
         SeaList() +
         "\n"
         "                  (FLAT: no waves; default SUNNY)\n"
         "  --json          one JSON document instead of the table\n"
         "  Exit status: 0 every check passed, 1 a check failed, 2 bad arguments.\n";
}

std::string FormatTrialTable(const std::string& sea, const std::vector<SeaTrialFigures>& fleet, bool calm) {
  std::string out = "Sea trials in " + sea + (calm ? " (calm)" : " (rough)") + " water\n";
  out += "                      |   at rest (anchored)  |  top speed kn (to 90%)  |   turning at MAX, helm hard over  "
         "  | crash stop from MAX| anchor |\n";
  out += "vessel            L m | draft m pitch  roll  |   MIN    MAX   BACK   t90 s | advance    tact. diam.  t180 s yaw "
         "deg/s | time s   reach     | 60 s m | checks\n";
  for (const SeaTrialFigures& f : fleet) {
    // Distances are also given in ship lengths: an advance of 600 m for a 200 m vessel prints as
    // 3.0L. A length of zero or less divides by 1, which avoids a division by zero.
    const float L = f.length > 0 ? f.length : 1;
    const auto faults = VesselFaults(f, calm);
    // Speeds are converted from m/s to knots and the yaw rate from radians to degrees only for
    // display. The first fault shares the vessel's row.
    out += Row("%-14s %6.0f | %6.2f %5.2f %5.2f  | %5.1f %6.1f %6.1f %7.0f | %5.0f %4.1fL %5.0f %4.1fL %6.0f %6.2f | "
               "%6.0f %5.0f %4.1fL | %6.1f | %s\n",
               f.vessel.c_str(), f.length, f.restDraft, f.restPitchMax, f.restRollMax, Knots(f.topSpeedMin),
               Knots(f.topSpeedMax), Knots(f.topSpeedBackward), f.timeTo90, f.advance, f.advance / L,
               f.tacticalDiameter, f.tacticalDiameter / L, f.timeTo180, f.steadyYawRate * kRad2Deg, f.stopTime,
               f.stopReach, f.stopReach / L, f.anchorDrift, faults.empty() ? "ok" : faults.front().c_str());
    for (std::size_t i = 1; i < faults.size(); ++i) out += std::string(160, ' ') + faults[i] + "\n";
  }
  const auto fleetFaults = FleetFaults(fleet, calm);
  // The size check compares vessels with one another, so a table of one leaves its verdict out.
  if (fleet.size() > 1) {
    if (fleetFaults.empty())
      out += calm ? "Vessels twice as long or more are slower to turn and to stop: ok\n"
                  : "Vessels twice as long or more are slower to turn and to stop, and pitch and roll no more: ok\n";
    else
      out += "Size order broken:\n";
    for (const std::string& f : fleetFaults) out += "  " + f + "\n";
  }
  return out;
}

std::string FormatTrialJson(const std::string& sea, const std::vector<SeaTrialFigures>& fleet, bool calm) {
  // The ordered type keeps the keys in the order they are set here, so the output reads the same
  // way from run to run.
  nlohmann::ordered_json doc;
  doc["sea"] = sea;
  doc["calm"] = calm;
  doc["vessels"] = nlohmann::ordered_json::array();
  for (const SeaTrialFigures& f : fleet) {
    const float L = f.length > 0 ? f.length : 1;
    nlohmann::ordered_json v;
    v["vessel"] = f.vessel;
    v["length_m"] = f.length;
    v["restDraft_m"] = f.restDraft;
    // The figures hold rest angles in degrees and the yaw rate in radians per second. The document
    // is in radians throughout, so the angles are converted (2 degrees becomes about 0.035) and
    // the yaw rate below is not.
    v["restPitchMax_rad"] = f.restPitchMax * kDeg2Rad;
    v["restRollMax_rad"] = f.restRollMax * kDeg2Rad;
    v["topSpeedMin_mps"] = f.topSpeedMin;
    v["topSpeedMax_mps"] = f.topSpeedMax;
    v["topSpeedBackward_mps"] = f.topSpeedBackward;
    v["steadyAtMax"] = f.steadyAtMax;
    v["timeTo90_s"] = f.timeTo90;
    v["advance_m"] = f.advance;
    v["advance_L"] = f.advance / L;
    v["tacticalDiameter_m"] = f.tacticalDiameter;
    v["tacticalDiameter_L"] = f.tacticalDiameter / L;
    v["timeTo180_s"] = f.timeTo180;
    v["steadyYawRate_radps"] = f.steadyYawRate;
    v["stopTime_s"] = f.stopTime;
    v["stopReach_m"] = f.stopReach;
    v["stopReach_L"] = f.stopReach / L;
    v["anchorDrift60s_m"] = f.anchorDrift;
    v["anchorDrift60s_L"] = f.anchorDrift / L;
    v["faults"] = VesselFaults(f, calm);
    doc["vessels"].push_back(v);
  }
  doc["fleetFaults"] = FleetFaults(fleet, calm);
  return doc.dump(2) + "\n";
}

int RunTrialCommand(const std::vector<std::string>& args) {
  const TrialOptions o = ParseTrialArgs(args);
  // Errors come before help: "--help --bogus" prints the error and returns 2, because parsing goes
  // on after --help.
  if (!o.error.empty()) {
    std::fprintf(stderr, "brinmoor trial: %s\n\n%s", o.error.c_str(), TrialUsageText().c_str());
    return 2;
  }
  if (o.help) {
    std::printf("%s", TrialUsageText().c_str());
    return 0;
  }
  const auto catalogue = ShipContainer::Load("Ships");
  if (!catalogue || catalogue->ships.empty()) {
    std::fprintf(stderr, "brinmoor trial: the ship catalogue (assets/Ships.xml) could not be read\n");
    return 2;
  }
  std::vector<std::string> ids;
  for (const ShipItem& s : catalogue->ships)
    if (o.vessel.empty() || s.name == o.vessel) ids.push_back(s.name);
  // The catalogue has ships at this point, so the list can be empty only when a named vessel
  // matched none. Names are compared exactly, including case.
  if (ids.empty()) {
    std::string known;
    for (const ShipItem& s : catalogue->ships) known += (known.empty() ? "" : ", ") + s.name;
    std::fprintf(stderr, "brinmoor trial: unknown vessel \"%s\"; the catalogue has %s\n", o.vessel.c_str(),
                 known.c_str());
    return 2;
  }
  // Left empty for FLAT, which stands for no waves; IsCalm then gets a null pointer.
  std::optional<WaveSet> sea;
  if (o.sea != "FLAT") {
    sea = LoadSeaState(o.sea);
    if (!sea) {
      std::fprintf(stderr, "brinmoor trial: the sea state %s could not be read from assets/weather/SeaStates.json\n",
                   o.sea.c_str());
      return 2;
    }
  }
  const bool calm = IsCalm(sea ? &*sea : nullptr);

  std::vector<SeaTrialFigures> fleet;
  bool failed = false;
  for (const std::string& id : ids) {
    std::string error;
    // A vessel whose trial cannot run does not stop the others. It is reported on standard error,
    // is absent from the table or document, and makes the exit status 1.
    if (auto f = RunSeaTrial(id, sea, error)) {
      // The faults must be read before the figures are moved into the fleet.
      failed |= !VesselFaults(*f, calm).empty();
      fleet.push_back(std::move(*f));
    } else {
      std::fprintf(stderr, "brinmoor trial: %s\n", error.c_str());
      failed = true;
    }
  }
  // Needs the complete fleet, so it waits until the loop is over.
  failed |= !FleetFaults(fleet, calm).empty();
  const std::string text = o.json ? FormatTrialJson(o.sea, fleet, calm) : FormatTrialTable(o.sea, fleet, calm);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return failed ? 1 : 0;
}

}  // namespace bm
