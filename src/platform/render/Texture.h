#pragma once
// A 2D RGBA8 texture on the GPU, from pixels in memory or from a PNG.
// Pixel rows in memory run bottom-up (GL order): row 0 is v = 0. PNG images are
// turned over on loading, so the top of the picture is at v = 1.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace bm {

struct TextureOptions {
  bool repeat = false;   // wrap around; otherwise clamp to the edge
  bool mipmaps = true;
  bool linear = true;    // filtered; otherwise nearest
  bool blendMipmaps = true;  // trilinear; otherwise the nearest mipmap only (cheaper in software)
};

class Texture {
 public:
  // `rgba` holds width * height * 4 bytes. Null (logged) on a size mismatch.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                             TextureOptions options = {});
  // Null (logged with the path) when the file is missing or not an image.
  static std::shared_ptr<Texture> FromPngFile(const std::filesystem::path& path, TextureOptions options = {});
  static std::shared_ptr<Texture> FromPngMemory(std::span<const std::uint8_t> png, TextureOptions options = {});
  // A 1x1 texture of one colour (0..255 per channel).
  static std::shared_ptr<Texture> Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  unsigned Handle() const { return handle_; }
  void Bind(int unit) const;

 private:
  Texture(unsigned handle, int width, int height) : handle_(handle), width_(width), height_(height) {}
  static std::shared_ptr<Texture> FromDecoded(std::uint8_t* pixels, int width, int height, TextureOptions options,
                                              const char* what);

  unsigned handle_;
  int width_;
  int height_;
};

}  // namespace bm
