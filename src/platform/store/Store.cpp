/*
 * Keeps one store in a function-local static, opened by the first call that needs it and reopened
 * after a reset.
 */
#include "platform/store/Store.h"

#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"

namespace bm {
namespace {

std::unique_ptr<KeyValueStore>& Current() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}

std::unique_ptr<KeyValueStore> OpenFromDataDirectory() {
  const std::filesystem::path file = StoreFilePath();
  if (!file.empty()) return KeyValueStore::Open(file);
  LogError(
      "no folder for the player's data (give --data-dir, or set XDG_DATA_HOME or HOME); "
      "this session's progress lives in memory only and will not be saved");
  return KeyValueStore::InMemory();
}

}  // namespace

KeyValueStore& Store() {
  if (!Current()) Current() = OpenFromDataDirectory();
  return *Current();
}

// The previous store is destroyed here, so references obtained from Store() become invalid.
// Passing null acts like ResetStore().
void SetStore(std::unique_ptr<KeyValueStore> store) { Current() = std::move(store); }

void ResetStore() { Current().reset(); }

}  // namespace bm
