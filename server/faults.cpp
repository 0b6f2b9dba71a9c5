/*
 * Turns a JSON document into per-route fault settings and hands them out one request at a time.
 * ParseFaults checks the whole document first, Replace installs the resulting map, and Take then
 * picks the entry for a route, counts down its uses and, in random mode, draws what that request
 * gets. The table's mutex guards both the entries and their random generators, so concurrent
 * requests each take a separate use and draw.
 */
#include "faults.h"

#include <nlohmann/json.hpp>

namespace devserver {
namespace {

constexpr int kMaxDelayMs = 600000;
constexpr std::size_t kMaxOversize = 256u << 20;

// `out` is written only on success. The JSON parser stores non-negative integers as unsigned, so a
// status of 700 is refused at the first range test and -1 at the second.
bool ReadInt(const nlohmann::json& value, const std::string& where, int64_t lo, int64_t hi, int64_t& out,
             std::string& error) {
  if (!value.is_number_integer()) {
    error = where + " must be an integer";
    return false;
  }
  // Unsigned values above int64 range would wrap; read them as too large.
  if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(hi)) {
    error = where + " out of range";
    return false;
  }
  const int64_t v = value.get<int64_t>();
  if (v < lo || v > hi) {
    error = where + " out of range (" + std::to_string(lo) + ".." + std::to_string(hi) + ")";
    return false;
  }
  out = v;
  return true;
}

bool ReadBool(const nlohmann::json& value, const std::string& where, bool& out, std::string& error) {
  if (!value.is_boolean()) {
    error = where + " must be true or false";
    return false;
  }
  out = value.get<bool>();
  return true;
}

// Keys that are absent leave the fault's defaults alone, and an unknown key is an error, so a
// misspelt name cannot pass unnoticed. On failure `fault` may be half filled; ParseFaults then
// throws it away.
bool ReadFault(const nlohmann::json& object, const std::string& route, Fault& fault, std::string& error) {
  if (!object.is_object()) {
    error = "faults for \"" + route + "\" must be an object";
    return false;
  }
  for (const auto& [key, value] : object.items()) {
    const std::string where = route + "." + key;
    int64_t n = 0;
    if (key == "delayMs") {
      if (!ReadInt(value, where, 0, kMaxDelayMs, n, error)) return false;
      fault.delayMs = static_cast<int>(n);
    } else if (key == "status") {
      if (!ReadInt(value, where, 100, 599, n, error)) return false;
      fault.status = static_cast<int>(n);
    } else if (key == "oversizeBytes") {
      if (!ReadInt(value, where, 0, static_cast<int64_t>(kMaxOversize), n, error)) return false;
      fault.oversizeBytes = static_cast<std::size_t>(n);
    } else if (key == "times") {
      if (!ReadInt(value, where, 0, 1000000, n, error)) return false;
      fault.times = static_cast<int>(n);
    } else if (key == "randomPercent") {
      if (!ReadInt(value, where, 0, 100, n, error)) return false;
      fault.randomPercent = static_cast<int>(n);
    } else if (key == "randomSeed") {
      // The upper bound makes the cast to 32 bits lossless.
      if (!ReadInt(value, where, 0, UINT32_MAX, n, error)) return false;
      fault.randomSeed = static_cast<uint32_t>(n);
    } else if (key == "truncate") {
      if (!ReadBool(value, where, fault.truncate, error)) return false;
    } else if (key == "invalidJson") {
      if (!ReadBool(value, where, fault.invalidJson, error)) return false;
    } else if (key == "chunked") {
      if (!ReadBool(value, where, fault.chunked, error)) return false;
    } else if (key == "reset") {
      if (!ReadBool(value, where, fault.reset, error)) return false;
    } else {
      error = "unknown fault \"" + where + "\"";
      return false;
    }
  }
  return true;
}

// One request's fault under random mode: none, or one kind with the
// entry's parameters (or their defaults).
std::optional<Fault> Draw(const Fault& entry, std::mt19937& rng) {
  // The count follows the list, but the cases below are matched by position: a kind added at the
  // end without its own case would be drawn as a reset.
  constexpr int kKinds = sizeof kRandomFaultKinds / sizeof kRandomFaultKinds[0];
  // The roll is 0 to 99, so randomPercent 30 lets 0 to 29 through, and 100 lets every roll
  // through.
  if (std::uniform_int_distribution<int>(0, 99)(rng) >= entry.randomPercent) return std::nullopt;
  Fault f;
  switch (std::uniform_int_distribution<int>(0, kKinds - 1)(rng)) {
    // In random mode the entry's own fields are only parameters: a `delayMs` of 200 sets the
    // length when a delay is drawn and does nothing for the other kinds.
    case 0:
      f.delayMs = entry.delayMs > 0 ? entry.delayMs : 6000;
      break;
    case 1:
      f.status = entry.status > 0 ? entry.status : 500;
      break;
    case 2:
      f.invalidJson = true;
      break;
    case 3:
      // The default is 2 MiB, or 2097152 bytes.
      f.oversizeBytes = entry.oversizeBytes > 0 ? entry.oversizeBytes : 2u << 20;
      break;
    case 4:
      f.truncate = true;
      break;
    default:
      f.reset = true;
      break;
  }
  return f;
}

}  // namespace

