// Framebuffer read-back to PNG (stb_image_write, linked from libstb).
#include "platform/render/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <vector>

#include "platform/core/Log.h"

namespace bm {

bool WritePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    LogError("Screenshot: ", width, "x", height, " picture has ", rgba.size(), " bytes; not written to ",
             path.string());
    return false;
  }
  // GL rows start at the bottom; PNG rows at the top.
  stbi_flip_vertically_on_write(1);
  const int ok = stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4);
  stbi_flip_vertically_on_write(0);
  if (!ok) LogError("Screenshot: cannot write ", path.string());
  return ok != 0;
}

bool SaveScreenshot(const std::filesystem::path& path, int width, int height) {
  if (width <= 0 || height <= 0) {
    LogError("Screenshot: bad size ", width, "x", height);
    return false;
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // The window's alpha is not a picture's transparency.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return WritePng(path, width, height, pixels);
}

}  // namespace bm
