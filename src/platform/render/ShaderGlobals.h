#pragma once
// The parameters every shader sees: time, camera and the light of the sky, set
// once per frame in one uniform block ("BmGlobals", binding 0). The GLSL
// declaration below is put in front of every shader the game compiles, so a
// shader reads "_Time" or "_SunDirection" without declaring it.
#include <string_view>

#include "platform/math/Math.h"

namespace bm {

// Mirrors the std140 layout of the GLSL block: only mat4 and vec4 members, in order.
struct ShaderGlobalValues {
  Mat4 view{1.0f};                   // _MatrixV: world to camera-local (+z forward)
  Mat4 projection{1.0f};             // _MatrixP
  Mat4 viewProjection{1.0f};         // _MatrixVP
  Mat4 inverseViewProjection{1.0f};  // _MatrixInvVP
  Vec4 time{0, 0, 0, 0};             // _Time: (t / 20, t, 2t, 3t), t = game time in seconds
  Vec4 cameraPosition{0, 0, 0, 1};   // _WorldSpaceCameraPos
  Vec4 sunDirection{0, 1, 0, 0};     // _SunDirection: towards the sun; w = disc visibility
  Vec4 sunColor{0, 0, 0, 0};         // _SunColor: direct light reaching the sea
  Vec4 moonDirection{0, -1, 0, 0};   // _MoonDirection: towards the moon; w = lit fraction
  Vec4 moonColor{0, 0, 0, 0};        // _MoonColor: direct moonlight
  Vec4 ambientColor{0.3f, 0.35f, 0.4f, 1};  // _AmbientColor
  Vec4 skyZenithColor{0.2f, 0.4f, 0.8f, 1};   // _SkyZenithColor
  Vec4 skyHorizonColor{0.7f, 0.8f, 0.9f, 1};  // _SkyHorizonColor: also the fog colour
  Vec4 cloudParams{1, 0, 0, 0};      // _CloudParams: size, coverage, opacity, drift x (metres)
  Vec4 skyParams{0, 1, 0.00012f, 0}; // _SkyParams: star visibility, atmosphere brightness, fog density, drift z
  Vec4 screenParams{1, 1, 1, 1};     // _ScreenParams: width, height, 1/width, 1/height

  // The hulls the sea keeps out of (see WaterMask.h), nearest first.
  static constexpr int kMaxWaterMasks = 4;
  Mat4 hullFromWorld[kMaxWaterMasks]{};  // _HullFromWorld: world to the hull's own frame
  Vec4 hullShape[kMaxWaterMasks]{};      // _HullShape: half length, half beam, keel, top (m)
  Vec4 hullEnds[kMaxWaterMasks]{};       // _HullEnds: bow length, stern length, transom width (shares)
  // Lamps that light what is around them (quays, the water), nearest first.
  static constexpr int kMaxLamps = 8;
  Vec4 lampPosition[kMaxLamps]{};  // _LampPosition: world xyz, 1 / reach squared
  Vec4 lampColor[kMaxLamps]{};     // _LampColor: colour times intensity
  Vec4 sceneCounts{0, 0, 0, 0};    // _SceneCounts: water masks, lamps, 0, 0
  // The sun's shadow map (see ShadowMap.h).
  Mat4 shadowMatrix{1.0f};         // _ShadowMatrix: world to the map's texture x, y and depth, 0..1
  Vec4 shadowParams{0, 0, 0, 0};   // _ShadowParams: on, normal offset (m), depth bias, 0
  // _MatrixVPFromEye: a point's offset from the camera to clip space. Ports lie
  // a hundred kilometres from the world's origin, and there the full matrix's
  // terms cancel so much in single precision that the depths of two surfaces
  // metres apart can swap: drawn positions go through this one instead.
  Mat4 viewProjectionFromEye{1.0f};

  // _Time from the game clock.
  void SetTime(float seconds) { time = Vec4(seconds / 20.0f, seconds, 2.0f * seconds, 3.0f * seconds); }
};

// The uniform buffer that holds the values on the GPU (needs a current context).
class ShaderGlobals {
 public:
  ShaderGlobals();
  ~ShaderGlobals();
  ShaderGlobals(const ShaderGlobals&) = delete;
  ShaderGlobals& operator=(const ShaderGlobals&) = delete;

  void Upload(const ShaderGlobalValues& values);

  static constexpr unsigned kBinding = 0;
  // GLSL text of the block, for the shader prelude.
  static std::string_view Declaration();

 private:
  unsigned buffer_ = 0;
};

}  // namespace bm
