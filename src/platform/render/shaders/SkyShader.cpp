// The sky: drawn at the far plane over the part of the screen above the sea's
// far edge, after the opaque scene, so only uncovered pixels pay for it.
// Gradient and sun haze from the shared sky colour, sun and moon discs (the
// moon lit by the sun, so it shows its phase), stars at night from a sparse star texture, and a cloud layer
// 1500 m up whose pattern comes from a tiling noise texture, shaped by cloud
// size, coverage and opacity and moved by the drift the wind has accumulated.
// Every pixel of the picture that the scene leaves runs it (both sides of any
// branch, in the software rasteriser), so the stars and the moon are compiled
// in only for the night variant (BM_NIGHT), the clouds only when there are any
// (BM_CLOUDS), and they take one texture read.
#include "platform/render/shaders/ShaderSources.h"

namespace bm::ShaderSources {

const std::string_view kSkyVertex = R"(
// The part of the screen the sky can show in (SkyArea.h), a fan of up to five corners.
uniform vec2 _SkyCorners[5];
out vec3 v_Dir;
void main() {
  vec2 ndc = _SkyCorners[gl_VertexID];
  // The far-plane point of a perspective view moves linearly across the screen,
  // so its offset from the eye interpolates correctly between the corners.
  vec4 farPoint = _MatrixInvVP * vec4(ndc, 1.0, 1.0);
  v_Dir = farPoint.xyz / farPoint.w - _WorldSpaceCameraPos.xyz;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const std::string_view kSkyNightDefine = "#define BM_NIGHT 1\n";
const std::string_view kSkyCloudsDefine = "#define BM_CLOUDS 1\n";

const std::string_view kSkyFragment = R"(
in vec3 v_Dir;
uniform sampler2D _CloudTex;
uniform sampler2D _StarTex;
out vec4 o_Color;

const float kCloudHeight = 1500.0;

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

#ifdef BM_CLOUDS
// What the clouds' shape and light make of the globals, worked out once a frame
// (SkyRenderer.cpp): every pixel would otherwise repeat it.
uniform vec4 _CloudShape;  // 1 / the pattern's period (m); density = clamp(n * y + z); w alpha at full density
uniform vec4 _CloudLight;  // rgb light on a thin cloud; a how much the opacity thickens the dense parts
uniform float _CloudDetailBias;  // log2 of the scene's pixels per window pixel (0 or less)

float Ease(float t) { return t * t * (3.0 - 2.0 * t); }

// `mu` is the cosine of the angle to the sun.
vec4 Clouds(vec3 dir, float mu) {
  vec2 drift = vec2(_CloudParams.w, _SkyParams.w);
  vec2 p = dir.xz * (kCloudHeight / dir.y) + _WorldSpaceCameraPos.xz + drift;
  float n = dot(texture(_CloudTex, p * _CloudShape.x, _CloudDetailBias), vec4(0.50, 0.26, 0.15, 0.09));
  float density = Ease(clamp(n * _CloudShape.y + _CloudShape.z, 0.0, 1.0));
  // Low clouds crowd together and fade into the haze towards the horizon.
  float alpha = density * _CloudShape.w * Ease(clamp(dir.y * 8.333 - 0.1667, 0.0, 1.0));

  // Dense parts are darker below, whatever the coverage, so an overcast sky keeps
  // its shapes; thin edges near the sun shine.
  float thickness = Ease(clamp(n * 2.5 - 0.875, 0.0, 1.0)) * _CloudLight.a;
  float m2 = mu * mu;
  float m8 = m2 * m2;
  m8 *= m8;
  vec3 color = _CloudLight.rgb * (1.0 - 0.5 * thickness) + _SunColor.rgb * (m8 * m2 * 0.8 * (1.0 - thickness));
  return vec4(color, alpha);
}
#endif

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

  float mu = dot(dir, _SunDirection.xyz);
  float sun = smoothstep(0.99996, 0.99999, mu);
  color += _SunColor.rgb * sun * 30.0 * _SunDirection.w * aboveHorizon;

#ifdef BM_CLOUDS
  vec4 clouds = Clouds(vec3(dir.x, max(dir.y, 0.02), dir.z), max(mu, 0.0));
  color = mix(color, clouds.rgb, clouds.a * step(0.02, dir.y));
#endif
  o_Color = vec4(color, 1.0);
}
)";

}  // namespace bm::ShaderSources
