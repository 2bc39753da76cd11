#pragma once
// The rules of the mesh sea (ocean/OceanManager.h) as plain functions: two
// crossed sine swells lifted so the surface never dips below its rest height,
// the swell's slow build-up, and the lowest camera position it allows.
#include "platform/math/Math.h"

namespace bm {

// The surface material's swell settings: "_Freq", "_Speed" and "_WorldScale".
// Speed and scale divide, so neither may be 0.
struct SwellSettings {
  float freq = 1;
  float speed = 1;
  float worldScale = 1;
};

// Height of the surface over a vertex at time `t` (game seconds), with amplitude
// `a`: `objectPos` is the sea object's world position, `offset` the vertex turned
// into a world vector by the object's rotation and scale (no translation).
// The first swell runs along x, the second along z at 1/1.2 of its pace; the
// first counts once in full and once halved, so the height lies in [0, 4a].
float SwellHeight(float a, float t, Vec3 objectPos, Vec3 offset, const SwellSettings& s);

// The two phases the surface shader is given: "t" and "t2".
inline float SwellPhase(float t, const SwellSettings& s) { return t / s.speed; }
inline float SwellPhase2(float t, const SwellSettings& s) { return t / (s.speed * 1.2f); }

// One frame of a first-order lag: `value` moved towards `target` by the factor
// 0.1 x dt (clamped to 0..1), a time constant of about ten seconds.
float SwellLag(float value, float target, float dt);

// The camera's lowest orbit angle in a swell of amplitude `b`: eased towards
// -10 degrees over 10 < b < 30, towards -20 above 30 (by the factor dt), and -5
// at once otherwise (b at most 10, or exactly 30).
float CameraLimit(float clampAngle, float b, float dt);

}  // namespace bm
