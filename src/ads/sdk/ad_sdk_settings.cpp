/*
 * Turns a JSON document into the settings of the simulated ad SDK, keeping the value already in
 * place wherever a field is absent or unusable. LoadAdSdkSettings fetches the text,
 * ReadAdSdkSettings logs a failed parse and falls back to built-in defaults, and
 * ParseAdSdkSettings does the work through a Reader. Values are layered: built-in ones first, then
 * the document's "default" object, then a placement's own entry. Only a text that is too large or
 * is not a JSON object fails as a whole; other mistakes cost a warning.
 */
#include "ads/sdk/ad_sdk_settings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/expected_log.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace ringfall::ads::sdk {
namespace {

constexpr size_t kMaxDocumentBytes = 1 << 20;
constexpr size_t kMaxPlacements = 256;
constexpr double kMaxSeconds = 3600.0;
constexpr int kMaxWarnings = 20;

using nlohmann::json;

// Reads fields into variables that already hold their defaults: the output is written only after
// the value has passed its checks. A missing field and an explicit null are treated alike, without
// a warning. One Reader serves a whole document, so the warning limit is shared by all its
// placements.
class Reader {
 public:
  ~Reader() {
    // With 23 warnings, 20 were logged as they came up and this adds "3 more warnings" when the
    // Reader goes out of scope.
    if (warnings_ > kMaxWarnings)
      engine::Log::Warning("Ad SDK settings: " + std::to_string(warnings_ - kMaxWarnings) + " more warnings");
  }
  void Warn(const std::string& path, const std::string& why) {
    if (++warnings_ <= kMaxWarnings) engine::Log::Warning("Ad SDK settings: " + path + " " + why + "; default kept");
  }

  void Number(const json& object, const char* key, const std::string& path, double lo, double hi, double& out) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_number()) return Warn(path + key, "is not a number");
    const double v = it->get<double>();
    // Both bounds are allowed: a fillRate of 0 or 1 is taken, while 1.01 warns and leaves the old
    // value.
    if (!std::isfinite(v) || v < lo || v > hi) return Warn(path + key, "is outside " + Format(lo) + ".." + Format(hi));
    out = v;
  }
  void Flag(const json& object, const char* key, const std::string& path, bool& out) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_boolean()) return Warn(path + key, "is not true or false");
    out = it->get<bool>();
  }
  void Text(const json& object, const char* key, const std::string& path, std::string& out) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_string()) return Warn(path + key, "is not a string");
    out = it->get<std::string>();
  }

  PlacementSettings Placement(const json& object, const std::string& path, const PlacementSettings& base) {
    PlacementSettings p = base;
    Number(object, "fillRate", path, 0.0, 1.0, p.fillRate);
    Number(object, "loadDelay", path, 0.0, kMaxSeconds, p.loadDelay);
    Flag(object, "loadReports", path, p.loadReports);
    Text(object, "failCode", path, p.failCode);
    Text(object, "failMessage", path, p.failMessage);
    // Seeded with the inherited outcome's name, so an absent or non-string field maps back to the
    // same outcome. The words compared below must match those of ShowOutcomeName, or an absent
    // field would raise a warning. An unknown word leaves the inherited outcome in place.
    std::string outcome = ShowOutcomeName(p.showOutcome);
    Text(object, "showOutcome", path, outcome);
    if (outcome == "completed") {
      p.showOutcome = ShowOutcome::Completed;
    } else if (outcome == "skipped") {
      p.showOutcome = ShowOutcome::Skipped;
    } else if (outcome == "failedToShow") {
      p.showOutcome = ShowOutcome::FailedToShow;
    } else {
      Warn(path + "showOutcome", "is not completed, skipped or failedToShow");
    }
    Number(object, "showSeconds", path, 0.0, kMaxSeconds, p.showSeconds);
    Number(object, "skipAfterSeconds", path, 0.0, kMaxSeconds, p.skipAfterSeconds);
    Text(object, "showFailCode", path, p.showFailCode);
    Text(object, "showFailMessage", path, p.showFailMessage);
    Number(object, "clickRate", path, 0.0, 1.0, p.clickRate);
    Flag(object, "duplicateCallbacks", path, p.duplicateCallbacks);
    return p;
  }

 private:
  // Trims what std::to_string pads: "3600.000000" becomes "3600" and "0.500000" becomes "0.5".
  static std::string Format(double v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  int warnings_ = 0;
};

}  // namespace

const char* ShowOutcomeName(ShowOutcome outcome) {
  switch (outcome) {
    case ShowOutcome::Completed:
      return "completed";
    case ShowOutcome::Skipped:
      return "skipped";
    case ShowOutcome::FailedToShow:
      return "failedToShow";
  }
  return "completed";
}

const PlacementSettings& SdkSettings::ForUnit(std::string_view unitId) const {
  const auto it = placements.find(unitId);
  // The reference points into this object and must not outlive it. A listed placement needs no
  // further merging, because the defaults were copied into it during parsing.
  return it != placements.end() ? it->second : defaults;
}

tl::expected<SdkSettings, std::string> ParseAdSdkSettings(std::string_view text) {
  SdkSettings settings;
  // Checked before parsing, so an oversized text costs no parsing work; exactly 1,048,576 bytes
  // still passes.
  if (text.size() > kMaxDocumentBytes) return tl::unexpected(std::string("document larger than 1 MiB"));
  // The final false makes the parser return a discarded value on bad syntax instead of throwing.
  const json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return tl::unexpected(std::string("not a JSON object"));
  Reader reader;
  reader.Number(doc, "initDelay", "", 0.0, kMaxSeconds, settings.initDelay);
  reader.Flag(doc, "initSucceeds", "", settings.initSucceeds);
  reader.Text(doc, "initFailMessage", "", settings.initFailMessage);
  // Must be read before the placements, whatever their order in the text, because each of them
  // starts from a copy of settings.defaults.
  if (const auto it = doc.find("default"); it != doc.end() && !it->is_null()) {
    if (it->is_object()) {
      settings.defaults = reader.Placement(*it, "default.", settings.defaults);
    } else {
      reader.Warn("default", "is not an object");
    }
  }
  if (const auto it = doc.find("placements"); it != doc.end() && !it->is_null()) {
    if (!it->is_object()) {
      reader.Warn("placements", "is not an object");
    } else {
      for (const auto& [unit, value] : it->items()) {
        // Counts stored entries, so ones skipped for not being objects use up no room.
        if (settings.placements.size() >= kMaxPlacements) {
          reader.Warn("placements", "has more than 256 entries; the rest are ignored");
          break;
        }
        if (!value.is_object()) {
          reader.Warn("placements." + unit, "is not an object");
          continue;
        }
        // A listed placement starts from the document's defaults.
        settings.placements[unit] = reader.Placement(value, "placements." + unit + ".", settings.defaults);
      }
    }
  }
  return settings;
}

SdkSettings LoadAdSdkSettings() {
  const auto text = engine::Resources::Load("Ads/SimulatedAdSdk");
  if (!text) {
    engine::Log::Warning("Ad SDK settings: resource Ads/SimulatedAdSdk not found; built-in defaults used");
    return {};
  }
  return ReadAdSdkSettings(*text);
}

// An error arrives here only when the whole document was rejected; single bad fields were already
// replaced and still give a usable result.
SdkSettings ReadAdSdkSettings(std::string_view text) {
  return RF_VALUE_OR_LOG(ParseAdSdkSettings(text), Warning, "ads.sdk_settings",
                         "Ad SDK settings, built-in defaults used", SdkSettings{});
}

}  // namespace ringfall::ads::sdk
