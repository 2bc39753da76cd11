#pragma once
// What every fuzz target shares: the log kept quiet (readers warn on every bad
// input, which would drown the fuzzer's own output) and the bytes as text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"

namespace bm::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void QuietLog() { static LogCapture quiet{nullptr}; }

}  // namespace bm::fuzz
