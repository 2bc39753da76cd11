// Camera-facing quads for particles: one instance per particle (position,
// width, colour, stretch, shape), expanded in view space; a rain streak or a
// snow flake, which is clear outside its quad, as one triangle round it. Without a texture
// ("_MainTex", in the BM_TEXTURED variant) the shape is drawn: a soft spot, a
// rain streak, a lightning bolt, a snow flake or a smoke puff. Fogged like the
// rest of the scene, and lit by the sky unless they are light themselves. The
// rasteriser is software and runs every branch, so each variant holds only
// what its draw shows. Particles on the sea (the BM_ON_SEA variants, with the
// sea's wave sum) fade out towards the waves where they cross them, instead of
// being cut off by the surface in a hard line: each corner's height over the
// sea is worked out where it stands and carried across the quad.
#include "platform/render/shaders/ShaderSources.h"

namespace bm::ShaderSources {

const std::string_view kBillboardOneTriangleDefine = "#define BM_ONE_TRIANGLE 1\n";

const std::string_view kBillboardVertex = R"(
layout(location = 4) in vec4 i_PositionSize;
layout(location = 5) in vec4 i_Color;
layout(location = 6) in vec4 i_Shape;  // stretch, shape, seed
out vec2 v_Uv;
out vec4 v_Color;
out vec4 v_Fog;
flat out vec2 v_Shape;
#ifdef BM_ON_SEA
out float v_OverSea;  // height over the waves, in shares of the depth over which the particle fades
#endif
void main() {
#ifdef BM_ONE_TRIANGLE
  // One triangle round the quad (BM_ONE_TRIANGLE, for shapes that are clear
  // outside it): corners (0, 0), (2, 0) and (0, 2) of its own uv.
  vec2 corner = vec2(float(gl_VertexID == 1), float(gl_VertexID == 2)) * 2.0;
#else
  // A strip of two triangles over the quad.
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
#endif
  v_Uv = corner;
  v_Color = i_Color;
  v_Shape = i_Shape.yz;
  v_Fog = FogOf(i_PositionSize.xyz);
  vec4 view = vec4(mat3(_MatrixV) * (i_PositionSize.xyz - _WorldSpaceCameraPos.xyz), 1.0);  // from the eye, as ClipFromWorld
  // Never thinner than a pixel and a half: what would be smaller (a far flake, a
  // rain streak) is drawn that wide and fainter, so it does not shimmer.
  float perPixel = 2.0 * max(view.z, 0.01) / (_ScreenParams.y * _MatrixP[1][1]);
  float width = max(i_PositionSize.w, 1.5 * perPixel);
  v_Color.a *= i_PositionSize.w / width;
  vec2 offset = (corner - 0.5) * width * vec2(1.0, i_Shape.x);
  view.xy += offset;
#ifdef BM_ON_SEA
  // The view turns the world without stretching it: its transpose turns back.
  vec3 world = i_PositionSize.xyz + transpose(mat3(_MatrixV)) * vec3(offset, 0.0);
  // The waves shift what they lift sideways: the point lifted here, in two steps.
  vec3 sea = WaveSurfacePoint(world.xz, _Time.y);
  sea = WaveSurfacePoint(world.xz - (sea.xz - world.xz), _Time.y);
  v_OverSea = (world.y - sea.y) / clamp(0.4 * width, 0.3, 3.0);
#endif
  gl_Position = _MatrixP * view;
}
)";

const std::string_view kBillboardFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
in vec4 v_Fog;
flat in vec2 v_Shape;
#ifdef BM_ON_SEA
in float v_OverSea;
#endif
#ifdef BM_TEXTURED
uniform sampler2D _MainTex;
#endif
uniform float _Lit = 1.0;  // spray, smoke and rain take the light of the sky; glows and bolts are light
out vec4 o_Color;

float Spot(vec2 c) { return 1.0 - smoothstep(0.1, 0.5, length(c)); }
float Streak(vec2 c) { return (1.0 - smoothstep(0.15, 0.5, abs(c.x))) * (1.0 - smoothstep(0.3, 0.5, abs(c.y))); }
float Bolt(vec2 uv, vec2 c, float seed) {
  float y = uv.y * 9.0 + seed * 17.0;
  float zig = (fract(sin(floor(y) * 12.9898 + seed) * 43758.5) - 0.5) * 0.5;
  float next = (fract(sin((floor(y) + 1.0) * 12.9898 + seed) * 43758.5) - 0.5) * 0.5;
  float x = mix(zig, next, fract(y)) * (1.0 - uv.y * 0.3);
  return 1.0 - smoothstep(0.015, 0.06, abs(c.x - x));
}
float Flake(vec2 c) { return 1.0 - smoothstep(0.25, 0.5, length(c)); }
float Puff(vec2 c, float seed) {
  float n = sin(c.x * 9.0 + seed * 7.0) * sin(c.y * 11.0 - seed * 5.0) * 0.15;
  return (1.0 - smoothstep(0.05, 0.5, length(c) + n)) * 0.8;
}

// One shape compiled in (BM_SHAPE, a BillboardShape) when a draw holds one
// kind; all of them, chosen per particle, when it mixes kinds.
float Shape(vec2 uv, float shape, float seed) {
  vec2 c = uv - 0.5;
#if !defined(BM_SHAPE)
  if (shape < 0.5) return Spot(c);
  if (shape < 1.5) return Streak(c);
  if (shape < 2.5) return Bolt(uv, c, seed);
  if (shape < 3.5) return Flake(c);
  return Puff(c, seed);
#elif BM_SHAPE == 0
  return Spot(c);
#elif BM_SHAPE == 1
  return Streak(c);
#elif BM_SHAPE == 2
  return Bolt(uv, c, seed);
#elif BM_SHAPE == 3
  return Flake(c);
#else
  return Puff(c, seed);
#endif
}

void main() {
#ifdef BM_TEXTURED
  vec4 shape = texture(_MainTex, v_Uv);
#else
  vec4 shape = vec4(1.0, 1.0, 1.0, Shape(v_Uv, v_Shape.x, v_Shape.y));
#endif
  // No discard for the clear parts: they blend to nothing, and a discard would
  // keep the rasteriser from skipping hidden pixels before shading them.
  vec4 color = v_Color * shape;
#ifdef BM_ON_SEA
  color.a *= smoothstep(0.0, 1.0, v_OverSea);
#endif
  vec3 light = min(_AmbientColor.rgb * 1.1 + _SunColor.rgb * 0.8 + _MoonColor.rgb, vec3(1.0));
  color.rgb *= mix(vec3(1.0), light, _Lit);
  o_Color = vec4(ApplyFog(color.rgb, v_Fog), color.a);
}
)";

}  // namespace bm::ShaderSources
