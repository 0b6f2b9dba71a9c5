// The cash-reward API: login, the packet check, opening a packet, the
// withdrawal and its record, plus the red-packet server list document.
// Players are known by the "deviceudid" header; balances are kept in cents.
// Personal data of a withdrawal is checked here and kept only masked. What
// is kept, and how, is the store's (game_store.h); a retried open or
// withdrawal carrying the same "Idempotency-Key" header is answered as the
// first one was.
//
// Admin routes (no faults): GET /admin/redpacket/players,
// GET and POST /admin/redpacket/rules.

#include <openssl/rand.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "game_store.h"
#include "redpacket_rules.h"
#include "server_context.h"

namespace devserver {
namespace {

using nlohmann::json;
using redpacket::Rules;

void Reply(httplib::Response& res, const json& body, int status = 200) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json; charset=utf-8");
}

// The reply to an operation the store did not carry out.
void ReplyFailure(httplib::Response& res, StoreResult result, const char* failed) {
  if (result == StoreResult::NoPlayer) return Reply(res, {{"error", "not logged in"}}, 401);
  if (result == StoreResult::Unavailable) return Reply(res, {{"error", "the database is unavailable"}}, 503);
  Reply(res, {{"error", failed}}, 500);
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

// What one of the game's requests carries: the player named by the device
// id header, the body read as a JSON object, the request key.
struct PlayerRequest {
  std::string udid;
  json body;
  std::string requestKey;
};

using PlayerHandler = void (*)(GameStore& store, const PlayerRequest& request, httplib::Response& res);

// Request keys are printable ASCII of at most 128 bytes; anything else is
// ignored (the request is then treated as new).
std::string RequestKey(const httplib::Request& req) {
  const std::string key = req.get_header_value("Idempotency-Key");
  return IsDeviceId(key) ? key : std::string();
}

RouteHandler ForPlayer(ServerContext& ctx, PlayerHandler handler) {
  return [&ctx, handler](const httplib::Request& req, httplib::Response& res) {
    PlayerRequest request;
    request.udid = req.get_header_value("deviceudid");
    if (!IsDeviceId(request.udid)) return Reply(res, {{"error", "missing or malformed deviceudid header"}}, 400);
    auto body = redpacket::ParseRequestBody(req.body);
    if (!body) return Reply(res, {{"error", "the body is not a JSON object"}}, 400);
    request.body = std::move(*body);
    request.requestKey = RequestKey(req);
    handler(ctx.store, request, res);
  };
}

void Login(GameStore& store, const PlayerRequest& request, httplib::Response& res) {
  auto text = [&](const char* key) {
    const auto it = request.body.find(key);
    return it != request.body.end() && it->is_string() ? it->get<std::string>().substr(0, 128) : std::string();
  };
  const LoginDetails details{text("device"), text("appversion"), text("gamePackage")};
  CashPlayer player;
  const StoreResult result = store.Login(request.udid, details, store.CashRules(), NowMillis(), player);
  if (result != StoreResult::Ok) return ReplyFailure(res, result, "cannot store the player");
  json reply = {{"sumCash", Yuan(player.balanceCents)}};
  reply["id"] = player.id;
  reply["hasRedPacket"] = player.hasPacket;
  reply["maxPassedID"] = 0;
  reply["surplusTurntableNum"] = 0;
  Reply(res, reply);
}

void LookAd(GameStore& store, const PlayerRequest& request, httplib::Response& res) {
  bool granted = false;
  const StoreResult result = store.AskForPacket(request.udid, store.CashRules(), NowMillis(), granted);
  if (result != StoreResult::Ok) return ReplyFailure(res, result, "cannot grant a packet");
  Reply(res, {{"hasRedPacket", granted}});
}

void OpenPacket(GameStore& store, const PlayerRequest& request, httplib::Response& res) {
  OpenOutcome outcome;
  const StoreResult result = store.OpenPacket(request.udid, request.requestKey, NowMillis(), outcome);
  if (result != StoreResult::Ok) return ReplyFailure(res, result, "cannot open the packet");
  json reply = {{"sumCash", Yuan(outcome.player.balanceCents)}};
  reply["redMoney"] = Yuan(outcome.amountCents);
  reply["hasRedPacket"] = false;
  reply["isIndulge"] = false;
  Reply(res, reply);
}

void Withdraw(GameStore& store, const PlayerRequest& request, httplib::Response& res) {
  CashPlayer player;
  StoreResult result = store.FindPlayer(request.udid, player);
  if (result != StoreResult::Ok) return ReplyFailure(res, result, "cannot read the player");
  auto refuse = [&](const std::string& tip, int64_t balanceCents) {
    Reply(res, {{"isCash", false}, {"surplusCash", Yuan(balanceCents)}, {"uuid", ""}, {"TIP", tip}});
  };
  // The form first; the balance is checked where it is debited.
  redpacket::Withdrawal w;
  if (auto tip = redpacket::CheckWithdrawal(request.body, INT64_MAX, w)) return refuse(*tip, player.balanceCents);
  WithdrawRequest order{w.amountCents, NewOrderId(), redpacket::Mask(w.name), redpacket::Mask(w.account),
                        redpacket::Mask(w.phone)};
  if (order.orderId.empty()) return Reply(res, {{"error", "cannot make an order id"}}, 500);
  WithdrawOutcome outcome;
  result = store.Withdraw(request.udid, request.requestKey, order, NowMillis(), outcome);
  if (result != StoreResult::Ok) return ReplyFailure(res, result, "cannot store the withdrawal");
  if (!outcome.paid) {
    redpacket::Withdrawal unused;
    const auto tip = redpacket::CheckWithdrawal(request.body, outcome.balanceCents, unused);
    return refuse(tip.value_or("余额不足"), outcome.balanceCents);
  }
  Reply(res, {{"isCash", true}, {"surplusCash", Yuan(outcome.balanceCents)}, {"uuid", outcome.orderId}, {"TIP", ""}});
}

void LastWithdrawal(GameStore& store, const PlayerRequest& request, httplib::Response& res) {
  std::optional<WithdrawalRecord> record;
  const StoreResult result = store.LastWithdrawal(request.udid, record);
  if (result != StoreResult::Ok) return ReplyFailure(res, result, "cannot read the record");
  if (!record) return Reply(res, json::object());  // no withdrawal yet
  Reply(res, {{"uuid", record->orderId},
              {"cashNum", record->amountCents / 100},
              {"createTime", std::to_string(record->createdMs)}});
}

void Nothing(GameStore& store, const PlayerRequest& request, httplib::Response& res) {
  CashPlayer player;
  const StoreResult result = store.FindPlayer(request.udid, player);
  if (result != StoreResult::Ok) return ReplyFailure(res, result, "cannot read the player");
  Reply(res, json::object());
}

void InstallRedPacketRoutes(httplib::Server& server, ServerContext& ctx) {
  const struct {
    const char* path;
    PlayerHandler handler;
  } routes[] = {
      {"login", Login},
      {"look/ad/v2", LookAd},
      {"cash/v2", OpenPacket},
      {"cash/trigger/v2", Withdraw},
      {"cash/record/v2", LastWithdrawal},
      {"game/pass/v2", Nothing},
      {"turntable/trigger/v2", Nothing},
  };
  for (const auto& r : routes) {
    const std::string route = std::string("redpacket/") + r.path;
    server.Post("/" + route, Serve(ctx, route, ForPlayer(ctx, r.handler)));
  }

  // The server list document, normal and test mode.
  for (const char* version : {"1.0.0", "test/1.0.0"}) {
    server.Get(std::string("/orvo/redpacket/") + version + ".json",
               Serve(ctx, "redpacket/list", [&ctx](const httplib::Request&, httplib::Response& res) {
                 const int limit = ctx.store.CashRules().withdrawAmount;
                 Reply(res, {{"remoteUrl", json::array({ctx.baseUrl + "/redpacket"})}, {"getCashLimit", limit}});
               }));
  }

  server.Get("/admin/redpacket/rules", [&ctx](const httplib::Request&, httplib::Response& res) {
    Reply(res, redpacket::RulesToJson(ctx.store.CashRules()));
  });
  server.Post("/admin/redpacket/rules", [&ctx](const httplib::Request& req, httplib::Response& res) {
    Rules rules;
    std::string error;
    if (!redpacket::ParseRules(req.body, rules, error)) return Reply(res, {{"error", error}}, 400);
    const StoreResult result = ctx.store.ReplaceCashRules(rules);
    if (result != StoreResult::Ok) return ReplyFailure(res, result, "cannot store the rules");
    Reply(res, redpacket::RulesToJson(rules));
  });
  server.Get("/admin/redpacket/players", [&ctx](const httplib::Request&, httplib::Response& res) {
    std::vector<PlayerSummary> players;
    if (const StoreResult result = ctx.store.Players(players); result != StoreResult::Ok) {
      return ReplyFailure(res, result, "cannot read the players");
    }
    json list = json::array();
    for (const PlayerSummary& p : players) {
      list.push_back({{"id", p.id},
                      {"udid", p.udid},
                      {"balance", Yuan(p.balanceCents)},
                      {"balanceCents", p.balanceCents},
                      {"hasRedPacket", p.hasPacket},
                      {"packets", p.packets},
                      {"withdrawals", p.withdrawals}});
    }
    Reply(res, list);
  });
}

const RouteRegistration kRedPacketRoutes("redpacket", &InstallRedPacketRoutes);

}  // namespace
}  // namespace devserver
