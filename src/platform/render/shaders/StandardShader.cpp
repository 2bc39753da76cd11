// The plain lit shader for meshes: vertex colour times "_Color", lit by the
// sun, the moon and the sky's ambient light, with "_EmissionColor" times
// "_EmissionStrength" added (windows and lamps), fogged towards the horizon,
// all per vertex; its variants add per pixel the light of the nearest lamps
// at night ("with lamps"), the sun's shadow ("with shadows"), or both.
// No texture: every pixel of the land and the hulls pays for one in software.
#include "platform/render/shaders/ShaderSources.h"

namespace bm::ShaderSources {

// The variants' defines: BM_SHADOWS for the sun's shadow, BM_LAMPS for the
// light of the lamps, each worked out per pixel over the colour of the face.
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
// The face's colour, lit and fogged; what the pixels add is fogged already.
out vec4 v_Color;
#ifdef BM_SHADOWS
out vec3 v_Sun;
out vec3 v_ShadowCoord;
#endif
#ifdef BM_LAMPS
out vec3 v_World;
out vec3 v_Normal;
out vec3 v_Albedo;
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
  float clear = 1.0 - fog.a;
#ifdef BM_SHADOWS
  v_Sun = sun * clear;
  // Lifted off the surface along its normal, against acne.
  v_ShadowCoord = (_ShadowMatrix * vec4(world.xyz + n * _ShadowParams.y, 1.0)).xyz;
#else
  lit += sun;
#endif
#ifdef BM_LAMPS
  v_World = world.xyz;
  v_Normal = n;
  v_Albedo = albedo.rgb * clear;
#endif
  v_Color = vec4(ApplyFog(lit, fog), albedo.a);
  gl_Position = ClipFromWorld(world.xyz);
}
)";

const std::string_view kStandardFragment = R"(
in vec4 v_Color;
#ifdef BM_SHADOWS
in vec3 v_Sun;
in vec3 v_ShadowCoord;
#endif
#ifdef BM_LAMPS
in vec3 v_World;
in vec3 v_Normal;
in vec3 v_Albedo;
#endif
out vec4 o_Color;

#ifdef BM_SHADOWS
uniform sampler2DShadow _ShadowMap;
// How much of the sun reaches a point: the map's comparison of the four nearest
// texels. Past the map's edge everything is lit, faded in over its outer tenth.
float SunShadow(vec3 p) {
  vec2 edge = abs(p.xy * 2.0 - 1.0);
  float outside = clamp((max(edge.x, edge.y) - 0.9) * 10.0, 0.0, 1.0);
  float lit = texture(_ShadowMap, vec3(p.xy, p.z - _ShadowParams.z));
  return mix(lit, 1.0, max(outside, step(1.0, p.z)));
}
#endif

void main() {
  vec3 color = v_Color.rgb;
#ifdef BM_SHADOWS
  color += v_Sun * SunShadow(v_ShadowCoord);
#endif
#ifdef BM_LAMPS
  color += v_Albedo * LampLight(v_World, normalize(v_Normal));
#endif
  o_Color = vec4(color, v_Color.a);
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
