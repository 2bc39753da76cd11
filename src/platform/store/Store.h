#pragma once
// The process-wide store the game keeps its progress in.
#include <memory>

#include "platform/store/KeyValueStore.h"

namespace bm {

// Opened from StoreFilePath() on first use (in memory when there is no data directory).
KeyValueStore& Store();

// Replaces the process-wide store; tests pass KeyValueStore::InMemory() or a file in
// a temporary folder.
void SetStore(std::unique_ptr<KeyValueStore> store);

// Closes the store without flushing: unflushed writes are lost, as when the process
// dies. The next Store() opens it again.
void ResetStore();

}  // namespace bm
