#pragma once
// The cash-reward API's rules and the checks on what players send, kept
// header-only so the fuzz target reads exactly what the server reads.
//
// Rules document (server/redpacket_rules.json, or POST /admin/redpacket/rules):
//   { "withdrawAmount": 30,          yuan: the server list's getCashLimit
//     "packetMinCents": 10,          a packet's amount, drawn per packet
//     "packetMaxCents": 200,
//     "grantEveryAsks": 1,           grant on every n-th ask while none waits
//     "minGrantIntervalSeconds": 0,  at least this long between two grants
//     "firstLoginPacket": false,     a packet waits at a player's first login
//     "startBalanceCents": 0 }       a new player's balance
// Every key is optional; unknown keys, wrong kinds and values out of range
// refuse the whole document with a reason.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devserver::redpacket {

struct Rules {
  int withdrawAmount = 30;
  int64_t packetMinCents = 10;
  int64_t packetMaxCents = 200;
  int grantEveryAsks = 1;
  int minGrantIntervalSeconds = 0;
  bool firstLoginPacket = false;
  int64_t startBalanceCents = 0;
};

inline nlohmann::json RulesToJson(const Rules& r) {
  return {{"withdrawAmount", r.withdrawAmount},
          {"packetMinCents", r.packetMinCents},
          {"packetMaxCents", r.packetMaxCents},
          {"grantEveryAsks", r.grantEveryAsks},
          {"minGrantIntervalSeconds", r.minGrantIntervalSeconds},
          {"firstLoginPacket", r.firstLoginPacket},
          {"startBalanceCents", r.startBalanceCents}};
}

// False with a reason on anything malformed; `out` is untouched then.
inline bool ParseRules(std::string_view text, Rules& out, std::string& error) {
  const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "the rules are not a JSON object";
    return false;
  }
  Rules r;
  for (const auto& item : doc.items()) {
    const std::string& key = item.key();
    const nlohmann::json& value = item.value();
    auto integer = [&](int64_t lo, int64_t hi, auto& field) {
      if (!value.is_number_integer()) {
        error = key + " must be an integer";
        return false;
      }
      const bool isUnsigned = value.is_number_unsigned();
      if (isUnsigned && value.get<uint64_t>() > static_cast<uint64_t>(hi)) {
        error = key + " is out of range";
        return false;
      }
      const int64_t v = isUnsigned ? static_cast<int64_t>(value.get<uint64_t>()) : value.get<int64_t>();
      if (v < lo || v > hi) {
        error = key + " is out of range";
        return false;
      }
      field = static_cast<std::remove_reference_t<decltype(field)>>(v);
      return true;
    };
    bool ok = true;
    if (key == "withdrawAmount") {
      ok = integer(1, 100000, r.withdrawAmount);
    } else if (key == "packetMinCents") {
      ok = integer(1, 10000000, r.packetMinCents);
    } else if (key == "packetMaxCents") {
      ok = integer(1, 10000000, r.packetMaxCents);
    } else if (key == "grantEveryAsks") {
      ok = integer(1, 1000000, r.grantEveryAsks);
    } else if (key == "minGrantIntervalSeconds") {
      ok = integer(0, 86400 * 365, r.minGrantIntervalSeconds);
    } else if (key == "startBalanceCents") {
      ok = integer(0, 1000000000, r.startBalanceCents);
    } else if (key == "firstLoginPacket") {
      if (!value.is_boolean()) {
        error = key + " must be true or false";
        return false;
      }
      r.firstLoginPacket = value.get<bool>();
    } else {
      error = "unknown key " + key;
      return false;
    }
    if (!ok) return false;
  }
  if (r.packetMinCents > r.packetMaxCents) {
    error = "packetMinCents is above packetMaxCents";
    return false;
  }
  out = r;
  return true;
}

// A request body as the game sends it: a JSON object, optionally followed
// by the four zero bytes of its framing. Nothing for anything else.
inline std::optional<nlohmann::json> ParseRequestBody(std::string_view body) {
  for (int i = 0; i < 4 && !body.empty() && body.back() == '\0'; ++i) body.remove_suffix(1);
  if (body.empty()) return nlohmann::json::object();
  if (body.find('\0') != std::string_view::npos) return std::nullopt;
  nlohmann::json doc = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  return doc;
}

