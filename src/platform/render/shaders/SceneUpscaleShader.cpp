// The scene's picture, drawn at a share of the window's size, spread over the
// whole window. Each window pixel reads the picture where it falls, blended
// from the four nearest of its pixels, so edges soften instead of stepping,
// and darkened by the dim the interface would lay over the whole window.
#include "platform/render/shaders/ShaderSources.h"

namespace bm::ShaderSources {

const std::string_view kSceneUpscaleVertex = R"(
out vec2 v_Uv;
void main() {
  v_Uv = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(v_Uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

const std::string_view kSceneUpscaleFragment = R"(
uniform sampler2D _Scene;
uniform float _Shade = 1.0;
in vec2 v_Uv;
out vec4 o_Color;
void main() { o_Color = texture(_Scene, v_Uv) * vec4(vec3(_Shade), 1.0); }
)";

}  // namespace bm::ShaderSources
