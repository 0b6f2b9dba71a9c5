#pragma once
// Fault injection for tests, per route name ("*" applies to every route that
// has no entry of its own). A faults document is a JSON object:
//   { "config": { "delayMs": 3000, "status": 500, "truncate": true,
//                 "invalidJson": true, "oversizeBytes": 2097152,
//                 "chunked": true, "reset": true, "times": 2 } }
// delayMs: wait before answering; status: answer with this status;
// truncate: announce the whole body but send half and close;
// invalidJson: replace the body with broken JSON; oversizeBytes: replace the
// body with that many bytes; chunked: send without a length; reset: reset
// the connection instead of answering; times: apply to this many requests
// only (0 or absent: every request).
// Random mode, for soaks: "randomPercent": P gives that share of the route's
// requests one fault picked at random from time-out (delayMs, default
// 6000), status (default 500), invalidJson, oversized body (oversizeBytes,
// default 2 MiB), truncate and reset; the rest are answered as they are.
// "randomSeed" seeds the draws (default 1), so a run can be repeated.

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace devserver {

struct Fault {
  int delayMs = 0;
  int status = 0;  // 0 keeps the route's status
  bool truncate = false;
  bool invalidJson = false;
  std::size_t oversizeBytes = 0;
  bool chunked = false;
  bool reset = false;
  int times = 0;
  int randomPercent = 0;
  uint32_t randomSeed = 1;
};

// The kinds random mode picks from, in draw order.
inline constexpr const char* kRandomFaultKinds[] = {"delay", "status", "invalidJson", "oversize", "truncate", "reset"};

using FaultMap = std::map<std::string, Fault>;

// Reads a faults document; false with a reason on anything malformed
// (unknown keys, wrong types, values out of range). `out` is untouched then.
bool ParseFaults(std::string_view json, FaultMap& out, std::string& error);
std::string FaultsToJson(const FaultMap& faults);

class FaultTable {
 public:
  void Replace(FaultMap faults);
  FaultMap Snapshot() const;
  // The fault to apply to one request of `route`, counting down `times`;
  // for a random entry, the fault drawn for this request (if any).
  std::optional<Fault> Take(const std::string& route);

 private:
  mutable std::mutex mutex_;
  FaultMap faults_;
  std::map<std::string, std::mt19937> draws_;  // per random entry
};

}  // namespace devserver
