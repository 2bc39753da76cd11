/*
 * Loads a picture file into RGBA pixels, with the cheap refusals first: size on disk, then the
 * dimensions in the header, then the full decode. Each failure returns nothing and sets `problem`;
 * success clears it.
 */
#include "platform/render/ImageFile.h"

#include <stb_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace bm {

std::optional<Pixels> ReadPictureFile(const std::filesystem::path& file, std::uintmax_t mostBytes, int mostSide,
                                      std::string& problem) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) {
    problem = error.message();
    return std::nullopt;
  }
  if (size > mostBytes) {
    problem = Str("larger than ", mostBytes >> 20, " MB");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int w = 0, h = 0, channels = 0;
  if (bytes.empty()) {
    problem = "empty";
    return std::nullopt;
  }
  // Reads only the header. If that fails the decode below is still tried, and its failure supplies
  // the reason.
  if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) == 1 &&
      (w > mostSide || h > mostSide)) {
    problem = Str(w, "x", h, " pixels, more than ", mostSide, " a side");
    return std::nullopt;
  }
  // The final 4 asks for four channels whatever the file holds, so a row is always `w * 4` bytes.
  stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!decoded) {
    problem = stbi_failure_reason();
    return std::nullopt;
  }
  Pixels picture{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  // stb_image puts the top row first, so rows are copied in reverse: with three rows, row 0 comes
  // from decoded row 2.
  for (int y = 0; y < h; ++y)
    std::copy_n(decoded + row * (h - 1 - y), row, picture.rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
  stbi_image_free(decoded);
  problem.clear();
  return picture;
}

}  // namespace bm
