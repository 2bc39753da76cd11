// The sky: one full-screen triangle at the far plane, drawn after the opaque
// scene so only uncovered pixels pay for it. Gradient and sun haze from the
// shared sky colour, sun and moon discs (the moon lit by the sun, so it shows
// its phase), stars at night from a sparse star texture, and a cloud layer
// 1500 m up whose pattern comes from a tiling noise texture, shaped by cloud
// size, coverage and opacity and moved by the drift the wind has accumulated.
// Every pixel of the picture that the scene leaves runs it (both sides of any
// branch, in the software rasteriser), so the stars and the moon are compiled
// in only for the night variant (BM_NIGHT), and the clouds take one texture read.
#include "platform/render/shaders/ShaderSources.h"

namespace bm::ShaderSources {

const std::string_view kSkyVertex = R"(
out vec3 v_Dir;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vec2 ndc = corner * 2.0 - 1.0;
  // The far-plane point of a perspective view moves linearly across the screen,
  // so its offset from the eye interpolates correctly between the corners.
  vec4 farPoint = _MatrixInvVP * vec4(ndc, 1.0, 1.0);
  v_Dir = farPoint.xyz / farPoint.w - _WorldSpaceCameraPos.xyz;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const std::string_view kSkyNightDefine = "#define BM_NIGHT 1\n";

const std::string_view kSkyFragment = R"(
in vec3 v_Dir;
uniform sampler2D _CloudTex;
uniform sampler2D _StarTex;
out vec4 o_Color;

const float kCloudHeight = 1500.0;
const float kCloudPeriod = 8192.0;  // metres of sky per tile of the noise at cloud size 1

#ifdef BM_NIGHT
// Star field: r brightness, g twinkle phase; projected on a plane over the eye.
float Stars(vec3 dir) {
  vec2 uv = dir.xz / (dir.y + 0.25) * 1.2;
  vec4 s = texture(_StarTex, uv);
  float twinkle = 0.75 + 0.25 * sin(_Time.y * 3.0 + s.g * 40.0);
  return s.r * twinkle * 1.6;
}

// Colour of the moon's disc at this direction, with its phase; alpha = coverage.
vec4 MoonDisc(vec3 dir, float mu) {
  vec3 m = _MoonDirection.xyz;
  const float radius = 0.016;  // radians; drawn a little larger than life
  vec3 right = normalize(cross(vec3(0.0, 1.0, 0.0), m) + vec3(1e-5, 0.0, 0.0));
  vec3 up = cross(m, right);
  vec2 q = vec2(dot(dir, right), dot(dir, up)) / sin(radius);
  float r2 = dot(q, q);
  vec3 normal = q.x * right + q.y * up - sqrt(max(1.0 - r2, 0.0)) * m;
  float lit = smoothstep(-0.05, 0.1, dot(normal, _SunDirection.xyz));
  vec2 cell = floor(q * 5.0);
  float maria = 0.85 + 0.15 * fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
  vec3 color = vec3(0.95, 0.93, 0.86) * maria * (0.06 + 0.94 * lit);
  float edge = smoothstep(1.0, 0.9, r2);
  return vec4(color, edge);
}
#endif

vec4 Clouds(vec3 dir) {
  float size = _CloudParams.x;
  float coverage = _CloudParams.y;
  float opacity = _CloudParams.z;
  vec2 drift = vec2(_CloudParams.w, _SkyParams.w);
  vec2 p = dir.xz * (kCloudHeight / dir.y) + _WorldSpaceCameraPos.xz + drift;
  vec2 uv = p / (kCloudPeriod * sqrt(size));
  float n = dot(texture(_CloudTex, uv), vec4(0.50, 0.26, 0.15, 0.09));
  float from = 1.0 - coverage * 1.15;
  float density = smoothstep(from, from + 0.16, n);
  // Low clouds crowd together and fade into the haze towards the horizon.
  float alpha = density * (0.55 + 0.45 * opacity) * smoothstep(0.02, 0.14, dir.y);

  // Dense parts are darker below, whatever the coverage, so an overcast sky keeps
  // its shapes; thin edges near the sun shine.
  float thickness = smoothstep(0.35, 0.75, n) * (0.5 + 0.5 * opacity);
  float mu = max(dot(dir, _SunDirection.xyz), 0.0);
  float m2 = mu * mu;
  float m8 = m2 * m2;
  m8 *= m8;
  vec3 skyLight = vec3(dot(_AmbientColor.rgb, vec3(0.3, 0.59, 0.11))) * 0.6 + _AmbientColor.rgb * 0.6;
  vec3 lit = skyLight * 1.3 + _SunColor.rgb * 0.8 + _MoonColor.rgb * 0.9;
  vec3 color = lit * (1.0 - 0.5 * thickness);
  color += _SunColor.rgb * (m8 * m2) * (1.0 - thickness) * 0.8;
  return vec4(color, alpha);
}

void main() {
  vec3 dir = normalize(v_Dir);
  vec3 color = SkyColor(dir);
  float aboveHorizon = smoothstep(-0.02, 0.02, dir.y);
#ifdef BM_NIGHT
  color += vec3(0.85, 0.9, 1.0) * Stars(dir) * _SkyParams.x * aboveHorizon;
  float moonMu = dot(dir, _MoonDirection.xyz);
  if (moonMu > 0.99985) {
    vec4 moon = MoonDisc(dir, moonMu);
    float moonShow = moon.a * aboveHorizon * (0.35 + 0.65 * _SkyParams.x);
    color = mix(color, max(color, moon.rgb * _SkyParams.y), moonShow);
  }
#endif

  float sun = smoothstep(0.99996, 0.99999, dot(dir, _SunDirection.xyz));
  color += _SunColor.rgb * sun * 30.0 * _SunDirection.w * aboveHorizon;

  vec4 clouds = Clouds(vec3(dir.x, max(dir.y, 0.02), dir.z));
  color = mix(color, clouds.rgb, clouds.a * step(0.02, dir.y));
  o_Color = vec4(color, 1.0);
}
)";

}  // namespace bm::ShaderSources
