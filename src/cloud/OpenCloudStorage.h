#pragma once
// The storage the server's --database names: a PostgreSQL connection string
// (postgresql://… or postgres://…) or else an SQLite file.
#include <memory>
#include <string>

#include "cloud/CloudStorage.h"

namespace bm::cloud {

bool IsPostgresLocation(const std::string& database);

// Throws std::runtime_error when the storage cannot be opened.
std::unique_ptr<CloudStorage> OpenCloudStorage(const std::string& database);

}  // namespace bm::cloud
