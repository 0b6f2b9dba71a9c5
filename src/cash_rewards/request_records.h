#pragma once
// The requests the red-packet client posts to its game server. Each record
// knows its request path (not part of the body) and writes itself as one
// compact JSON object whose keys follow the record's field order. Text is
// written as UTF-8; bytes that are not valid UTF-8 become U+FFFD rather than
// failing the request.

#include <string>

namespace ringfall::cash_rewards {

// Request paths, which are also the reply types.
namespace RedPacketPath {
inline constexpr const char* kLogin = "login";
inline constexpr const char* kLookAd = "look/ad/v2";
inline constexpr const char* kCash = "cash/v2";
inline constexpr const char* kCashTrigger = "cash/trigger/v2";
inline constexpr const char* kCashRecord = "cash/record/v2";
inline constexpr const char* kGamePass = "game/pass/v2";
inline constexpr const char* kTurnTableTrigger = "turntable/trigger/v2";
}  // namespace RedPacketPath

struct CGLogin {
  static constexpr const char* path = RedPacketPath::kLogin;
  std::string device;
  std::string deviceidfa;
  std::string appversion;
  std::string deviceudid;
  std::string gamePackage;
  std::string ToJson() const;
};

struct CGLookAd {
  static constexpr const char* path = RedPacketPath::kLookAd;
  int currentPassedID = -1;
  std::string ToJson() const;
};

struct CGCash {
  static constexpr const char* path = RedPacketPath::kCash;
  std::string ToJson() const { return "{}"; }
};

// The withdrawal request. Carries personal data: never log its body.
struct CGCashTrigger {
  static constexpr const char* path = RedPacketPath::kCashTrigger;
  float cashNum = 0.0f;
  std::string aliPayAccount;
  std::string phoneNumber;
  std::string realName;
  std::string ToJson() const;
};

struct CGCashRecord {
  static constexpr const char* path = RedPacketPath::kCashRecord;
  std::string ToJson() const { return "{}"; }
};

struct CGGamePass {
  static constexpr const char* path = RedPacketPath::kGamePass;
  int passedID = 0;
  std::string ToJson() const;
};

struct CGTurnTableTrigger {
  static constexpr const char* path = RedPacketPath::kTurnTableTrigger;
  std::string ToJson() const { return "{}"; }
};

}  // namespace ringfall::cash_rewards
