#include "platform/store/StoreDatabase.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

namespace bm {
namespace {

// PRAGMA user_version of our files. Any other version (or other tables in a file
// without one) means the file is not a store this game can read.
constexpr int kSchemaVersion = 1;

// The kind column. Floats are kept as their IEEE-754 bit pattern: that reads back
// bit-exact, where SQLite would store a NaN as NULL.
enum class Kind : std::int64_t { Int = 0, Float = 1, Text = 2 };

// Run inside the write transaction that found the file empty; IF NOT EXISTS as a
// second guard should another start have made the table first.
std::string CreateSchemaSql() {
  return Str("CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
             "value NOT NULL);",
             "PRAGMA user_version = ", kSchemaVersion, ";");
}

// How long a start waits for another copy of the game that holds the file (its
// first start making the table, or a flush) before it gives up on the file.
constexpr int kBusyTimeoutMs = 3000;
constexpr const char* kSelectAll = "SELECT key, kind, value FROM entries";
constexpr const char* kUpsert =
    "INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kErase = "DELETE FROM entries WHERE key = ?1";
constexpr const char* kEraseAll = "DELETE FROM entries";

struct SqlFailure {
  int code = SQLITE_ERROR;
  std::string message;
  bool foreignSchema = false;  // a readable database, but not one of our stores
};
using MaybeFailure = std::optional<SqlFailure>;

SqlFailure FailureOf(sqlite3* db, int code) {
  return {code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

SqlFailure ForeignSchema(std::string why) { return {SQLITE_ERROR, std::move(why), true}; }

// Only a file that SQLite reads and finds to be no store of ours, or damaged, is
// Unreadable (and is then moved aside). Everything that stops us from reading it
// at all says nothing about its bytes: no permission, a lock held by another
// copy of the game, a missing folder, an I/O error, a full disk.
StoreDatabase::Problem ProblemOf(const SqlFailure& failure, bool fileExisted) {
  if (!fileExisted) return StoreDatabase::Problem::Unavailable;
  if (failure.foreignSchema) return StoreDatabase::Problem::Unreadable;
  switch (failure.code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return StoreDatabase::Problem::Unreadable;
    default:  // cannot open, locked, busy, I/O error, disk full, read-only, out of memory
      return StoreDatabase::Problem::Unavailable;
  }
}

MaybeFailure Exec(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return {};
  SqlFailure failure = FailureOf(db, rc);
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return failure;
}

MaybeFailure Prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
  if (rc == SQLITE_OK) return {};
  // A statement on our table that does not compile means the table is not ours.
  if (rc == SQLITE_ERROR) return ForeignSchema(sqlite3_errmsg(db));
  return FailureOf(db, rc);
}

// Steps a statement once and makes it ready for the next use.
MaybeFailure Run(sqlite3* db, sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  MaybeFailure failure;
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) failure = FailureOf(db, rc);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return failure;
}

MaybeFailure QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      out = sqlite3_column_int64(statement, 0);
      rc = SQLITE_OK;
    }
  }
  MaybeFailure failure;
  if (rc != SQLITE_OK) failure = FailureOf(db, rc);
  sqlite3_finalize(statement);
  return failure;
}

MaybeFailure ReadSchema(sqlite3* db, std::int64_t& version, std::int64_t& objects) {
  if (auto failure = QueryInt(db, "PRAGMA user_version", version)) return failure;
  return QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects);
}

MaybeFailure CheckVersion(std::int64_t version) {
  if (version == kSchemaVersion) return {};
  return ForeignSchema(version == 0 ? Str("a database of another program")
                                    : Str("schema version ", version, ", expected ", kSchemaVersion));
}

// Copies of the game may start at once on a new data folder. The version and the
// tables are read together, and an empty file gets its table, under one write
// lock: no start can see another's half-made store, and the table is made once.
MaybeFailure CheckOrCreateSchema(sqlite3* db) {
  std::int64_t version = 0;
  std::int64_t objects = 0;
  if (auto failure = ReadSchema(db, version, objects)) return failure;
  if (version == kSchemaVersion) return {};  // the usual start: a store of ours
  if (auto failure = Exec(db, "BEGIN IMMEDIATE")) return failure;
  MaybeFailure failure = ReadSchema(db, version, objects);
  if (!failure && version == 0 && objects == 0) failure = Exec(db, CreateSchemaSql().c_str());
  else if (!failure) failure = CheckVersion(version);
  if (failure) {
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return failure;
  }
  return Exec(db, "COMMIT");
}

std::string_view ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, column))};
}

