#pragma once
// What a vessel's trial figures must show for it to handle as the game wants:
// upright at rest in calm water, a steady top speed, a turning circle of 1.5 to 6
// hull lengths, a crash stop within 15 lengths, and holding at anchor; and, across
// the fleet, that a vessel at least twice as long as another is slower to turn
// and to stop, in seconds and in metres, and in a rough sea pitches and rolls no
// more at rest.
#include <string>
#include <vector>

#include "ocean/WaveSettings.h"
#include "vessel/SeaTrial.h"

namespace bm {

inline constexpr float kUprightDegrees = 2;
inline constexpr float kMinTacticalDiameterL = 1.5f, kMaxTacticalDiameterL = 6;
inline constexpr float kMaxStopReachL = 15;
inline constexpr float kMaxAnchorDriftL = 0.5f;

// A sea counts as calm when its waves together cannot tilt the surface more
// than 0.1 rad (no waves at all is calm too).
bool IsCalm(const WaveSet* sea);

// The failed checks of one vessel, in words ("turning circle 7.2 L, not 1.5-6 L").
std::vector<std::string> VesselFaults(const SeaTrialFigures& f, bool calm);
// The pairs of vessels that break the size order (in a sea that is not calm, in
// seakeeping too).
std::vector<std::string> FleetFaults(const std::vector<SeaTrialFigures>& fleet, bool calm);

}  // namespace bm
