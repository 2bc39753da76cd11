// Sun and moon paths and the light of the sky, from tables keyed by the sun's height.
#include "platform/render/SkyModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "platform/render/ShaderGlobals.h"

namespace bm {
namespace {

constexpr float kSunPathTilt = 35.0f * kDeg2Rad;  // noon elevation 90 - 35 = 55 degrees
constexpr float kLunarMonthDays = 29.53f;
constexpr Vec2 kWindDirection{0.8f, 0.6f};        // clouds come from the south-west

// Sky colours by the sun's elevation in degrees.
struct SkyKey {
  float elevation;
  Vec3 zenith;
  Vec3 horizon;
  Vec3 sun;  // direct sunlight in clear air
};
constexpr std::array<SkyKey, 10> kSkyByElevation{{
    {-90, {0.012f, 0.020f, 0.050f}, {0.045f, 0.058f, 0.095f}, {0, 0, 0}},
    {-16, {0.012f, 0.020f, 0.050f}, {0.045f, 0.058f, 0.095f}, {0, 0, 0}},
    {-9, {0.028f, 0.042f, 0.105f}, {0.090f, 0.085f, 0.140f}, {0, 0, 0}},
    {-4, {0.060f, 0.090f, 0.220f}, {0.380f, 0.240f, 0.250f}, {0, 0, 0}},
    {0, {0.120f, 0.200f, 0.420f}, {0.850f, 0.480f, 0.280f}, {0.30f, 0.12f, 0.04f}},
    {4, {0.190f, 0.330f, 0.600f}, {0.900f, 0.650f, 0.450f}, {0.85f, 0.50f, 0.25f}},
    {10, {0.210f, 0.400f, 0.720f}, {0.820f, 0.760f, 0.700f}, {1.00f, 0.80f, 0.58f}},
    {25, {0.190f, 0.410f, 0.780f}, {0.680f, 0.790f, 0.900f}, {1.00f, 0.94f, 0.84f}},
    {45, {0.160f, 0.390f, 0.800f}, {0.630f, 0.770f, 0.920f}, {1.00f, 0.97f, 0.92f}},
    {90, {0.140f, 0.360f, 0.790f}, {0.600f, 0.760f, 0.920f}, {1.00f, 0.98f, 0.95f}},
}};

SkyKey SampleSky(float elevation) {
  const auto& keys = kSkyByElevation;
  if (elevation <= keys.front().elevation) return keys.front();
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (elevation > keys[i].elevation) continue;
    const SkyKey& a = keys[i - 1];
    const SkyKey& b = keys[i];
    const float t = (elevation - a.elevation) / (b.elevation - a.elevation);
    return {elevation, glm::mix(a.zenith, b.zenith, t), glm::mix(a.horizon, b.horizon, t), glm::mix(a.sun, b.sun, t)};
  }
  return keys.back();
}

float Smoothstep(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

Vec3 Grey(Vec3 c) { return Vec3(glm::dot(c, Vec3(0.30f, 0.59f, 0.11f))); }

// The point on the sun's daily circle for an hour.
Vec3 PathDirection(float hour) {
  const float theta = (hour - 6.0f) / 12.0f * kPi;
  return Vec3(std::cos(theta), std::sin(theta) * std::cos(kSunPathTilt), -std::sin(theta) * std::sin(kSunPathTilt));
}

}  // namespace

Vec3 SunDirection(float hour) { return PathDirection(hour); }

float MoonPhaseAngle(int dayOfYear) {
  const float p = static_cast<float>(dayOfYear) / kLunarMonthDays;
  return p - std::floor(p);
}

Vec3 MoonDirection(float hour, int dayOfYear) { return PathDirection(hour - MoonPhaseAngle(dayOfYear) * 24.0f); }

SkyLight SkyLighting(const SkyState& s) {
  SkyLight out;
  out.sunDirection = SunDirection(s.hour);
  out.moonDirection = MoonDirection(s.hour, s.dayOfYear);
  const float elevation = std::asin(Clamp(out.sunDirection.y, -1, 1)) * kRad2Deg;
  const SkyKey key = SampleSky(elevation);

  const float overcast = Clamp01(s.cloudCoverage) * Clamp01(s.cloudOpacity);
  const float brightness = std::max(0.0f, s.atmosphereBrightness);
  // Clouds grey the sky and take the sun's direct light.
  out.zenithColor = glm::mix(key.zenith, Grey(key.zenith) * 1.1f, overcast * 0.85f) * brightness;
  out.horizonColor = glm::mix(key.horizon, Grey(key.horizon) * 0.95f, overcast * 0.8f) * brightness;
  out.sunDiscVisibility = Smoothstep(-1.0f, 0.5f, elevation) * (1.0f - 0.9f * overcast);
  out.sunColor = key.sun * (1.0f - 0.8f * overcast) * brightness;

  out.moonPhase = 0.5f * (1.0f - std::cos(MoonPhaseAngle(s.dayOfYear) * 2.0f * kPi));
  const float night = Smoothstep(2.0f, -8.0f, elevation);
  const float moonUp = Smoothstep(-1.0f, 4.0f, std::asin(Clamp(out.moonDirection.y, -1, 1)) * kRad2Deg);
  out.moonColor = Vec3(0.55f, 0.62f, 0.80f) * (0.35f * out.moonPhase * moonUp * night * (1.0f - 0.8f * overcast));

  // Light from the whole sky dome, plus a floor of starlight and the glow of
  // distant shores, so night scenes keep their shapes.
  out.ambientColor = (out.zenithColor * 0.6f + out.horizonColor * 0.4f) * 0.9f + Vec3(0.045f, 0.055f, 0.085f);
  // Stars come out after dusk, and a heavy overcast (rain, snow, storm) hides them.
  out.starVisibility = Smoothstep(-5.0f, -13.0f, elevation) * (1.0f - Smoothstep(0.2f, 0.7f, overcast));
  out.fogDensity = 0.00008f + 0.00016f * overcast + 0.0001f * Clamp01(1.0f - brightness);
  return out;
}

void DriftClouds(SkyState& s, float seconds) {
  s.cloudDrift += kWindDirection * (s.windSpeed * kCloudDriftPerWind * seconds);
  // Keep the drift small enough for float precision. The wrap is seamless for
  // the clouds of size 1 (whose pattern repeats every 8192 m); at other sizes it
  // shows as one jump after some hours of strong wind.
  constexpr float kWrap = 1048576.0f;
  s.cloudDrift.x = std::fmod(s.cloudDrift.x, kWrap);
  s.cloudDrift.y = std::fmod(s.cloudDrift.y, kWrap);
}

void WriteSkyGlobals(const SkyState& s, const SkyLight& l, ShaderGlobalValues& g) {
  g.sunDirection = Vec4(l.sunDirection, l.sunDiscVisibility);
  g.sunColor = Vec4(l.sunColor, 1);
  g.moonDirection = Vec4(l.moonDirection, l.moonPhase);
  g.moonColor = Vec4(l.moonColor, 1);
  g.ambientColor = Vec4(l.ambientColor, 1);
  g.skyZenithColor = Vec4(l.zenithColor, 1);
  g.skyHorizonColor = Vec4(l.horizonColor, 1);
  g.cloudParams = Vec4(std::max(0.05f, s.cloudSize), Clamp01(s.cloudCoverage), Clamp01(s.cloudOpacity), s.cloudDrift.x);
  g.skyParams = Vec4(l.starVisibility, std::max(0.0f, s.atmosphereBrightness), l.fogDensity, s.cloudDrift.y);
}

}  // namespace bm
