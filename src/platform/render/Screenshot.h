#pragma once
// Pictures of what was drawn, as PNG files.
#include <cstdint>
#include <filesystem>
#include <span>

namespace bm {

// Writes RGBA pixels whose rows run bottom-up (as GL reads them) as a PNG with
// the top row first. False (logged with the path) when the file cannot be written.
bool WritePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgbaBottomUp);

// Reads the bound read framebuffer (the window's by default) and writes it.
bool SaveScreenshot(const std::filesystem::path& path, int width, int height);

}  // namespace bm
