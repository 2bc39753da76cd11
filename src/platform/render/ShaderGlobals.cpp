// The per-frame uniform block shared by every shader.
#include "platform/render/ShaderGlobals.h"

#include <epoxy/gl.h>

namespace bm {

// The sum is 256 + 192 + 384 + 256 + 160 = 1248 bytes. It catches a member added or dropped on one
// side, but not two of the same type swapped, so the order must be checked by eye.
static_assert(sizeof(ShaderGlobalValues) == 4 * 64 + 12 * 16 + ShaderGlobalValues::kMaxWaterMasks * (64 + 2 * 16) +
                                                  ShaderGlobalValues::kMaxLamps * 2 * 16 + 16 + 64 + 16 + 64, "ShaderGlobalValues must match the std140 block");

// glBufferData with no data leaves the contents undefined, so the defaults are uploaded at once
// for draws that come before the first real Upload.
ShaderGlobals::ShaderGlobals() {
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(ShaderGlobalValues), nullptr, GL_DYNAMIC_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, kBinding, buffer_);
  ShaderGlobalValues defaults;
  Upload(defaults);
}

ShaderGlobals::~ShaderGlobals() { glDeleteBuffers(1, &buffer_); }

// Replaces the whole block: a changed value reaches the shaders only through this call.
void ShaderGlobals::Upload(const ShaderGlobalValues& values) {
  glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(values), &values);
  glBindBufferBase(GL_UNIFORM_BUFFER, kBinding, buffer_);
}

// The array sizes 4 and 8 are written out here and must follow kMaxWaterMasks and kMaxLamps.
std::string_view ShaderGlobals::Declaration() {
  return R"(layout(std140) uniform BmGlobals {
  mat4 _MatrixV;
  mat4 _MatrixP;
  mat4 _MatrixVP;
  mat4 _MatrixInvVP;
  vec4 _Time;
  vec4 _WorldSpaceCameraPos;
  vec4 _SunDirection;
  vec4 _SunColor;
  vec4 _MoonDirection;
  vec4 _MoonColor;
  vec4 _AmbientColor;
  vec4 _SkyZenithColor;
  vec4 _SkyHorizonColor;
  vec4 _CloudParams;
  vec4 _SkyParams;
  vec4 _ScreenParams;
  mat4 _HullFromWorld[4];
  vec4 _HullShape[4];
  vec4 _HullEnds[4];
  vec4 _LampPosition[8];
  vec4 _LampColor[8];
  vec4 _SceneCounts;
  mat4 _ShadowMatrix;
  vec4 _ShadowParams;
  mat4 _MatrixVPFromEye;
};
// Clip space of a world point, through its offset from the camera (see _MatrixVPFromEye).
vec4 ClipFromWorld(vec3 world) { return _MatrixVPFromEye * vec4(world - _WorldSpaceCameraPos.xyz, 1.0); }
)";
}

}  // namespace bm
