// Foam on the sea round a hull: a mesh laid flat in the vessel's frame whose
// vertices are put on the waves where they stand (so the foam rides the swell,
// not the hull), drawn blended over the sea. Its pattern is a periodic noise
// over the mesh's uv in metres (x across, y along the hull), moved along the
// hull by "_FoamOffset" (metres; the vessel's effects advance it at the foam's
// scroll speed), and shows where the vertex colour's alpha, times
// "_FoamAmount" (0 at rest to 1 at speed), covers it. The colour's green marks
// the trail astern, which shows only while the foam scrolls aft.
#include "platform/render/shaders/ShaderSources.h"

namespace bm::ShaderSources {

const std::string_view kFoamVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Uv;
uniform mat4 _ObjectToWorld;
uniform float _FoamLift = 0.12;
uniform float _FoamOffset;
uniform float _ScrollZ;
out vec2 v_Pattern;
out float v_Cover;
out vec4 v_Fog;
out vec3 v_World;
void main() {
  vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
  // The height of the sea at this point: the waves shift what they lift
  // sideways, so the point they lift here is found in two steps.
  vec2 at = world.xz;
  vec3 s = WaveSurfacePoint(at, _Time.y);
  s = WaveSurfacePoint(at - (s.xz - world.xz), _Time.y);
  world.y = s.y + _FoamLift + a_Position.y;
  v_World = world.xyz;
  // Drawn a little nearer the eye than it lies, along the same line of sight:
  // between its vertices the foam is flat where the sea curves, and it must not
  // dip under the waves it lies on.
  vec3 toEye = _WorldSpaceCameraPos.xyz - world.xyz;
  float dist = length(toEye);
  vec3 shown = world.xyz + toEye * (min(0.3 + 0.004 * dist, 0.5 * dist) / max(dist, 1e-3));
  v_Pattern = vec2(a_Uv.x, a_Uv.y + _FoamOffset);
  v_Cover = a_Color.a * mix(1.0, step(0.0, _ScrollZ), a_Color.g < 0.5 ? 1.0 : 0.0);
  v_Fog = FogOf(world.xyz);
  gl_Position = ClipFromWorld(shown);
}
)";

const std::string_view kFoamFragment = R"(
in vec2 v_Pattern;
in float v_Cover;
in vec4 v_Fog;
in vec3 v_World;
uniform float _FoamAmount;
uniform float _FoamCell = 1.6;  // m: the size of the foam's patches
uniform vec4 _Color = vec4(0.92, 0.94, 0.95, 0.9);
out vec4 o_Color;

// Value noise on a lattice that repeats every 64 cells along y, so an offset
// wrapped at 64 cells moves the pattern on without a jump.
float Hash(vec2 i) {
  i = vec2(i.x, mod(i.y, 64.0));
  return fract(sin(dot(i, vec2(127.1, 311.7))) * 43758.5453);
}
float Noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x),
             f.y);
}

void main() {
  float cover = clamp(v_Cover * _FoamAmount, 0.0, 1.0);
  if (cover < 0.01) discard;
  vec2 p = v_Pattern / _FoamCell;
  float n = 0.62 * Noise(p) + 0.38 * Noise(p * vec2(2.0, 4.0) + 17.0);
  float foam = smoothstep(1.0 - cover * 1.15, 1.2 - cover * 0.85, n) * sqrt(cover);
  vec3 light = _AmbientColor.rgb + _SunColor.rgb * (0.55 + 0.45 * max(_SunDirection.y, 0.0)) + _MoonColor.rgb +
               LampLight(v_World, vec3(0.0, 1.0, 0.0));
  o_Color = vec4(ApplyFog(_Color.rgb * light, v_Fog), foam * _Color.a);
}
)";

}  // namespace bm::ShaderSources