// All or nothing: `out` is replaced only once every route has been read. An empty object is
// accepted and gives an empty map.
bool ParseFaults(std::string_view json, FaultMap& out, std::string& error) {
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    error = "faults: not valid JSON";
    return false;
  }
  if (!doc.is_object()) {
    error = "faults: the document must be an object of route names";
    return false;
  }
  FaultMap faults;
  for (const auto& [route, object] : doc.items()) {
    Fault fault;
    if (!ReadFault(object, route, fault, error)) {
      error = "faults: " + error;
      return false;
    }
    faults[route] = fault;
  }
  out = std::move(faults);
  return true;
}

std::string FaultsToJson(const FaultMap& faults) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [route, f] : faults) {
    doc[route] = {{"delayMs", f.delayMs},
                  {"status", f.status},
                  {"truncate", f.truncate},
                  {"invalidJson", f.invalidJson},
                  {"oversizeBytes", f.oversizeBytes},
                  {"chunked", f.chunked},
                  {"reset", f.reset},
                  {"times", f.times},
                  {"randomPercent", f.randomPercent},
                  {"randomSeed", f.randomSeed}};
  }
  return doc.dump();
}

void FaultTable::Replace(FaultMap faults) {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_ = std::move(faults);
  // Generators are seeded afresh, so installing the same document again repeats the same series of
  // draws.
  draws_.clear();
  for (const auto& [route, fault] : faults_) {
    if (fault.randomPercent > 0) draws_.emplace(route, std::mt19937(fault.randomSeed));
  }
}

// Returns a copy, in which `times` is what remains after the uses already taken.
FaultMap FaultTable::Snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return faults_;
}

// An entry for the route itself wins over "*", which serves routes without one.
std::optional<Fault> FaultTable::Take(const std::string& route) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = faults_.find(route);
  if (it == faults_.end()) it = faults_.find("*");
  if (it == faults_.end()) return std::nullopt;
  // Name and settings are copied because the erase below invalidates `it`.
  const std::string entry = it->first;
  const Fault fault = it->second;
  // With `times` 2, the first call leaves 1 and the second removes the entry; 0 means no limit. A
  // use is spent even when the random draw then gives no fault.
  if (fault.times > 0 && --it->second.times == 0) faults_.erase(it);
  if (fault.randomPercent <= 0) return fault;
  // Keyed by the entry's name, not the requested route, so all routes served by "*" share one
  // sequence.
  auto draws = draws_.find(entry);
  if (draws == draws_.end()) draws = draws_.emplace(entry, std::mt19937(fault.randomSeed)).first;
  std::optional<Fault> drawn = Draw(fault, draws->second);
  // `fault` is the copy made before the countdown, so 1 here means this was the last use.
  if (fault.times == 1) draws_.erase(entry);  // the entry is used up
  return drawn;
}

}  // namespace devserver
