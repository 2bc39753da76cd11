// What the scene's objects add to the sky's light, in GLSL: the lamps that
// light what stands around them, and the hulls the sea keeps out of. Both read
// the globals block (the nearest few, gathered by the render system each frame).
#include "platform/render/shaders/ShaderSources.h"

namespace bm::ShaderSources {

// A lamp's w scales squared distance, so it acts as one over its reach squared: with w 0.0025 the
// reach is about 20 m, and at 10 m fall is about 0.75, squared to 0.56. LampGlitter takes a
// sixteenth of w, hence four times that reach. The 0.01 added to d2 keeps inversesqrt finite at
// the lamp itself. InsideHull works in the hull's own frame, where _HullShape holds half length,
// half width, bottom and top, and _HullEnds the bow's share, the stern's share and the width left
// at the stern. With a bow share of 0.3, u = 0.85 gives t = 0.5 and 0.75 of the half width. Zero
// counts give black and false.
const std::string_view kSceneLightFunctions = R"(
// Light of the lamps at a world point with unit normal n: falls to nothing at
// each lamp's reach, softly, and is strongest on what faces the lamp.
vec3 LampLight(vec3 world, vec3 n) {
  vec3 sum = vec3(0.0);
  int count = int(_SceneCounts.y);
  for (int i = 0; i < count; ++i) {
    vec3 d = _LampPosition[i].xyz - world;
    float d2 = dot(d, d) + 0.01;
    float fall = max(1.0 - d2 * _LampPosition[i].w, 0.0);
    fall *= fall;
    float facing = max(dot(n, d) * inversesqrt(d2), 0.0);
    sum += _LampColor[i].rgb * (fall * (0.1 + 0.4 * facing));
  }
  return sum;
}

// The lamps mirrored in water with unit normal n seen along V (towards the
// eye): a glitter that reaches further than the lamp's own light.
vec3 LampGlitter(vec3 world, vec3 n, vec3 V) {
  vec3 sum = vec3(0.0);
  int count = int(_SceneCounts.y);
  for (int i = 0; i < count; ++i) {
    vec3 d = _LampPosition[i].xyz - world;
    float d2 = dot(d, d) + 0.01;
    float fall = max(1.0 - d2 * _LampPosition[i].w * 0.0625, 0.0);
    float h = max(dot(n, normalize(d * inversesqrt(d2) + V)), 0.0);
    float h2 = h * h, h4 = h2 * h2, h8 = h4 * h4, h16 = h8 * h8;
    sum += _LampColor[i].rgb * (h16 * h16 * fall * 0.5);
  }
  return sum;
}

// Whether a world point lies inside one of the hulls the sea keeps out of: within
// the deck's outline seen from above and between the keel and the vessel's top.
// The outline narrows over the bow and the stern a little inside the drawn hull,
// so the sea still meets the hull's sides.
bool InsideHull(vec3 world) {
  int count = int(_SceneCounts.x);
  for (int i = 0; i < count; ++i) {
    vec3 p = (_HullFromWorld[i] * vec4(world, 1.0)).xyz;
    vec4 s = _HullShape[i];
    vec4 e = _HullEnds[i];
    float u = p.z / (2.0 * s.x) + 0.5;  // share of the length from the stern
    if (p.y < s.z || p.y > s.w || u < 0.0 || u > 1.0) continue;
    float share = 1.0;
    float bowStart = 1.0 - e.x;
    if (u > bowStart) {
      float t = (u - bowStart) / max(e.x, 0.001);
      share = 1.0 - t * t;
    } else if (u < e.y) {
      share = e.z + (1.0 - e.z) * u / e.y;
    }
    if (abs(p.x) < s.y * share) return true;
  }
  return false;
}
)";

}  // namespace bm::ShaderSources
