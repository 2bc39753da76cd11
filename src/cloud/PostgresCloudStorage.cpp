/*
 * Keeps accounts, tokens and saved games in PostgreSQL through a small pool of libpq connections.
 * Each storage method takes a Lease, sends one parameterised statement through Checked and reads
 * the answer from a Result. Borrow and Return share idle_ and open_ under mutex_, where open_
 * counts idle and lent connections together and stays at or below most_. No lock is held while a
 * statement runs, so rules that span concurrent callers are kept by the SQL itself.
 */
#include "cloud/PostgresCloudStorage.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <initializer_list>
#include <stdexcept>

namespace bm::cloud {
namespace {

std::runtime_error Fault(const std::string& what, const char* reason) {
  // libpq ends its messages with a newline, so the tail is trimmed: "refused\n" is reported as
  // "refused".
  std::string text = reason ? reason : "unknown error";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return std::runtime_error("cloud storage: " + what + ": " + text);
}

// One statement's parameter: text, or raw bytes for a bytea column.
struct Param {
  // The constructors are implicit so that a call can list strings and integers side by side, as in
  // {name, accountId}.
  Param(std::string text) : value(std::move(text)) {}
  // Numbers travel as decimal text, and the server converts them to the column's type.
  Param(std::int64_t number) : value(std::to_string(number)) {}
  static Param Bytes(std::string bytes) {
    Param p(std::move(bytes));
    p.binary = true;
    return p;
  }
  std::string value;
  bool binary = false;
};

// A statement's result, cleared on scope exit.
class Result {
public:
  explicit Result(PGresult* r) : r_(r) {}
  ~Result() { PQclear(r_); }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;

  int Rows() const { return PQntuples(r_); }
  // Rows a command changed ("INSERT 0 1" → 1).
  int Changed() const { return std::atoi(PQcmdTuples(r_)); }
  // Copies the value, because PQgetvalue points into memory that PQclear frees. An SQL NULL would
  // read as an empty string; the tables declare their columns NOT NULL.
  std::string Text(int row, int col) const {
    return std::string(PQgetvalue(r_, row, col), static_cast<std::size_t>(PQgetlength(r_, row, col)));
  }
  std::int64_t Int(int row, int col) const { return std::strtoll(PQgetvalue(r_, row, col), nullptr, 10); }
  // Results are requested in text format, so a bytea value arrives escaped and has to be decoded.
  // The decoded length is kept, since a saved game may contain zero bytes.
  std::string Bytes(int row, int col) const {
    std::size_t length = 0;
    unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(r_, row, col)), &length);
    if (!raw) throw std::runtime_error("cloud storage: out of memory reading a saved game");
    std::string bytes(reinterpret_cast<const char*>(raw), length);
    // The buffer was allocated by libpq and has to be released by libpq, not by free or delete.
    PQfreemem(raw);
    return bytes;
  }

private:
  PGresult* r_;
};

// Every value goes in as a parameter, never into the statement's text.
Result Checked(pg_conn* conn, const char* sql, std::initializer_list<Param> params = {}) {
  // These arrays only point into params, whose strings live until the caller's full expression
  // ends, which is after PQexecParams has returned.
  std::vector<const char*> values;
  std::vector<int> lengths, formats;
  for (const Param& p : params) {
    values.push_back(p.value.data());
    // libpq uses the length for binary parameters only; text parameters are read up to their NUL.
    lengths.push_back(static_cast<int>(p.value.size()));
    formats.push_back(p.binary ? 1 : 0);
  }
  // The nullptr leaves parameter types to the server to infer, and the final 0 asks for text
  // results, which Int and Bytes rely on.
  PGresult* r = PQexecParams(conn, sql, static_cast<int>(values.size()), nullptr, values.data(), lengths.data(),
                             formats.data(), 0);
  const ExecStatusType status = PQresultStatus(r);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    // A null result means that libpq could not produce one, and the reason is then on the
    // connection. It is copied before PQclear frees the message.
    const std::string reason = r ? PQresultErrorMessage(r) : PQerrorMessage(conn);
    PQclear(r);
    throw Fault("statement failed", reason.c_str());
  }
  // Result can be neither copied nor moved; returning it unnamed builds it directly in the caller,
  // so PQclear runs once.
  return Result(r);
}

