/*
 * Holds the GLSL text of the interface and builds one program for each pairing of shade and sweep
 * on first request. The choice is made by the preprocessor: a few defines placed before the shared
 * text decide which inputs, varyings and arithmetic a program contains. In the fragment stage a
 * shape's coverage is 0.5 minus the signed distance to its edge, clamped to 0..1, so a pixel
 * centre on the edge gets 0.5 and one half a pixel inside gets 1. A failed build is remembered,
 * and the caller gets null for that pairing from then on.
 */
#include "platform/ui/UiShaders.h"

#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/render/Shader.h"

namespace bm {
namespace {

// BM_SHADE is the UiShade's number; BM_SWEEP cuts a radial fill.
constexpr std::string_view kCommon = R"(
#define SOLID 0
#define GLYPH 1
#define SPRITE 2
#define ROUNDED 3
#define RING 4
#define ARROW 5
#define CHEVRON 6
#define TEXTURED (BM_SHADE == GLYPH || BM_SHADE == SPRITE)
#define SHAPED (BM_SHADE >= ROUNDED)
)";

// Maps screen pixels to clip space with the origin at the lower left: at a width of 1920, x = 480
// becomes 480 / 1920 * 2 - 1 = -0.5. Colour, shape and sweep are flat, taken from one vertex of
// the triangle, so they do not run between its corners.
constexpr std::string_view kVertex = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Local;
layout(location = 4) in vec4 a_Shape;
layout(location = 5) in vec4 a_Sweep;
uniform vec2 u_Screen;
flat out vec4 v_Color;
#if TEXTURED
out vec2 v_Uv;
#endif
#if SHAPED || defined(BM_SWEEP)
out vec2 v_Local;
#endif
#if SHAPED
flat out vec4 v_Shape;
#endif
#ifdef BM_SWEEP
flat out vec3 v_Sweep;
#endif
void main() {
  v_Color = a_Color;
#if TEXTURED
  v_Uv = a_Uv;
#endif
#if SHAPED || defined(BM_SWEEP)
  v_Local = a_Local;
#endif
#if SHAPED
  v_Shape = a_Shape;
#endif
#ifdef BM_SWEEP
  v_Sweep = a_Sweep.xyz;
#endif
  gl_Position = vec4(a_Position / u_Screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are cut by their signed distance in pixels, with a one-pixel soft edge.
// v_Shape: half width, half height, corner radius, stroke.
constexpr std::string_view kFragment = R"(
flat in vec4 v_Color;
#if TEXTURED
uniform sampler2D u_Texture;
in vec2 v_Uv;
#endif
#if SHAPED || defined(BM_SWEEP)
in vec2 v_Local;
#endif
#if SHAPED
flat in vec4 v_Shape;
#endif
#ifdef BM_SWEEP
flat in vec3 v_Sweep;
#endif
out vec4 o_Color;
const float PI = 3.14159265;
#if BM_SHADE == ARROW
float Box(vec2 p, vec2 extent) {
  vec2 q = abs(p) - extent;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
}
// A triangle with its tip at the origin and its base `q.y` below, `q.x` either side.
float Triangle(vec2 p, vec2 q) {
  p.x = abs(p.x);
  vec2 a = p - q * clamp(dot(p, q) / dot(q, q), 0.0, 1.0);
  vec2 b = p - q * vec2(clamp(p.x / q.x, 0.0, 1.0), 1.0);
  float s = -sign(q.y);
  vec2 d = min(vec2(dot(a, a), s * (p.x * q.y - p.y * q.x)), vec2(dot(b, b), s * (p.y - q.y)));
  return -sqrt(d.x) * sign(d.y);
}
#endif
#if BM_SHADE == CHEVRON
float Segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  return length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
}
#endif
void main() {
  vec4 c = v_Color;
#if BM_SHADE == GLYPH
  c.a *= texture(u_Texture, v_Uv).r;
#elif BM_SHADE == SPRITE
  c *= texture(u_Texture, v_Uv);
#elif BM_SHADE == ROUNDED
  vec2 q = abs(v_Local) - v_Shape.xy + v_Shape.z;
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_Shape.z;
  c.a *= clamp(0.5 - d, 0.0, 1.0);
#elif BM_SHADE == RING
  float d = abs(length(v_Local) - (v_Shape.z - v_Shape.w * 0.5)) - v_Shape.w * 0.5;
  c.a *= clamp(0.5 - d, 0.0, 1.0);
#elif BM_SHADE == ARROW
  // An arrow pointing up: the head is the top 45 %, the shaft the stroke's width.
  vec2 h = v_Shape.xy;
  float head = h.y * 0.9;
  float d = Triangle(vec2(v_Local.x, h.y - v_Local.y), vec2(h.x, head));
  // The shaft runs on into the head, so no seam shows where they meet.
  float shaft = Box(v_Local - vec2(0.0, -head * 0.25), vec2(v_Shape.w * 0.5, h.y - head * 0.25));
  c.a *= clamp(0.5 - min(d, shaft), 0.0, 1.0);
#elif BM_SHADE == CHEVRON
  // A chevron pointing up: two strokes from the top centre to the lower corners.
  vec2 h = v_Shape.xy;
  float r = v_Shape.w * 0.5;
  vec2 tip = vec2(0.0, h.y - r);
  float d = min(Segment(v_Local, tip, vec2(-h.x + r, -h.y + r)), Segment(v_Local, tip, vec2(h.x - r, -h.y + r))) - r;
  c.a *= clamp(0.5 - d, 0.0, 1.0);
#endif
#ifdef BM_SWEEP
  // Beyond the sweep the pixel blends to nothing, which leaves what lies under it as it was.
  float a = atan(v_Local.y, v_Local.x);
  float swept = mod((v_Sweep.z > 0.0 ? v_Sweep.y - a : a - v_Sweep.y) + 4.0 * PI, 2.0 * PI);
  if (swept > v_Sweep.x * 2.0 * PI) c.a = 0.0;
#endif
  o_Color = c;
}
)";

// Indexed by the UiShade's number, so the order has to follow the enum, as do the defines in
// kCommon. A shade that is counted but not named here would leave a null pointer for Get() to
// append to a string.
constexpr const char* kShadeNames[kUiShadeCount] = {"solid", "glyphs", "sprite", "rounded", "ring", "arrow", "chevron"};

}  // namespace

