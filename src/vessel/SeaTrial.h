#pragma once
// Standard manoeuvring trials of one vessel, run headless on the real vessel
// template in a sea of one's choosing: rest, top speeds, acceleration, a turning
// circle, a crash stop and anchoring at full speed. Each manoeuvre starts in a
// fresh scene; the turn, the stop and the anchoring start from a steady approach
// at full ahead.
#include <optional>
#include <string>

#include "ocean/WaveSettings.h"

namespace bm {

struct SeaTrialFigures {
  std::string vessel;
  float length = 0;  // m, overall
  // At rest, anchored, over a minute after settling.
  float restDraft = 0;     // m, keel below the water surface, mean
  float restPitchMax = 0;  // degrees, largest |pitch|
  float restRollMax = 0;   // degrees, largest |roll|
  // Steady speeds, m/s; astern is negative. At MAX the run starts from rest with
  // the engine off; at MIN and astern the engine starts at its setting, so only
  // the hull has to come up to speed.
  float topSpeedMin = 0, topSpeedMax = 0, topSpeedBackward = 0;
  bool steadyAtMax = false;  // the speed at MAX settled (within 2 % over its last 20 s)
  float timeTo90 = 0;        // s from rest at MAX to 90 % of the top speed
  // Turning at MAX with the helm hard to starboard.
  float advance = 0;           // m along the approach course at 90 degrees of turn
  float tacticalDiameter = 0;  // m across the approach course at 180 degrees
  float timeTo180 = 0;         // s to turn 180 degrees
  float steadyYawRate = 0;     // rad/s, in the second half-circle onwards
  // Crash stop from MAX.
  float stopTime = 0;   // s until under 0.1 m/s
  float stopReach = 0;  // m of track run meanwhile
  // Anchored at full speed.
  float anchorDrift = 0;  // m from the anchoring spot after 60 s
  bool completed = true;  // every manoeuvre ended within its time limit
};

// Runs the trials of `vesselId` ("Ships/<id>") in `sea` (no waves when absent).
// Returns none, with the reason in `error`, when the vessel cannot be built.
std::optional<SeaTrialFigures> RunSeaTrial(const std::string& vesselId, const std::optional<WaveSet>& sea,
                                           std::string& error);

}  // namespace bm
