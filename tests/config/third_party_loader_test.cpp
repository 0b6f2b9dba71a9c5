// The second configuration source: asked only when the document allows it,
// its document replaces the first one only when it is usable and not empty.
#include "config/third_party_config_loader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "config/config_manager.h"
#include "config/orvo_game_config.h"
#include "config_fixture.h"
#include "engine/core/log_capture.h"
#include "engine/engine.h"
#include "engine/task/waits.h"

namespace {

using Config::OrVoGameConfig;
using configtest::Document;
using configtest::Element;
using configtest::ScriptedFetch;
using Manager = OrvoGames::Config::ConfigManager<OrVoGameConfig>;

class ScriptedLoader : public OrvoGames::Config::ThirdPartyConfigLoader {
 public:
  std::string getConfig() override { return answer; }
  engine::Task loadConfig(std::string defaultConfig, float timeout) override {
    given = defaultConfig;
    givenTimeout = timeout;
    ++calls;
    co_await engine::WaitForSecondsRealtime{0.5f};
    if (fail) throw std::runtime_error("loader broke");
  }

  std::string answer;
  std::string given;
  float givenTimeout = 0;
  int calls = 0;
  bool fail = false;
};

// The first document carries noAdTipsNum 1, while the loader answers that set this field use 9, so
// the number alone tells which document won.
std::string FirstDocument(bool enable) {
  return R"({"enableConfigLoader":)" + std::string(enable ? "true" : "false") +
         R"(,"configLoaderTimeout":1.5,"configs":[{"userLabel":"UserA","noAdTipsNum":1}]})";
}

class LoaderTest : public configtest::ConfigTest {
 protected:
  // Plays one whole start: the server answers with the first document, the loader is handed to
  // Init, and two simulated seconds cover the loader's half-second wait. Set the loader's answer
  // and fail flag before calling this.
  int Run(const std::string& first) {
    server.fallback = ScriptedFetch::Ok(first);
    manager.SetFetch(server.fetch());
    manager.Init(MakeHost(), "https://h/{0}", {}, {}, loader);
    RunSeconds(2);
    EXPECT_TRUE(manager.remoteLoaded());
    return manager.GetConfig()->noAdTipsNum;
  }

  ScriptedFetch server;
  Manager manager;
  std::shared_ptr<ScriptedLoader> loader = std::make_shared<ScriptedLoader>();
};

TEST_F(LoaderTest, ReplacesTheDocumentWhenAllowed) {
  loader->answer = Document({Element(R"("userLabel":"UserA","noAdTipsNum":9)")});
  EXPECT_EQ(Run(FirstDocument(true)), 9);
  EXPECT_EQ(loader->calls, 1);
  EXPECT_EQ(loader->given, FirstDocument(true));
  EXPECT_FLOAT_EQ(loader->givenTimeout, 1.5f);
  EXPECT_EQ(manager.configGroup().configs.at(0).noAdTipsNum, 9);
}

TEST_F(LoaderTest, IsNotAskedWhenTheDocumentSaysNo) {
  loader->answer = Document({Element(R"("noAdTipsNum":9)")});
  EXPECT_EQ(Run(FirstDocument(false)), 1);
  EXPECT_EQ(loader->calls, 0);
}

// In the last row the answer itself is valid and holds 9; only the throw stops it from being used,
// so a result of 1 shows that a failed load is discarded whole.
TEST_F(LoaderTest, AnUnusableOrEmptyAnswerKeepsTheFirstDocument) {
  const struct {
    const char* answer;
    bool fail;
    const char* error;  // nullptr: no error line
  } cases[] = {{"not json", false, "thirdparty config is unusable"},
               {R"({"configs":[]})", false, nullptr},
               {"", false, "thirdparty config is unusable"},
               {R"({"configs":[{"noAdTipsNum":9}]})", true, "loader broke"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // The manager and loader are shared by the rows, so the engine and the manager are reset
    // before each start.
    engine::Engine::Reset();
    manager.ResetForTests();
    loader->answer = c.answer;
    loader->fail = c.fail;
    engine::LogCapture log;
    EXPECT_EQ(Run(FirstDocument(true)), 1);
    // The total is checked as well as the message, so an extra error line fails the row. An empty
    // configs list is turned down without an error.
    EXPECT_EQ(log.Count(engine::LogType::Error), c.error ? 1 : 0);
    if (c.error) {
      EXPECT_EQ(log.Count(engine::LogType::Error, c.error), 1);
    }
  }
}

}  // namespace
