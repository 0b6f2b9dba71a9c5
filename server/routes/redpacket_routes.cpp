// The cash-reward API: login, the packet check, opening a packet, the
// withdrawal and its record, plus the red-packet server list document.
// Players are known by the "deviceudid" header; balances are kept in cents.
// Personal data of a withdrawal is checked here and kept only masked.
//
// Admin routes (no faults): GET /admin/redpacket/players,
// GET and POST /admin/redpacket/rules.

#include <openssl/rand.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

#include "redpacket_rules.h"
#include "server_context.h"

namespace devserver {
namespace {

using nlohmann::json;
using redpacket::Rules;

// The rules and the lock over them. Handlers run by ForPlayer hold the mutex from start to end, so
// reading a player, deciding and writing back cannot interleave with another such request.
struct State {
  std::mutex mutex;  // one player's read-modify-write at a time
  Rules rules;
};

State& Shared() {
  static State state;
  return state;
}

void Reply(httplib::Response& res, const json& body, int status = 200) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json; charset=utf-8");
}

// Sums stay whole cents in the code and the database; this conversion is for replies only. 1035
// cents become 10.35.
double Yuan(int64_t cents) { return static_cast<double>(cents) / 100.0; }

// A device id as the game makes it: printable ASCII, not too long.
bool IsDeviceId(const std::string& id) {
  if (id.empty() || id.size() > 128) return false;
  for (unsigned char c : id) {
    // Accepts 0x21 to 0x7E, so spaces, control characters and non-ASCII bytes are refused.
    if (c <= 0x20 || c >= 0x7F) return false;
  }
  return true;
}

// A copy of one players row. Grant and OpenPacket change it alongside the database, so the reply
// shows the new state without a second read.
struct Player {
  int64_t id = 0;
  int64_t balanceCents = 0;
  // Id of the unopened row in packets, 0 for none.
  int64_t waitingPacket = 0;
  int64_t asks = 0;
  int64_t lastGrantMs = 0;
  // Packets granted so far; the next one gets this plus one as its number.
  int64_t packets = 0;
};

std::optional<Player> FindPlayer(Store& store, const std::string& udid) {
  const auto rows = store.Query(
      "SELECT id, balance_cents, waiting_packet, asks, last_grant_ms, packet_count FROM players WHERE udid = ?1",
      {udid});
  if (rows.empty() || rows[0].size() != 6) return std::nullopt;
  Player p;
  // These pointers follow the column order of the query, so a change to one needs the same change
  // in the other. A value that is not an integer leaves its field at 0.
  int64_t* fields[] = {&p.id, &p.balanceCents, &p.waitingPacket, &p.asks, &p.lastGrantMs, &p.packets};
  for (size_t i = 0; i < 6; ++i) {
    if (const auto* v = std::get_if<int64_t>(&rows[0][i])) *fields[i] = *v;
  }
  return p;
}

// A packet's amount, spread over the rules' range and fixed by the player
// and the packet's number, so a run can be replayed.
int64_t PacketAmount(const Rules& rules, int64_t playerId, int64_t packetNumber) {
  // Mixes player and number with wrapping 64-bit arithmetic, so neighbouring packets get
  // unrelated-looking amounts while the same pair gives the same one.
  uint64_t x = static_cast<uint64_t>(playerId) * 0x9E3779B97F4A7C15ULL + static_cast<uint64_t>(packetNumber);
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  x ^= x >> 31;
  // Plus one makes both ends reachable: for 30 to 50 cents the span is 21, the remainder 0 to 20
  // and the amount 30 to 50. The maximum must not be below the minimum.
  const uint64_t span = static_cast<uint64_t>(rules.packetMaxCents - rules.packetMinCents) + 1;
  return rules.packetMinCents + static_cast<int64_t>(x % span);
}

// Stores a packet, then points the player's row and the copy in p at it. Callers make sure that no
// packet is waiting, since its id would be overwritten. False means a database step failed.
bool Grant(Store& store, const Rules& rules, Player& p) {
  const int64_t amount = PacketAmount(rules, p.id, p.packets + 1);
  const int64_t now = NowMillis();
  if (!store.Run("INSERT INTO packets (player_id, amount_cents, granted_ms) VALUES (?1, ?2, ?3)",
                 {p.id, amount, now})) {
    return false;
  }
  const auto rows = store.Query("SELECT last_insert_rowid()");
  if (rows.empty() || !std::holds_alternative<int64_t>(rows[0][0])) return false;
  p.waitingPacket = std::get<int64_t>(rows[0][0]);
  p.lastGrantMs = now;
  ++p.packets;
  return store.Run("UPDATE players SET waiting_packet = ?1, last_grant_ms = ?2, packet_count = ?3 WHERE id = ?4",
                   {p.waitingPacket, p.lastGrantMs, p.packets, p.id});
}

std::string NewOrderId() {
  unsigned char bytes[16];
  // An empty id tells Withdraw that no random bytes were to be had.
  if (RAND_bytes(bytes, sizeof bytes) != 1) return "";
  char text[40];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

json PlayerReplyBase(const Player& p) { return {{"sumCash", Yuan(p.balanceCents)}}; }

void LoadRulesFile() {
  const std::filesystem::path file = std::filesystem::path(RINGFALL_SOURCE_DIR) / "server/redpacket_rules.json";
  std::string text;
  if (!ReadFile(file, text)) return;  // the built-in rules stand
  Rules rules;
  std::string error;
  // Parsed into a local first: a bad file gives a warning and leaves the current rules alone.
  if (!ParseRules(text, rules, error)) {
    std::fprintf(stderr, "ringfall-devserver: warning: %s: %s; using the built-in rules\n", file.c_str(),
                 error.c_str());
    return;
  }
  Shared().rules = rules;
}

// Handlers for the game's requests: the player named by the device id
// header, the body read as a JSON object.
using PlayerHandler = void (*)(ServerContext& ctx, const Rules& rules, const std::string& udid,
                               const json& body, httplib::Response& res);

// Wraps a handler in the checks that the player routes share. Header and body are checked before
// the lock is taken, so a malformed request does not wait for it.
RouteHandler ForPlayer(ServerContext& ctx, PlayerHandler handler) {
  return [&ctx, handler](const httplib::Request& req, httplib::Response& res) {
    const std::string udid = req.get_header_value("deviceudid");
    if (!IsDeviceId(udid)) return Reply(res, {{"error", "missing or malformed deviceudid header"}}, 400);
    const auto body = redpacket::ParseRequestBody(req.body);
    if (!body) return Reply(res, {{"error", "the body is not a JSON object"}}, 400);
    State& state = Shared();
    // Held until the handler returns, as it gets the shared rules by reference. std::mutex is not
    // recursive, so a handler must not lock it again.
    std::lock_guard<std::mutex> lock(state.mutex);
    handler(ctx, state.rules, udid, *body, res);
  };
}

// An empty result means the 401 answer is already written and the caller has only to return.
std::optional<Player> LoggedIn(ServerContext& ctx, const std::string& udid, httplib::Response& res) {
  auto player = FindPlayer(ctx.store, udid);
  if (!player) Reply(res, {{"error", "not logged in"}}, 401);
  return player;
}

void Login(ServerContext& ctx, const Rules& rules, const std::string& udid, const json& body,
           httplib::Response& res) {
  // A missing or non-string member gives an empty text, which the NOT NULL columns accept; longer
  // values are cut to 128 bytes.
  auto text = [&](const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>().substr(0, 128) : std::string();
  };
  const int64_t now = NowMillis();
  auto player = FindPlayer(ctx.store, udid);
  if (!player) {
    if (!ctx.store.Run("INSERT INTO players (udid, device, app_version, package, balance_cents, created_ms, "
                       "last_login_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6)",
                       {udid, text("device"), text("appversion"), text("gamePackage"), rules.startBalanceCents, now})) {
      return Reply(res, {{"error", "cannot store the player"}}, 500);
    }
    // Read back because the database assigns the id, which Grant and the reply need.
    player = FindPlayer(ctx.store, udid);
    if (!player) return Reply(res, {{"error", "cannot read the player"}}, 500);
    // Only a new player gets this packet. A later login grants nothing but still reports one that
    // waits.
    if (rules.firstLoginPacket && !Grant(ctx.store, rules, *player)) {
      return Reply(res, {{"error", "cannot grant a packet"}}, 500);
    }
  } else {
    ctx.store.Run("UPDATE players SET last_login_ms = ?1, app_version = ?2 WHERE id = ?3",
                  {now, text("appversion"), player->id});
  }
  json reply = PlayerReplyBase(*player);
  reply["id"] = player->id;
  reply["hasRedPacket"] = player->waitingPacket != 0;
  reply["maxPassedID"] = 0;
  reply["surplusTurntableNum"] = 0;
  Reply(res, reply);
}

void LookAd(ServerContext& ctx, const Rules& rules, const std::string& udid, const json&, httplib::Response& res) {
  auto player = LoggedIn(ctx, udid, res);
  if (!player) return;
  // Answered before the count goes up, so asks made while a packet waits bring the next one no
  // closer.
  if (player->waitingPacket != 0) return Reply(res, {{"hasRedPacket", true}});
  const int64_t asks = player->asks + 1;
  ctx.store.Run("UPDATE players SET asks = ?1 WHERE id = ?2", {asks, player->id});
  // With grantEveryAsks at 3, asks 3, 6 and 9 can be due. If one of them falls inside the interval
  // it is passed over, and the next chance is the next multiple, not the next ask. A lastGrantMs
  // of 0 means no grant yet and skips the wait. The divisor must not be 0.
  const bool due = asks % rules.grantEveryAsks == 0 &&
                   (player->lastGrantMs == 0 ||
                    NowMillis() - player->lastGrantMs >= int64_t{rules.minGrantIntervalSeconds} * 1000);
  if (due && !Grant(ctx.store, rules, *player)) return Reply(res, {{"error", "cannot grant a packet"}}, 500);
  Reply(res, {{"hasRedPacket", due}});
}

// Opens the waiting packet, if there is one. With none the answer is still a success, with a
// redMoney of 0 and the balance unchanged.
void OpenPacket(ServerContext& ctx, const Rules&, const std::string& udid, const json&, httplib::Response& res) {
  auto player = LoggedIn(ctx, udid, res);
  if (!player) return;
  int64_t amount = 0;
  if (player->waitingPacket != 0) {
    // A packet already marked as opened matches no row, so it credits 0 and only its id is cleared
    // from the player.
    const auto rows = ctx.store.Query("SELECT amount_cents FROM packets WHERE id = ?1 AND opened_ms IS NULL",
                                      {player->waitingPacket});
    if (!rows.empty() && std::holds_alternative<int64_t>(rows[0][0])) amount = std::get<int64_t>(rows[0][0]);
    // One statement credits the packet and clears it, so the two never part.
    if (!ctx.store.Run("UPDATE players SET balance_cents = balance_cents + ?1, waiting_packet = 0 WHERE id = ?2",
                       {amount, player->id})) {
      return Reply(res, {{"error", "cannot open the packet"}}, 500);
    }
    ctx.store.Run("UPDATE packets SET opened_ms = ?1 WHERE id = ?2", {NowMillis(), player->waitingPacket});
    // Keeps the copy in step for the reply: 1000 cents plus 35 gives a sumCash of 10.35.
    player->balanceCents += amount;
  }
  json reply = PlayerReplyBase(*player);
  reply["redMoney"] = Yuan(amount);
  reply["hasRedPacket"] = false;
  reply["isIndulge"] = false;
  Reply(res, reply);
}

void Withdraw(ServerContext& ctx, const Rules&, const std::string& udid, const json& body, httplib::Response& res) {
  auto player = LoggedIn(ctx, udid, res);
  if (!player) return;
  redpacket::Withdrawal w;
  // A returned tip is a refusal. It goes out with status 200 and isCash false, and nothing is
  // written.
  if (auto tip = redpacket::CheckWithdrawal(body, player->balanceCents, w)) {
    return Reply(res, {{"isCash", false}, {"surplusCash", Yuan(player->balanceCents)}, {"uuid", ""}, {"TIP", *tip}});
  }
  // Made before the debit, so a failure here leaves the balance as it was.
  const std::string orderId = NewOrderId();
  if (orderId.empty()) return Reply(res, {{"error", "cannot make an order id"}}, 500);
  if (!ctx.store.Run("UPDATE players SET balance_cents = balance_cents - ?1 WHERE id = ?2 AND balance_cents >= ?1",
                     {w.amountCents, player->id}) ||
      !ctx.store.Run("INSERT INTO withdrawals (player_id, uuid, amount_cents, name_masked, account_masked, "
                     "phone_masked, created_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                     {player->id, orderId, w.amountCents, redpacket::Mask(w.name), redpacket::Mask(w.account),
                      redpacket::Mask(w.phone), NowMillis()})) {
    return Reply(res, {{"error", "cannot store the withdrawal"}}, 500);
  }
  // The copy still has the old balance, hence the subtraction: 5000 less 3000 cents is shown as
  // 20.
  Reply(res, {{"isCash", true},
              {"surplusCash", Yuan(player->balanceCents - w.amountCents)},
              {"uuid", orderId},
              {"TIP", ""}});
}

void LastWithdrawal(ServerContext& ctx, const Rules&, const std::string& udid, const json&, httplib::Response& res) {
  auto player = LoggedIn(ctx, udid, res);
  if (!player) return;
  const auto rows = ctx.store.Query(
      "SELECT uuid, amount_cents, created_ms FROM withdrawals WHERE player_id = ?1 ORDER BY id DESC LIMIT 1",
      {player->id});
  if (rows.empty() || rows[0].size() != 3) return Reply(res, json::object());  // no withdrawal yet
  const auto* uuid = std::get_if<std::string>(&rows[0][0]);
  const auto* cents = std::get_if<int64_t>(&rows[0][1]);
  const auto* at = std::get_if<int64_t>(&rows[0][2]);
  if (!uuid || !cents || !at) return Reply(res, {{"error", "cannot read the record"}}, 500);
  // cashNum is in whole units, so 3000 cents become 30; createTime is the stored milliseconds as a
  // decimal string.
  Reply(res, {{"uuid", *uuid}, {"cashNum", *cents / 100}, {"createTime", std::to_string(*at)}});
}

// Serves routes that change nothing: a known player gets an empty object, an unknown one the 401.
void Nothing(ServerContext& ctx, const Rules&, const std::string& udid, const json&, httplib::Response& res) {
  if (LoggedIn(ctx, udid, res)) Reply(res, json::object());
}

void InstallRedPacketRoutes(httplib::Server& server, ServerContext& ctx) {
  // IF NOT EXISTS leaves a table from an earlier run as it is, so a changed column list here does
  // not reach an existing database.
  ctx.store.Exec(
      "CREATE TABLE IF NOT EXISTS players ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT, udid TEXT NOT NULL UNIQUE, device TEXT NOT NULL,"
      " app_version TEXT NOT NULL, package TEXT NOT NULL, balance_cents INTEGER NOT NULL DEFAULT 0,"
      " waiting_packet INTEGER NOT NULL DEFAULT 0, asks INTEGER NOT NULL DEFAULT 0,"
      " last_grant_ms INTEGER NOT NULL DEFAULT 0, packet_count INTEGER NOT NULL DEFAULT 0,"
      " created_ms INTEGER NOT NULL, last_login_ms INTEGER NOT NULL)");
  ctx.store.Exec(
      "CREATE TABLE IF NOT EXISTS packets ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT, player_id INTEGER NOT NULL, amount_cents INTEGER NOT NULL,"
      " granted_ms INTEGER NOT NULL, opened_ms INTEGER)");
  ctx.store.Exec(
      "CREATE TABLE IF NOT EXISTS withdrawals ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT, player_id INTEGER NOT NULL, uuid TEXT NOT NULL,"
      " amount_cents INTEGER NOT NULL, name_masked TEXT NOT NULL, account_masked TEXT NOT NULL,"
      " phone_masked TEXT NOT NULL, created_ms INTEGER NOT NULL)");
  LoadRulesFile();

  const struct {
    const char* path;
    PlayerHandler handler;
  } routes[] = {
      {"login", Login},           {"look/ad/v2", LookAd},     {"cash/v2", OpenPacket},
      {"cash/trigger/v2", Withdraw}, {"cash/record/v2", LastWithdrawal}, {"game/pass/v2", Nothing},
      {"turntable/trigger/v2", Nothing},
  };
  for (const auto& r : routes) {
    // The entry login becomes POST /redpacket/login, and the same text without the leading slash
    // is the route name given to Serve.
    const std::string route = std::string("redpacket/") + r.path;
    server.Post("/" + route, Serve(ctx, route, ForPlayer(ctx, r.handler)));
  }

  // The server list document, normal and test mode.
  for (const char* version : {"1.0.0", "test/1.0.0"}) {
    server.Get(std::string("/orvo/redpacket/") + version + ".json",
               Serve(ctx, "redpacket/list", [&ctx](const httplib::Request&, httplib::Response& res) {
                 int limit = 0;
                 {
                   // This handler does not go through ForPlayer and has to lock for itself. The
                   // lock covers just the copy of the limit, so the reply is built outside it.
                   std::lock_guard<std::mutex> lock(Shared().mutex);
                   limit = Shared().rules.withdrawAmount;
                 }
                 Reply(res, {{"remoteUrl", json::array({ctx.baseUrl + "/redpacket"})}, {"getCashLimit", limit}});
               }));
  }

  server.Get("/admin/redpacket/rules", [](const httplib::Request&, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(Shared().mutex);
    Reply(res, redpacket::RulesToJson(Shared().rules));
  });
  server.Post("/admin/redpacket/rules", [](const httplib::Request& req, httplib::Response& res) {
    Rules rules;
    std::string error;
    if (!redpacket::ParseRules(req.body, rules, error)) return Reply(res, {{"error", error}}, 400);
    // Reached only with rules that parsed, so a refused body leaves the old ones in place. The new
    // rules are kept in memory; this handler writes no file.
    std::lock_guard<std::mutex> lock(Shared().mutex);
    Shared().rules = rules;
    Reply(res, redpacket::RulesToJson(rules));
  });
  server.Get("/admin/redpacket/players", [&ctx](const httplib::Request&, httplib::Response& res) {
    // The subquery counts per player, so players without a withdrawal are listed too, with 0.
    const auto rows = ctx.store.Query(
        "SELECT p.id, p.udid, p.balance_cents, p.waiting_packet, p.packet_count,"
        " (SELECT COUNT(*) FROM withdrawals w WHERE w.player_id = p.id) FROM players p ORDER BY p.id");
    json list = json::array();
    for (const auto& row : rows) {
      if (row.size() != 6) continue;
      auto number = [&](size_t i) { return std::holds_alternative<int64_t>(row[i]) ? std::get<int64_t>(row[i]) : 0; };
      list.push_back({{"id", number(0)},
                      {"udid", std::holds_alternative<std::string>(row[1]) ? std::get<std::string>(row[1]) : ""},
                      {"balance", Yuan(number(2))},
                      {"balanceCents", number(2)},
                      {"hasRedPacket", number(3) != 0},
                      {"packets", number(4)},
                      {"withdrawals", number(5)}});
    }
    Reply(res, list);
  });
}

const RouteRegistration kRedPacketRoutes("redpacket", &InstallRedPacketRoutes);

}  // namespace
}  // namespace devserver