// Creating the tables is serialised between servers starting at once on one
// database; IF NOT EXISTS makes a second creation a no-op.
constexpr const char* kSchema =
    "BEGIN;"
    "SELECT pg_advisory_xact_lock(727274);"
    "CREATE TABLE IF NOT EXISTS accounts ("
    " id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, name TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL,"
    " failed_sign_ins INTEGER NOT NULL DEFAULT 0, sign_in_allowed_at_ms BIGINT NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS tokens ("
    " token_hash TEXT PRIMARY KEY, account_id BIGINT NOT NULL REFERENCES accounts(id),"
    " expires_at_ms BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS saved_games ("
    " account_id BIGINT NOT NULL REFERENCES accounts(id), name TEXT NOT NULL,"
    " data BYTEA NOT NULL, played_time_ms BIGINT NOT NULL, description TEXT NOT NULL,"
    " saved_at_ms BIGINT NOT NULL, PRIMARY KEY (account_id, name));"
    "COMMIT;";

// Returns an open connection that the caller owns, or throws. A failed attempt still yields a
// connection object, which has to be finished after its message is copied.
pg_conn* Connect(const std::string& connection) {
  pg_conn* conn = PQconnectdb(connection.c_str());
  if (!conn) throw std::runtime_error("cloud storage: out of memory connecting to PostgreSQL");
  if (PQstatus(conn) != CONNECTION_OK) {
    const std::string reason = PQerrorMessage(conn);
    PQfinish(conn);
    throw Fault("cannot connect to the PostgreSQL database", reason.c_str());
  }
  return conn;
}

}  // namespace