// The UTF-8 characters of a text (the parser has already checked it is
// UTF-8); -1 when it holds a control character.
inline int PrintableLength(std::string_view text) {
  int chars = 0;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return -1;
    if ((c & 0xC0) != 0x80) ++chars;
  }
  return chars;
}

inline bool IsMobileNumber(std::string_view text) {
  if (text.size() != 11 || text[0] != '1') return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A payment account is a mobile number or an e-mail address.
inline bool IsPaymentAccount(std::string_view text) {
  if (IsMobileNumber(text)) return true;
  if (text.size() < 5 || text.size() > 64) return false;
  const size_t at = text.find('@');
  if (at == std::string_view::npos || at == 0 || text.find('@', at + 1) != std::string_view::npos) return false;
  const std::string_view domain = text.substr(at + 1);
  const size_t dot = domain.find('.');
  if (dot == std::string_view::npos || dot == 0 || domain.back() == '.') return false;
  for (unsigned char c : text) {
    const bool ok = std::isalnum(c) || c == '@' || c == '.' || c == '_' || c == '-' || c == '+';
    if (!ok) return false;
  }
  return true;
}

struct Withdrawal {
  int64_t amountCents = 0;
  std::string account;
  std::string phone;
  std::string name;
};

// Checks a withdrawal request against the balance. Nothing when it may go
// ahead (with `out` filled); otherwise the tip shown to the player.
inline std::optional<std::string> CheckWithdrawal(const nlohmann::json& body, int64_t balanceCents, Withdrawal& out) {
  auto text = [&](const char* key) -> std::optional<std::string> {
    const auto it = body.find(key);
    if (it == body.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  const std::optional<std::string> name = text("realName");
  const std::optional<std::string> account = text("aliPayAccount");
  const std::optional<std::string> phone = text("phoneNumber");
  if (!name || name->empty()) return std::string("请输入姓名");
  const int nameLength = PrintableLength(*name);
  if (nameLength < 1 || nameLength > 32 || name->find_first_not_of(' ') == std::string::npos) {
    return std::string("请输入正确的姓名");
  }
  if (!account || account->empty()) return std::string("请输入支付宝账号");
  if (!IsPaymentAccount(*account)) return std::string("请输入正确的支付宝账号");
  if (!phone || phone->empty()) return std::string("请输入手机号");
  if (!IsMobileNumber(*phone)) return std::string("请输入正确的手机号");

  const auto amount = body.find("cashNum");
  if (amount == body.end() || !amount->is_number()) return std::string("提现金额不正确");
  const double yuan = amount->get<double>();
  if (!std::isfinite(yuan) || yuan <= 0.0 || yuan > 1.0e7) return std::string("提现金额不正确");
  const double cents = yuan * 100.0;
  const int64_t rounded = std::llround(cents);
  if (std::fabs(cents - static_cast<double>(rounded)) > 1e-6 * std::max(1.0, cents)) {
    return std::string("提现金额不正确");
  }
  if (rounded > balanceCents) return std::string("余额不足");
  out = {rounded, *account, *phone, *name};
  return std::nullopt;
}

// Personal data as the server keeps it: the first character, and the last
// one of texts longer than two characters.
inline std::string Mask(std::string_view text) {
  if (text.empty()) return "";
  auto isLead = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
  size_t firstEnd = 1;
  while (firstEnd < text.size() && !isLead(text[firstEnd])) ++firstEnd;
  int chars = 0;
  for (char c : text) chars += isLead(c) ? 1 : 0;
  if (chars <= 2) return std::string(text.substr(0, firstEnd)) + "*";
  size_t lastStart = text.size() - 1;
  while (lastStart > firstEnd && !isLead(text[lastStart])) --lastStart;
  return std::string(text.substr(0, firstEnd)) + "***" + std::string(text.substr(lastStart));
}

}  // namespace devserver::redpacket
