// The plain lit shader for meshes: vertex colour times "_Color", lit by the
// sun, the moon and the sky's ambient light, with "_EmissionColor" times
// "_EmissionStrength" added (windows and lamps), lit by the nearest lamps at
// night, fogged towards the horizon.
// No texture: every pixel of the land and the hulls pays for one in software.
#include "platform/render/shaders/ShaderSources.h"

namespace bm::ShaderSources {

const std::string_view kStandardVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Uv;
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToObject;
out vec3 v_World;
out vec3 v_Normal;
out vec4 v_Color;
out vec2 v_Uv;
out vec4 v_Fog;
void main() {
  vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
  v_World = world.xyz;
  v_Normal = normalize(transpose(mat3(_WorldToObject)) * a_Normal);
  v_Color = a_Color;
  v_Uv = a_Uv;
  v_Fog = FogOf(world.xyz);
  gl_Position = _MatrixVP * world;
}
)";

const std::string_view kStandardFragment = R"(
in vec3 v_World;
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_Uv;
in vec4 v_Fog;
uniform vec4 _Color = vec4(1.0);
uniform vec4 _EmissionColor = vec4(0.0);
uniform float _EmissionStrength = 1.0;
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
#else
float SunShadow(vec3 world, vec3 n) { return 1.0; }
#endif

void main() {
  vec3 n = normalize(v_Normal);
  vec4 albedo = v_Color * _Color;
  float sunFacing = max(dot(n, _SunDirection.xyz), 0.0);
  vec3 light = _AmbientColor.rgb
             + _SunColor.rgb * (sunFacing * SunShadow(v_World, n))
             + _MoonColor.rgb * max(dot(n, _MoonDirection.xyz), 0.0)
             + LampLight(v_World, n);
  vec3 color = albedo.rgb * light + _EmissionColor.rgb * _EmissionStrength;
  o_Color = vec4(ApplyFog(color, v_Fog), albedo.a);
}
)";

// The mesh sea (its vertices moved on the processor) takes its colour as "_Color1".
const std::string_view kMeshSeaDefine = "#define _Color _Color1\n";

const std::string_view kShadowsDefine = "#define BM_SHADOWS 1\n";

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
