#pragma once
// What the routes keep and read back, behind one interface so the same route
// code runs on the dev server's SQLite file and on the production server's
// PostgreSQL database. Two cash operations on one player never interleave
// (the production store runs each in one transaction with the player's row
// locked; the dev store serialises them under one lock).
//
// A request key (the client's "Idempotency-Key" header, may be empty) makes
// a retried open or withdrawal answer what the first one answered instead of
// paying again.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "routes/redpacket_rules.h"

namespace devserver {

enum class StoreResult {
  Ok,
  NoPlayer,     // the device id has never logged in
  Failed,       // the store refused the operation
  Unavailable,  // the store cannot be reached right now; try again later
};

struct RequestRecord {
  int64_t atMs = 0;
  std::string method, path, query, route;
  int64_t status = 0;
  std::string fault;
  int64_t bodyBytes = 0;
};

struct EventRecord {
  int64_t atMs = 0;
  std::string eventName;
  std::string userInfo;    // compact JSON object
  std::string parameters;  // compact JSON object
  std::string framing;
  int64_t bodyBytes = 0;
  // The client's id of the report ("Report-Id"); a store keeps one id once
  // (a resend after a lost answer is not a second report). Empty: none.
  std::string reportId = {};
};

struct ErrorRecord {
  int64_t atMs = 0;
  std::string appIdentifier, appVersion, udid, idfa, time, condition, stackTrace, framing;
  int64_t bodyBytes = 0;
  std::string reportId = {};  // as for events
};

struct CashPlayer {
  int64_t id = 0;
  int64_t balanceCents = 0;
  bool hasPacket = false;
};

struct LoginDetails {
  std::string device, appVersion, package;
};

struct OpenOutcome {
  CashPlayer player;        // after the open
  int64_t amountCents = 0;  // 0 when no packet was waiting
};

struct WithdrawRequest {
  int64_t amountCents = 0;
  std::string orderId;
  std::string nameMasked, accountMasked, phoneMasked;
};

struct WithdrawOutcome {
  bool paid = false;         // false: the balance was too low
  int64_t balanceCents = 0;  // after the withdrawal
  std::string orderId;       // of the paid withdrawal
};

struct WithdrawalRecord {
  std::string orderId;
  int64_t amountCents = 0;
  int64_t createdMs = 0;
};

struct PlayerSummary {
  int64_t id = 0;
  std::string udid;
  int64_t balanceCents = 0;
  bool hasPacket = false;
  int64_t packets = 0;
  int64_t withdrawals = 0;
};

// A player's row as the stores keep it.
struct StoredPlayer {
  int64_t id = 0;
  int64_t balanceCents = 0;
  int64_t waitingPacket = 0;  // the packet waiting to be opened; 0: none
  int64_t asks = 0;
  int64_t lastGrantMs = 0;
  int64_t packets = 0;
};

class GameStore {
 public:
  virtual ~GameStore() = default;

  // The request log (best effort: a request is answered whether or not its
  // record is kept).
  virtual void RecordRequest(const RequestRecord& record) = 0;
  virtual StoreResult RecentRequests(int64_t limit, std::vector<RequestRecord>& out) = 0;

  // Reports from the event and error sinks; Ok only once the report is kept.
  virtual StoreResult KeepEvent(const EventRecord& record) = 0;
  virtual StoreResult KeepError(const ErrorRecord& record) = 0;
  // Several reports: one result per record, in order. By default they are
  // kept one by one.
  virtual std::vector<StoreResult> KeepEvents(const std::vector<EventRecord>& records);
  virtual std::vector<StoreResult> KeepErrors(const std::vector<ErrorRecord>& records);
  // The newest `limit` reports, oldest first.
  virtual StoreResult RecentEvents(int64_t limit, std::vector<EventRecord>& out) = 0;
  virtual StoreResult RecentErrors(int64_t limit, std::vector<ErrorRecord>& out) = 0;

  // Row counts of events, errors, players, packets, withdrawals, requests.
  virtual StoreResult Counts(std::map<std::string, int64_t>& out) = 0;

  // The served configuration document for a server at `baseUrl`; empty when
  // it cannot be read.
  virtual std::string ConfigDocumentText(const std::string& baseUrl) = 0;
  virtual StoreResult ReplaceConfigDocument(const std::string& text) = 0;

  virtual redpacket::Rules CashRules() = 0;
  virtual StoreResult ReplaceCashRules(const redpacket::Rules& rules) = 0;

  // Cash rewards. Login creates the player on first sight (granting the
  // first packet when the rules say so).
  virtual StoreResult Login(const std::string& udid, const LoginDetails& details, const redpacket::Rules& rules,
                            int64_t nowMs, CashPlayer& out) = 0;
  virtual StoreResult FindPlayer(const std::string& udid, CashPlayer& out) = 0;
  // One ask for a packet: true in `granted` when one was granted now, or
  // when one was already waiting (then nothing else changes).
  virtual StoreResult AskForPacket(const std::string& udid, const redpacket::Rules& rules, int64_t nowMs,
                                   bool& granted) = 0;
  virtual StoreResult OpenPacket(const std::string& udid, const std::string& requestKey, int64_t nowMs,
                                 OpenOutcome& out) = 0;
  virtual StoreResult Withdraw(const std::string& udid, const std::string& requestKey, const WithdrawRequest& request,
                               int64_t nowMs, WithdrawOutcome& out) = 0;
  virtual StoreResult LastWithdrawal(const std::string& udid, std::optional<WithdrawalRecord>& out) = 0;
  virtual StoreResult Players(std::vector<PlayerSummary>& out) = 0;
};

// A packet's amount, spread over the rules' range and fixed by the player
// and the packet's number, so a run can be replayed.
int64_t PacketAmount(const redpacket::Rules& rules, int64_t playerId, int64_t packetNumber);

// The rules of a rules file; the built-in rules when it is missing, and
// (with a warning on stderr naming `program`) when it is malformed.
redpacket::Rules LoadCashRules(const std::filesystem::path& file, const char* program);

// The outcome kept for a keyed open or withdrawal, as stored text; false
// from the readers for text they did not write.
std::string OpenOutcomeText(const OpenOutcome& outcome);
bool ReadOpenOutcome(const std::string& text, int64_t playerId, OpenOutcome& out);
std::string WithdrawOutcomeText(const WithdrawOutcome& outcome);
bool ReadWithdrawOutcome(const std::string& text, WithdrawOutcome& out);

// Whether an ask (the `asks`-th, counting this one) grants a packet.
bool PacketDue(const redpacket::Rules& rules, int64_t asks, int64_t lastGrantMs, int64_t nowMs);

}  // namespace devserver
