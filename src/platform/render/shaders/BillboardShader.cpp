// Camera-facing quads for particles: one instance per particle (position,
// size, colour), expanded in view space; a soft round spot unless a texture
// is given ("_MainTex" with "_UseTexture" 1). Fogged like the rest of the scene.
#include "platform/render/shaders/ShaderSources.h"

namespace bm::ShaderSources {

const std::string_view kBillboardVertex = R"(
layout(location = 4) in vec4 i_PositionSize;
layout(location = 5) in vec4 i_Color;
out vec2 v_Uv;
out vec4 v_Color;
out vec4 v_Fog;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  v_Uv = corner;
  v_Color = i_Color;
  v_Fog = FogOf(i_PositionSize.xyz);
  vec4 view = _MatrixV * vec4(i_PositionSize.xyz, 1.0);
  view.xy += (corner - 0.5) * i_PositionSize.w;
  gl_Position = _MatrixP * view;
}
)";

const std::string_view kBillboardFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
in vec4 v_Fog;
uniform sampler2D _MainTex;
uniform float _UseTexture;
out vec4 o_Color;
void main() {
  float r = length(v_Uv - 0.5) * 2.0;
  float spot = 1.0 - smoothstep(0.2, 1.0, r);
  vec4 picture = texture(_MainTex, v_Uv);
  vec4 shape = _UseTexture > 0.5 ? picture : vec4(1.0, 1.0, 1.0, spot);
  vec4 color = v_Color * shape;
  if (color.a < 0.004) discard;
  o_Color = vec4(ApplyFog(color.rgb, v_Fog), color.a);
}
)";

}  // namespace bm::ShaderSources
