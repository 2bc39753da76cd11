// The plain lit shader for meshes: vertex colour times "_Color", lit by the
// sun, the moon and the sky's ambient light, with "_EmissionColor" times
// "_EmissionStrength" added (windows and lamps), fogged towards the horizon,
// all per vertex; its variants add per pixel the light of the nearest lamps
// at night ("with lamps") and the sun's shadow ("with shadows", lamps too).
// No texture: every pixel of the land and the hulls pays for one in software.
#include "platform/render/shaders/ShaderSources.h"

namespace bm::ShaderSources {

// What a pixel needs of its own beyond the colour of its face: the sun's
// shadow, or the light of the lamps.
const std::string_view kStandardVariants = R"(
#if defined(BM_SHADOWS) || defined(BM_LAMPS)
#define BM_PER_PIXEL 1
#endif
)";

const std::string_view kStandardVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Uv;
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToObject;
uniform vec4 _Color = vec4(1.0);
uniform vec4 _EmissionColor = vec4(0.0);
uniform float _EmissionStrength = 1.0;
out vec4 v_Color;
#ifdef BM_PER_PIXEL
out vec3 v_World;
out vec3 v_Normal;
out vec3 v_Albedo;
out vec3 v_Sun;
out vec4 v_Fog;
#endif
void main() {
  vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
  vec3 n = normalize(transpose(mat3(_WorldToObject)) * a_Normal);
  // The sun, the moon and the sky are far off, so their light changes only
  // from face to face and is worked out here; the rasteriser pays for every
  // value handed on to the pixels.
  vec4 albedo = a_Color * _Color;
  vec3 sun = albedo.rgb * _SunColor.rgb * max(dot(n, _SunDirection.xyz), 0.0);
  vec3 lit = albedo.rgb * (_AmbientColor.rgb + _MoonColor.rgb * max(dot(n, _MoonDirection.xyz), 0.0))
           + _EmissionColor.rgb * _EmissionStrength;
  vec4 fog = FogOf(world.xyz);
#ifdef BM_PER_PIXEL
  v_World = world.xyz;
  v_Normal = n;
  v_Albedo = albedo.rgb;
  v_Fog = fog;
#ifdef BM_SHADOWS
  v_Sun = sun;
#else
  v_Sun = vec3(0.0);
  lit += sun;
#endif
  v_Color = vec4(lit, albedo.a);
#else
  v_Color = vec4(ApplyFog(lit + sun, fog), albedo.a);
#endif
  gl_Position = _MatrixVP * world;
}
)";

const std::string_view kStandardFragment = R"(
in vec4 v_Color;
#ifdef BM_PER_PIXEL
in vec3 v_World;
in vec3 v_Normal;
in vec3 v_Albedo;
in vec3 v_Sun;
in vec4 v_Fog;
#endif
out vec4 o_Color;

#ifdef BM_SHADOWS
uniform sampler2DShadow _ShadowMap;
// How much of the sun reaches a point: the map's comparison of the four nearest
// texels, the point lifted off its surface along the normal against acne. Past
// the map's edge everything is lit, faded in over its outer tenth.
float SunShadow(vec3 world, vec3 n) {
  vec3 p = (_ShadowMatrix * vec4(world + n * _ShadowParams.y, 1.0)).xyz;
  vec2 edge = abs(p.xy * 2.0 - 1.0);
  float outside = clamp((max(edge.x, edge.y) - 0.9) * 10.0, 0.0, 1.0);
  float lit = texture(_ShadowMap, vec3(p.xy, p.z - _ShadowParams.z));
  return mix(lit, 1.0, max(outside, step(1.0, p.z)));
}
#endif

void main() {
#ifdef BM_PER_PIXEL
  vec3 n = normalize(v_Normal);
  vec3 color = v_Color.rgb + v_Albedo * LampLight(v_World, n);
#ifdef BM_SHADOWS
  color += v_Sun * SunShadow(v_World, n);
#endif
  o_Color = vec4(ApplyFog(color, v_Fog), v_Color.a);
#else
  o_Color = v_Color;
#endif
}
)";

// The mesh sea (its vertices moved on the processor) takes its colour as "_Color1".
const std::string_view kMeshSeaDefine = "#define _Color _Color1\n";

const std::string_view kShadowsDefine = "#define BM_SHADOWS 1\n";
const std::string_view kLampsDefine = "#define BM_LAMPS 1\n";

// The depth of what casts a shadow, as the sun sees it.
const std::string_view kShadowCasterVertex = R"(
layout(location = 0) in vec3 a_Position;
uniform mat4 _ObjectToWorld;
void main() {
  vec4 t = _ShadowMatrix * (_ObjectToWorld * vec4(a_Position, 1.0));
  gl_Position = vec4(t.xyz * 2.0 - 1.0, 1.0);
}
)";

const std::string_view kShadowCasterFragment = R"(
void main() {}
)";

}  // namespace bm::ShaderSources
