/*
 * Checks names against an ASCII whitelist and a length limit.
 */
#include "cloud/Names.h"

#include <algorithm>

namespace bm::cloud {
namespace {

bool SafeName(std::string_view name, std::size_t longest) {
  // Emptiness is tested before front() is read; the dot rule refuses ".." and ".hidden", while
  // "a.b" passes.
  if (name.empty() || name.size() > longest || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

}  // namespace

bool IsValidSavedGameName(std::string_view name) { return SafeName(name, 64); }
bool IsValidAccountName(std::string_view name) { return SafeName(name, 32); }

}  // namespace bm::cloud
