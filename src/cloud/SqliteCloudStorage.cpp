/*
 * Keeps accounts, tokens and saved games in one SQLite file over a single shared connection. Each
 * storage method locks mutex_, prepares a Statement, binds its values and steps it; the lock is
 * declared first, so the statement is finalised before the mutex is released. Most operations are
 * one statement that commits by itself, while CommitGame wraps a read and a write in an explicit
 * transaction. Exec runs the fixed SQL that has no parameters.
 */
#include "cloud/SqliteCloudStorage.h"

#include <sqlite3.h>

#include <stdexcept>

namespace bm::cloud {
namespace {

// A prepared statement, finalised on scope exit. Every value goes in by binding.
class Statement {
public:
  // When preparing fails, SQLite leaves stmt_ null and this constructor throws, so there is
  // nothing to finalise.
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("cloud storage: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1, whereas result columns count from 0. SQLITE_TRANSIENT makes SQLite
  // copy the bytes, so the argument need not outlive the call.
  Statement& Bind(int i, const std::string& text) {
    sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // An empty string still has a non-null data pointer, so it is stored as a zero-length blob and
  // not as NULL, which the data column would refuse.
  Statement& BindBlob(int i, const std::string& bytes) {
    sqlite3_bind_blob(stmt_, i, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int i, std::int64_t value) {
    sqlite3_bind_int64(stmt_, i, value);
    return *this;
  }
  // True while a row is there; throws on errors other than a constraint.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The low byte is the primary code, so extended codes match as well: 2067 for a unique
    // constraint & 0xff is 19, SQLITE_CONSTRAINT.
    if ((rc & 0xff) == SQLITE_CONSTRAINT) throw ConstraintFailed();
    throw std::runtime_error(std::string("cloud storage: ") + sqlite3_errmsg(db_));
  }
  std::int64_t Int(int col) { return sqlite3_column_int64(stmt_, col); }
  // Serves text and blob columns alike. The pointer is fetched before the byte count, the order
  // SQLite asks for, and the count keeps embedded zero bytes. SQLite returns null for a
  // zero-length blob, which becomes an empty string.
  std::string Text(int col) {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
  }
  // A type of its own, so that CreateAccount can tell a taken name from a real failure.
  struct ConstraintFailed {};

private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

// Opens or creates the file, sets up the connection and then creates the tables that are missing.
// Any failure closes the handle here, since the destructor does not run after a throwing
// constructor.
SqliteCloudStorage::SqliteCloudStorage(const std::string& file) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open usually still leaves a handle, which holds the message and has to be closed;
    // the message is copied first.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cloud storage: cannot open " + file + ": " + message);
  }
  // Waits up to 5000 ms for a lock held by another connection to the file before reporting it as
  // busy.
  sqlite3_busy_timeout(db_, 5000);
  try {
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=FULL");
    // SQLite sets this per connection; without it the REFERENCES clauses could go unenforced.
    Exec("PRAGMA foreign_keys=ON");
    Exec("CREATE TABLE IF NOT EXISTS accounts ("
         " id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL,"
         " failed_sign_ins INTEGER NOT NULL DEFAULT 0, sign_in_allowed_at_ms INTEGER NOT NULL DEFAULT 0)");
    Exec("CREATE TABLE IF NOT EXISTS tokens ("
         " token_hash TEXT PRIMARY KEY, account_id INTEGER NOT NULL REFERENCES accounts(id),"
         " expires_at_ms INTEGER NOT NULL)");
    Exec("CREATE TABLE IF NOT EXISTS saved_games ("
         " account_id INTEGER NOT NULL REFERENCES accounts(id), name TEXT NOT NULL,"
         " data BLOB NOT NULL, played_time_ms INTEGER NOT NULL, description TEXT NOT NULL,"
         " saved_at_ms INTEGER NOT NULL, PRIMARY KEY (account_id, name))");
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

SqliteCloudStorage::~SqliteCloudStorage() { sqlite3_close(db_); }

void SqliteCloudStorage::Exec(const char* sql) {
  char* error = nullptr;
  // The error text is allocated by SQLite, so it is copied and then released with sqlite3_free
  // before the throw.
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("cloud storage: " + message);
  }
}

bool SqliteCloudStorage::CreateAccount(const std::string& name, const std::string& passwordHash) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "INSERT INTO accounts (name, password_hash) VALUES (?, ?)");
  s.Bind(1, name).Bind(2, passwordHash);
  // The UNIQUE name column decides, so no separate lookup is needed and two processes cannot both
  // create one name.
  try {
    s.Step();
  } catch (const Statement::ConstraintFailed&) {
    return false;
  }
  return true;
}

std::optional<Account> SqliteCloudStorage::FindAccount(const std::string& name) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT id, password_hash, failed_sign_ins, sign_in_allowed_at_ms FROM accounts WHERE name = ?");
  s.Bind(1, name);
  // The name is unique, so one step is enough: it finds either the account or nothing.
  if (!s.Step()) return std::nullopt;
  return Account{s.Int(0), s.Text(1), static_cast<int>(s.Int(2)), s.Int(3)};
}

void SqliteCloudStorage::RecordFailedSignIn(std::int64_t accountId, std::int64_t signInAllowedAtMs) {
  std::lock_guard lock(mutex_);
  // Adds to the stored count instead of writing one read earlier, so no failure is lost between
  // callers. An unknown id changes nothing.
  Statement s(db_, "UPDATE accounts SET failed_sign_ins = failed_sign_ins + 1, sign_in_allowed_at_ms = ? WHERE id = ?");
  s.Bind(1, signInAllowedAtMs).Bind(2, accountId).Step();
}

void SqliteCloudStorage::ClearFailedSignIns(std::int64_t accountId) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "UPDATE accounts SET failed_sign_ins = 0, sign_in_allowed_at_ms = 0 WHERE id = ?");
  s.Bind(1, accountId).Step();
}

