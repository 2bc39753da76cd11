#pragma once
// The shape of the sea: the Gerstner wave sum that hulls float on. The ocean
// shader draws the same sum, so both sides must keep to this one formula, in
// 32-bit floats and in this order of operations:
//
//   X = x / worldScale;  Z = z / worldScale          (signed; the input y is unused)
//   D = (0, 0, 0)
//   for each wave w, in list order:
//     k = 6.28 / w.waveLength                         (6.28, not 2 pi)
//     c = sqrt(9.8 / k)
//     d = w.dir / length(w.dir)                       (d = (0, 0) when dir is zero)
//     f = k * (d.x * X + d.y * Z - c * speedMultiplier * t)
//     a = w.steepness / k
//     D.x += a * d.x * sin(f) * w.waveUpSize
//     D.y += a * cos(f)
//     D.z += a * d.y * sin(f) * w.waveUpSize
//   surface point = (x + D.x, 25 * D.y, z + D.z)
//
// t is the game clock in seconds (the second component of "_Time"). Products
// associate from the left: a * d.x * sin(f) * gain is ((a * d.x) * sin(f)) * gain,
// and c * speedMultiplier * t is (c * speedMultiplier) * t.
//
// Guards that keep NaN out of the physics (the shader must mirror them):
//   - a wave whose k is not a finite positive number (waveLength 0, negative,
//     infinite or NaN) contributes nothing;
//   - a worldScale of 0 (or not finite) gives a flat sea: (x, 0, z).
#include <span>

#include "ocean/WaveSettings.h"
#include "platform/math/Math.h"

namespace bm {

// The displaced water surface above or below worldPos at time t (seconds).
Vec3 WaveSurfacePoint(const WaveSet& sea, Vec3 worldPos, float t);

// The same for many points with one clock reading: out[i] belongs to in[i].
// The per-wave constants are computed once per call. `out` must be at least as
// long as `in`. Each result is exactly WaveSurfacePoint's for that point; sin and
// cos come from SinCos (ocean/SinCos.h), within 2e-7 of the C library's.
void WaveSurfacePoints(const WaveSet& sea, std::span<const Vec3> in, std::span<Vec3> out, float t);

}  // namespace bm
