#pragma once
// Pictures kept between runs in the data directory, as PNG files named by the
// picture and a key of what it was made from ("pictures/vessel-greyhond-<key>.png"),
// so a changed source makes a new one. A file that does not read as a picture of
// the size asked for is passed over (and replaced once the picture is made again).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/ProceduralTextures.h"

namespace bm::PictureCache {

// <data directory>/pictures, or empty when there is no data directory.
std::filesystem::path Folder();

// A 64-bit FNV-1a hash of the bytes, continued from `seed`: the key of a source.
std::uint64_t Key(std::string_view bytes, std::uint64_t seed = 14695981039346656037ull);

// The kept picture, when there is a sound one of that size under the name and key.
std::optional<Pixels> Load(std::string_view name, std::uint64_t key, int width, int height);

// Keeps the picture under the name and key, and removes the name's older files.
// False (logged) when it cannot be written; the game goes on without it.
bool Store(std::string_view name, std::uint64_t key, const Pixels& picture);

// The file a picture is kept in (under Folder()).
std::filesystem::path FileOf(std::string_view name, std::uint64_t key);

}  // namespace bm::PictureCache
