/*
 * Measures one vessel in a series of separate scenarios and gathers the results in one
 * SeaTrialFigures. Callbacks handed to VesselScenario::Run sample the ship as time advances and
 * return true once they have what they need, or false to use the full time. The run at MAX has to
 * come before the turn, the crash stop and the anchoring, because its top speed is the approach
 * speed given to SteadyAhead.
 */
#include "vessel/SeaTrial.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "vessel/ShipRules.h"
#include "vessel/VesselLook.h"
#include "vessel/VesselScenario.h"

namespace bm {

namespace {

constexpr float kStoppedSpeed = 0.1f;  // m/s

float Horizontal(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// Runs at one engine setting until the speed has been steady for 20 s (or the
// time limit); returns the mean speed of the last 20 s, signed.
struct SpeedRun {
  float top = 0;
  float timeTo90 = 0;
  bool steady = false;
};
SpeedRun RunAt(VesselScenario& s, Ship::Thrust thrust, bool fromRest) {
  Ship& ship = s.ship();
  // A ship starts anchored, and while it is, Ship::PreventFlip keeps pulling the hull back to its
  // spot.
  ship.anchored = false;
  ship.thrust = thrust;
  if (!fromRest) ship.enginePower = ShipRules::EngineTarget(thrust, false, ship.minEnginePower, ship.maxEnginePower);
  const float target = ShipRules::EngineTarget(thrust, false, ship.minEnginePower, ship.maxEnginePower);
  // Seconds the engine needs to reach its setting: 2,000,000 N at 100,000 N per second gives 20 s,
  // so steadiness is first judged at 50 s and the run ends by 140 s. Without a start from rest the
  // power already equals the target and the ramp is 0.
  const float ramp = std::fabs(target - ship.enginePower) / ship.changeEnginePowerLerp;
  struct Sample {
    float t, v;
  };
  std::vector<Sample> samples;
  const float start = s.time();
  auto window = [&](float from) {
    float lo = 1e9f, hi = -1e9f, sum = 0;
    int n = 0;
    for (const Sample& x : samples)
      if (x.t >= from) {
        lo = std::min(lo, x.v), hi = std::max(hi, x.v), sum += x.v, ++n;
      }
    return std::tuple{lo, hi, n ? sum / n : 0.0f};
  };
  SpeedRun out;
  s.Run(ramp + 120, [&] {
    samples.push_back({s.time() - start, ship.SpeedKnot() / ShipRules::kKnotsPerMs});
    const float t = samples.back().t;
    // Waiting 30 s past the ramp keeps the 20 s window clear of the time when the engine was still
    // building up.
    if (t < ramp + 30) return false;
    auto [lo, hi, mean] = window(t - 20);
    // The spread may be 2 % of the mean, so 0.2 m/s at 10 m/s. The lower bound on the mean stops a
    // hull that never moves from counting as steady.
    out.steady = std::fabs(mean) > 0.01f && (hi - lo) <= 0.02f * std::fabs(mean);
    return out.steady;
  });
  const float t = samples.empty() ? 0 : samples.back().t;
  // Computed again here so that a run ended by the time limit still reports the mean of its last
  // 20 s.
  out.top = std::get<2>(window(t - 20));
  for (const Sample& x : samples)
    if (std::fabs(x.v) >= 0.9f * std::fabs(out.top)) {
      out.timeTo90 = x.t;
      break;
    }
  return out;
}

}  // namespace

std::optional<SeaTrialFigures> RunSeaTrial(const std::string& vesselId, const std::optional<WaveSet>& sea,
                                           std::string& error) {
  SeaTrialFigures f;
  f.vessel = vesselId;

  {  // At rest, anchored as every vessel starts.
    VesselScenario s(vesselId, sea);
    if (!s.ok()) {
      error = "vessel \"" + vesselId + "\" could not be built from Ships/" + vesselId + " and the ship catalogue";
      return std::nullopt;
    }
    const float designDraft = s.look() ? s.look()->draft : 0;
    f.length = s.look() ? s.look()->length : 0;
    s.Run(20);
    float draftSum = 0;
    int n = 0;
    s.Run(60, [&] {
      f.restPitchMax = std::max(f.restPitchMax, std::fabs(s.pitch()));
      f.restRollMax = std::max(f.restRollMax, std::fabs(s.roll()));
      // Treats the hull's origin as lying the design draft above the keel: draft 8, water at 0.5
      // and origin at 0.2 give 8.3 m.
      draftSum += designDraft + s.waterHeightHere() - s.hull().position().y;
      ++n;
      return false;
    });
    f.restDraft = n ? draftSum / n : 0;
  }
  {
    VesselScenario s(vesselId, sea);
    const SpeedRun max = RunAt(s, Ship::Thrust::MAX, true);
    f.topSpeedMax = max.top;
    f.timeTo90 = max.timeTo90;
    f.steadyAtMax = max.steady;
  }
  {
    VesselScenario s(vesselId, sea);
    f.topSpeedMin = RunAt(s, Ship::Thrust::MIN, false).top;
  }
  {
    VesselScenario s(vesselId, sea);
    f.topSpeedBackward = RunAt(s, Ship::Thrust::BACKWARD, false).top;
  }
  {  // Turning circle: helm hard to starboard from a steady approach.
    VesselScenario s(vesselId, sea);
    s.SteadyAhead(f.topSpeedMax);
    const Vec3 p0 = s.hull().position();
    const Vec3 ahead = Normalized(ProjectOnPlane(s.hull().forward(), Axis::kUp));
    // Points to starboard: an approach along (0,0,1) gives (1,0,0), so a starboard turn yields a
    // positive diameter.
    const Vec3 right = glm::cross(Axis::kUp, ahead);
    const float t0 = s.time();
    float turned = 0, lastYaw = s.yaw(), t360 = 0;
    bool at90 = false, at180 = false;
    s.controller().ChangeHeading(+1);
    // The &= still performs the run when an earlier manoeuvre has failed, and keeps that failure.
    f.completed &= s.Run(3600, [&] {
      const float yaw = s.yaw();
      // Adding up small differences lets the total pass 360 although yaw wraps; going from 359 to
      // 1 degree adds 2.
      turned += DeltaAngle(lastYaw, yaw);
      lastYaw = yaw;
      const Vec3 d = s.hull().position() - p0;
      if (!at90 && turned >= 90) {
        at90 = true;
        f.advance = glm::dot(d, ahead);
      }
      if (!at180 && turned >= 180) {
        at180 = true;
        f.tacticalDiameter = glm::dot(d, right);
        f.timeTo180 = s.time() - t0;
      }
      if (t360 == 0 && turned >= 360) t360 = s.time();
      if (turned >= 540) {
        // Averages over the half-circle from 360 to 540 degrees, after the entry into the turn has
        // died away; 60 s for it gives about 0.052 rad/s.
        f.steadyYawRate = (180 * kDeg2Rad) / (s.time() - t360);
        return true;
      }
      return false;
    });
  }
  {  // Crash stop from full ahead.
    VesselScenario s(vesselId, sea);
    s.SteadyAhead(f.topSpeedMax);
    const float t0 = s.time();
    Vec3 last = s.hull().position();
    s.controller().StopMovement();
    // Allows the engine's full run-down from MAX plus ten minutes.
    f.completed &= s.Run(s.ship().maxEnginePower / s.ship().changeEnginePowerLerp + 600, [&] {
      const Vec3 p = s.hull().position();
      // Sums the path step by step, so a curved track counts at its full length.
      f.stopReach += Horizontal(p - last);
      last = p;
      return s.speed() < kStoppedSpeed;
    });
    f.stopTime = s.time() - t0;
  }
  {  // Anchored at full speed.
    VesselScenario s(vesselId, sea);
    s.SteadyAhead(f.topSpeedMax);
    s.ship().anchored = true;
    s.Run(1.0f / 30.0f);  // the next physics step takes the spot
    const Vec3 spot = s.ship().anchoredPos;
    s.Run(60);
    // Horizontal only, so heave on the waves does not count as drift.
    f.anchorDrift = Horizontal(s.hull().position() - spot);
  }
  return f;
}

}  // namespace bm
