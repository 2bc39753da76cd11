// The picture files: hashing, reading with stb_image, writing through a temporary file.
#include "visuals/PictureCache.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Screenshot.h"
#include "platform/store/DataDirectory.h"

namespace bm::PictureCache {
namespace {

// Larger files are not pictures this game wrote.
constexpr std::uintmax_t kMostBytes = 16u << 20;

std::string Hex(std::uint64_t key) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(key));
  return text;
}

}  // namespace

std::filesystem::path Folder() {
  const std::filesystem::path data = DataDirectory();
  return data.empty() ? std::filesystem::path() : data / "pictures";
}

std::uint64_t Key(std::string_view bytes, std::uint64_t seed) {
  std::uint64_t h = seed;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

std::filesystem::path FileOf(std::string_view name, std::uint64_t key) {
  return Folder() / (std::string(name) + "-" + Hex(key) + ".png");
}

std::optional<Pixels> Load(std::string_view name, std::uint64_t key, int width, int height) {
  if (Folder().empty()) return std::nullopt;
  const std::filesystem::path file = FileOf(name, key);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;  // not kept yet
  if (size > kMostBytes) {
    LogInfo("pictures: ", file.string(), " is not a picture of this game; making it again");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int w = 0, h = 0, channels = 0;
  stbi_uc* decoded = bytes.empty() ? nullptr
                                   : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h,
                                                           &channels, 4);
  if (!decoded || w != width || h != height) {
    LogInfo("pictures: ", file.string(), " does not read as a ", width, "x", height, " picture (",
            decoded ? "another size" : stbi_failure_reason(), "); making it again");
    stbi_image_free(decoded);
    return std::nullopt;
  }
  // Rows bottom-up, as the interface uploads them.
  Pixels picture{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(decoded + row * (h - 1 - y), row, picture.rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
  stbi_image_free(decoded);
  return picture;
}

bool Store(std::string_view name, std::uint64_t key, const Pixels& picture) {
  const std::filesystem::path folder = Folder();
  if (folder.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path file = FileOf(name, key);
  // Written aside and moved in whole, so a run stopped halfway leaves no half picture.
  const std::filesystem::path part = file.string() + ".part";
  if (error || !WritePng(part, picture.width, picture.height, picture.rgba)) {
    LogInfo("pictures: cannot keep ", file.string(), (error ? ": " + error.message() : std::string()),
            "; it is made again next time");
    std::filesystem::remove(part, error);
    return false;
  }
  std::filesystem::rename(part, file, error);
  if (error) {
    LogInfo("pictures: cannot keep ", file.string(), ": ", error.message(), "; it is made again next time");
    std::filesystem::remove(part, error);
    return false;
  }
  // The same picture made from an older source.
  const std::string prefix = std::string(name) + "-";
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string other = entry.path().filename().string();
    if (entry.path() != file && other.starts_with(prefix) && other.size() == prefix.size() + 16 + 4 &&
        other.ends_with(".png"))
      std::filesystem::remove(entry.path(), error);
  }
  return true;
}

}  // namespace bm::PictureCache
