#pragma once
// The byte form of the cloud snapshot: JSON without white space, members
// "intPrefs", "stringPrefs", "floatPrefs" in that order, each an array of
// {"key", "value"} objects; the text encoded as UTF-16 little-endian with no
// byte-order mark.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "persistence/PlayerPrefRecords.h"

namespace bm {

std::vector<std::uint8_t> EncodePlayerPrefsSnapshot(const AllPlayerPrefs& prefs);

struct DecodedPlayerPrefs {
  bool ok = false;  // false: the bytes are no snapshot, `error` says why
  std::string error;
  AllPlayerPrefs prefs;  // a missing member reads as an empty list
  int skipped = 0;       // entries left out for a missing key or a value of the wrong type
};

// Never throws, whatever the bytes.
DecodedPlayerPrefs DecodePlayerPrefsSnapshot(std::span<const std::uint8_t> bytes);

}  // namespace bm