// The value of a row, or none when the row does not hold a value of its kind.
std::optional<StoreValue> ValueOfRow(sqlite3_stmt* row) {
  if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return {};
  const auto kind = static_cast<Kind>(sqlite3_column_int64(row, 1));
  const int type = sqlite3_column_type(row, 2);
  const std::int64_t number = sqlite3_column_int64(row, 2);
  switch (kind) {
    case Kind::Int:
      if (type != SQLITE_INTEGER || number < std::numeric_limits<std::int32_t>::min() ||
          number > std::numeric_limits<std::int32_t>::max())
        return {};
      return static_cast<std::int32_t>(number);
    case Kind::Float:
      if (type != SQLITE_INTEGER || number < 0 ||
          number > std::numeric_limits<std::uint32_t>::max())
        return {};
      return std::bit_cast<float>(static_cast<std::uint32_t>(number));
    case Kind::Text:
      if (type != SQLITE_TEXT) return {};
      return std::string(ColumnText(row, 2));
  }
  return {};
}

MaybeFailure LoadEntries(sqlite3* db, const std::filesystem::path& file, StoreEntries& entries) {
  sqlite3_stmt* select = nullptr;
  if (auto failure = Prepare(db, kSelectAll, &select)) return failure;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const bool keyIsText = sqlite3_column_type(select, 0) == SQLITE_TEXT;
    std::optional<StoreValue> value = ValueOfRow(select);
    if (!keyIsText || !value) {
      LogWarning("progress file '", file.string(), "': ignored the unreadable entry '",
                 ColumnText(select, 0), "'");
      continue;
    }
    entries.insert_or_assign(std::string(ColumnText(select, 0)), std::move(*value));
  }
  MaybeFailure failure;
  if (rc != SQLITE_DONE) failure = FailureOf(db, rc);
  sqlite3_finalize(select);
  return failure;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                             SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, const StoreValue& value) {
  auto bind = [&](Kind kind, std::int64_t number) {
    const int rc = sqlite3_bind_int64(statement, 2, static_cast<std::int64_t>(kind));
    return rc != SQLITE_OK ? rc : sqlite3_bind_int64(statement, 3, number);
  };
  if (const auto* i = std::get_if<std::int32_t>(&value)) return bind(Kind::Int, *i);
  if (const auto* f = std::get_if<float>(&value))
    return bind(Kind::Float, std::bit_cast<std::uint32_t>(*f));
  const int rc = sqlite3_bind_int64(statement, 2, static_cast<std::int64_t>(Kind::Text));
  return rc != SQLITE_OK ? rc : BindText(statement, 3, std::get<std::string>(value));
}

}  // namespace

StoreDatabase::Opened StoreDatabase::Open(const std::filesystem::path& file) {
  Opened opened;
  std::error_code error;
  const bool existed = std::filesystem::exists(file, error);
  if (existed && !std::filesystem::is_regular_file(file, error)) {
    opened.problem = Problem::Unavailable;
    opened.reason = "it is not a regular file";
    return opened;
  }

  std::unique_ptr<StoreDatabase> database(new StoreDatabase);
  auto connect = [&]() -> MaybeFailure {
    sqlite3*& db = database->db_;
    const int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return FailureOf(db, rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (auto failure = CheckOrCreateSchema(db)) return failure;
    if (auto failure = Prepare(db, kUpsert, &database->upsert_)) return failure;
    if (auto failure = Prepare(db, kErase, &database->erase_)) return failure;
    if (auto failure = Prepare(db, kEraseAll, &database->eraseAll_)) return failure;
    return LoadEntries(db, file, opened.entries);
  };
  if (MaybeFailure failure = connect()) {
    opened.problem = ProblemOf(*failure, existed);
    opened.reason = failure->message;
    opened.entries.clear();
    return opened;  // closes the connection, so the file may be moved aside
  }
  opened.database = std::move(database);
  return opened;
}

StoreDatabase::~StoreDatabase() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  sqlite3_finalize(eraseAll_);
  sqlite3_close_v2(db_);
}

std::optional<std::string> StoreDatabase::Commit(const StoreChanges& changes) {
  auto write = [&]() -> MaybeFailure {
    if (auto failure = Exec(db_, "BEGIN IMMEDIATE")) return failure;
    if (changes.clearAll)
      if (auto failure = Run(db_, eraseAll_)) return failure;
    for (const auto& [key, value] : changes.values) {
      sqlite3_stmt* statement = value ? upsert_ : erase_;
      int rc = BindText(statement, 1, key);
      if (rc == SQLITE_OK && value) rc = BindValue(statement, *value);
      if (rc != SQLITE_OK) {
        SqlFailure failure = FailureOf(db_, rc);
        sqlite3_clear_bindings(statement);
        return failure;
      }
      if (auto failure = Run(db_, statement)) return failure;
    }
    return Exec(db_, "COMMIT");
  };
  MaybeFailure failure = write();
  if (!failure) return {};
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return failure->message;
}

}  // namespace bm
