/*
 * Keeps players, packets, withdrawals, reports and live settings in PostgreSQL, running its work
 * as transactions through pool_.Run. Asking, opening and withdrawing lock the player's row first,
 * and a change of balance commits together with its ledger entry. Reports and the request log pass
 * through three batch writers into day partitions that EnsurePartitions makes ahead of time. The
 * configuration document and cash rules are read from their newest rows and cached for
 * settingsAge_. Prepare() comes after the migrations and before serving, and the pool must outlive
 * the store.
 */
#include "pg_game_store.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>

#include "config_document.h"
#include "server_context.h"

namespace production {
namespace {

using devserver::redpacket::Rules;

using devserver::StoredPlayer;

// The player's row, locked for the rest of the transaction.
std::optional<StoredPlayer> LockPlayer(pqxx::work& txn, const std::string& udid) {
  // FOR UPDATE makes requests of one player take turns. Callers compute new balances and counters
  // in C++ and write them back as absolute values, so without the lock two requests could start
  // from the same balance and one change would be lost.
  const pqxx::result r = txn.exec_params(
      "SELECT id, balance_cents, waiting_packet, asks, last_grant_ms, packet_count FROM players"
      " WHERE udid = $1 FOR UPDATE",
      udid);
  if (r.empty()) return std::nullopt;
  return StoredPlayer{r[0][0].as<int64_t>(), r[0][1].as<int64_t>(), r[0][2].as<int64_t>(),
                      r[0][3].as<int64_t>(), r[0][4].as<int64_t>(), r[0][5].as<int64_t>()};
}

// Expects the caller to hold the player's row lock, to have checked that no packet is waiting (its
// id would be overwritten) and to commit. Both the row and `p` are updated, so the caller can go
// on using `p`.
void Grant(pqxx::work& txn, const Rules& rules, StoredPlayer& p, int64_t nowMs) {
  // The amount depends on the packet's number, counted from 1: a player with 3 packets so far gets
  // the amount for number 4.
  const int64_t amount = devserver::PacketAmount(rules, p.id, p.packets + 1);
  const pqxx::result r = txn.exec_params(
      "INSERT INTO packets (player_id, amount_cents, granted_ms) VALUES ($1, $2, $3) RETURNING id", p.id, amount,
      nowMs);
  p.waitingPacket = r[0][0].as<int64_t>();
  p.lastGrantMs = nowMs;
  ++p.packets;
  txn.exec_params("UPDATE players SET waiting_packet = $1, last_grant_ms = $2, packet_count = $3 WHERE id = $4",
                  p.waitingPacket, p.lastGrantMs, p.packets, p.id);
}

// The outcome text kept for a request key, if the key was seen before.
std::optional<std::string> KeptOutcome(pqxx::work& txn, int64_t playerId, const char* route, const std::string& key) {
  // A request without a key is not remembered, so sending it again carries it out again.
  if (key.empty()) return std::nullopt;
  const pqxx::result r = txn.exec_params(
      "SELECT outcome::text FROM request_keys WHERE player_id = $1 AND route = $2 AND request_key = $3", playerId,
      std::string(route), key);
  if (r.empty()) return std::nullopt;
  return std::string(r[0][0].c_str());
}

void KeepOutcome(pqxx::work& txn, int64_t playerId, const char* route, const std::string& key,
                 const std::string& outcome, int64_t nowMs) {
  // The plain INSERT relies on the caller having found no kept outcome under the same player lock;
  // a second row for the key would break the primary key and undo the transaction.
  if (key.empty()) return;
  txn.exec_params(
      "INSERT INTO request_keys (player_id, route, request_key, outcome, at_ms) VALUES ($1, $2, $3, $4::jsonb, $5)",
      playerId, std::string(route), key, outcome, nowMs);
}

// One multi-row INSERT of `columns` for `rows`, each row giving its values
// as texts in column order; every value is a bound parameter. With
// `lastNullWhenEmpty`, an empty last value is stored as NULL.
template <typename Row, typename Values>
void InsertRows(pqxx::work& txn, const char* table, const char* columns, int columnCount, const std::vector<Row>& rows,
                Values values, bool lastNullWhenEmpty = false) {
  // Table and column names cannot be bound, so they enter the SQL as text and must be literals of
  // this code. `rows` must not be empty, or the statement would end after VALUES. PostgreSQL takes
  // at most 65535 parameters: the widest use, 256 error rows of 12 columns, needs 3072.
  std::string sql = std::string("INSERT INTO ") + table + " (" + columns + ") VALUES ";
  std::vector<std::string> params;
  params.reserve(rows.size() * static_cast<std::size_t>(columnCount));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    sql += i ? ",(" : "(";
    for (int c = 0; c < columnCount; ++c) {
      // `params` still holds only the earlier rows here, as values() appends this row's texts
      // after the loop. In the second row of a 9-column insert the size is 9, so its first
      // parameter is $10. values() must append exactly columnCount texts, or later numbers no
      // longer match.
      const std::string param = "$" + std::to_string(params.size() + static_cast<std::size_t>(c) + 1);
      sql += c ? "," : "";
      sql += lastNullWhenEmpty && c == columnCount - 1 ? "NULLIF(" + param + ", '')" : param;
    }
    sql += ")";
    values(rows[i], params);
  }
  txn.exec_params(sql, pqxx::prepare::make_dynamic_params(params));
}

// The rows of a batch that are new reports: those without an id, and the
// first of each id that no earlier batch (of any instance) kept. The ids are
// claimed in `txn`, so a concurrent batch with the same id waits for this
// one and then skips it, and a batch that fails claims nothing.
template <typename Row>
std::vector<Row> NewReports(pqxx::work& txn, const char* kind, const std::vector<Row>& rows) {
  std::vector<std::string> ids;
  std::vector<std::string> params;
  std::string sql = "INSERT INTO report_ids (kind, report_id, at_ms) VALUES ";
  for (const Row& row : rows) {
    if (row.reportId.empty() || std::find(ids.begin(), ids.end(), row.reportId) != ids.end()) continue;
    ids.push_back(row.reportId);
    // Three parameters for each id: the first takes $1 to $3, the second $4 to $6.
    const std::size_t n = params.size();
    sql += (n ? ",($" : "($") + std::to_string(n + 1) + ",$" + std::to_string(n + 2) + ",$" + std::to_string(n + 3) +
           ")";
    params.insert(params.end(), {kind, row.reportId, std::to_string(row.atMs)});
  }
  std::set<std::string> claimed;
  if (!ids.empty()) {
    // RETURNING lists only the rows really inserted, so an id that was already stored is missing
    // from `claimed`.
    sql += " ON CONFLICT DO NOTHING RETURNING report_id";
    for (const auto& r : txn.exec_params(sql, pqxx::prepare::make_dynamic_params(params))) {
      claimed.insert(r[0].c_str());
    }
  }
  std::vector<Row> fresh;
  for (const Row& row : rows) {
    // erase() gives 1 for the first row of a claimed id and 0 for its repeats. With rows a, a, b
    // and b stored earlier, `claimed` is {a}: the first a is kept, the second a and b are dropped.
    if (row.reportId.empty() || claimed.erase(row.reportId) > 0) fresh.push_back(row);
  }
  return fresh;
}

// The Recent queries read newest first so that LIMIT keeps the latest rows; this turns them back
// to oldest first for the caller.
template <typename T>
std::vector<T> Reversed(std::vector<T> rows) {
  return std::vector<T>(rows.rbegin(), rows.rend());
}

}  // namespace

