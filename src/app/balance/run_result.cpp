/*
 * Converts the result of one play to a line of JSON and back. ToJsonLine and ParseRunResult must
 * agree on the key names, and a pool that is missing from the text counts as zero on both sides.
 * Parsing checks the presence, type and range of a field before it is stored; the first failed
 * check ends it, and the caller gets no partly filled result.
 */
#include "app/balance/run_result.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace ringfall::app {
namespace {

using Json = nlohmann::json;

// Returns false so that a check can give its reason and leave in one statement. A null `error`
// drops the reason.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// A whole number in [0, kMaxCount] under `key`.
bool ReadCount(const Json& doc, const char* key, long long* out, std::string* error) {
  const auto it = doc.find(key);
  if (it == doc.end()) return Fail(error, std::string("no \"") + key + "\"");
  long long v = 0;
  // The JSON library keeps parsed whole numbers from 0 up as unsigned. The limit is compared in
  // that type, so the cast to long long cannot change the value.
  if (it->is_number_unsigned()) {
    const std::uint64_t u = it->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(kMaxCount)) return Fail(error, std::string("\"") + key + "\" is out of range");
    v = static_cast<long long>(u);
  } else if (it->is_number_integer()) {
    // Negative numbers in parsed text arrive here and are refused by the range check below. A
    // value such as 3.0 is a float to the library and counts as no whole number.
    v = it->get<std::int64_t>();
  } else {
    return Fail(error, std::string("\"") + key + "\" is not a whole number");
  }
  if (v < 0 || v > kMaxCount) return Fail(error, std::string("\"") + key + "\" is out of range");
  *out = v;
  return true;
}

// The narrowing keeps the value, since kMaxCount, 100,000,000, fits a 32-bit int.
bool ReadInt(const Json& doc, const char* key, int* out, std::string* error) {
  long long v = 0;
  if (!ReadCount(doc, key, &v, error)) return false;
  *out = static_cast<int>(v);
  return true;
}

bool ReadPools(const Json& doc, const char* key, std::array<int, kPoolKinds>* out, std::string* error) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_object()) return Fail(error, std::string("\"") + key + "\" is not an object");
  // Pools the object does not name stay 0, which matches PoolsToJson leaving out zero counts.
  out->fill(0);
  for (const auto& [name, value] : it->items()) {
    const int index = PoolKindIndex(name);
    if (index == kPoolKinds) return Fail(error, std::string("\"") + key + "\" names an unknown pool");
    // The value is wrapped in a small object so that ReadInt can apply its checks to it; the
    // message is then replaced, as it would speak of "n" instead of `key`.
    Json one = Json::object();
    one["n"] = value;
    if (!ReadInt(one, "n", &(*out)[static_cast<size_t>(index)], error)) {
      return Fail(error, std::string("\"") + key + "\" holds a bad count");
    }
  }
  return true;
}

// Only counts other than zero are written: 3 at index 1 and zeros elsewhere give {"easy":3}.
Json PoolsToJson(const std::array<int, kPoolKinds>& pools) {
  Json out = Json::object();
  for (int i = 0; i < kPoolKinds; ++i) {
    if (pools[static_cast<size_t>(i)] != 0) out[kPoolKindNames[static_cast<size_t>(i)]] = pools[static_cast<size_t>(i)];
  }
  return out;
}

}  // namespace

// The result for an unknown name is one past the last valid index, so callers must compare it with
// kPoolKinds before indexing an array.
int PoolKindIndex(std::string_view name) {
  for (int i = 0; i < kPoolKinds; ++i) {
    if (name == kPoolKindNames[static_cast<size_t>(i)]) return i;
  }
  return kPoolKinds;
}

// dump() without an indent writes no line breaks, which keeps the result on one line. Time is
// rounded to milliseconds: 12.3456 s is stored as 12346 and reads back as 12.346.
std::string ToJsonLine(const RunResult& r) {
  Json doc = Json::object();
  doc["won"] = r.won;
  doc["deaths"] = r.deaths;
  // Milliseconds as a whole number: the line reads back exactly.
  doc["millis"] = static_cast<long long>(std::llround(r.seconds * 1000.0));
  doc["bounces"] = r.bounces;
  doc["smashes"] = r.smashes;
  doc["pickups"] = r.pickups;
  doc["attempts"] = r.attempts;
  doc["type"] = r.levelType;
  doc["pools"] = PoolsToJson(r.poolLayers);
  doc["deathPools"] = PoolsToJson(r.deathsByPool);
  return doc.dump();
}

std::optional<RunResult> ParseRunResult(std::string_view line, std::string* error) {
  // Checked before parsing, so the length limit also bounds the parser's work.
  if (line.size() > kMaxResultLine) {
    Fail(error, "line too long");
    return std::nullopt;
  }
  // Without exceptions, bad syntax yields a discarded value, which the next test catches together
  // with valid JSON that is no object.
  const Json doc = Json::parse(line.begin(), line.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    Fail(error, "not a JSON object");
    return std::nullopt;
  }
  RunResult r;
  const auto won = doc.find("won");
  if (won == doc.end() || !won->is_boolean()) {
    Fail(error, "\"won\" is not true or false");
    return std::nullopt;
  }
  r.won = won->get<bool>();
  long long millis = 0;
  if (!ReadInt(doc, "deaths", &r.deaths, error) || !ReadCount(doc, "millis", &millis, error) ||
      !ReadCount(doc, "bounces", &r.bounces, error) || !ReadInt(doc, "smashes", &r.smashes, error) ||
      !ReadInt(doc, "pickups", &r.pickups, error) || !ReadInt(doc, "attempts", &r.attempts, error) ||
      !ReadPools(doc, "pools", &r.poolLayers, error) || !ReadPools(doc, "deathPools", &r.deathsByPool, error)) {
    return std::nullopt;
  }
  // The level type came later: a line without it is a normal level.
  if (doc.contains("type") && (!ReadInt(doc, "type", &r.levelType, error) || r.levelType > 2)) {
    Fail(error, "\"type\" is not 0, 1 or 2");
    return std::nullopt;
  }
  r.seconds = static_cast<double>(millis) / 1000.0;
  return r;
}

}  // namespace ringfall::app
