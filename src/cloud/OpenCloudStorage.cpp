/*
 * Picks the storage backend from the prefix of the database string.
 */
#include "cloud/OpenCloudStorage.h"

#include "cloud/PostgresCloudStorage.h"
#include "cloud/SqliteCloudStorage.h"

namespace bm::cloud {

bool IsPostgresLocation(const std::string& database) {
  // rfind from position 0 matches only at the start; "host=… dbname=…" has neither prefix and goes
  // to SQLite.
  return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0;
}

std::unique_ptr<CloudStorage> OpenCloudStorage(const std::string& database) {
  if (IsPostgresLocation(database)) return std::make_unique<PostgresCloudStorage>(database);
  return std::make_unique<SqliteCloudStorage>(database);
}

}  // namespace bm::cloud
