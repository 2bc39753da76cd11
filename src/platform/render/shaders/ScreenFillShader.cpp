// One colour over the whole viewport: the fades' blank images.
#include "platform/render/shaders/ShaderSources.h"

namespace bm::ShaderSources {

const std::string_view kScreenFillVertex = R"(
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const std::string_view kScreenFillFragment = R"(
uniform vec4 _Color;
out vec4 o_Color;
void main() { o_Color = _Color; }
)";

}  // namespace bm::ShaderSources
