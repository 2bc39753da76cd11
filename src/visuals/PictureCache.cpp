// The picture files: hashing, reading, writing through a temporary file.
#include "visuals/PictureCache.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Screenshot.h"
#include "platform/store/DataDirectory.h"

namespace bm::PictureCache {
namespace {

// Larger files are not pictures this game wrote.
constexpr std::uintmax_t kMostBytes = 16u << 20;

std::string Hex(std::uint64_t key) {
  // Sixteen digits and the closing zero; the padding gives every key the same length, which Store
  // relies on to recognise older files.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(key));
  return text;
}

}  // namespace

std::filesystem::path Folder() {
  const std::filesystem::path data = DataDirectory();
  // An empty path stays empty: appending to it would give a relative "pictures" under the working
  // directory.
  return data.empty() ? std::filesystem::path() : data / "pictures";
}

std::uint64_t Key(std::string_view bytes, std::uint64_t seed) {
  std::uint64_t h = seed;
  for (const char c : bytes) {
    // The cast keeps bytes above 127 from sign-extending and flipping the high bits of the hash.
    // Passing one result as the next seed hashes the pieces as if they were joined.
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
  if (!std::filesystem::exists(file, error)) return std::nullopt;  // not kept yet
  std::string problem;
  std::optional<Pixels> picture = ReadPictureFile(file, kMostBytes, std::max(width, height), problem);
  // A file that reads well but has another size counts as a miss, just like an unreadable one.
  if (!picture || picture->width != width || picture->height != height) {
    LogInfo("pictures: ", file.string(), " does not read as a ", width, "x", height, " picture (",
            picture ? "another size" : problem, "); making it again");
    return std::nullopt;
  }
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
  // A folder that could not be made is tested first, so nothing is written then; the message is
  // put together before remove reuses `error`.
  if (error || !WritePng(part, picture.width, picture.height, picture.rgba)) {
    LogInfo("pictures: cannot keep ", file.string(), (error ? ": " + error.message() : std::string()),
            "; it is made again next time");
    std::filesystem::remove(part, error);
    return false;
  }
  // Replaces a file already kept under the same name and key.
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
    // The length test spares longer names that share the prefix: for "vessel" a match has 7 + 16 +
    // 4 = 27 characters, while "vessel-greyhond-<key>.png" has 36 and stays.
    if (entry.path() != file && other.starts_with(prefix) && other.size() == prefix.size() + 16 + 4 &&
        other.ends_with(".png"))
      std::filesystem::remove(entry.path(), error);
  }
  // Older files that could not be removed do not change the result, as the new picture is already
  // in place.
  return true;
}

}  // namespace bm::PictureCache
