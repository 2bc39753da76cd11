#pragma once
// Reading a picture file (PNG, or JPEG and the other kinds stb_image knows) into
// the pixels the interface shows, rows bottom-up. Writing is WritePng in
// Screenshot.h.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/ProceduralTextures.h"

namespace bm {

// The picture, or nothing with `problem` saying why: missing, larger than
// `mostBytes`, wider or taller than `mostSide` pixels (looked at before it is
// decoded, so a small file cannot ask for gigabytes), or not a picture stb_image
// reads.
std::optional<Pixels> ReadPictureFile(const std::filesystem::path& file, std::uintmax_t mostBytes, int mostSide,
                                      std::string& problem);

}  // namespace bm
