#pragma once
// Base64 (the standard alphabet, with padding), for saved-game bytes in JSON.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

std::string EncodeBase64(std::span<const std::uint8_t> bytes);
// Nothing when the text is not base64.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace bm