void SqliteCloudStorage::AddToken(const std::string& tokenHash, std::int64_t accountId, std::int64_t expiresAtMs) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "INSERT INTO tokens (token_hash, account_id, expires_at_ms) VALUES (?, ?, ?)");
  // With foreign keys on, the account must already exist; a repeated token hash breaks the primary
  // key.
  s.Bind(1, tokenHash).Bind(2, accountId).Bind(3, expiresAtMs).Step();
}

std::optional<std::int64_t> SqliteCloudStorage::AccountOfToken(const std::string& tokenHash, std::int64_t nowMs) {
  std::lock_guard lock(mutex_);
  // The comparison is strict, so a token stops working at the very millisecond it expires.
  Statement s(db_, "SELECT account_id FROM tokens WHERE token_hash = ? AND expires_at_ms > ?");
  s.Bind(1, tokenHash).Bind(2, nowMs);
  if (!s.Step()) return std::nullopt;
  return s.Int(0);
}

void SqliteCloudStorage::RevokeToken(const std::string& tokenHash) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "DELETE FROM tokens WHERE token_hash = ?");
  s.Bind(1, tokenHash).Step();
}

std::optional<SavedGame> SqliteCloudStorage::ReadGame(std::int64_t accountId, const std::string& name) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT data, played_time_ms, description, saved_at_ms FROM saved_games"
                   " WHERE account_id = ? AND name = ?");
  s.Bind(1, accountId).Bind(2, name);
  if (!s.Step()) return std::nullopt;
  // The data blob goes through Text too, which copies raw bytes without conversion. The copies are
  // made before the statement is finalised.
  return SavedGame{s.Text(0), s.Int(1), s.Text(2), s.Int(3)};
}

// Stores the game unless the saved one has a longer played time; an equal time overwrites. The
// mutex also keeps other threads' statements out of this transaction, because a transaction
// belongs to the shared connection.
CommitOutcome SqliteCloudStorage::CommitGame(std::int64_t accountId, const std::string& name, const SavedGame& game) {
  std::lock_guard lock(mutex_);
  // IMMEDIATE takes the write lock before the read, so another process cannot commit a longer game
  // between the check and the write. It stands outside the try because a failed BEGIN leaves
  // nothing to roll back.
  Exec("BEGIN IMMEDIATE");
  try {
    Statement stored(db_, "SELECT played_time_ms FROM saved_games WHERE account_id = ? AND name = ?");
    stored.Bind(1, accountId).Bind(2, name);
    // Without a stored row Step is false and the write goes ahead. With 5000 stored, 4000 is
    // refused and 5000 accepted.
    if (stored.Step() && stored.Int(0) > game.playedTimeMs) {
      Exec("ROLLBACK");
      return CommitOutcome::ShorterPlayedTime;
    }
    // REPLACE removes the row with the same account and name and inserts the new one, so all its
    // columns come from this game.
    Statement write(db_, "INSERT OR REPLACE INTO saved_games"
                         " (account_id, name, data, played_time_ms, description, saved_at_ms)"
                         " VALUES (?, ?, ?, ?, ?, ?)");
    write.Bind(1, accountId).Bind(2, name).BindBlob(3, game.data).Bind(4, game.playedTimeMs)
        .Bind(5, game.description).Bind(6, game.savedAtMs).Step();
    Exec("COMMIT");
  } catch (...) {
    // Calls SQLite directly and ignores the result, because Exec could throw and hide the error
    // being passed on.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  return CommitOutcome::Committed;
}

}  // namespace bm::cloud
