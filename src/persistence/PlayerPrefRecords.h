#pragma once
// The plain records of the cloud snapshot: which keys it covers and the values it
// carries. Fields are in the order they are written.
#include <cstdint>
#include <string>
#include <vector>

namespace bm {

struct PlayerPrefDef {
  std::string name;  // the store key
  std::string type;  // "int", "string" or "float"
  bool operator==(const PlayerPrefDef&) const = default;
};

struct IntPlayerPref {
  std::string key;
  std::int32_t value = 0;
  bool operator==(const IntPlayerPref&) const = default;
};

struct StringPlayerPref {
  std::string key;
  std::string value;
  bool operator==(const StringPlayerPref&) const = default;
};

struct FloatPlayerPref {
  std::string key;
  float value = 0;
  bool operator==(const FloatPlayerPref&) const = default;
};

struct AllPlayerPrefs {
  std::vector<IntPlayerPref> intPrefs;
  std::vector<StringPlayerPref> stringPrefs;
  std::vector<FloatPlayerPref> floatPrefs;
  bool operator==(const AllPlayerPrefs&) const = default;
};

}  // namespace bm
