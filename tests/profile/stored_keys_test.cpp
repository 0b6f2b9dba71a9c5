// Pins every preferences key the game stores (name and type) and every
// analytics event name it tracks against the lists in data/. A key stored
// under a new name or type strands what players already have; a renamed
// event breaks every report built on it. The actual sets come from the
// code's own tables and from one headless play that opens every screen and
// then plays rounds with ads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli_options.h"
#include "app/headless_runner.h"
#include "app/program.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/storage/player_prefs.h"
#include "menus/screen_opener.h"
#include "profile/profile.h"
#include "profile/stored_keys.h"
#include "round/ball_controller.h"

using ringfall::round::BallController;

namespace {

namespace fs = std::filesystem;

constexpr const char* kPlayerIdPattern = "{playerId}";

struct PinnedName {
  std::string type;   // keys only: int, float or string
  bool play = false;  // the headless play below writes (tracks) it
};

// "name [type] [play]" lines; '#' starts a comment line.
std::map<std::string, PinnedName> ReadPinned(const std::string& file, bool typed) {
  std::map<std::string, PinnedName> pinned;
  std::ifstream in(fs::path(RINGFALL_TEST_DIR) / "data" / file);
  EXPECT_TRUE(in) << "cannot read " << file;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name;
    PinnedName entry;
    words >> name;
    if (typed) words >> entry.type;
    std::string mark;
    if (words >> mark) {
      EXPECT_EQ(mark, "play") << file << ": " << line;
      entry.play = true;
    }
    if (typed) {
      EXPECT_TRUE(entry.type == "int" || entry.type == "float" || entry.type == "string") << file << ": " << line;
    }
    EXPECT_TRUE(pinned.emplace(name, entry).second) << file << ": " << name << " listed twice";
  }
  EXPECT_FALSE(pinned.empty()) << file;
  return pinned;
}

const char* TypeName(const engine::PrefsValue& value) {
  if (std::holds_alternative<int>(value)) return "int";
  if (std::holds_alternative<float>(value)) return "float";
  return "string";
}

// A key made from the cash-reward player id reads as its pattern.
std::string PinnedForm(const std::string& key) {
  static const std::regex balance("[0-9]+PlayerMoney");
  if (std::regex_match(key, balance)) return std::string(kPlayerIdPattern) + "PlayerMoney";
  return key;
}

// What one headless play stored and tracked: every screen opened in turn
// (one profile across them), then three levels played with ads by a weak
// bot, so it dies and takes a revive.
struct PlayRecord {
  std::map<std::string, std::string> keys;  // pinned form -> type
  std::set<std::string> events;
};

void ResetGame() {
  engine::Engine::Reset();
  engine::Physics::ResetWorld();
  ringfall::profile::Current().RestoreDefaults();
  BallController::ResetRoundState();
}

template <class Play>
void Run(const ringfall::app::CliOptions& options, Play play) {
  ResetGame();
  ASSERT_TRUE(ringfall::app::PrepareRun(options));
  play();
  ringfall::app::FinishRun();
  ResetGame();
}

PlayRecord PlayEveryScreen(const fs::path& dir) {
  PlayRecord record;
  for (const std::string& screen : ringfall::menus::ScreenNames()) {
    ringfall::app::CliOptions o;
    o.headless = true;
    o.frames = 400;
    o.screen = screen;
    o.profileDir = dir.string();
    Run(o, [&] { ringfall::app::RunHeadless(o); });
  }
  ringfall::app::CliOptions o;
  o.headless = true;
  o.autoplay = true;
  o.ads = true;
  o.levels = 3;
  o.botSkill = 0.3f;
  o.seed = 1;
  o.seedGiven = true;
  o.profileDir = dir.string();
  Run(o, [&] {
    ringfall::app::RunAutoplay(o);
    for (const auto& [key, value] : engine::PlayerPrefs::Snapshot()) record.keys[PinnedForm(key)] = TypeName(value);
  });
  // Every tracked event reaches the usage journal, whatever else it goes to.
  std::ifstream journal(dir / "analytics_usage.jsonl");
  std::string line;
  while (std::getline(journal, line)) {
    const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
    if (entry.is_object() && entry.value("call", "") == "onEvent") record.events.insert(entry.value("eventId", ""));
  }
  return record;
}

