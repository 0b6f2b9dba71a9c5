#include "cash_rewards/request_records.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace ringfall::cash_rewards {
namespace {

using Ordered = nlohmann::ordered_json;

std::string Dump(const Ordered& doc) { return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// An amount is written as an integer when it has no fraction ("30", not
// "30.0"), so the server sees the figure the player was shown.
// Other amounts keep the float's shortest decimal form (0.1f as 0.1).
Ordered Amount(float value) {
  if (!std::isfinite(value)) return 0;
  if (std::floor(value) == value && std::fabs(value) < 9.0e15f) return static_cast<int64_t>(value);
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = value;
  std::from_chars(text, written.ptr, shortest);
  return shortest;
}

}  // namespace

std::string CGLogin::ToJson() const {
  Ordered doc = Ordered::object();
  doc["device"] = device;
  doc["deviceidfa"] = deviceidfa;
  doc["appversion"] = appversion;
  doc["deviceudid"] = deviceudid;
  doc["gamePackage"] = gamePackage;
  return Dump(doc);
}

std::string CGLookAd::ToJson() const {
  Ordered doc = Ordered::object();
  doc["currentPassedID"] = currentPassedID;
  return Dump(doc);
}

std::string CGCashTrigger::ToJson() const {
  Ordered doc = Ordered::object();
  doc["cashNum"] = Amount(cashNum);
  doc["aliPayAccount"] = aliPayAccount;
  doc["phoneNumber"] = phoneNumber;
  doc["realName"] = realName;
  return Dump(doc);
}

std::string CGGamePass::ToJson() const {
  Ordered doc = Ordered::object();
  doc["passedID"] = passedID;
  return Dump(doc);
}

}  // namespace ringfall::cash_rewards
