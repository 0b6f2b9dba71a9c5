/*
 * Puts the process-wide engine state into a known condition around each test and plays the
 * server's side by hand. SetUp installs the transport and view factory before MakeManager adds the
 * client. Requests collect in the transport's `sent` list, Reply queues an answer, and Frames
 * ticks the engine so the client can take it. TearDown withdraws the global settings again.
 */
#include "red_packet_fixture.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/frame/frame_loop.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text_measurer.h"
#include "i18n/language_localization_manager.h"

namespace rptest {

// Hands out one reply per call, oldest first; the front is copied before pop_front destroys it.
std::optional<ringfall::cash_rewards::RedPacketReply> ScriptedTransport::TakeReply() {
  if (replies.empty()) return std::nullopt;
  auto r = replies.front();
  replies.pop_front();
  return r;
}

std::optional<ringfall::cash_rewards::RedPacketFailure> ScriptedTransport::TakeFailure() {
  if (failures.empty()) return std::nullopt;
  auto f = failures.front();
  failures.pop_front();
  return f;
}

std::vector<std::string> ScriptedTransport::Types() const {
  std::vector<std::string> types;
  for (const auto& s : sent) types.push_back(s.type);
  return types;
}

int ScriptedTransport::Count(const std::string& type) const {
  return static_cast<int>(
      std::count_if(sent.begin(), sent.end(), [&](const SentRequest& s) { return s.type == type; }));
}

void RedPacketTest::SetUp() {
  engine::Engine::Reset();
  engine::Time::SetClock(&clock);
  engine::Random::Seed(99);
  engine::Log::SetEchoEnabled(false);
  // The cash feature's texts as the Chinese player reads them.
  engine::Device::SetSystemLanguage(engine::Device::LanguageNameFromCode("zh"));
  // The reload follows the language change so that the texts match it; TearDown repeats the pair
  // in the same order.
  ringfall::i18n::LanguageLocalizationManager::GetInstance()->ReloadForTests();
  engine::PlayerPrefs::Open("");
  engine::PlayerPrefs::DeleteAll();
  ringfall::cash_rewards::SetRedPacketTransport(transport);
  ringfall::cash_rewards::RedPacketManager::SetViewFactory([](ringfall::cash_rewards::RedPacketManager&) {
    return std::make_unique<ringfall::cash_rewards::MemoryRedPacketView>();
  });
}

// Has to come before MakeManager, which looks up the view. With the memory factory gone, `view` is
// null there, so tests go through manager->view().
void RedPacketTest::UseWidgetPanels() {
  ringfall::cash_rewards::RedPacketManager::SetViewFactory(nullptr);
  engine::Device::SetScreenSize(1080, 1920);
  engine::Input::Reset();
  engine::EventSystem::Reset();
  engine::EventSystem::InstallInputStage();
  engine::TextMeasurer::Install(nullptr);
}

void RedPacketTest::TearDown() {
  // The engine is reset while the transport, factory and clock are still installed, so nothing it
  // shuts down finds them missing.
  engine::Engine::Reset();
  engine::Device::SetSystemLanguage("English");
  ringfall::i18n::LanguageLocalizationManager::GetInstance()->ReloadForTests();

  engine::Templates::Clear();
  engine::SceneManager::ClearScenes();
  ringfall::cash_rewards::SetRedPacketTransport(nullptr);
  ringfall::cash_rewards::RedPacketManager::SetViewFactory(nullptr);
  engine::PlayerPrefs::Close();
  // The engine was given a pointer to the fixture's own clock, which is about to be destroyed.
  engine::Time::SetClock(nullptr);
  engine::Log::SetEchoEnabled(true);
}

// The scene owns the client; `manager` and `view` are plain pointers that must not be used after
// the engine is reset.
ringfall::cash_rewards::RedPacketManager* RedPacketTest::MakeManager() {
  engine::GameObject* root = engine::GameObject::Create("RedEnvelope");
  engine::GameObject* holder = engine::GameObject::Create("RedPacketManager", root->transform());
  manager = holder->AddComponent<ringfall::cash_rewards::RedPacketManager>();
  view = dynamic_cast<ringfall::cash_rewards::MemoryRedPacketView*>(manager->view());
  return manager;
}

void RedPacketTest::StartAndLogin(float sumCash, bool hasRedPacket) {
  // A client made earlier is kept, so a test can add components to it before the login.
  if (!manager) MakeManager();
  manager->Init({"https://rp.test/redpacket"}, &listener, 50.0f, 5.0f);
  Reply("login", R"({"id":42,"hasRedPacket":)" + std::string(hasRedPacket ? "true" : "false") + R"(,"sumCash":)" +
                     ringfall::cash_rewards::MoneyText(sumCash) + "}");
  Frames(1);
}

void RedPacketTest::Reply(const std::string& type, const std::string& body) {
  transport->replies.push_back({type, body});
}

void RedPacketTest::Frames(int n) {
  // A step of 1/64 s is exact in binary, so sums of steps carry no rounding error: 320 frames are
  // exactly 5 s.
  for (int i = 0; i < n; ++i) engine::Engine::Tick(1.0f / 64.0f);
}

}  // namespace rptest
