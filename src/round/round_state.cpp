/*
 * Turns a RoundState into a JSON object and back, with one set of key names for both directions.
 * Reading first checks that the value is an object, then that every key is present, then each
 * field's type and range through a FieldReader. The reader keeps the first failure and answers
 * later reads with zero or false, so RoundStateFromJson reads straight through and asks for the
 * error once at the end. A partly read state is never returned.
 */
#include "round/round_state.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace ringfall::round {
namespace {

using nlohmann::json;
using Failure = tl::unexpected<std::string>;

// These strings are the stored format: after renaming one, files saved under the old name fail as
// missing that field.
constexpr const char* kScore = "score";
constexpr const char* kNextRewards = "nextRewards";
constexpr const char* kGoToNextLevel = "go2Next";
constexpr const char* kState = "stat";
constexpr const char* kStateBeforeAd = "statbak";
constexpr const char* kStartTime = "startTime";
constexpr const char* kPlayedSeconds = "durTime";
constexpr const char* kWinSequencePending = "nextProcess";

// Reads the fields of one object, keeping the first failure.
class FieldReader {
 public:
  FieldReader(const json& object, const std::string& where) : object_(object), where_(where) {}

  const std::string& error() const { return error_; }

  int Int(const char* name, int lo, int hi) {
    const json* v = Find(name);
    if (!v) return 0;
    if (!v->is_number_integer()) return Fail(name, "not a whole number"), 0;
    // The number may be held as 64 bits, signed or unsigned, so each kind is compared in its own
    // type before narrowing; read as signed, 18446744073709551615 would become -1 and pass a range
    // that allows negatives. The unsigned branch does not test `lo`, so `lo` must be at most 0 and
    // `hi` not negative, as in the calls below.
    const bool inRange = v->is_number_unsigned() ? v->get<uint64_t>() <= static_cast<uint64_t>(hi)
                                                 : v->get<int64_t>() >= lo && v->get<int64_t>() <= hi;
    if (!inRange) return Fail(name, "out of range"), 0;
    return static_cast<int>(v->get<int64_t>());
  }

  double Number(const char* name) {
    const json* v = Find(name);
    if (!v) return 0.0;
    // Whole numbers count too: a startTime stored as 5 reads as 5.0.
    if (!v->is_number()) return Fail(name, "not a number"), 0.0;
    const double d = v->get<double>();
    if (!std::isfinite(d)) return Fail(name, "not finite"), 0.0;
    return d;
  }

  bool Bool(const char* name) {
    const json* v = Find(name);
    if (!v) return false;
    if (!v->is_boolean()) return Fail(name, "not true or false"), false;
    return v->get<bool>();
  }

 private:
  const json* Find(const char* name) {
    // Null means either an earlier failure or a missing field; error_ is set in both cases, so
    // callers just return their fallback.
    if (!error_.empty()) return nullptr;
    const auto it = object_.find(name);
    if (it == object_.end()) {
      error_ = where_ + ": missing \"" + name + "\"";
      return nullptr;
    }
    return &*it;
  }

  void Fail(const char* name, const char* why) {
    if (error_.empty()) error_ = where_ + "." + name + ": " + why;
  }

  // Both references must outlive the reader; a temporary string passed as `where` would dangle.
  const json& object_;
  const std::string& where_;
  std::string error_;
};

}  // namespace

json ToJson(const RoundState& s) {
  return json{{kScore, s.score},
              {kNextRewards, s.nextRewards},
              {kGoToNextLevel, s.goToNextLevel},
              {kState, static_cast<int>(s.state)},
              {kStateBeforeAd, static_cast<int>(s.stateBeforeAd)},
              {kStartTime, s.startTime},
              {kPlayedSeconds, s.playedSeconds},
              {kWinSequencePending, s.winSequencePending}};
}

tl::expected<RoundState, std::string> RoundStateFromJson(const json& value, const std::string& where) {
  if (!value.is_object()) return Failure(where + ": not an object");
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  // Every field is looked up before any is read: a missing one is named first.
  for (const char* name : {kScore, kNextRewards, kGoToNextLevel, kState, kStateBeforeAd, kStartTime, kPlayedSeconds,
                           kWinSequencePending}) {
    // If "score" holds text and "stat" is absent, the error names "stat"; the reader alone would
    // stop at "score".
    if (!value.contains(name)) return Failure(where + ": missing \"" + name + "\"");
  }
  FieldReader r(value, where);
  RoundState s;
  s.score = r.Int(kScore, kMin, kMax);
  s.nextRewards = r.Int(kNextRewards, kMin, kMax);
  s.goToNextLevel = r.Bool(kGoToNextLevel);
  // The range is checked before the cast: 4 becomes Dead, while 5 fails as out of range instead of
  // giving a PlayState without a name. A state added to the enum loads only once kPlayStateCount
  // covers it.
  s.state = static_cast<PlayState>(r.Int(kState, 0, kPlayStateCount - 1));
  s.stateBeforeAd = static_cast<PlayState>(r.Int(kStateBeforeAd, 0, kPlayStateCount - 1));
  s.startTime = r.Number(kStartTime);
  s.playedSeconds = r.Number(kPlayedSeconds);
  s.winSequencePending = r.Bool(kWinSequencePending);
  if (!r.error().empty()) return Failure(r.error());
  return s;
}

}  // namespace ringfall::round