// The day is the UTC one, whatever the server's time zone: 86399999 gives 1970-01-01 and 86400000
// gives 1970-01-02. Year-first text sorts like the dates themselves, which EnsurePartitions relies
// on.
std::string DayOf(int64_t atMs) {
  const std::time_t seconds = static_cast<std::time_t>(atMs / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

PgGameStore::PgGameStore(PgPool& pool, const Rules& initialRules, std::string initialConfig,
                         std::chrono::milliseconds settingsAge)
    : pool_(pool), initialRules_(initialRules), initialConfig_(std::move(initialConfig)), settingsAge_(settingsAge) {
  // A report's id goes in as NULL when it has none.
  events_ = std::make_unique<BatchWriter<EventRecord>>(pool_, "events", [](pqxx::work& txn, const auto& rows) {
    // Runs on the writer's thread, in the transaction that the writer commits, so claimed ids and
    // their rows are stored together or not at all.
    const auto fresh = NewReports(txn, "event", rows);
    // A batch of nothing but resends still counts as written: returning normally lets the writer
    // commit and answer Ok, and the clients can stop resending.
    if (fresh.empty()) return;
    InsertRows(
        txn, "events", "day, at_ms, event_name, user_info, parameters, framing, body_bytes, report_id", 8, fresh,
        [](const EventRecord& e, std::vector<std::string>& p) {
          p.insert(p.end(), {DayOf(e.atMs), std::to_string(e.atMs), e.eventName, e.userInfo, e.parameters, e.framing,
                             std::to_string(e.bodyBytes), e.reportId});
        },
        true);
  });
  errors_ = std::make_unique<BatchWriter<ErrorRecord>>(pool_, "errors", [](pqxx::work& txn, const auto& rows) {
    // Ids are claimed per kind, so an event and an error may carry the same id without hiding each
    // other.
    const auto fresh = NewReports(txn, "error", rows);
    if (fresh.empty()) return;
    InsertRows(
        txn, "errors",
        "day, at_ms, app_identifier, app_version, udid, idfa, report_time, error_condition, stack_trace,"
        " framing, body_bytes, report_id",
        12, fresh,
        [](const ErrorRecord& e, std::vector<std::string>& p) {
          p.insert(p.end(), {DayOf(e.atMs), std::to_string(e.atMs), e.appIdentifier, e.appVersion, e.udid, e.idfa,
                             e.time, e.condition, e.stackTrace, e.framing, std::to_string(e.bodyBytes), e.reportId});
        },
        true);
  });
  requests_ = std::make_unique<BatchWriter<RequestRecord>>(pool_, "request log", [](pqxx::work& txn, const auto& rows) {
    // Log rows carry no report id, so none is filtered out, and the writer never passes an empty
    // batch.
    InsertRows(txn, "requests", "day, at_ms, method, path, query, route, status, fault, body_bytes", 9, rows,
               [](const RequestRecord& r, std::vector<std::string>& p) {
                 p.insert(p.end(), {DayOf(r.atMs), std::to_string(r.atMs), r.method, r.path, r.query, r.route,
                                    std::to_string(r.status), r.fault, std::to_string(r.bodyBytes)});
               });
  });
}

PgGameStore::~PgGameStore() {
  // The writers drain their queues before the pool goes.
  requests_.reset();
  errors_.reset();
  events_.reset();
}

bool PgGameStore::Prepare() {
  const StoreResult seeded = pool_.Run("seeding the live settings", [&](pqxx::work& txn) {
    // EXCLUSIVE mode conflicts with itself but not with plain reads: instances starting together
    // seed one after another, and the later ones find the rows already there, while running
    // instances can still read their settings.
    txn.exec("LOCK TABLE cash_rules, config_documents IN EXCLUSIVE MODE");
    // Only an empty table is seeded, so rules that operators stored earlier survive a restart.
    if (txn.exec("SELECT 1 FROM cash_rules LIMIT 1").empty()) {
      txn.exec_params("INSERT INTO cash_rules (rules, created_ms) VALUES ($1::jsonb, $2)",
                      devserver::redpacket::RulesToJson(initialRules_).dump(), devserver::NowMillis());
    }
    if (txn.exec("SELECT 1 FROM config_documents LIMIT 1").empty()) {
      txn.exec_params("INSERT INTO config_documents (body, created_ms) VALUES ($1, $2)", initialConfig_,
                      devserver::NowMillis());
    }
    txn.commit();
    return StoreResult::Ok;
  });
  if (seeded != StoreResult::Ok) return false;
  // A partition that cannot be made does not stop the start, since the default partitions take the
  // rows meanwhile.
  EnsurePartitions(devserver::NowMillis());
  return true;
}

void PgGameStore::EnsurePartitions(int64_t nowMs) {
  constexpr int64_t kDayMs = 86400000;
  // Partitions are kept two days ahead. A call on the 10th makes those of the 9th to the 12th and
  // remembers the 12th; calls return early until the 11th, when the 13th is wanted.
  const std::string lastDay = DayOf(nowMs + 2 * kDayMs);
  // Held during the database work too, so threads arriving together do not all make the same
  // partitions; the others wait and then return at the next line.
  std::lock_guard<std::mutex> lock(partitionsMutex_);
  if (partitionsUpTo_ >= lastDay) return;
  bool all = true;
  // Starts at yesterday, so a report timed just before midnight still has its own partition.
  for (int64_t day = -1; day <= 2; ++day) {
    const std::string from = DayOf(nowMs + day * kDayMs);
    const std::string to = DayOf(nowMs + (day + 1) * kDayMs);
    std::string suffix;  // digits only: safe in a table name
    for (char c : from) {
      if (c >= '0' && c <= '9') suffix += c;
    }
    for (const char* table : {"events", "errors", "requests"}) {
      // One transaction per partition, so a failure leaves the others in place.
      const StoreResult made = pool_.Run("making a day partition", [&](pqxx::work& txn) {
        // CREATE TABLE takes no bound parameters, hence the quoted dates. The upper bound is
        // exclusive: from the 10th to the 11th holds the 10th alone.
        txn.exec(std::string("CREATE TABLE IF NOT EXISTS ") + table + "_" + suffix + " PARTITION OF " + table +
                 " FOR VALUES FROM (" + txn.quote(from) + ") TO (" + txn.quote(to) + ")");
        txn.commit();
        return StoreResult::Ok;
      });
      all = all && made == StoreResult::Ok;
    }
  }
  // After a failure the old day stays, so the next call tries all of them again; IF NOT EXISTS
  // skips those already made.
  if (all) partitionsUpTo_ = lastDay;
  // Once a day or so (and at start): request keys are for retries, which
  // come within minutes; a week of them is plenty.
  pool_.Run("dropping old request keys", [&](pqxx::work& txn) {
    // Once its key is deleted, a repeated open or withdrawal is carried out as a new one, so this
    // age must stay longer than clients keep retrying.
    txn.exec_params("DELETE FROM request_keys WHERE at_ms < $1", nowMs - 7 * kDayMs);
    // A client resends a report until it is acknowledged, from a queue that
    // survives restarts; a month covers a player who comes back late.
    txn.exec_params("DELETE FROM report_ids WHERE at_ms < $1", nowMs - 30 * kDayMs);
    txn.commit();
    return StoreResult::Ok;
  });
}

// The answer to the client does not wait for its log row, and a row lost with a failed batch is
// not reported to the caller.
void PgGameStore::RecordRequest(const RequestRecord& record) { requests_->WriteLater(record); }

StoreResult PgGameStore::KeepEvent(const EventRecord& record) {
  // Comes before the write so the row finds its day's partition. Its failure is not returned,
  // because the row can still go to the default partition.
  EnsurePartitions(record.atMs);
  return events_->Write(record);
}

StoreResult PgGameStore::KeepError(const ErrorRecord& record) {
  EnsurePartitions(record.atMs);
  return errors_->Write(record);
}

// A batch's reports go to the writer together, so they commit together
// (with whatever else queued meanwhile) instead of one commit each.
std::vector<StoreResult> PgGameStore::KeepEvents(const std::vector<EventRecord>& records) {
  // The first record's time stands for the whole batch; a record of a day without a partition goes
  // to the default one.
  if (!records.empty()) EnsurePartitions(records.front().atMs);
  return events_->WriteAll(records);
}

std::vector<StoreResult> PgGameStore::KeepErrors(const std::vector<ErrorRecord>& records) {
  if (!records.empty()) EnsurePartitions(records.front().atMs);
  return errors_->WriteAll(records);
}

StoreResult PgGameStore::RecentRequests(int64_t limit, std::vector<RequestRecord>& out) {
  out.clear();
  const StoreResult result = pool_.Run("reading the request log", [&](pqxx::work& txn) {
    out.clear();  // a repeated run starts afresh
    // The id settles the order of requests logged in the same millisecond.
    const pqxx::result r = txn.exec_params(
        "SELECT at_ms, method, path, query, route, status, fault, body_bytes FROM requests"
        " ORDER BY at_ms DESC, id DESC LIMIT $1",
        limit);
    for (const auto& row : r) {
      // Values are matched by position, so the order of the SELECT's columns must follow the
      // record's fields; the same holds for events and errors below.
      out.push_back({row[0].as<int64_t>(), row[1].c_str(), row[2].c_str(), row[3].c_str(), row[4].c_str(),
                     row[5].as<int64_t>(), row[6].c_str(), row[7].as<int64_t>()});
    }
    // Reads return without a commit: the transaction is rolled back when it ends, and there is
    // nothing to keep.
    return StoreResult::Ok;
  });
  out = Reversed(std::move(out));
  return result;
}

StoreResult PgGameStore::RecentEvents(int64_t limit, std::vector<EventRecord>& out) {
  out.clear();
  const StoreResult result = pool_.Run("reading events", [&](pqxx::work& txn) {
    out.clear();  // a repeated run starts afresh
    const pqxx::result r = txn.exec_params(
        "SELECT at_ms, event_name, user_info, parameters, framing, body_bytes FROM events"
        " ORDER BY at_ms DESC, id DESC LIMIT $1",
        limit);
    for (const auto& row : r) {
      out.push_back(
          {row[0].as<int64_t>(), row[1].c_str(), row[2].c_str(), row[3].c_str(), row[4].c_str(), row[5].as<int64_t>()});
    }
    return StoreResult::Ok;
  });
  out = Reversed(std::move(out));
  return result;
}

StoreResult PgGameStore::RecentErrors(int64_t limit, std::vector<ErrorRecord>& out) {
  out.clear();
  const StoreResult result = pool_.Run("reading errors", [&](pqxx::work& txn) {
    out.clear();  // a repeated run starts afresh
    const pqxx::result r = txn.exec_params(
        "SELECT at_ms, app_identifier, app_version, udid, idfa, report_time, error_condition, stack_trace,"
        " framing, body_bytes FROM errors ORDER BY at_ms DESC, id DESC LIMIT $1",
        limit);
    for (const auto& row : r) {
      out.push_back({row[0].as<int64_t>(), row[1].c_str(), row[2].c_str(), row[3].c_str(), row[4].c_str(),
                     row[5].c_str(), row[6].c_str(), row[7].c_str(), row[8].c_str(), row[9].as<int64_t>()});
    }
    return StoreResult::Ok;
  });
  out = Reversed(std::move(out));
  return result;
}

StoreResult PgGameStore::Counts(std::map<std::string, int64_t>& out) {
  return pool_.Run("counting rows", [&](pqxx::work& txn) {
    for (const char* table : {"events", "errors", "players", "packets", "withdrawals", "requests"}) {
      // Assigning by table name makes a repeated run harmless without clearing the map; entries
      // under other names are left alone.
      out[table] = txn.exec(std::string("SELECT COUNT(*) FROM ") + table)[0][0].as<int64_t>();
    }
    return StoreResult::Ok;
  });
}

std::string PgGameStore::ConfigDocumentText(const std::string& baseUrl) {
  std::string text;
  {
    // Held while the database is read, so when the cached text is too old one thread fetches it
    // and the others wait for that result instead of each asking.
    std::lock_guard<std::mutex> lock(config_.mutex);
    const auto now = std::chrono::steady_clock::now();
    // An age of 0 reads the row on every call. With a longer one, a document stored through
    // another instance is noticed here after at most settingsAge_.
    if (!config_.valid || now - config_.readAt >= settingsAge_) {
      std::string read;
      const StoreResult result = pool_.Run("reading the configuration document", [&](pqxx::work& txn) {
        const pqxx::result r = txn.exec("SELECT body FROM config_documents ORDER BY id DESC LIMIT 1");
        read = r.empty() ? initialConfig_ : std::string(r[0][0].c_str(), r[0][0].size());
        return StoreResult::Ok;
      });
      // While the database is away the last document read is served.
      if (result == StoreResult::Ok) {
        config_.value = std::move(read);
        config_.valid = true;
        config_.readAt = now;
      } else if (!config_.valid) {
        // `valid` stays false, so the next call asks the database again instead of waiting for
        // settingsAge_ to pass.
        config_.value = initialConfig_;
      }
    }
    text = config_.value;
  }
  // The cached text keeps its "${server}" marks and only this copy is filled in, so one cache
  // serves callers with different base URLs.
  return devserver::ReplaceAll(std::move(text), "${server}", baseUrl);
}

StoreResult PgGameStore::ReplaceConfigDocument(const std::string& text) {
  const StoreResult result = pool_.Run("storing the configuration document", [&](pqxx::work& txn) {
    // Adds a row instead of changing one: readers take the highest id, and earlier documents stay
    // in the table.
    txn.exec_params("INSERT INTO config_documents (body, created_ms) VALUES ($1, $2)", text, devserver::NowMillis());
    txn.commit();
    return StoreResult::Ok;
  });
  if (result == StoreResult::Ok) {
    // Only after the commit, so the next reader on this instance fetches the new row at once
    // rather than an older one.
    std::lock_guard<std::mutex> lock(config_.mutex);
    config_.valid = false;
  }
  return result;
}

Rules PgGameStore::CashRules() {
  std::lock_guard<std::mutex> lock(rules_.mutex);
  const auto now = std::chrono::steady_clock::now();
  if (!rules_.valid || now - rules_.readAt >= settingsAge_) {
    // The starting value is what gets cached when the table is empty.
    Rules read = initialRules_;
    const StoreResult result = pool_.Run("reading the cash-reward rules", [&](pqxx::work& txn) {
      const pqxx::result r = txn.exec("SELECT rules::text FROM cash_rules ORDER BY id DESC LIMIT 1");
      if (r.empty()) return StoreResult::Ok;
      std::string error;
      if (!devserver::redpacket::ParseRules(r[0][0].c_str(), read, error)) {
        // The run still ends as Ok, so the result is cached and the message is not printed again
        // on every call within settingsAge_.
        std::fprintf(stderr, "[server] the stored cash-reward rules are refused: %s\n", error.c_str());
      }
      return StoreResult::Ok;
    });
    if (result == StoreResult::Ok) {
      rules_.value = read;
      rules_.valid = true;
      rules_.readAt = now;
    } else if (!rules_.valid) {
      rules_.value = initialRules_;
    }
  }
  return rules_.value;
}

StoreResult PgGameStore::ReplaceCashRules(const Rules& rules) {
  const StoreResult result = pool_.Run("storing the cash-reward rules", [&](pqxx::work& txn) {
    txn.exec_params("INSERT INTO cash_rules (rules, created_ms) VALUES ($1::jsonb, $2)",
                    devserver::redpacket::RulesToJson(rules).dump(), devserver::NowMillis());
    txn.commit();
    return StoreResult::Ok;
  });
  if (result == StoreResult::Ok) {
    // The new rules go straight into the cache, so this instance uses them without another read;
    // other instances pick them up when their cached copy ages out.
    std::lock_guard<std::mutex> lock(rules_.mutex);
    rules_.value = rules;
    rules_.valid = true;
    rules_.readAt = std::chrono::steady_clock::now();
  }
  return result;
}

StoreResult PgGameStore::Login(const std::string& udid, const LoginDetails& details, const Rules& rules, int64_t nowMs,
                               CashPlayer& out) {
  return pool_.Run("login", [&](pqxx::work& txn) {
    // xmax is 0 only on a row this statement inserted.
    const pqxx::result r = txn.exec_params(
        "INSERT INTO players (udid, device, app_version, package, balance_cents, created_ms, last_login_ms)"
        " VALUES ($1, $2, $3, $4, $5, $6, $6)"
        " ON CONFLICT (udid) DO UPDATE SET last_login_ms = EXCLUDED.last_login_ms,"
        " app_version = EXCLUDED.app_version"
        " RETURNING id, balance_cents, waiting_packet, asks, last_grant_ms, packet_count, (xmax = 0)",
        udid, details.device, details.appVersion, details.package, rules.startBalanceCents, nowMs);
    // The values are those after the statement: a returning player keeps the stored balance, and
    // the starting balance applies to a new row alone.
    StoredPlayer p{r[0][0].as<int64_t>(), r[0][1].as<int64_t>(), r[0][2].as<int64_t>(),
                   r[0][3].as<int64_t>(), r[0][4].as<int64_t>(), r[0][5].as<int64_t>()};
    if (r[0][6].as<bool>()) {
      // Opens the ledger so that its sum equals the balance: a start of 500 cents writes +500, and
      // a start of 0 needs no entry.
      if (p.balanceCents > 0) {
        txn.exec_params("INSERT INTO ledger (player_id, delta_cents, kind, at_ms) VALUES ($1, $2, 'start', $3)", p.id,
                        p.balanceCents, nowMs);
      }
      // Needs no LockPlayer, since the INSERT already holds the new row. In the same transaction,
      // a new player is never stored without the first packet.
      if (rules.firstLoginPacket) Grant(txn, rules, p, nowMs);
    }
    txn.commit();
    out = {p.id, p.balanceCents, p.waitingPacket != 0};
    return StoreResult::Ok;
  });
}

StoreResult PgGameStore::FindPlayer(const std::string& udid, CashPlayer& out) {
  return pool_.Run("reading a player", [&](pqxx::work& txn) {
    // Reads without a lock, so the balance may be out of date by the time it is used; changes must
    // go through LockPlayer.
    const pqxx::result r = txn.exec_params("SELECT id, balance_cents, waiting_packet FROM players WHERE udid = $1",
                                           udid);
    if (r.empty()) return StoreResult::NoPlayer;
    out = {r[0][0].as<int64_t>(), r[0][1].as<int64_t>(), r[0][2].as<int64_t>() != 0};
    return StoreResult::Ok;
  });
}

StoreResult PgGameStore::AskForPacket(const std::string& udid, const Rules& rules, int64_t nowMs, bool& granted) {
  return pool_.Run("asking for a packet", [&](pqxx::work& txn) {
    auto p = LockPlayer(txn, udid);
    if (!p) return StoreResult::NoPlayer;
    // A packet already waiting answers yes without counting the ask or granting a second one;
    // nothing has changed, so there is no commit.
    if (p->waitingPacket != 0) {
      granted = true;
      return StoreResult::Ok;
    }
    // Each ask is counted, granted or not, and PacketDue sees the count including this one: the
    // third ask is judged with 3.
    ++p->asks;
    txn.exec_params("UPDATE players SET asks = $1 WHERE id = $2", p->asks, p->id);
    granted = devserver::PacketDue(rules, p->asks, p->lastGrantMs, nowMs);
    if (granted) Grant(txn, rules, *p, nowMs);
    txn.commit();
    return StoreResult::Ok;
  });
}

StoreResult PgGameStore::OpenPacket(const std::string& udid, const std::string& requestKey, int64_t nowMs,
                                    OpenOutcome& out) {
  return pool_.Run("opening a packet", [&](pqxx::work& txn) {
    auto p = LockPlayer(txn, udid);
    if (!p) return StoreResult::NoPlayer;
    // Looked up under the player's lock: a retry that overtakes the first attempt's answer waits
    // for that attempt to commit and then finds its outcome.
    if (const auto kept = KeptOutcome(txn, p->id, "open", requestKey)) {
      // A kept text that cannot be read gives Failed instead of opening again under a key already
      // used.
      return devserver::ReadOpenOutcome(*kept, p->id, out) ? StoreResult::Ok : StoreResult::Failed;
    }
    int64_t amount = 0;
    if (p->waitingPacket != 0) {
      // The IS NULL test lets a packet be credited once. If it was opened already no row comes
      // back, the amount stays 0, and the waiting mark is still cleared below.
      const pqxx::result r = txn.exec_params(
          "UPDATE packets SET opened_ms = $1 WHERE id = $2 AND opened_ms IS NULL RETURNING amount_cents", nowMs,
          p->waitingPacket);
      if (!r.empty()) {
        amount = r[0][0].as<int64_t>();
        txn.exec_params(
            "INSERT INTO ledger (player_id, delta_cents, kind, packet_id, at_ms) VALUES ($1, $2, 'packet', $3, $4)",
            p->id, amount, p->waitingPacket, nowMs);
      }
      // With 120 cents and a packet of 30, the ledger gets +30, the balance becomes 150 and no
      // packet is waiting.
      p->balanceCents += amount;
      txn.exec_params("UPDATE players SET balance_cents = $1, waiting_packet = 0 WHERE id = $2", p->balanceCents,
                      p->id);
    }
    out.player = {p->id, p->balanceCents, false};
    out.amountCents = amount;
    // Commits with the credit, so a client that lost the answer gets the same one for the same
    // key. An open that found no packet is kept too, with amount 0.
    KeepOutcome(txn, p->id, "open", requestKey, devserver::OpenOutcomeText(out), nowMs);
    txn.commit();
    return StoreResult::Ok;
  });
}

StoreResult PgGameStore::Withdraw(const std::string& udid, const std::string& requestKey, const WithdrawRequest& w,
                                  int64_t nowMs, WithdrawOutcome& out) {
  return pool_.Run("withdrawing", [&](pqxx::work& txn) {
    auto p = LockPlayer(txn, udid);
    if (!p) return StoreResult::NoPlayer;
    if (const auto kept = KeptOutcome(txn, p->id, "withdraw", requestKey)) {
      return devserver::ReadWithdrawOutcome(*kept, out) ? StoreResult::Ok : StoreResult::Failed;
    }
    // The whole balance may be withdrawn, leaving 0. An amount of 0 or less passes this test, but
    // the table's CHECK (amount_cents > 0) rejects the insert below and undoes the transaction.
    if (w.amountCents > p->balanceCents) {
      out = {false, p->balanceCents, ""};
      return StoreResult::Ok;  // refused: a retry is judged afresh
    }
    // The order id goes into a unique column, so using one a second time fails the whole
    // transaction and the balance stays as it was.
    const pqxx::result r = txn.exec_params(
        "INSERT INTO withdrawals (player_id, uuid, amount_cents, name_masked, account_masked, phone_masked,"
        " created_ms) VALUES ($1, $2, $3, $4, $5, $6, $7) RETURNING id",
        p->id, w.orderId, w.amountCents, w.nameMasked, w.accountMasked, w.phoneMasked, nowMs);
    const int64_t withdrawalId = r[0][0].as<int64_t>();
    // The debit is stored as a negative change: 200 out of 500 writes -200 and leaves 300, so the
    // ledger's sum still matches the balance.
    txn.exec_params(
        "INSERT INTO ledger (player_id, delta_cents, kind, withdrawal_id, at_ms) VALUES ($1, $2, 'withdrawal', $3, $4)",
        p->id, -w.amountCents, withdrawalId, nowMs);
    p->balanceCents -= w.amountCents;
    txn.exec_params("UPDATE players SET balance_cents = $1 WHERE id = $2", p->balanceCents, p->id);
    out = {true, p->balanceCents, w.orderId};
    KeepOutcome(txn, p->id, "withdraw", requestKey, devserver::WithdrawOutcomeText(out), nowMs);
    txn.commit();
    return StoreResult::Ok;
  });
}

StoreResult PgGameStore::LastWithdrawal(const std::string& udid, std::optional<WithdrawalRecord>& out) {
  return pool_.Run("reading the last withdrawal", [&](pqxx::work& txn) {
    const pqxx::result player = txn.exec_params("SELECT id FROM players WHERE udid = $1", udid);
    // An unknown player gives NoPlayer, while a player who never withdrew gives Ok with `out`
    // empty.
    if (player.empty()) return StoreResult::NoPlayer;
    out.reset();
    const pqxx::result r = txn.exec_params(
        "SELECT uuid, amount_cents, created_ms FROM withdrawals WHERE player_id = $1 ORDER BY id DESC LIMIT 1",
        player[0][0].as<int64_t>());
    if (!r.empty()) out = WithdrawalRecord{r[0][0].c_str(), r[0][1].as<int64_t>(), r[0][2].as<int64_t>()};
    return StoreResult::Ok;
  });
}

StoreResult PgGameStore::Players(std::vector<PlayerSummary>& out) {
  out.clear();
  return pool_.Run("listing players", [&](pqxx::work& txn) {
    out.clear();  // a repeated run starts afresh
    // Lists every player without a limit, so the answer grows with the table; the count of
    // withdrawals is looked up for each player.
    const pqxx::result r = txn.exec(
        "SELECT p.id, p.udid, p.balance_cents, p.waiting_packet, p.packet_count,"
        " (SELECT COUNT(*) FROM withdrawals w WHERE w.player_id = p.id) FROM players p ORDER BY p.id");
    for (const auto& row : r) {
      out.push_back({row[0].as<int64_t>(), row[1].c_str(), row[2].as<int64_t>(), row[3].as<int64_t>() != 0,
                     row[4].as<int64_t>(), row[5].as<int64_t>()});
    }
    return StoreResult::Ok;
  });
}

}  // namespace production
