/*
 * Offers the player an ad in exchange for a reward and reports the outcome as a result code.
 * Requests go through ShowRewardVideoForResult, which picks an ad kind, wires the ad's outcome to
 * the caller's function and starts the show, or shows a tip when neither kind is available.
 * ShowRewardVideo and the red-packet opening are thin layers over it that act on a code other than
 * kAdResultNone. One scene object is registered at a time, and the red-packet listener looks it up
 * on each call.
 */
#include "ads/puzzle_ad_manager.h"

#include <memory>

#include "ads/ad_manager.h"
#include "ads/ad_result.h"
#include "config/config_manager.h"
#include "config/orvo_game_config.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "i18n/language_localization_manager.h"
#include "engine/scene/game_object.h"
#include "redpacket/red_packet_listener.h"
#include "ui/bubble_manager.h"
#include "redpacket/red_packet_manager.h"

using OrvoGames::ad::AdManager;
using OrvoGames::ad::AdShowListener;
using OrvoGames::ad::ListenerScope;

PuzzleADManager* PuzzleADManager::GetOrCreate() {
  if (PuzzleADManager* live = Instance()) return live;
  engine::GameObject* go = engine::GameObject::Create(TypeName());
  engine::Object::DontDestroyOnLoad(go);
  go->AddComponent<PuzzleADManager>();
  // Returns what Awake registered, so this relies on AddComponent running Awake before it returns.
  return Instance();
}

void PuzzleADManager::Awake() {
  PuzzleADManager* older = s_instance.get();
  if (older && older != this) engine::Object::Destroy(older->gameObject());
  s_instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
}

// An older manager may be destroyed after its replacement has registered; the check keeps it from
// clearing the newer one's entry.
void PuzzleADManager::OnDestroy() {
  if (s_instance.get() == this) s_instance.reset();
}

int PuzzleADManager::NoAdTipsNum() const {
  return OrvoGames::Config::ConfigManager<Config::OrVoGameConfig>::Instance().GetConfig()->noAdTipsNum;
}

// The stamina code serves only as a value different from kAdResultNone. The empty scope falls back
// to the current scene in ShowRewardVideoForResult.
void PuzzleADManager::ShowRewardVideo(const std::string& position, std::function<void()> callback) {
  ShowRewardVideoForResult(
      position, OrvoGames::ad::kAdResultStamina,
      [callback = std::move(callback)](int code) {
        if (code != OrvoGames::ad::kAdResultNone && callback) callback();
      },
      ListenerScope());
}

void PuzzleADManager::ShowRewardVideoForResult(const std::string& position, int rewardCode,
                                               std::function<void(int)> onResult, ListenerScope scope) {
  AdManager* ads = AdManager::Instance();
  const bool video = ads && ads->canShowRewardAd(true);
  const bool interstitial = !video && ads && ads->canShowInterstitialAd();
  if (!video && !interstitial) {
    ShowTip();
    // With no ad to show, the caller gets its answer before this method returns, so onResult must
    // be ready to run during the call.
    if (onResult) onResult(OrvoGames::ad::kAdResultNone);
    return;
  }
  // An available ad ends the run of failures, so the tips start over from the mild ones.
  noAdTipsCount = 0;
  auto listener = std::make_shared<AdShowListener>();
  listener->scope = scope.bound() ? scope : ListenerScope::CurrentScene();
  // Closing pays out the same rewardCode for a video and for the fallback interstitial. The
  // lambdas copy onResult because they outlive this call.
  listener->onCloseListener += [onResult, rewardCode](const std::string&) {
    if (onResult) onResult(rewardCode);
  };
  auto nothing = [onResult](const std::string&) {
    if (onResult) onResult(OrvoGames::ad::kAdResultNone);
  };
  listener->onDissmissListener += nothing;
  // The error slot also passes a message, which this wrapper drops so that errors and dismissals
  // share one handler.
  listener->onErrorListener += [nothing](const std::string& unit, const std::string&) { nothing(unit); };
  if (video) {
    ads->ShowRewardBasedVideoWithKey(listener, position);
  } else {
    ads->ShowInterstitialWithKey(listener, position);
  }
}

// The count rises before the test: with a limit of 3, the first two failures name the network or
// readiness, and the third and later ones show kTipRestart.
void PuzzleADManager::ShowTip() {
  ++noAdTipsCount;
  const char* key = kTipRestart;
  if (noAdTipsCount < NoAdTipsNum()) {
    const bool online = engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
    key = online ? kTipNotReady : kTipNoNetwork;
  }
  const std::string tip = LanguageLocalizationManager::GetInstance()->GetString(key);
  // The fallback needs its leading :: because this method hides the free function of the same
  // name.
  if (showTips) {
    showTips(tip);
  } else {
    ::ShowTip(tip);  // the menus' floating tip
  }
}

namespace {

// With neither a hook nor a client the balance is 0, which is below the ad threshold, so onOpen
// goes straight to OpenPacket.
float PlayerMoney() {
  if (PuzzleADManager::getPlayerMoney) return PuzzleADManager::getPlayerMoney();
  orvo::RedPacketManager* client = orvo::RedPacketManager::Instance();
  return client ? client->GetPlayerMoney() : 0.0f;
}

void OpenPacket() {
  if (PuzzleADManager::openRedPacket) return PuzzleADManager::openRedPacket();
  if (orvo::RedPacketManager* client = orvo::RedPacketManager::Instance()) {
    client->OpenRedPacket();
  } else {
    engine::Log::Warning("PuzzleADManager: no red-packet client to open the packet");
  }
}

// Stores no manager pointer, so replacing the manager cannot leave this listener with a stale one.
class PromptRedPacketListener final : public orvo::RedPacketListener {
 public:
  void onOpen() override {
    if (PuzzleADManager* prompt = PuzzleADManager::GetOrCreate()) prompt->onOpen();
  }
  void onInitSuccess() override {
    if (PuzzleADManager* prompt = PuzzleADManager::GetOrCreate()) prompt->onInitSuccess();
  }
};

}  // namespace

orvo::RedPacketListener& PuzzleADManager::RedPacketListener() {
  static PromptRedPacketListener listener;
  return listener;
}

// The comparison is strict: a balance of 0.49 opens the packet at once, while 0.5 asks for an ad
// first. If that yields kAdResultNone, the packet stays closed.
void PuzzleADManager::onOpen() {
  if (PlayerMoney() < kRedPacketAdBalance) {
    OpenPacket();
    return;
  }
  // The red-packet client lives for the run, so the opening outlives a scene reload.
  ShowRewardVideoForResult(
      "RedPacket", OrvoGames::ad::kAdResultStamina,
      [](int code) {
        if (code != OrvoGames::ad::kAdResultNone) OpenPacket();
      },
      ListenerScope::ForRun());
}
