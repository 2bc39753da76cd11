#pragma once
// The interface's shaders: one small program per shade (UiMesh.h) and radial
// sweep, each compiled with only its own arithmetic and the values it hands its
// pixels. A software rasteriser runs every branch of a shader for every pixel,
// so one shader for all shapes would make a plain panel pay for the glyphs,
// rings and arrows too. Each is built when first drawn.
#include <array>
#include <memory>

#include "platform/ui/UiMesh.h"

namespace bm {

class Shader;

class UiShaders {
 public:
  UiShaders();
  ~UiShaders();
  UiShaders(const UiShaders&) = delete;
  UiShaders& operator=(const UiShaders&) = delete;

  // Null, after one warning, when it does not build.
  const Shader* Get(UiShade shade, bool sweep);

 private:
  std::array<std::shared_ptr<Shader>, 2 * kUiShadeCount> built_;
  std::array<bool, 2 * kUiShadeCount> refused_{};
};

}  // namespace bm
