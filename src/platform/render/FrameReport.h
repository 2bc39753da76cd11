#pragma once
// What the last frame drew and how long each pass took (milliseconds; zero
// unless the render system times its passes).
#include <array>
#include <cstddef>
#include <string_view>

namespace bm {

enum class RenderPass { SHADOWS, OPAQUE, SEA, SKY, TRANSPARENT, SMOOTHING, UPSCALE, OVERLAY, COUNT };
inline constexpr std::array<std::string_view, static_cast<int>(RenderPass::COUNT)> kRenderPassNames = {
    "shadows", "meshes", "sea", "sky", "glows and particles", "edge smoothing", "upscale", "overlays"};

struct FrameReport {
  using PassTimes = std::array<double, static_cast<int>(RenderPass::COUNT)>;
  std::size_t drawCalls = 0;
  std::size_t triangles = 0;
  std::size_t seaTriangles = 0;
  // Pixels the 3D scene was drawn at (below the window's size at the levels that scale it up).
  int sceneWidth = 0, sceneHeight = 0;
  PassTimes passMs{};
};

}  // namespace bm
