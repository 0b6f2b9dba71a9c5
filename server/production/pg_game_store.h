#pragma once
// The production server's store: everything in PostgreSQL, nothing kept in
// the instance (the rules and the configuration document are read from
// their tables, cached for a second by default), so any number of instances
// can serve one database.
//
// Cash operations run in one transaction each with the player's row locked
// (SELECT ... FOR UPDATE), write a ledger entry for every change of a
// balance, and keep the outcome of a keyed open or withdrawal so a retry
// gets the same answer without paying again. Events, errors and the request
// log go through batch writers into tables partitioned by day.

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "batch_writer.h"
#include "game_store.h"
#include "pg_pool.h"

namespace production {

using devserver::CashPlayer;
using devserver::ErrorRecord;
using devserver::EventRecord;
using devserver::LoginDetails;
using devserver::OpenOutcome;
using devserver::PlayerSummary;
using devserver::RequestRecord;
using devserver::WithdrawalRecord;
using devserver::WithdrawOutcome;
using devserver::WithdrawRequest;

// The UTC day of a time in milliseconds since 1970, as YYYY-MM-DD.
std::string DayOf(int64_t atMs);

class PgGameStore final : public devserver::GameStore {
 public:
  // `initialRules` and `initialConfig` fill the live tables when they are
  // still empty (a new database); later starts leave what operators set.
  // The rules and the document are read again once they are `settingsAge`
  // old, so an edit reaches every instance within that time.
  PgGameStore(PgPool& pool, const devserver::redpacket::Rules& initialRules, std::string initialConfig,
              std::chrono::milliseconds settingsAge = std::chrono::seconds(1));
  ~PgGameStore() override;

  // Seeds the live tables and makes the partitions of yesterday to the day
  // after tomorrow; false when the database refuses.
  bool Prepare();
  // Makes the coming days' partitions (called now and then by the server).
  void EnsurePartitions(int64_t nowMs);

  void RecordRequest(const RequestRecord& record) override;
  StoreResult RecentRequests(int64_t limit, std::vector<RequestRecord>& out) override;
  StoreResult KeepEvent(const EventRecord& record) override;
  StoreResult KeepError(const ErrorRecord& record) override;
  std::vector<StoreResult> KeepEvents(const std::vector<EventRecord>& records) override;
  std::vector<StoreResult> KeepErrors(const std::vector<ErrorRecord>& records) override;
  StoreResult RecentEvents(int64_t limit, std::vector<EventRecord>& out) override;
  StoreResult RecentErrors(int64_t limit, std::vector<ErrorRecord>& out) override;
  StoreResult Counts(std::map<std::string, int64_t>& out) override;
  std::string ConfigDocumentText(const std::string& baseUrl) override;
  StoreResult ReplaceConfigDocument(const std::string& text) override;
  devserver::redpacket::Rules CashRules() override;
  StoreResult ReplaceCashRules(const devserver::redpacket::Rules& rules) override;
  StoreResult Login(const std::string& udid, const LoginDetails& details, const devserver::redpacket::Rules& rules,
                    int64_t nowMs, CashPlayer& out) override;
  StoreResult FindPlayer(const std::string& udid, CashPlayer& out) override;
  StoreResult AskForPacket(const std::string& udid, const devserver::redpacket::Rules& rules, int64_t nowMs,
                           bool& granted) override;
  StoreResult OpenPacket(const std::string& udid, const std::string& requestKey, int64_t nowMs,
                         OpenOutcome& out) override;
  StoreResult Withdraw(const std::string& udid, const std::string& requestKey, const WithdrawRequest& request,
                       int64_t nowMs, WithdrawOutcome& out) override;
  StoreResult LastWithdrawal(const std::string& udid, std::optional<WithdrawalRecord>& out) override;
  StoreResult Players(std::vector<PlayerSummary>& out) override;

 private:
  template <typename T>
  struct Cached {
    std::mutex mutex;
    T value{};
    bool valid = false;
    std::chrono::steady_clock::time_point readAt{};
  };

  PgPool& pool_;
  devserver::redpacket::Rules initialRules_;
  std::string initialConfig_;
  std::chrono::milliseconds settingsAge_;
  Cached<devserver::redpacket::Rules> rules_;
  Cached<std::string> config_;
  std::mutex partitionsMutex_;
  std::string partitionsUpTo_;  // the last day whose partitions exist
  std::unique_ptr<BatchWriter<EventRecord>> events_;
  std::unique_ptr<BatchWriter<ErrorRecord>> errors_;
  std::unique_ptr<BatchWriter<RequestRecord>> requests_;
};

}  // namespace production
