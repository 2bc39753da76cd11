#pragma once
// The sky as numbers: where the sun and moon stand at an hour, and the light
// and colours that follow from them and from the weather's clouds. Pure
// functions of a plain state; the sky component of the game owns the state
// (and whether time runs), the sky renderer draws it.
//
// Compass: +z is north, +x east. The sun keeps an equinox path all year: it
// rises due east at 06:00, culminates in the south at 12:00 at 55 degrees and
// sets due west at 18:00. The moon follows the same path, late by its phase:
// new moon with the sun, full moon opposite it (rising at 18:00); the phase
// advances one lunar month (29.53 days) per 29.53 days of the year.
#include "platform/math/Math.h"

namespace bm {

struct ShaderGlobalValues;

struct SkyState {
  float hour = 12;                   // 0..24
  int dayOfYear = 1;                 // 1..365; sets the moon's phase
  float cloudSize = 1;               // 1 = fair-weather cumulus; larger grows the cloud shapes
  float cloudCoverage = 0.5f;        // 0 clear .. 1 overcast
  float cloudOpacity = 0.5f;         // 0 transparent .. 1 dense
  float atmosphereBrightness = 1;    // 1 clear air; lower darkens sky and light
  float windSpeed = 10;              // cloud drift speed
  Vec2 cloudDrift{0, 0};             // how far the clouds have moved (x east, y north), metres
};

struct SkyLight {
  Vec3 sunDirection{0, 1, 0};   // unit vector towards the sun
  Vec3 sunColor{0, 0, 0};       // direct sunlight after clouds; black below the horizon
  float sunDiscVisibility = 0;  // 0..1, how much of the disc shows through the clouds
  Vec3 moonDirection{0, -1, 0};
  Vec3 moonColor{0, 0, 0};      // direct moonlight
  float moonPhase = 0;          // lit fraction of the disc, 0 new .. 1 full
  Vec3 ambientColor{0, 0, 0};
  Vec3 zenithColor{0, 0, 0};
  Vec3 horizonColor{0, 0, 0};   // also the colour of the fog over the sea
  float starVisibility = 0;     // 0 by day .. 1 at night under a clear sky
  float fogDensity = 0;         // per metre, for exp-squared fog
};

// Unit vector towards the sun at `hour` (see the path above).
Vec3 SunDirection(float hour);
// Moon phase angle in 0..1 (0 new, 0.5 full) on a day of the year.
float MoonPhaseAngle(int dayOfYear);
Vec3 MoonDirection(float hour, int dayOfYear);

SkyLight SkyLighting(const SkyState& state);

// Clouds drift with the wind: this many metres per second per unit of wind speed.
inline constexpr float kCloudDriftPerWind = 3.0f;
// Moves the clouds on by `seconds` of wind.
void DriftClouds(SkyState& state, float seconds);

// Writes the light and sky colours into the values every shader sees.
void WriteSkyGlobals(const SkyState& state, const SkyLight& light, ShaderGlobalValues& globals);

}  // namespace bm
