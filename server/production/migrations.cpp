#include "migrations.h"

namespace production {
namespace {

// Any number both sides agree on; held for the length of one transaction.
constexpr long long kMigrationLock = 0x52696e6766616c6cLL;  // "Ringfall"

constexpr const char* kCashTables = R"sql(
CREATE TABLE players (
  id BIGSERIAL PRIMARY KEY,
  udid TEXT NOT NULL UNIQUE,
  device TEXT NOT NULL,
  app_version TEXT NOT NULL,
  package TEXT NOT NULL,
  balance_cents BIGINT NOT NULL DEFAULT 0 CHECK (balance_cents >= 0),
  waiting_packet BIGINT NOT NULL DEFAULT 0,
  asks BIGINT NOT NULL DEFAULT 0,
  last_grant_ms BIGINT NOT NULL DEFAULT 0,
  packet_count BIGINT NOT NULL DEFAULT 0,
  created_ms BIGINT NOT NULL,
  last_login_ms BIGINT NOT NULL);
CREATE TABLE packets (
  id BIGSERIAL PRIMARY KEY,
  player_id BIGINT NOT NULL REFERENCES players (id),
  amount_cents BIGINT NOT NULL CHECK (amount_cents > 0),
  granted_ms BIGINT NOT NULL,
  opened_ms BIGINT);
CREATE INDEX packets_player ON packets (player_id);
CREATE TABLE withdrawals (
  id BIGSERIAL PRIMARY KEY,
  player_id BIGINT NOT NULL REFERENCES players (id),
  uuid TEXT NOT NULL UNIQUE,
  amount_cents BIGINT NOT NULL CHECK (amount_cents > 0),
  name_masked TEXT NOT NULL,
  account_masked TEXT NOT NULL,
  phone_masked TEXT NOT NULL,
  created_ms BIGINT NOT NULL);
CREATE INDEX withdrawals_player ON withdrawals (player_id, id);
-- Every change of a balance, so each balance can be recomputed: the sum of a
-- player's entries is the player's balance. A packet is credited once, a
-- withdrawal debited once.
CREATE TABLE ledger (
  id BIGSERIAL PRIMARY KEY,
  player_id BIGINT NOT NULL REFERENCES players (id),
  delta_cents BIGINT NOT NULL,
  kind TEXT NOT NULL CHECK (kind IN ('start', 'packet', 'withdrawal')),
  packet_id BIGINT UNIQUE REFERENCES packets (id),
  withdrawal_id BIGINT UNIQUE REFERENCES withdrawals (id),
  at_ms BIGINT NOT NULL);
CREATE INDEX ledger_player ON ledger (player_id);
-- The answer given to a keyed open or withdrawal, replayed to a retry.
CREATE TABLE request_keys (
  player_id BIGINT NOT NULL REFERENCES players (id),
  route TEXT NOT NULL,
  request_key TEXT NOT NULL,
  outcome JSONB NOT NULL,
  at_ms BIGINT NOT NULL,
  PRIMARY KEY (player_id, route, request_key));
)sql";

// Reports and the request log, partitioned by day (UTC) so old days can be
// detached and dropped whole. The default partitions catch rows for days
// whose partition does not exist yet.
constexpr const char* kReportTables = R"sql(
CREATE TABLE events (
  id BIGSERIAL,
  day DATE NOT NULL,
  at_ms BIGINT NOT NULL,
  event_name TEXT NOT NULL,
  user_info TEXT NOT NULL,
  parameters TEXT NOT NULL,
  framing TEXT NOT NULL,
  body_bytes BIGINT NOT NULL,
  PRIMARY KEY (day, id)) PARTITION BY RANGE (day);
CREATE TABLE events_default PARTITION OF events DEFAULT;
CREATE TABLE errors (
  id BIGSERIAL,
  day DATE NOT NULL,
  at_ms BIGINT NOT NULL,
  app_identifier TEXT NOT NULL,
  app_version TEXT NOT NULL,
  udid TEXT NOT NULL,
  idfa TEXT NOT NULL,
  report_time TEXT NOT NULL,
  error_condition TEXT NOT NULL,
  stack_trace TEXT NOT NULL,
  framing TEXT NOT NULL,
  body_bytes BIGINT NOT NULL,
  PRIMARY KEY (day, id)) PARTITION BY RANGE (day);
CREATE TABLE errors_default PARTITION OF errors DEFAULT;
CREATE TABLE requests (
  id BIGSERIAL,
  day DATE NOT NULL,
  at_ms BIGINT NOT NULL,
  method TEXT NOT NULL,
  path TEXT NOT NULL,
  query TEXT NOT NULL,
  route TEXT NOT NULL,
  status INTEGER NOT NULL,
  fault TEXT NOT NULL,
  body_bytes BIGINT NOT NULL,
  PRIMARY KEY (day, id)) PARTITION BY RANGE (day);
CREATE TABLE requests_default PARTITION OF requests DEFAULT;
)sql";

// What operators edit while the game runs: the newest row wins.
constexpr const char* kLiveSettings = R"sql(
CREATE TABLE config_documents (
  id BIGSERIAL PRIMARY KEY,
  body TEXT NOT NULL,
  created_ms BIGINT NOT NULL);
CREATE TABLE cash_rules (
  id BIGSERIAL PRIMARY KEY,
  rules JSONB NOT NULL,
  created_ms BIGINT NOT NULL);
)sql";

// The client's id of each report, kept once. A unique index on the day
// partitioned tables would have to include the day, so a resend arriving
// after midnight would be stored twice; the ids seen are kept instead in a
// table of their own, dropped after a retention longer than any resend
// queue waits, and the id is also copied onto its report row for tracing.
constexpr const char* kReportIds = R"sql(
ALTER TABLE events ADD COLUMN report_id TEXT;
ALTER TABLE errors ADD COLUMN report_id TEXT;
CREATE TABLE report_ids (
  kind TEXT NOT NULL CHECK (kind IN ('event', 'error')),
  report_id TEXT NOT NULL,
  at_ms BIGINT NOT NULL,
  PRIMARY KEY (kind, report_id));
CREATE INDEX report_ids_age ON report_ids (at_ms);
)sql";

}  // namespace

const std::vector<Migration>& Migrations() {
  static const std::vector<Migration> steps = {
      {1, "players, packets, withdrawals, ledger, request keys", kCashTables},
      {2, "events, errors and requests by day", kReportTables},
      {3, "configuration documents and cash-reward rules", kLiveSettings},
      {4, "report ids kept once", kReportIds},
  };
  return steps;
}

bool ApplyMigrations(pqxx::connection& connection, std::vector<int>& applied, std::string& error) {
  applied.clear();
  try {
    {
      pqxx::work txn(connection);
      txn.exec("SELECT pg_advisory_xact_lock(" + std::to_string(kMigrationLock) + ")");
      txn.exec(
          "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, description TEXT NOT NULL,"
          " applied_at TIMESTAMPTZ NOT NULL DEFAULT now())");
      txn.commit();
    }
    for (const Migration& m : Migrations()) {
      pqxx::work txn(connection);
      txn.exec("SELECT pg_advisory_xact_lock(" + std::to_string(kMigrationLock) + ")");
      const pqxx::result seen = txn.exec_params("SELECT 1 FROM schema_migrations WHERE version = $1", m.version);
      if (!seen.empty()) continue;
      txn.exec(m.sql);
      txn.exec_params("INSERT INTO schema_migrations (version, description) VALUES ($1, $2)", m.version,
                      std::string(m.description));
      txn.commit();
      applied.push_back(m.version);
    }
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

}  // namespace production
