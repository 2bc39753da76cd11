#pragma once
// Values of the key-value store and the batch of changes one flush commits.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace bm {

using StoreValue = std::variant<std::int32_t, float, std::string>;
using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

struct StoreChanges {
  bool clearAll = false;  // every key written before this batch is gone
  // A value to write, or none to delete the key; applied after clearAll.
  std::map<std::string, std::optional<StoreValue>, std::less<>> values;

  bool Empty() const { return !clearAll && values.empty(); }
};

}  // namespace bm