TEST(StoredNames, AHeadlessPlayStoresAndTracksExactlyThePinnedNames) {
  engine::Log::SetEchoEnabled(false);
  const fs::path dir = fs::temp_directory_path() / ("ringfall-stored-keys-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const PlayRecord record = PlayEveryScreen(dir);
  fs::remove_all(dir);
  engine::Log::SetEchoEnabled(true);

  const std::map<std::string, PinnedName> keys = ReadPinned("stored_keys.txt", true);
  ASSERT_FALSE(record.keys.empty());
  for (const auto& [key, type] : record.keys) {
    const auto found = keys.find(key);
    if (found == keys.end()) {
      ADD_FAILURE() << "stored key '" << key << "' (" << type << ") is not pinned";
      continue;
    }
    EXPECT_EQ(type, found->second.type) << "key " << key;
    EXPECT_TRUE(found->second.play) << "key " << key << " is stored by the play but not marked play";
  }
  for (const auto& [key, entry] : keys) {
    if (entry.play) {
      EXPECT_TRUE(record.keys.count(key)) << "the play no longer stores '" << key << "'";
    }
  }

  const std::map<std::string, PinnedName> events = ReadPinned("event_names.txt", false);
  ASSERT_FALSE(record.events.empty());
  for (const std::string& event : record.events) {
    const auto found = events.find(event);
    if (found == events.end()) {
      ADD_FAILURE() << "tracked event '" << event << "' is not pinned";
      continue;
    }
    EXPECT_TRUE(found->second.play) << "event " << event << " is tracked by the play but not marked play";
  }
  for (const auto& [name, entry] : events) {
    if (entry.play) {
      EXPECT_TRUE(record.events.count(name)) << "the play no longer tracks '" << name << "'";
    }
  }
}

const char* TypeName(const std::variant<int, float, std::string_view>& fallback) {
  if (std::holds_alternative<int>(fallback)) return "int";
  if (std::holds_alternative<float>(fallback)) return "float";
  return "string";
}

TEST(StoredNames, TheKeyTableHoldsExactlyThePinnedKeysAndTypes) {
  std::map<std::string, std::string> table;
  for (const ringfall::profile::StoredKeyEntry& entry : ringfall::profile::AllStoredKeys()) {
    const std::string name = (entry.perPlayer ? std::string(kPlayerIdPattern) : std::string()) +
                             std::string(entry.name);
    EXPECT_TRUE(table.emplace(name, TypeName(entry.fallback)).second) << "key " << name << " listed twice";
  }
  std::map<std::string, std::string> pinned;
  for (const auto& [name, entry] : ReadPinned("stored_keys.txt", true)) pinned.emplace(name, entry.type);
  EXPECT_EQ(table, pinned);
}

// The event ids header is the game's table of event names.
TEST(StoredNames, TheEventTableHoldsExactlyThePinnedNames) {
  std::ifstream in(fs::path(RINGFALL_SOURCE_DIR) / "src/analytics/event_ids.h");
  ASSERT_TRUE(in);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const std::regex literal("constexpr const char\\* *[A-Za-z_0-9]+ *= *\"([^\"]*)\"");
  std::set<std::string> table;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it) {
    EXPECT_TRUE(table.insert((*it)[1]).second) << "event name " << (*it)[1] << " defined twice";
  }
  std::set<std::string> pinned;
  for (const auto& [name, entry] : ReadPinned("event_names.txt", false)) pinned.insert(name);
  EXPECT_EQ(table, pinned);
}

}  // namespace
