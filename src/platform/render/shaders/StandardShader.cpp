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
void main() {
  vec3 n = normalize(v_Normal);
  vec4 albedo = v_Color * _Color;
  vec3 light = _AmbientColor.rgb
             + _SunColor.rgb * max(dot(n, _SunDirection.xyz), 0.0)
             + _MoonColor.rgb * max(dot(n, _MoonDirection.xyz), 0.0)
             + LampLight(v_World, n);
  vec3 color = albedo.rgb * light + _EmissionColor.rgb * _EmissionStrength;
  o_Color = vec4(ApplyFog(color, v_Fog), albedo.a);
}
)";

// The mesh sea (its vertices moved on the processor) takes its colour as "_Color1".
const std::string_view kMeshSeaDefine = "#define _Color _Color1\n";

}  // namespace bm::ShaderSources
