/*
 * Gives configuration tests a known starting state and replaces the network with scripted answers.
 * SetUp and TearDown reset the process-wide state, so no test sees another's settings. Fetches
 * take their reply from a queue and hand back a pending object, completed at once or kept until
 * Release(). Time moves just when a test ticks the engine, which makes retry periods exact.
 */
#include "config_fixture.h"

#include "config/app_config.h"
#include "config/config_endpoint.h"
#include "config/game_config_helper.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/storage/player_prefs.h"

namespace configtest {

using OrvoGames::Config::ConfigReply;
using OrvoGames::Config::PendingConfigReply;

std::string Element(const std::string& fields) { return "{" + fields + "}"; }

// Puts commas between elements, so no elements give {"configs":[]}, a valid document with an empty
// list.
std::string Document(const std::vector<std::string>& elements) {
  std::string text = R"({"configs":[)";
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) text += ",";
    text += elements[i];
  }
  return text + "]}";
}

OrvoGames::Config::ConfigFetch ScriptedFetch::fetch() {
  // The returned function keeps a pointer to this object, which therefore has to outlive whoever
  // holds the function.
  return [this](const std::string& address) {
    addresses.push_back(address);
    ConfigReply reply = fallback;
    if (!script.empty()) {
      reply = std::move(script.front());
      script.pop_front();
    }
    auto pending = std::make_shared<PendingConfigReply>();
    if (hold) {
      // The reply is chosen when the fetch is made, so later changes to the script do not alter a
      // held one.
      held_.emplace_back(pending, std::move(reply));
    } else {
      pending->Complete(std::move(reply));
    }
    return pending;
  };
}

void ScriptedFetch::Release() {
  for (auto& [pending, reply] : held_) pending->Complete(std::move(reply));
  held_.clear();
}

void ConfigTest::SetUp() {
  engine::Engine::Reset();
  engine::Time::SetClock(&clock);
  engine::Random::Seed(20260101);
  engine::Log::SetEchoEnabled(false);
  engine::PlayerPrefs::Close();
  engine::PlayerPrefs::DeleteAll();
  engine::Resources::ClearOverrides();
  engine::Device::SetSystemLanguage("English");
  OrvoGames::Config::GameConfigHelper::SetGameConfig(nullptr);
  OrvoGames::Config::ConfigEndpoint::ClearOverride();
  OrvoGames::BuildTools::Config::AppConfig::ReloadForTests();
}

void ConfigTest::TearDown() {
  // Tasks end before the managers they run for.
  engine::Engine::Reset();
  // The clock is a member of the fixture and dies with it, so the engine must let go of it here.
  engine::Time::SetClock(nullptr);
  engine::Resources::ClearOverrides();
  engine::PlayerPrefs::DeleteAll();
  OrvoGames::Config::GameConfigHelper::SetGameConfig(nullptr);
  OrvoGames::Config::ConfigEndpoint::ClearOverride();
  OrvoGames::BuildTools::Config::AppConfig::ReloadForTests();
  engine::Log::SetEchoEnabled(true);
}

engine::Component* ConfigTest::MakeHost(const std::string& name) {
  return engine::GameObject::Create(name)->AddComponent<HostComponent>();
}

void ConfigTest::RunSeconds(double seconds) {
  // A part of a quarter second counts as a whole frame: 1 second gives 4 ticks, 0.3 gives 2.
  for (double t = 0; t < seconds; t += 0.25) engine::Engine::Tick(0.25f);
}

void ConfigTest::UseLocalCopy(std::optional<std::string> text) {
  engine::Resources::Override("Configs/GameConfig/GameConfig", std::move(text));
}

}  // namespace configtest
