/*
 * Joins the red-packet client to its two callers: the configuration owner, through hooks stored
 * here, and the ball's long-fall check. Either hook creates the client when there is none, and the
 * start hook then initialises and shows it. The fall check only reaches a live client, so a fall
 * before one exists does nothing.
 */
#include "scenes/cash_rewards_wiring.h"

#include "cash_rewards/red_packet_manager.h"
#include "config/config_consumers.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "scenes/ads_wiring.h"

namespace ringfall::scenes {

using ringfall::cash_rewards::RedPacketListener;
using ringfall::cash_rewards::RedPacketManager;

void RedPacketCashCheck::CheckRedPacket() {
  if (RedPacketManager* client = RedPacketManager::Instance()) client->CheckRedPacket();
}

RedPacketManager* EnsureRedPacketManager() {
  if (RedPacketManager* live = RedPacketManager::Instance()) return live;
  engine::GameObject* root = engine::GameObject::Create("RedPacket");
  engine::Object::DontDestroyOnLoad(root);
  engine::GameObject* holder = engine::GameObject::Create("RedPacketManager", root->transform());
  holder->AddComponent<RedPacketManager>();
  // Read back through Instance() rather than from AddComponent, so callers must allow for null, as
  // both hooks do.
  return RedPacketManager::Instance();
}

void InstallRedPacketHooks(RedPacketListener* listener) {
  RedPacketListener* chosen = listener ? listener : &CashRewardAdListener();
  ::Config::ConfigConsumers& hooks = ::Config::ConfigConsumers::Get();
  // The stored hook keeps a bare pointer, so the listener must live as long as the hook stays
  // installed.
  hooks.startRedPacket = [chosen](const std::vector<std::string>& urls, float successInterval, float failInterval) {
    RedPacketManager* client = EnsureRedPacketManager();
    if (!client) return;
    client->isOpenLog = true;
    client->Init(urls, chosen, successInterval, failInterval);
    client->Show();
  };
  hooks.setRedPacketTips = [](const std::string& text) {
    if (RedPacketManager* client = EnsureRedPacketManager()) client->SetGetRedPacketTips(text);
  };
}

}  // namespace ringfall::scenes
