/*
 * Keeps the request log, the reports and the cash-reward accounts in SQLite through store_, while
 * the cash rules stay in memory under their own lock. CreateTables has to succeed before the other
 * table calls can work. The methods that read or change one player's cash state hold cashMutex_
 * from reading the player to the last write, so their decisions rest on current values. OpenPacket
 * and Withdraw first look for an outcome kept under the request key and keep their own at the end,
 * so a repeated request gets the earlier answer instead of running again.
 */
#include "sqlite_game_store.h"

namespace devserver {
namespace {

// NULL or a value of another type reads as an empty string, so callers that must tell these apart
// check the variant themselves, as LastWithdrawal does.
std::string Text(const Store::Value& v) {
  const auto* s = std::get_if<std::string>(&v);
  return s ? *s : std::string();
}

// The same for integers: NULL, text or a real number reads as 0.
int64_t Number(const Store::Value& v) {
  const auto* n = std::get_if<int64_t>(&v);
  return n ? *n : 0;
}

}  // namespace

// The order matters: AddReportIds alters tables that CreateBaseTables makes.
bool SqliteGameStore::CreateTables() { return CreateBaseTables() && AddReportIds(); }

// Files from before report ids get the column; each id is kept once.
bool SqliteGameStore::AddReportIds() {
  for (const char* table : {"events", "errors"}) {
    // SQLite cannot bind a table name as a parameter, so it is joined into the text; the names
    // come only from the fixed list above.
    const auto columns = store_.Query(std::string("SELECT name FROM pragma_table_info('") + table + "')");
    bool has = false;
    for (const auto& row : columns) has = has || (!row.empty() && Text(row[0]) == "report_id");
    // SQLite has no "add column if missing", and adding one twice is an error, hence the look at
    // the columns first. New files get the column here too, as the base tables lack it.
    if (!has && !store_.Exec(std::string("ALTER TABLE ") + table + " ADD COLUMN report_id TEXT")) return false;
    // The index covers only rows with an id, so an id can occur once per table while reports
    // without one are unlimited.
    if (!store_.Exec(std::string("CREATE UNIQUE INDEX IF NOT EXISTS ") + table + "_report_id ON " + table +
                     " (report_id) WHERE report_id IS NOT NULL")) {
      return false;
    }
  }
  return true;
}

// Can run at every start: existing tables are left exactly as they are, so a new column needs its
// own step, as in AddReportIds. In players, waiting_packet holds the id of a row in packets, and 0
// means none, which works because generated ids start at 1. A packet's opened_ms stays NULL until
// it is opened.
bool SqliteGameStore::CreateBaseTables() {
  return store_.Exec(
      "CREATE TABLE IF NOT EXISTS requests ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT, at_ms INTEGER NOT NULL, method TEXT NOT NULL,"
      " path TEXT NOT NULL, query TEXT NOT NULL, route TEXT NOT NULL, status INTEGER NOT NULL,"
      " fault TEXT NOT NULL, body_bytes INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS events ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT, at_ms INTEGER NOT NULL, event_name TEXT NOT NULL,"
      " user_info TEXT NOT NULL, parameters TEXT NOT NULL, framing TEXT NOT NULL, body_bytes INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS errors ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT, at_ms INTEGER NOT NULL, app_identifier TEXT NOT NULL,"
      " app_version TEXT NOT NULL, udid TEXT NOT NULL, idfa TEXT NOT NULL, report_time TEXT NOT NULL,"
      " error_condition TEXT NOT NULL, stack_trace TEXT NOT NULL, framing TEXT NOT NULL,"
      " body_bytes INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS players ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT, udid TEXT NOT NULL UNIQUE, device TEXT NOT NULL,"
      " app_version TEXT NOT NULL, package TEXT NOT NULL, balance_cents INTEGER NOT NULL DEFAULT 0,"
      " waiting_packet INTEGER NOT NULL DEFAULT 0, asks INTEGER NOT NULL DEFAULT 0,"
      " last_grant_ms INTEGER NOT NULL DEFAULT 0, packet_count INTEGER NOT NULL DEFAULT 0,"
      " created_ms INTEGER NOT NULL, last_login_ms INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS packets ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT, player_id INTEGER NOT NULL, amount_cents INTEGER NOT NULL,"
      " granted_ms INTEGER NOT NULL, opened_ms INTEGER);"
      "CREATE TABLE IF NOT EXISTS withdrawals ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT, player_id INTEGER NOT NULL, uuid TEXT NOT NULL,"
      " amount_cents INTEGER NOT NULL, name_masked TEXT NOT NULL, account_masked TEXT NOT NULL,"
      " phone_masked TEXT NOT NULL, created_ms INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS request_keys ("
      " player_id INTEGER NOT NULL, route TEXT NOT NULL, request_key TEXT NOT NULL, outcome TEXT NOT NULL,"
      " at_ms INTEGER NOT NULL, PRIMARY KEY (player_id, route, request_key))");
}

std::optional<std::string> SqliteGameStore::KeptOutcome(int64_t playerId, const char* route, const std::string& key) {
  // Without a key there is nothing to recognise a repeat by, so the request counts as new.
  if (key.empty()) return std::nullopt;
  const auto rows = store_.Query(
      "SELECT outcome FROM request_keys WHERE player_id = ?1 AND route = ?2 AND request_key = ?3",
      {playerId, std::string(route), key});
  // The primary key allows one row at most. Player and route are part of it, so the same key used
  // for "open" and "withdraw", or by two players, names separate outcomes.
  if (rows.empty() || rows[0].empty()) return std::nullopt;
  return Text(rows[0][0]);
}

void SqliteGameStore::KeepOutcome(int64_t playerId, const char* route, const std::string& key,
                                  const std::string& outcome, int64_t nowMs) {
  if (key.empty()) return;
  // REPLACE overwrites an outcome already kept under the same player, route and key instead of
  // failing on the primary key.
  store_.Run(
      "INSERT OR REPLACE INTO request_keys (player_id, route, request_key, outcome, at_ms) "
      "VALUES (?1, ?2, ?3, ?4, ?5)",
      {playerId, std::string(route), key, outcome, nowMs});
}

void SqliteGameStore::RecordRequest(const RequestRecord& r) {
  store_.Run(
      "INSERT INTO requests (at_ms, method, path, query, route, status, fault, body_bytes) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
      {r.atMs, r.method, r.path, r.query, r.route, r.status, r.fault, r.bodyBytes});
}

StoreResult SqliteGameStore::RecentRequests(int64_t limit, std::vector<RequestRecord>& out) {
  // The inner query picks the newest rows and the outer one puts them back in ascending order:
  // with ids 1 to 5 and a limit of 2 it picks 5 and 4, and returns 4 and 5.
  const auto rows = store_.Query(
      "SELECT at_ms, method, path, query, route, status, fault, body_bytes FROM "
      "(SELECT * FROM requests ORDER BY id DESC LIMIT ?1) ORDER BY id",
      {limit});
  out.clear();
  for (const auto& r : rows) {
    if (r.size() != 8) continue;
    out.push_back(
        {Number(r[0]), Text(r[1]), Text(r[2]), Text(r[3]), Text(r[4]), Number(r[5]), Text(r[6]), Number(r[7])});
  }
  return StoreResult::Ok;
}

StoreResult SqliteGameStore::KeepEvent(const EventRecord& e) {
  // NULLIF stores an empty report id as NULL, which keeps it out of the unique index. A report
  // whose id is already kept is skipped without an SQL error, so a client that sends it again does
  // not add a second row.
  const bool kept = store_.Run(
      "INSERT OR IGNORE INTO events (at_ms, event_name, user_info, parameters, framing, body_bytes, report_id) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, NULLIF(?7, ''))",
      {e.atMs, e.eventName, e.userInfo, e.parameters, e.framing, e.bodyBytes, e.reportId});
  return kept ? StoreResult::Ok : StoreResult::Failed;
}

StoreResult SqliteGameStore::KeepError(const ErrorRecord& e) {
  // Works like KeepEvent: an empty id becomes NULL and a known id is skipped.
  const bool kept = store_.Run(
      "INSERT OR IGNORE INTO errors (at_ms, app_identifier, app_version, udid, idfa, report_time, error_condition, "
      "stack_trace, framing, body_bytes, report_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, NULLIF(?11, ''))",
      {e.atMs, e.appIdentifier, e.appVersion, e.udid, e.idfa, e.time, e.condition, e.stackTrace, e.framing, e.bodyBytes,
       e.reportId});
  return kept ? StoreResult::Ok : StoreResult::Failed;
}

StoreResult SqliteGameStore::RecentEvents(int64_t limit, std::vector<EventRecord>& out) {
  const auto rows = store_.Query(
      "SELECT at_ms, event_name, user_info, parameters, framing, body_bytes FROM "
      "(SELECT * FROM events ORDER BY id DESC LIMIT ?1) ORDER BY id",
      {limit});
  out.clear();
  for (const auto& r : rows) {
    // Passes over rows that do not have the six selected columns, as the indexes below rely on
    // them. The report id is not selected, so reportId stays empty in the records.
    if (r.size() != 6) continue;
    out.push_back({Number(r[0]), Text(r[1]), Text(r[2]), Text(r[3]), Text(r[4]), Number(r[5])});
  }
  return StoreResult::Ok;
}

StoreResult SqliteGameStore::RecentErrors(int64_t limit, std::vector<ErrorRecord>& out) {
  // Newest rows first inside, oldest first outside, as in RecentRequests. The order of the columns
  // must match the order of ErrorRecord's fields, since the record is filled by position.
  const auto rows = store_.Query(
      "SELECT at_ms, app_identifier, app_version, udid, idfa, report_time, error_condition, stack_trace,"
      " framing, body_bytes FROM (SELECT * FROM errors ORDER BY id DESC LIMIT ?1) ORDER BY id",
      {limit});
  out.clear();
  for (const auto& r : rows) {
    if (r.size() != 10) continue;
    out.push_back({Number(r[0]), Text(r[1]), Text(r[2]), Text(r[3]), Text(r[4]), Text(r[5]), Text(r[6]), Text(r[7]),
                   Text(r[8]), Number(r[9])});
  }
  return StoreResult::Ok;
}

StoreResult SqliteGameStore::Counts(std::map<std::string, int64_t>& out) {
  for (const char* table : {"events", "errors", "players", "packets", "withdrawals", "requests"}) {
    // Sets one entry per table and leaves other entries of the map alone.
    out[table] = store_.CountRows(table);
  }
  return StoreResult::Ok;
}

std::string SqliteGameStore::ConfigDocumentText(const std::string& baseUrl) { return config_.Text(baseUrl); }

StoreResult SqliteGameStore::ReplaceConfigDocument(const std::string& text) {
  config_.Replace(text);
  return StoreResult::Ok;
}

// Returns a copy made under the lock, so a caller works with one consistent set of rules even if
// ReplaceCashRules runs meanwhile.
redpacket::Rules SqliteGameStore::CashRules() {
  std::lock_guard<std::mutex> lock(rulesMutex_);
  return rules_;
}

StoreResult SqliteGameStore::ReplaceCashRules(const redpacket::Rules& rules) {
  std::lock_guard<std::mutex> lock(rulesMutex_);
  // Changes only the copy in memory; nothing is written to the database here.
  rules_ = rules;
  return StoreResult::Ok;
}

std::optional<StoredPlayer> SqliteGameStore::ReadPlayer(const std::string& udid) {
  const auto rows = store_.Query(
      "SELECT id, balance_cents, waiting_packet, asks, last_grant_ms, packet_count FROM players WHERE udid = ?1",
      {udid});
  // No value means that no player has this udid; callers turn that into NoPlayer, or into a new
  // player in Login.
  if (rows.empty() || rows[0].size() != 6) return std::nullopt;
  const auto& r = rows[0];
  return StoredPlayer{Number(r[0]), Number(r[1]), Number(r[2]), Number(r[3]), Number(r[4]), Number(r[5])};
}

// Callers hold cashMutex_. Also updates `p`, so that the caller can answer from it without reading
// the player again.
bool SqliteGameStore::Grant(const redpacket::Rules& rules, StoredPlayer& p, int64_t nowMs) {
  // The amount depends on the packet's number for this player: after two packets, this asks for
  // the amount of number 3.
  const int64_t amount = PacketAmount(rules, p.id, p.packets + 1);
  if (!store_.Run("INSERT INTO packets (player_id, amount_cents, granted_ms) VALUES (?1, ?2, ?3)",
                  {p.id, amount, nowMs})) {
    return false;
  }
  const auto rows = store_.Query("SELECT last_insert_rowid()");
  if (rows.empty() || !std::holds_alternative<int64_t>(rows[0][0])) return false;
  p.waitingPacket = std::get<int64_t>(rows[0][0]);
  p.lastGrantMs = nowMs;
  ++p.packets;
  // Writes the values just set in `p`, so the row and the caller's copy agree.
  return store_.Run("UPDATE players SET waiting_packet = ?1, last_grant_ms = ?2, packet_count = ?3 WHERE id = ?4",
                    {p.waitingPacket, p.lastGrantMs, p.packets, p.id});
}

StoreResult SqliteGameStore::Login(const std::string& udid, const LoginDetails& details, const redpacket::Rules& rules,
                                   int64_t nowMs, CashPlayer& out) {
  std::lock_guard<std::mutex> lock(cashMutex_);
  auto player = ReadPlayer(udid);
  if (!player) {
    // ?6 is used twice, so a new player's creation and last login times are equal.
    if (!store_.Run("INSERT INTO players (udid, device, app_version, package, balance_cents, created_ms, "
                    "last_login_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6)",
                    {udid, details.device, details.appVersion, details.package, rules.startBalanceCents, nowMs})) {
      return StoreResult::Failed;
    }
    // Read back to learn the id that SQLite gave the row and the column defaults.
    player = ReadPlayer(udid);
    if (!player) return StoreResult::Failed;
    // Grant sets waitingPacket in *player, so the answer below already shows the first packet.
    if (rules.firstLoginPacket && !Grant(rules, *player, nowMs)) return StoreResult::Failed;
  } else {
    // A later login changes only the time and the app version; device, package and balance stay as
    // they were.
    store_.Run("UPDATE players SET last_login_ms = ?1, app_version = ?2 WHERE id = ?3",
               {nowMs, details.appVersion, player->id});
  }
  out = {player->id, player->balanceCents, player->waitingPacket != 0};
  return StoreResult::Ok;
}

StoreResult SqliteGameStore::FindPlayer(const std::string& udid, CashPlayer& out) {
  std::lock_guard<std::mutex> lock(cashMutex_);
  const auto player = ReadPlayer(udid);
  if (!player) return StoreResult::NoPlayer;
  out = {player->id, player->balanceCents, player->waitingPacket != 0};
  return StoreResult::Ok;
}

StoreResult SqliteGameStore::AskForPacket(const std::string& udid, const redpacket::Rules& rules, int64_t nowMs,
                                          bool& granted) {
  std::lock_guard<std::mutex> lock(cashMutex_);
  auto player = ReadPlayer(udid);
  if (!player) return StoreResult::NoPlayer;
  // A packet already waits, so the answer is yes without a second one, and this ask is not
  // counted.
  if (player->waitingPacket != 0) {
    granted = true;
    return StoreResult::Ok;
  }
  // Counts the present ask as well: with 4 stored, 5 is written and passed to PacketDue.
  const int64_t asks = player->asks + 1;
  store_.Run("UPDATE players SET asks = ?1 WHERE id = ?2", {asks, player->id});
  granted = PacketDue(rules, asks, player->lastGrantMs, nowMs);
  if (granted && !Grant(rules, *player, nowMs)) return StoreResult::Failed;
  return StoreResult::Ok;
}

StoreResult SqliteGameStore::OpenPacket(const std::string& udid, const std::string& requestKey, int64_t nowMs,
                                        OpenOutcome& out) {
  std::lock_guard<std::mutex> lock(cashMutex_);
  auto player = ReadPlayer(udid);
  if (!player) return StoreResult::NoPlayer;
  // Must come before the balance is touched, else a repeated request would open the next packet. A
  // kept outcome that cannot be read is a failure, not a reason to open again.
  if (const auto kept = KeptOutcome(player->id, "open", requestKey)) {
    return ReadOpenOutcome(*kept, player->id, out) ? StoreResult::Ok : StoreResult::Failed;
  }
  int64_t amount = 0;
  if (player->waitingPacket != 0) {
    // Only an unopened packet yields an amount; otherwise it stays 0, so an opened packet is not
    // credited twice.
    const auto rows = store_.Query("SELECT amount_cents FROM packets WHERE id = ?1 AND opened_ms IS NULL",
                                   {player->waitingPacket});
    if (!rows.empty() && std::holds_alternative<int64_t>(rows[0][0])) amount = std::get<int64_t>(rows[0][0]);
    // One statement credits the packet and clears it, so the two never part.
    if (!store_.Run("UPDATE players SET balance_cents = balance_cents + ?1, waiting_packet = 0 WHERE id = ?2",
                    {amount, player->id})) {
      return StoreResult::Failed;
    }
    store_.Run("UPDATE packets SET opened_ms = ?1 WHERE id = ?2", {nowMs, player->waitingPacket});
    // Brings the copy in line with the row: a balance of 300 and a packet of 50 answer 350.
    player->balanceCents += amount;
  }
  out.player = {player->id, player->balanceCents, false};
  out.amountCents = amount;
  // An open with no packet waiting is kept too, with amount 0, and a repeat of its key gets that
  // same answer.
  KeepOutcome(player->id, "open", requestKey, OpenOutcomeText(out), nowMs);
  return StoreResult::Ok;
}

StoreResult SqliteGameStore::Withdraw(const std::string& udid, const std::string& requestKey, const WithdrawRequest& w,
                                      int64_t nowMs, WithdrawOutcome& out) {
  // Held through check and debit: of two withdrawals of 80 from a balance of 100, the second sees
  // 20 and is turned down.
  std::lock_guard<std::mutex> lock(cashMutex_);
  auto player = ReadPlayer(udid);
  if (!player) return StoreResult::NoPlayer;
  if (const auto kept = KeptOutcome(player->id, "withdraw", requestKey)) {
    return ReadWithdrawOutcome(*kept, out) ? StoreResult::Ok : StoreResult::Failed;
  }
  // Withdrawing the whole balance is allowed. A refusal is an Ok result whose outcome says no, and
  // it is not kept, so the same key can succeed once the balance has grown.
  if (w.amountCents > player->balanceCents) {
    out = {false, player->balanceCents, ""};
    return StoreResult::Ok;
  }
  if (!store_.Run("UPDATE players SET balance_cents = balance_cents - ?1 WHERE id = ?2 AND balance_cents >= ?1",
                  {w.amountCents, player->id}) ||
      !store_.Run("INSERT INTO withdrawals (player_id, uuid, amount_cents, name_masked, account_masked, "
                  "phone_masked, created_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                  {player->id, w.orderId, w.amountCents, w.nameMasked, w.accountMasked, w.phoneMasked, nowMs})) {
    return StoreResult::Failed;
  }
  // The balance was read under the same lock, so subtracting gives the new one: 500 less 200
  // answers 300.
  out = {true, player->balanceCents - w.amountCents, w.orderId};
  KeepOutcome(player->id, "withdraw", requestKey, WithdrawOutcomeText(out), nowMs);
  return StoreResult::Ok;
}

StoreResult SqliteGameStore::LastWithdrawal(const std::string& udid, std::optional<WithdrawalRecord>& out) {
  std::lock_guard<std::mutex> lock(cashMutex_);
  const auto player = ReadPlayer(udid);
  if (!player) return StoreResult::NoPlayer;
  // Cleared first, so a player without withdrawals gives Ok with an empty `out`, distinct from
  // NoPlayer.
  out.reset();
  const auto rows = store_.Query(
      "SELECT uuid, amount_cents, created_ms FROM withdrawals WHERE player_id = ?1 ORDER BY id DESC LIMIT 1",
      {player->id});
  if (rows.empty() || rows[0].size() != 3) return StoreResult::Ok;  // no withdrawal yet
  const auto* uuid = std::get_if<std::string>(&rows[0][0]);
  const auto* cents = std::get_if<int64_t>(&rows[0][1]);
  const auto* at = std::get_if<int64_t>(&rows[0][2]);
  // A value of an unexpected type is reported as a failure here instead of passing as 0 or empty
  // text.
  if (!uuid || !cents || !at) return StoreResult::Failed;
  out = WithdrawalRecord{*uuid, *cents, *at};
  return StoreResult::Ok;
}

StoreResult SqliteGameStore::Players(std::vector<PlayerSummary>& out) {
  // Counting in a subquery keeps players without withdrawals in the list, with a count of 0.
  const auto rows = store_.Query(
      "SELECT p.id, p.udid, p.balance_cents, p.waiting_packet, p.packet_count,"
      " (SELECT COUNT(*) FROM withdrawals w WHERE w.player_id = p.id) FROM players p ORDER BY p.id");
  out.clear();
  for (const auto& row : rows) {
    if (row.size() != 6) continue;
    // The waiting packet's id is reduced to whether there is one.
    out.push_back({Number(row[0]), Text(row[1]), Number(row[2]), Number(row[3]) != 0, Number(row[4]), Number(row[5])});
  }
  return StoreResult::Ok;
}

}  // namespace devserver
