#pragma once
// The dev server's store: the SQLite file of store.h, the configuration
// document of config_document.h and the cash-reward rules in memory (from
// the rules file, until replaced). Cash operations are serialised by one
// lock; the outcomes of keyed opens and withdrawals are kept in
// "request_keys".

#include <mutex>

#include "config_document.h"
#include "game_store.h"
#include "store.h"

namespace devserver {

class SqliteGameStore final : public GameStore {
 public:
  SqliteGameStore(Store& store, ConfigDocument& config) : store_(store), config_(config) {}

  // Creates the tables; false when the file refuses them.
  bool CreateTables();

  void RecordRequest(const RequestRecord& record) override;
  StoreResult RecentRequests(int64_t limit, std::vector<RequestRecord>& out) override;
  StoreResult KeepEvent(const EventRecord& record) override;
  StoreResult KeepError(const ErrorRecord& record) override;
  StoreResult RecentEvents(int64_t limit, std::vector<EventRecord>& out) override;
  StoreResult RecentErrors(int64_t limit, std::vector<ErrorRecord>& out) override;
  StoreResult Counts(std::map<std::string, int64_t>& out) override;
  std::string ConfigDocumentText(const std::string& baseUrl) override;
  StoreResult ReplaceConfigDocument(const std::string& text) override;
  redpacket::Rules CashRules() override;
  StoreResult ReplaceCashRules(const redpacket::Rules& rules) override;
  StoreResult Login(const std::string& udid, const LoginDetails& details, const redpacket::Rules& rules, int64_t nowMs,
                    CashPlayer& out) override;
  StoreResult FindPlayer(const std::string& udid, CashPlayer& out) override;
  StoreResult AskForPacket(const std::string& udid, const redpacket::Rules& rules, int64_t nowMs,
                           bool& granted) override;
  StoreResult OpenPacket(const std::string& udid, const std::string& requestKey, int64_t nowMs,
                         OpenOutcome& out) override;
  StoreResult Withdraw(const std::string& udid, const std::string& requestKey, const WithdrawRequest& request,
                       int64_t nowMs, WithdrawOutcome& out) override;
  StoreResult LastWithdrawal(const std::string& udid, std::optional<WithdrawalRecord>& out) override;
  StoreResult Players(std::vector<PlayerSummary>& out) override;

 private:
  bool CreateBaseTables();
  bool AddReportIds();
  std::optional<StoredPlayer> ReadPlayer(const std::string& udid);
  bool Grant(const redpacket::Rules& rules, StoredPlayer& p, int64_t nowMs);
  std::optional<std::string> KeptOutcome(int64_t playerId, const char* route, const std::string& key);
  void KeepOutcome(int64_t playerId, const char* route, const std::string& key, const std::string& outcome,
                   int64_t nowMs);

  Store& store_;
  ConfigDocument& config_;
  std::mutex cashMutex_;  // one player's read-modify-write at a time
  std::mutex rulesMutex_;
  redpacket::Rules rules_;
};

}  // namespace devserver
