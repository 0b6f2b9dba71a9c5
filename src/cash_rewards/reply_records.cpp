#include "cash_rewards/reply_records.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace ringfall::cash_rewards {
namespace {

using Json = nlohmann::json;

// Reads the fields of one reply object; the first key of the wrong kind
// marks the whole reply as failed.
class FieldReader {
 public:
  FieldReader(const char* type, const Json& doc) : type_(type), doc_(doc) {}

  void Int(const char* key, int& out) {
    const Json* v = Find(key);
    if (!v) return;
    if (v->is_number_integer()) {
      if (v->is_number_unsigned()) {
        const auto u = v->get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
          out = static_cast<int>(u);
          return;
        }
      } else {
        const auto i = v->get<int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
          out = static_cast<int>(i);
          return;
        }
      }
      return Fail(key, "an integer out of range");
    }
    if (v->is_number_float()) {
      const double d = v->get<double>();
      if (std::isfinite(d) && std::floor(d) == d && d >= std::numeric_limits<int>::min() &&
          d <= std::numeric_limits<int>::max()) {
        out = static_cast<int>(d);
        return;
      }
    }
    Fail(key, "not an integer");
  }

  void Number(const char* key, float& out) {
    const Json* v = Find(key);
    if (!v) return;
    if (v->is_number()) {
      const double d = v->get<double>();
      if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
        out = static_cast<float>(d);
        return;
      }
      return Fail(key, "a number out of range");
    }
    Fail(key, "not a number");
  }

  void Bool(const char* key, bool& out) {
    const Json* v = Find(key);
    if (!v) return;
    if (v->is_boolean()) {
      out = v->get<bool>();
      return;
    }
    Fail(key, "not true or false");
  }

  void String(const char* key, std::string& out) {
    const Json* v = Find(key);
    if (!v) return;
    if (v->is_string()) {
      out = v->get<std::string>();
      return;
    }
    Fail(key, "not a string");
  }

  // Decimal text, also accepted as a bare integer.
  void DecimalText(const char* key, std::string& out) {
    const Json* v = Find(key);
    if (!v) return;
    if (v->is_number_integer()) {
      out = v->dump();
      return;
    }
    String(key, out);
  }

  void StringList(const char* key, std::vector<std::string>& out) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) return Fail(key, "not a list");
    for (const Json& item : *v) {
      if (item.is_string()) {
        out.push_back(item.get<std::string>());
      } else {
        engine::Log::Warning(std::string("red packet ") + type_ + ": skipping an entry of \"" + key +
                             "\" that is not a string");
      }
    }
  }

  void Number(const char* key, std::optional<float>& out) {
    if (!Find(key)) return;
    float value = 0.0f;
    Number(key, value);
    if (ok_) out = value;
  }

  bool ok() const { return ok_; }

 private:
  const Json* Find(const char* key) {
    if (!ok_) return nullptr;
    const auto it = doc_.find(key);
    if (it == doc_.end() || it->is_null()) return nullptr;
    return &*it;
  }
  void Fail(const char* key, const char* why) {
    ok_ = false;
    engine::Log::Warning(std::string("red packet ") + type_ + " reply dropped: \"" + key + "\" is " + why);
  }

  const char* type_;
  const Json& doc_;
  bool ok_ = true;
};

// The reply body as one JSON object, or nothing with a warning.
// Trailing zero bytes are dropped (a peer that frames bodies as our requests
// are framed); a zero byte anywhere else makes the body invalid.
std::optional<Json> ReadObject(const char* type, std::string_view body) {
  while (!body.empty() && body.back() == '\0') body.remove_suffix(1);
  if (body.find('\0') != std::string_view::npos) {
    engine::Log::Warning(std::string("red packet ") + type + " reply dropped: a zero byte inside the body");
    return std::nullopt;
  }
  Json doc = Json::parse(body.begin(), body.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    engine::Log::Warning(std::string("red packet ") + type + " reply dropped: not valid JSON (" +
                         std::to_string(body.size()) + " bytes)");
    return std::nullopt;
  }
  if (!doc.is_object()) {
    engine::Log::Warning(std::string("red packet ") + type + " reply dropped: not a JSON object");
    return std::nullopt;
  }
  return doc;
}

template <class Record, class Fill>
std::optional<Record> Parse(const char* type, std::string_view body, Fill fill) {
  const std::optional<Json> doc = ReadObject(type, body);
  if (!doc) return std::nullopt;
  Record record;
  FieldReader reader(type, *doc);
  fill(reader, record);
  if (!reader.ok()) return std::nullopt;
  return record;
}

}  // namespace

std::optional<GCLogin> ParseGCLogin(std::string_view body) {
  return Parse<GCLogin>("login", body, [](FieldReader& r, GCLogin& g) {
    r.Int("id", g.id);
    r.Bool("hasRedPacket", g.hasRedPacket);
    r.Number("sumCash", g.sumCash);
    r.Int("maxPassedID", g.maxPassedID);
    r.Int("surplusTurntableNum", g.surplusTurntableNum);
  });
}

std::optional<GCLookAd> ParseGCLookAd(std::string_view body) {
  return Parse<GCLookAd>("look/ad/v2", body,
                         [](FieldReader& r, GCLookAd& g) { r.Bool("hasRedPacket", g.hasRedPacket); });
}

std::optional<GCCash> ParseGCCash(std::string_view body) {
  return Parse<GCCash>("cash/v2", body, [](FieldReader& r, GCCash& g) {
    r.Number("redMoney", g.redMoney);
    r.Number("sumCash", g.sumCash);
    r.Bool("hasRedPacket", g.hasRedPacket);
    r.Bool("isIndulge", g.isIndulge);
  });
}

std::optional<GCCashTrigger> ParseGCCashTrigger(std::string_view body) {
  return Parse<GCCashTrigger>("cash/trigger/v2", body, [](FieldReader& r, GCCashTrigger& g) {
    r.Bool("isCash", g.isCash);
    r.Number("surplusCash", g.surplusCash);
    r.String("uuid", g.uuid);
    r.String("TIP", g.TIP);
  });
}

std::optional<GCCashRecord> ParseGCCashRecord(std::string_view body) {
  return Parse<GCCashRecord>("cash/record/v2", body, [](FieldReader& r, GCCashRecord& g) {
    r.String("uuid", g.uuid);
    r.Int("cashNum", g.cashNum);
    r.DecimalText("createTime", g.createTime);
  });
}

std::optional<RemoteConfig> ParseRemoteConfig(std::string_view body) {
  return Parse<RemoteConfig>("server list", body, [](FieldReader& r, RemoteConfig& c) {
    r.StringList("remoteUrl", c.remoteUrl);
    r.Int("getCashLimit", c.getCashLimit);
  });
}

std::string RemoteConfigToJson(const RemoteConfig& config) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  doc["remoteUrl"] = config.remoteUrl;
  doc["getCashLimit"] = config.getCashLimit;
  return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace ringfall::cash_rewards
