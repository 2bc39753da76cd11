// Softens the stair-steps along edges after the scene is drawn, for a fraction
// of what multisampling costs a software rasteriser, which pays most for
// filtered texture reads: each pixel reads itself and its four neighbours as
// they are. Where their brightness differs more than a flat area's does, the
// pixel is an edge; it is blended with the two neighbours across the edge
// (above and below for a level edge, left and right for an upright one, both for
// a slanting one), the more the stronger the edge. Flat areas keep their pixel.
#include "platform/render/shaders/ShaderSources.h"

namespace bm::ShaderSources {

const std::string_view kEdgeSmoothFragment = R"(
uniform sampler2D _Scene;
out vec4 o_Color;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = ivec2(_ScreenParams.xy) - 1;
  vec3 c = texelFetch(_Scene, p, 0).rgb;
  vec3 n = texelFetch(_Scene, ivec2(p.x, min(p.y + 1, last.y)), 0).rgb;
  vec3 s = texelFetch(_Scene, ivec2(p.x, max(p.y - 1, 0)), 0).rgb;
  vec3 e = texelFetch(_Scene, ivec2(min(p.x + 1, last.x), p.y), 0).rgb;
  vec3 w = texelFetch(_Scene, ivec2(max(p.x - 1, 0), p.y), 0).rgb;
  float lc = Luma(c), ln = Luma(n), ls = Luma(s), le = Luma(e), lw = Luma(w);
  float lo = min(lc, min(min(ln, ls), min(le, lw)));
  float hi = max(lc, max(max(ln, ls), max(le, lw)));
  // How far the pixel stands out from what is across each axis.
  float across = abs(ln + ls - 2.0 * lc);
  float along = abs(le + lw - 2.0 * lc);
  float edge = clamp((hi - lo - max(0.03, hi * 0.1)) * 4.0, 0.0, 1.0);
  float total = across + along + 1e-4;
  vec3 blend = (0.5 * (n + s) * across + 0.5 * (e + w) * along) / total;
  o_Color = vec4(mix(c, blend, edge * 0.5), 1.0);
}
)";

}  // namespace bm::ShaderSources
