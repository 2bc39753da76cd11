/*
 * Turns trial figures into readable fault messages, where an empty list means that nothing failed.
 * VesselFaults judges one vessel with distances divided by its own length, and FleetFaults
 * compares pairs of very different size. The calm flag decides which motions at rest are judged:
 * uprightness in calm water, the size order of pitch and roll in a rough sea.
 */
#include "vessel/SeaTrialChecks.h"

#include <cmath>
#include <cstdio>

namespace bm {

namespace {

std::string Fmt(const char* format, double a, double b = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

}  // namespace

bool IsCalm(const WaveSet* sea) {
  if (!sea || sea->worldScale == 0) return true;
  // Slope of one wave: k_world x amplitude = (6.28 / (L |s|)) x 25 x steepness L / 6.28.
  float slope = 0;
  // The wavelength cancels out, and slopes are added as if all waves peaked together. At world
  // scale 1, three waves of steepness 0.002 give 0.15, which is not calm.
  for (const Wave& w : sea->waves)
    if (w.waveLength > 0) slope += 25 * std::fabs(w.steepness) / std::fabs(sea->worldScale);
  return slope < 0.1f;
}

std::vector<std::string> VesselFaults(const SeaTrialFigures& f, bool calm) {
  std::vector<std::string> out;
  // With no known length the divisor is 1, so the ratios below are then plain metres.
  const float L = f.length > 0 ? f.length : 1;
  if (!f.completed) out.push_back("a manoeuvre did not finish in its time limit");
  if (calm && (f.restPitchMax >= kUprightDegrees || f.restRollMax >= kUprightDegrees))
    out.push_back(Fmt("not upright at rest: pitch %.1f, roll %.1f degrees", f.restPitchMax, f.restRollMax));
  if (!f.steadyAtMax) out.push_back("no steady top speed at MAX");
  const float td = f.tacticalDiameter / L;
  // The negated test also rejects NaN, and a turn that never reached 180 degrees fails because its
  // diameter stayed 0.
  if (!(td >= kMinTacticalDiameterL && td <= kMaxTacticalDiameterL))
    out.push_back(Fmt("tactical diameter %.2f L, not 1.5-6 L", td));
  if (!(f.stopReach / L <= kMaxStopReachL)) out.push_back(Fmt("stops in %.1f L, over 15 L", f.stopReach / L));
  if (!(f.anchorDrift / L <= kMaxAnchorDriftL))
    out.push_back(Fmt("drifts %.2f L at anchor, over 0.5 L", f.anchorDrift / L));
  return out;
}

std::vector<std::string> FleetFaults(const std::vector<SeaTrialFigures>& fleet, bool calm) {
  std::vector<std::string> out;
  for (const SeaTrialFigures& big : fleet)
    for (const SeaTrialFigures& small : fleet) {
      // Both orders of a pair come up, and only the one with the longer vessel first can pass: 300
      // m is compared with 150 m but not with 160 m. A vessel of positive length skips itself.
      if (big.length < 2 * small.length) continue;
      struct Measure {
        const char* what;
        float big, small;
      } measures[] = {{"time to turn 180 degrees", big.timeTo180, small.timeTo180},
                      {"tactical diameter", big.tacticalDiameter, small.tacticalDiameter},
                      {"stopping time", big.stopTime, small.stopTime},
                      {"stopping reach", big.stopReach, small.stopReach}};
      for (const Measure& m : measures)
        if (!(m.big > m.small)) out.push_back(big.vessel + " is not above " + small.vessel + " in " + m.what);
      if (calm) continue;
      // A small hull rides the slope of a wave that a large one spans.
      const Measure motions[] = {{"pitch", big.restPitchMax, small.restPitchMax},
                                 {"roll", big.restRollMax, small.restRollMax}};
      for (const Measure& m : motions)
        if (!(m.big <= m.small)) out.push_back(big.vessel + " is above " + small.vessel + " in " + m.what + " at rest");
    }
  return out;
}

}  // namespace bm
