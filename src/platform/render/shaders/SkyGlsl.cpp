// Sky colour and fog in GLSL, shared by the sky, the sea's reflection and lit
// objects, so that the sea meets the sky at the horizon without a seam. The
// rasteriser is software, so powers are repeated products, and fog is worked
// out per vertex (FogOf in the vertex stage, ApplyFog with its result).
#include "platform/render/shaders/ShaderSources.h"

namespace bm::ShaderSources {

const std::string_view kSkyColorFunctions = R"(
// Clear-sky colour seen along a unit direction (no clouds, no discs).
vec3 SkyColor(vec3 dir) {
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 color = mix(_SkyHorizonColor.rgb, _SkyZenithColor.rgb, sqrt(up));
  // Light scattered forward around the sun, strongest low in the sky.
  float mu = max(dot(dir, _SunDirection.xyz), 0.0);
  float m2 = mu * mu;
  float m4 = m2 * m2;
  float m8 = m4 * m4;
  float m16 = m8 * m8;
  float haze = 0.22 * m4 * m2 + 0.35 * m16 * m16 * m16;
  color += _SunColor.rgb * haze * (1.0 - 0.7 * up);
  return color;
}

// The fog at a world point: rgb the sky at the horizon in its direction (what
// distance fades to), a how much of it covers the point.
vec4 FogOf(vec3 worldPos) {
  vec2 across = worldPos.xz - _WorldSpaceCameraPos.xz;
  float len = length(across);
  vec3 dir = len > 0.0 ? vec3(across.x / len, 0.0, across.y / len) : vec3(0.0, 0.0, 1.0);
  float dist = distance(worldPos, _WorldSpaceCameraPos.xyz) * _SkyParams.z;
  return vec4(SkyColor(dir), 1.0 - exp(-dist * dist));
}

vec3 ApplyFog(vec3 color, vec4 fog) { return mix(color, fog.rgb, fog.a); }
)";

}  // namespace bm::ShaderSources