UiShaders::UiShaders() = default;
UiShaders::~UiShaders() = default;

// The pointer belongs to built_ and stays the same for the life of this object, so callers can
// compare it and use it as a key. The first request for a pairing compiles, so it needs a current
// GL context.
const Shader* UiShaders::Get(UiShade shade, bool sweep) {
  // Two slots a shade, plain then swept: Ring (4) swept is 4 * 2 + 1 = 9, and Chevron swept is 13,
  // the last of 14.
  const std::size_t i = static_cast<std::size_t>(shade) * 2 + (sweep ? 1 : 0);
  if (!built_[i] && !refused_[i]) {
    // BM_SWEEP is tested by whether it is defined, so it is left out for a plain shape; defining
    // it as 0 would still switch the sweep on.
    const std::string defines = "#define BM_SHADE " + std::to_string(static_cast<int>(shade)) + "\n" +
                                (sweep ? "#define BM_SWEEP 1\n" : "");
    const std::string name = std::string("Interface ") + kShadeNames[static_cast<int>(shade)] + (sweep ? " swept" : "");
    // Both stages get the same defines, because each declares its varyings by them and the two
    // sets have to match.
    built_[i] = Shader::Create(name, {defines, kCommon, kVertex}, {defines, kCommon, kFragment});
    if (!built_[i]) {
      LogWarning("UiRenderer: the shader \"", name, "\" does not build; what needs it is not drawn");
      // Without this mark the null slot would be compiled, and warned about, again at every draw
      // that asks for it.
      refused_[i] = true;
    }
  }
  return built_[i].get();
}

}  // namespace bm