// A borrowed connection, given back on scope exit.
class PostgresCloudStorage::Lease {
public:
  // If Borrow throws, the destructor does not run, so nothing is returned that was never lent.
  explicit Lease(PostgresCloudStorage& s) : s_(s), conn_(s.Borrow()) {}
  ~Lease() { s_.Return(conn_); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  pg_conn* operator*() const { return conn_; }

private:
  PostgresCloudStorage& s_;
  pg_conn* conn_;
};

// Opens the first connection at once, so a wrong address or missing rights show up here and not at
// the first request. A limit below 1 becomes 1; with 0, Borrow would wait for ever once that
// connection was dropped.
PostgresCloudStorage::PostgresCloudStorage(const std::string& connection, int connections)
    : connection_(connection), most_(connections < 1 ? 1 : connections) {
  pg_conn* conn = Connect(connection_);
  // PQexec accepts several statements in one string, which PQexecParams does not. It stops at the
  // first error, so a good status on the last result means that the whole script ran.
  PGresult* r = PQexec(conn, kSchema);
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
  const std::string reason = ok ? "" : PQresultErrorMessage(r);
  PQclear(r);
  if (!ok) {
    // The destructor does not run for a constructor that throws, so the connection is closed by
    // hand.
    PQfinish(conn);
    throw Fault("cannot create the tables", reason.c_str());
  }
  idle_.push_back(conn);
  open_ = 1;
}

// Only idle connections are closed, so every Lease must have ended before the storage is
// destroyed.
PostgresCloudStorage::~PostgresCloudStorage() {
  for (pg_conn* conn : idle_) PQfinish(conn);
}

// Reuses an idle connection, opens a new one below the limit, or else waits for Return. With most_
// at 16 and 16 lent out, the next caller sleeps until one comes back or is closed.
pg_conn* PostgresCloudStorage::Borrow() {
  std::unique_lock lock(mutex_);
  returned_.wait(lock, [&] { return !idle_.empty() || open_ < most_; });
  if (!idle_.empty()) {
    pg_conn* conn = idle_.back();
    idle_.pop_back();
    return conn;
  }
  // The place is counted before the lock is released, so that other threads cannot exceed the
  // limit meanwhile. Connecting is slow and runs unlocked, which lets them go on borrowing and
  // returning.
  ++open_;
  lock.unlock();
  try {
    return Connect(connection_);
  } catch (...) {
    // Gives the reserved place back and wakes a waiter, which may now try to connect itself;
    // otherwise each failure would shrink the pool for good.
    lock.lock();
    --open_;
    returned_.notify_one();
    throw;
  }
}

void PostgresCloudStorage::Return(pg_conn* conn) {
  std::lock_guard lock(mutex_);
  // A connection the database dropped is closed; the next borrower opens a new one.
  if (PQstatus(conn) != CONNECTION_OK || PQtransactionStatus(conn) != PQTRANS_IDLE) {
    // A connection still inside a transaction is closed too, so that the next borrower does not
    // inherit its state.
    PQfinish(conn);
    --open_;
  } else {
    idle_.push_back(conn);
  }
  // Both branches make Borrow's condition true, by an idle connection or by a free place, so one
  // waiter is woken either way.
  returned_.notify_one();
}

bool PostgresCloudStorage::CreateAccount(const std::string& name, const std::string& passwordHash) {
  Lease conn(*this);
  // A taken name inserts nothing and reports 0 changed rows, which gives false without an
  // exception. Of two simultaneous calls for one name, one gets true.
  return Checked(*conn, "INSERT INTO accounts (name, password_hash) VALUES ($1, $2) ON CONFLICT (name) DO NOTHING",
                 {name, passwordHash})
             .Changed() == 1;
}

std::optional<Account> PostgresCloudStorage::FindAccount(const std::string& name) {
  Lease conn(*this);
  const Result r = Checked(
      *conn, "SELECT id, password_hash, failed_sign_ins, sign_in_allowed_at_ms FROM accounts WHERE name = $1", {name});
  if (r.Rows() == 0) return std::nullopt;
  return Account{r.Int(0, 0), r.Text(0, 1), static_cast<int>(r.Int(0, 2)), r.Int(0, 3)};
}

void PostgresCloudStorage::RecordFailedSignIn(std::int64_t accountId, std::int64_t signInAllowedAtMs) {
  Lease conn(*this);
  // The increment happens in the database, so failures recorded at the same time are all counted.
  Checked(*conn,
          "UPDATE accounts SET failed_sign_ins = failed_sign_ins + 1, sign_in_allowed_at_ms = $1 WHERE id = $2",
          {signInAllowedAtMs, accountId});
}

void PostgresCloudStorage::ClearFailedSignIns(std::int64_t accountId) {
  Lease conn(*this);
  Checked(*conn, "UPDATE accounts SET failed_sign_ins = 0, sign_in_allowed_at_ms = 0 WHERE id = $1", {accountId});
}

void PostgresCloudStorage::AddToken(const std::string& tokenHash, std::int64_t accountId, std::int64_t expiresAtMs) {
  Lease conn(*this);
  Checked(*conn, "INSERT INTO tokens (token_hash, account_id, expires_at_ms) VALUES ($1, $2, $3)",
          {tokenHash, accountId, expiresAtMs});
}

std::optional<std::int64_t> PostgresCloudStorage::AccountOfToken(const std::string& tokenHash, std::int64_t nowMs) {
  Lease conn(*this);
  // Expiry is strict: a token with expires_at_ms 1000 is valid at 999 and refused at 1000. Expired
  // rows are filtered out here, not deleted.
  const Result r =
      Checked(*conn, "SELECT account_id FROM tokens WHERE token_hash = $1 AND expires_at_ms > $2", {tokenHash, nowMs});
  if (r.Rows() == 0) return std::nullopt;
  return r.Int(0, 0);
}

void PostgresCloudStorage::RevokeToken(const std::string& tokenHash) {
  Lease conn(*this);
  // Deleting an unknown token changes no rows and is not an error.
  Checked(*conn, "DELETE FROM tokens WHERE token_hash = $1", {tokenHash});
}

std::optional<SavedGame> PostgresCloudStorage::ReadGame(std::int64_t accountId, const std::string& name) {
  Lease conn(*this);
  const Result r = Checked(*conn,
                           "SELECT data, played_time_ms, description, saved_at_ms FROM saved_games"
                           " WHERE account_id = $1 AND name = $2",
                           {accountId, name});
  if (r.Rows() == 0) return std::nullopt;
  return SavedGame{r.Bytes(0, 0), r.Int(0, 1), r.Text(0, 2), r.Int(0, 3)};
}

CommitOutcome PostgresCloudStorage::CommitGame(std::int64_t accountId, const std::string& name,
                                               const SavedGame& game) {
  Lease conn(*this);
  // One statement: the row is written only when no longer played time is stored,
  // and PostgreSQL makes it atomic against every other commit of the same row.
  const Result r = Checked(*conn,
                           "INSERT INTO saved_games (account_id, name, data, played_time_ms, description, saved_at_ms)"
                           " VALUES ($1, $2, $3, $4, $5, $6)"
                           " ON CONFLICT (account_id, name) DO UPDATE SET data = EXCLUDED.data,"
                           " played_time_ms = EXCLUDED.played_time_ms, description = EXCLUDED.description,"
                           " saved_at_ms = EXCLUDED.saved_at_ms"
                           " WHERE saved_games.played_time_ms <= EXCLUDED.played_time_ms",
                           {accountId, name, Param::Bytes(game.data), game.playedTimeMs, game.description,
                            game.savedAtMs});
  // With 5000 ms stored, a game of 4000 changes 0 rows and is refused, while 5000 or more replaces
  // the row. A first save has no conflict and inserts 1 row.
  return r.Changed() == 1 ? CommitOutcome::Committed : CommitOutcome::ShorterPlayedTime;
}

}  // namespace bm::cloud
