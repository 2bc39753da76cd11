/*
 * Answers reads from two layers held in memory: the entries loaded when the file was opened, and
 * the changes made since. Setters and deletes touch only the second layer, and lookups consult it
 * first, so a read does not go to SQLite. A commit hands the pending batch to the database and
 * folds it into the loaded entries only once that has succeeded. When the file cannot be used, the
 * same code runs without a database and the write step is skipped.
 */
#include "platform/store/KeyValueStore.h"

#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/CorruptFile.h"
#include "platform/store/StoreDatabase.h"

namespace bm {
namespace {

// A missing key and a value of another type both give `def`; nothing is converted. With the
// integer 3 stored, GetFloat(key, 0.5f) gives 0.5, not 3.0.
template <class T>
T GetAs(const StoreValue* value, T def) {
  const T* typed = value ? std::get_if<T>(value) : nullptr;
  return typed ? *typed : def;
}

std::unique_ptr<KeyValueStore> InMemoryBecause(const std::filesystem::path& file,
                                               std::string_view reason) {
  LogError("cannot keep progress in '", file.string(), "' (", reason,
           "); this session's progress lives in memory only and will not be saved");
  return KeyValueStore::InMemory();
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file, std::unique_ptr<StoreDatabase> database,
                             StoreEntries committed)
    : file_(std::move(file)), database_(std::move(database)), committed_(std::move(committed)) {}

// Defined here because the header only forward-declares StoreDatabase, and unique_ptr needs the
// complete type to delete it.
KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
  return std::unique_ptr<KeyValueStore>(new KeyValueStore({}, nullptr, {}));
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(std::filesystem::path file) {
  if (file.empty()) return InMemoryBecause(file, "no file name");
  std::error_code error;
  // A bare file name has no folder to create, so `error` stays clear and opening goes on.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) return InMemoryBecause(file, Str("cannot create its folder: ", error.message()));

  StoreDatabase::Opened opened = StoreDatabase::Open(file);
  if (opened.problem == StoreDatabase::Problem::Unreadable) {
    const MovedAside moved = MoveCorruptFileAside(file);
    if (moved.to.empty())
      return InMemoryBecause(file, Str("the file cannot be read (", opened.reason,
                                       ") nor moved aside: ", moved.error));
    LogWarning("progress file '", file.string(), "' could not be read (", opened.reason,
               "); moved it to '", moved.to.string(), "' and started a fresh store");
    // The move has freed the path, so this creates an empty store there. The check below covers a
    // failure of this second attempt as well as a first one that was Unavailable, where the file
    // stays in place.
    opened = StoreDatabase::Open(file);
  }
  if (opened.problem != StoreDatabase::Problem::None) return InMemoryBecause(file, opened.reason);
  return std::unique_ptr<KeyValueStore>(
      new KeyValueStore(std::move(file), std::move(opened.database), std::move(opened.entries)));
}

const StoreValue* KeyValueStore::Find(std::string_view key) const {
  // A pending entry decides alone, even when it is a deletion. With a=1 and b=2 committed,
  // DeleteAll() then SetInt("b", 3) makes `a` missing and `b` 3.
  if (auto p = pending_.values.find(key); p != pending_.values.end())
    return p->second ? &*p->second : nullptr;
  if (pending_.clearAll) return nullptr;
  auto c = committed_.find(key);
  return c != committed_.end() ? &c->second : nullptr;
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t def) const {
  return GetAs(Find(key), def);
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
  return GetAs(Find(key), def);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
  return GetAs(Find(key), std::string(def));
}

void KeyValueStore::Set(std::string_view key, StoreValue value) {
  pending_.values.insert_or_assign(std::string(key), std::move(value));
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

bool KeyValueStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void KeyValueStore::DeleteKey(std::string_view key) {
  // The empty value has to be recorded: merely erasing the pending entry would let the committed
  // value show through again.
  pending_.values.insert_or_assign(std::string(key), std::nullopt);
}

void KeyValueStore::DeleteAll() {
  pending_.values.clear();
  pending_.clearAll = true;
}

bool KeyValueStore::Flush() { return Commit("the changes are kept and tried again at the next save"); }

bool KeyValueStore::FlushBeforeExit() { return Commit("no later save follows: this session's last changes are lost"); }

bool KeyValueStore::Commit(std::string_view onFailure) {
  if (pending_.Empty()) return true;
  if (database_) {
    if (auto error = database_->Commit(pending_)) {
      LogError("could not save progress to '", file_.string(), "' (", *error, "); ", onFailure);
      return false;
    }
  }
  // Same order as in the database: clear first, then apply the values, so keys set after
  // DeleteAll() survive.
  if (pending_.clearAll) committed_.clear();
  for (auto& [key, value] : pending_.values) {
    if (value)
      committed_.insert_or_assign(key, std::move(*value));
    else
      committed_.erase(key);
  }
  // Reached only after success, since the loop above has moved the values out of the batch.
  pending_ = {};
  return true;
}

}  // namespace bm
