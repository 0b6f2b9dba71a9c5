// What a player sees of the features that need a server (cash rewards;
// remote configuration and report upload have no widgets of their own):
// without --server no screen shows any of it, neither a cash-reward widget
// nor a cash-reward text; with a server the cash button comes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli_options.h"
#include "app/headless_runner.h"
#include "app/program.h"
#include "engine/net/network_access.h"
#include "i18n/language_localization_manager.h"
#include "menus/screen_opener.h"
#include "profile/profile.h"
#include "support/dev_server.h"

namespace {

using nlohmann::json;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The cash feature's texts in the current language: its keys in the text
// table (CASH_...) and every label of its panels' own table, less the words
// other features say too ("OK", "Close").
std::set<std::string> CashTexts() {
  const std::filesystem::path resources = std::filesystem::path(RINGFALL_SOURCE_DIR) / "assets/Resources";
  std::set<std::string> texts;
  std::set<std::string> shared;
  std::istringstream table(ReadFile(resources / "Localization.csv"));
  for (std::string line; std::getline(table, line);) {
    const std::string key = line.substr(0, line.find(','));
    if (key.empty() || key == "key") continue;
    (key.rfind("CASH_", 0) == 0 ? texts : shared)
        .insert(ringfall::i18n::LanguageLocalizationManager::GetInstance()->GetString(key));
  }
  const json labels = json::parse(ReadFile(resources / "Lang/en.json"), nullptr, false);
  if (labels.is_object() && labels.contains("items")) {
    for (const json& item : labels["items"]) texts.insert(item.value("value", ""));
  }
  for (const std::string& text : shared) texts.erase(text);
  texts.erase("");
  return texts;
}

// The visible widgets of a dump that belong to the cash feature.
std::vector<std::string> CashWidgets(const json& dump, const std::set<std::string>& cashTexts) {
  std::vector<std::string> found;
  for (const json& w : dump["widgets"]) {
    const std::string path = w.value("path", "");
    const std::string text = w.value("text", "");
    if (path.rfind("RedPacketCanvas/", 0) == 0 || cashTexts.count(text) > 0) found.push_back(path + " '" + text + "'");
  }
  return found;
}

class ServerFeatureScreens : public ::testing::Test {
 protected:
  void TearDown() override {
    ringfall::app::FinishRun();
    ringfall::profile::Current().RestoreDefaults();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // One headless run that opens `screen` and dumps the interface at its end.
  json Dump(const std::string& screen, int frames, const std::string& server = "", const std::string& ca = "",
            const std::string& cashPanel = "") {
    std::filesystem::remove_all(dir_);
    ringfall::app::CliOptions o;
    o.headless = true;
    o.frames = frames;
    o.lang = "en";
    o.screen = screen;
    o.server = server;
    o.caFile = ca;
    o.redPacketPanel = cashPanel;
    o.profileDir = (dir_ / "profile").string();
    o.uiDump = (dir_ / "dump.json").string();
    if (!ringfall::app::PrepareRun(o)) return json();
    testing::internal::CaptureStdout();
    const int code = ringfall::app::RunHeadless(o);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << screen;
    const json dump = json::parse(ReadFile(o.uiDump), nullptr, false);
    ringfall::app::FinishRun();
    ringfall::profile::Current().RestoreDefaults();
    return dump.is_discarded() ? json() : dump;
  }
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                               ("ringfall-server-features-" + std::to_string(::getpid()));
};

TEST_F(ServerFeatureScreens, NoScreenShowsThemWithoutAServer) {
  std::set<std::string> cashTexts;
  for (const std::string& screen : ringfall::menus::ScreenNames()) {
    SCOPED_TRACE(screen);
    const json dump = Dump(screen, 240);
    ASSERT_TRUE(dump.contains("widgets"));
    if (cashTexts.empty()) cashTexts = CashTexts();
    EXPECT_GT(dump["widgets"].size(), 5u);  // the screen itself is there
    EXPECT_EQ(CashWidgets(dump, cashTexts), std::vector<std::string>{});
    EXPECT_EQ(engine::NetworkAccess::RefusedCount(), 0u);  // and nothing tried to reach one
  }
  EXPECT_GT(cashTexts.size(), 20u);
}

TEST_F(ServerFeatureScreens, WithAServerTheCashButtonComes) {
  ringfall::test_support::DevServer server;
  ASSERT_TRUE(server.Start()) << server.readyLine;
  const json dump = Dump("home", 1500, server.baseUrl, server.caFile);
  ASSERT_TRUE(dump.contains("widgets"));
  const std::vector<std::string> cash = CashWidgets(dump, CashTexts());
  EXPECT_NE(std::find(cash.begin(), cash.end(), "RedPacketCanvas/RedEnvelope/getCash ''"), cash.end())
      << testing::PrintToString(cash);
  // A cash panel's texts are told apart too.
  const json panel = Dump("home", 1500, server.baseUrl, server.caFile, "balance");
  ASSERT_TRUE(panel.contains("widgets"));
  const std::set<std::string> cashTexts = CashTexts();
  int texts = 0;
  for (const json& w : panel["widgets"]) texts += cashTexts.count(w.value("text", "")) > 0 ? 1 : 0;
  EXPECT_GE(texts, 2) << panel.dump();
}

}  // namespace
