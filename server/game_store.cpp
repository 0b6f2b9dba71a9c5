#include "game_store.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "config_document.h"

namespace devserver {

namespace {

template <class Record, class Keep>
std::vector<StoreResult> KeepEach(const std::vector<Record>& records, Keep keep) {
  std::vector<StoreResult> results;
  results.reserve(records.size());
  for (const Record& record : records) results.push_back(keep(record));
  return results;
}

}  // namespace

std::vector<StoreResult> GameStore::KeepEvents(const std::vector<EventRecord>& records) {
  return KeepEach(records, [this](const EventRecord& r) { return KeepEvent(r); });
}

std::vector<StoreResult> GameStore::KeepErrors(const std::vector<ErrorRecord>& records) {
  return KeepEach(records, [this](const ErrorRecord& r) { return KeepError(r); });
}

int64_t PacketAmount(const redpacket::Rules& rules, int64_t playerId, int64_t packetNumber) {
  uint64_t x = static_cast<uint64_t>(playerId) * 0x9E3779B97F4A7C15ULL + static_cast<uint64_t>(packetNumber);
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  x ^= x >> 31;
  const uint64_t span = static_cast<uint64_t>(rules.packetMaxCents - rules.packetMinCents) + 1;
  return rules.packetMinCents + static_cast<int64_t>(x % span);
}

redpacket::Rules LoadCashRules(const std::filesystem::path& file, const char* program) {
  redpacket::Rules rules;
  std::string text;
  if (!ReadFile(file, text)) return rules;  // the built-in rules stand
  std::string error;
  if (!redpacket::ParseRules(text, rules, error)) {
    std::fprintf(stderr, "%s: warning: %s: %s; using the built-in rules\n", program, file.c_str(), error.c_str());
    return redpacket::Rules{};
  }
  return rules;
}

namespace {

std::optional<nlohmann::json> Object(const std::string& text) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  return doc;
}

bool Integer(const nlohmann::json& doc, const char* key, int64_t& out) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_number_integer()) return false;
  out = it->get<int64_t>();
  return true;
}

}  // namespace

std::string OpenOutcomeText(const OpenOutcome& o) {
  return nlohmann::json{{"amountCents", o.amountCents}, {"balanceCents", o.player.balanceCents}}.dump();
}

bool ReadOpenOutcome(const std::string& text, int64_t playerId, OpenOutcome& out) {
  const auto doc = Object(text);
  OpenOutcome o;
  o.player.id = playerId;
  if (!doc || !Integer(*doc, "amountCents", o.amountCents) || !Integer(*doc, "balanceCents", o.player.balanceCents)) {
    return false;
  }
  out = o;
  return true;
}

std::string WithdrawOutcomeText(const WithdrawOutcome& o) {
  return nlohmann::json{{"balanceCents", o.balanceCents}, {"orderId", o.orderId}}.dump();
}

bool ReadWithdrawOutcome(const std::string& text, WithdrawOutcome& out) {
  const auto doc = Object(text);
  WithdrawOutcome o;
  o.paid = true;  // only paid withdrawals are kept
  if (!doc || !Integer(*doc, "balanceCents", o.balanceCents)) return false;
  const auto order = doc->find("orderId");
  if (order == doc->end() || !order->is_string()) return false;
  o.orderId = order->get<std::string>();
  out = o;
  return true;
}

bool PacketDue(const redpacket::Rules& rules, int64_t asks, int64_t lastGrantMs, int64_t nowMs) {
  return asks % rules.grantEveryAsks == 0 &&
         (lastGrantMs == 0 || nowMs - lastGrantMs >= int64_t{rules.minGrantIntervalSeconds} * 1000);
}

}  // namespace devserver
