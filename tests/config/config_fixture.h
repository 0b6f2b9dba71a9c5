#pragma once
// A clean configuration state per test: manual clock, fixed seed, empty
// in-memory preferences, resources overridden in memory, nothing published,
// no server override; plus a scripted stand-in for the HTTP fetch and small
// document builders.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/config_fetch.h"
#include "engine/core/clock.h"
#include "engine/scene/component.h"

namespace configtest {

// A document element: `fields` is the inside of a JSON object, e.g.
// R"("userLabel":"UserB","labelRatio":50)".
std::string Element(const std::string& fields);
// A document with these elements in "configs".
std::string Document(const std::vector<std::string>& elements);

// Answers fetches from a script: each fetch takes the next scripted reply,
// or `fallback` when the script is used up. With `hold` set, replies stay
// pending until Release().
class ScriptedFetch {
 public:
  OrvoGames::Config::ConfigFetch fetch();
  void Then(OrvoGames::Config::ConfigReply reply) { script.push_back(std::move(reply)); }
  void Release();

  static OrvoGames::Config::ConfigReply Ok(std::string body) { return {std::move(body)}; }
  static OrvoGames::Config::ConfigReply Fail(std::string error) { return {tl::make_unexpected(std::move(error))}; }

  std::vector<std::string> addresses;
  std::deque<OrvoGames::Config::ConfigReply> script;
  OrvoGames::Config::ConfigReply fallback = Fail("Refused: nothing listens");
  bool hold = false;

 private:
  std::vector<std::pair<std::shared_ptr<OrvoGames::Config::PendingConfigReply>, OrvoGames::Config::ConfigReply>> held_;
};

class HostComponent : public engine::Component {};

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A component on a fresh object, to run the manager's tasks.
  engine::Component* MakeHost(const std::string& name = "Host");
  // Frames of 0.25 s (exact in float) for `seconds` in total.
  static void RunSeconds(double seconds);
  // Puts `text` in place of the local copy (nothing: no local copy).
  static void UseLocalCopy(std::optional<std::string> text);

  engine::ManualClock clock;
};

}  // namespace configtest
