// Texture upload and PNG decoding (stb_image, linked from libstb).
#include "platform/render/Texture.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace bm {

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                             TextureOptions options) {
  // The cast comes first so the byte count is worked out in size_t, not int.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    LogError("Texture: ", width, "x", height, " RGBA needs ", std::max(width, 0) * std::max(height, 0) * 4,
             " bytes, got ", rgba.size());
    return nullptr;
  }
  GLuint handle = 0;
  glGenTextures(1, &handle);
  glBindTexture(GL_TEXTURE_2D, handle);
  // Rows are tightly packed; under an alignment of 8, a 3-pixel row of 12 bytes would be read as
  // 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const GLint mag = options.linear ? GL_LINEAR : GL_NEAREST;
  // GL's default minifying filter expects mipmaps, so a texture without them must get a plain
  // filter or it is incomplete and cannot be sampled properly.
  GLint min = mag;
  if (options.mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    // blendMipmaps counts only when both mipmaps and linear are on.
    min = !options.linear ? GL_NEAREST_MIPMAP_NEAREST
          : options.blendMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  return std::shared_ptr<Texture>(new Texture(handle, width, height));
}

// Takes over `pixels`, which must come from stb_image: they are freed here once copied. Both PNG
// loaders end here, so a null from a failed decode is logged in one place.
std::shared_ptr<Texture> Texture::FromDecoded(std::uint8_t* pixels, int width, int height, TextureOptions options,
                                              const char* what) {
  if (!pixels) {
    LogError("Texture: cannot read ", what, ": ", stbi_failure_reason());
    return nullptr;
  }
  // Bottom row first, as GL expects.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> flipped(row * height);
  // With a height of 3, row 0 of the copy is row 2 of the image.
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels + row * (height - 1 - y), row, flipped.begin() + static_cast<std::ptrdiff_t>(row * y));
  stbi_image_free(pixels);
  return FromPixels(width, height, flipped, options);
}

std::shared_ptr<Texture> Texture::FromPngMemory(std::span<const std::uint8_t> png, TextureOptions options) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image deliver RGBA whatever the file holds, which the row size in
  // FromDecoded relies on; `channels` only receives the file's own count.
  std::uint8_t* pixels =
      png.empty() ? nullptr : stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
  return FromDecoded(pixels, w, h, options, "an image in memory");
}

std::shared_ptr<Texture> Texture::FromPngFile(const std::filesystem::path& path, TextureOptions options) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogError("Texture: cannot open ", path.string());
    return nullptr;
  }
  // The extra parentheses round the first iterator stop this from being parsed as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0, channels = 0;
  std::uint8_t* pixels = bytes.empty() ? nullptr
                                       : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w,
                                                               &h, &channels, 4);
  // Named so that the characters behind c_str() outlive the call.
  const std::string what = path.string();
  return FromDecoded(pixels, w, h, options, what.c_str());
}

std::shared_ptr<Texture> Texture::Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  const std::uint8_t pixel[4] = {r, g, b, a};
  return FromPixels(1, 1, pixel, {.repeat = true, .mipmaps = false, .linear = false});
}

// The GL context that owns the handle must still be current here.
Texture::~Texture() { glDeleteTextures(1, &handle_); }

// Leaves `unit` active, so later texture binds land on it too.
void Texture::Bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, handle_);
}

}  // namespace bm
