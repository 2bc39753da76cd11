// The sea's wave sum in GLSL. It must give the same surface point as the CPU
// query in src/ocean/WaveSum.h, in 32-bit floats and the same order of
// operations, with the same guards: a wave whose k is not a finite positive
// number adds nothing, and a worldScale of 0 (or not finite) is a flat sea.
// Wave n (1-based, up to ten) comes from "_Wave0<n>" = (dir x, dir z, steepness,
// waveLength) with its horizontal gain where OceanWaves.h puts it: waves 1-3 in
// "_WaveUpSize", 4-7 in "_WaveUpSizeFrom4", 8-10 in "_WaveUpSizeFrom8".
#include "platform/render/shaders/ShaderSources.h"

namespace bm::ShaderSources {

const std::string_view kWaveSumFunctions = R"(
uniform vec4 _Wave01;
uniform vec4 _Wave02;
uniform vec4 _Wave03;
uniform vec4 _Wave04;
uniform vec4 _Wave05;
uniform vec4 _Wave06;
uniform vec4 _Wave07;
uniform vec4 _Wave08;
uniform vec4 _Wave09;
uniform vec4 _Wave010;
uniform vec4 _WaveUpSize;
uniform vec4 _WaveUpSizeFrom4;
uniform vec4 _WaveUpSizeFrom8;
uniform float _SpeedMultiplier = 0.5;
uniform float _WorldScale = 1.0;

bool FiniteNonZero(float v) { return v != 0.0 && !isinf(v) && !isnan(v); }

// How much of a wave of length `waveLength` (world metres) a grid of cells of
// `cell` metres can draw: all of it down to twelve cells a wave, none at three or
// fewer, where the grid would turn it into bands and chevrons of false waves.
float Resolved(float waveLength, float cell) { return clamp((abs(waveLength) / cell - 3.0) / 9.0, 0.0, 1.0); }

// Adds one wave at scaled position (X, Z) and its derivatives along world x and z;
// `cell` is the grid's cell size in metres (0: every wave whole, as the query has it).
void AddWave(vec4 wave, float gain, float X, float Z, float t, float cell, inout vec3 D, inout vec3 dDdx,
             inout vec3 dDdz) {
  if (!(wave.w > 0.0)) return;
  float k = 6.28 / wave.w;
  if (!(k > 0.0) || isinf(k)) return;
  float shown = cell > 0.0 ? Resolved(wave.w * _WorldScale, cell) : 1.0;
  if (!(shown > 0.0)) return;
  float c = sqrt(9.8 / k);
  float len = sqrt(wave.x * wave.x + wave.y * wave.y);
  vec2 d = len > 0.0 ? wave.xy / len : vec2(0.0);
  float phase = c * _SpeedMultiplier * t;
  float f = k * (d.x * X + d.y * Z - phase);
  float a = wave.z / k * shown;
  float s = sin(f);
  float co = cos(f);
  D.x += a * d.x * s * gain;
  D.y += a * co;
  D.z += a * d.y * s * gain;
  // d f / d world x = k d.x / worldScale (likewise z); the height carries the x25.
  vec3 dS = vec3(a * d.x * co * gain, -25.0 * a * s, a * d.y * co * gain);
  dDdx += dS * (k * d.x / _WorldScale);
  dDdz += dS * (k * d.y / _WorldScale);
}

// The displaced surface point for the undisplaced world position (p.x, p.y = world z)
// at time t, and the surface tangents along world x and z there, as a grid of
// `cell` metres can draw it: waves too short for the grid fade out (see Resolved);
// with a cell of 0, every wave whole.
vec3 WaveSurfaceOnGrid(vec2 p, float t, float cell, out vec3 tangentX, out vec3 tangentZ) {
  tangentX = vec3(1.0, 0.0, 0.0);
  tangentZ = vec3(0.0, 0.0, 1.0);
  if (!FiniteNonZero(_WorldScale)) return vec3(p.x, 0.0, p.y);
  float X = p.x / _WorldScale;
  float Z = p.y / _WorldScale;
  vec3 D = vec3(0.0);
  vec3 dx = vec3(0.0);
  vec3 dz = vec3(0.0);
  AddWave(_Wave01, _WaveUpSize.x, X, Z, t, cell, D, dx, dz);
  AddWave(_Wave02, _WaveUpSize.y, X, Z, t, cell, D, dx, dz);
  AddWave(_Wave03, _WaveUpSize.z, X, Z, t, cell, D, dx, dz);
  AddWave(_Wave04, _WaveUpSizeFrom4.x, X, Z, t, cell, D, dx, dz);
  AddWave(_Wave05, _WaveUpSizeFrom4.y, X, Z, t, cell, D, dx, dz);
  AddWave(_Wave06, _WaveUpSizeFrom4.z, X, Z, t, cell, D, dx, dz);
  AddWave(_Wave07, _WaveUpSizeFrom4.w, X, Z, t, cell, D, dx, dz);
  AddWave(_Wave08, _WaveUpSizeFrom8.x, X, Z, t, cell, D, dx, dz);
  AddWave(_Wave09, _WaveUpSizeFrom8.y, X, Z, t, cell, D, dx, dz);
  AddWave(_Wave010, _WaveUpSizeFrom8.z, X, Z, t, cell, D, dx, dz);
  tangentX += dx;
  tangentZ += dz;
  return vec3(p.x + D.x, 25.0 * D.y, p.y + D.z);
}

// The surface as the CPU query gives it.
vec3 WaveSurface(vec2 p, float t, out vec3 tangentX, out vec3 tangentZ) {
  return WaveSurfaceOnGrid(p, t, 0.0, tangentX, tangentZ);
}

vec3 WaveSurfacePoint(vec2 p, float t) {
  vec3 tx, tz;
  return WaveSurface(p, t, tx, tz);
}

// Upward unit normal of the surface (tangents wind as the world does: z x x = up).
vec3 WaveSurfaceNormal(vec2 p, float t) {
  vec3 tx, tz;
  WaveSurface(p, t, tx, tz);
  return normalize(cross(tz, tx));
}
)";

}  // namespace bm::ShaderSources
