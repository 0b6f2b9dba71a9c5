#pragma once
// The server's replies, one record per reply type, read from the reply body.
// Reading is defensive: a body that is not a JSON object, or a known key
// holding a value of the wrong kind, gives no record and a warning line
// (never an exception). Absent keys, and keys set to null, leave the field
// at its default; unknown keys are ignored. Balances are optional: a reply
// without one says nothing about the balance (which is not the same as 0).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ringfall::cash_rewards {

struct GCBase {};

struct GCLogin : GCBase {
  int id = 0;  // 0: no player id
  bool hasRedPacket = false;
  std::optional<float> sumCash;
  int maxPassedID = 0;
  int surplusTurntableNum = 0;
};

struct GCLookAd : GCBase {
  bool hasRedPacket = false;
};

struct GCCash : GCBase {
  float redMoney = 0.0f;
  std::optional<float> sumCash;
  bool hasRedPacket = false;
  bool isIndulge = false;
};

struct GCCashTrigger : GCBase {
  bool isCash = false;
  std::optional<float> surplusCash;
  std::string uuid;
  std::string TIP;
};

struct GCCashRecord : GCBase {
  std::string uuid;
  int cashNum = 0;
  std::string createTime;  // decimal milliseconds since 1970-01-01 00:00 UTC
};

// The red-packet server list document.
struct RemoteConfig {
  std::vector<std::string> remoteUrl;
  int getCashLimit = 0;
};

std::optional<GCLogin> ParseGCLogin(std::string_view body);
std::optional<GCLookAd> ParseGCLookAd(std::string_view body);
std::optional<GCCash> ParseGCCash(std::string_view body);
std::optional<GCCashTrigger> ParseGCCashTrigger(std::string_view body);
std::optional<GCCashRecord> ParseGCCashRecord(std::string_view body);
// Entries of `remoteUrl` that are not strings are skipped with a warning.
std::optional<RemoteConfig> ParseRemoteConfig(std::string_view body);
std::string RemoteConfigToJson(const RemoteConfig& config);

}  // namespace ringfall::cash_rewards
