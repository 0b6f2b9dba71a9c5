#pragma once
// The database schema as numbered steps. At start every instance applies the
// steps the database has not seen yet, in order, each in its own transaction
// and under an advisory lock, so instances starting together apply each step
// once. The table "schema_migrations" lists the applied versions.

#include <pqxx/pqxx>

#include <string>
#include <vector>

namespace production {

struct Migration {
  int version;
  const char* description;
  const char* sql;
};

// Every step, oldest first.
const std::vector<Migration>& Migrations();

// Applies the missing steps; false with a reason when one fails (nothing of
// that step is kept). `applied` gets the versions applied now.
bool ApplyMigrations(pqxx::connection& connection, std::vector<int>& applied, std::string& error);

}  // namespace production
