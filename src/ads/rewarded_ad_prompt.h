#pragma once
// RewardedAdPrompt: where game features ask for an ad that earns a reward.
// It prefers a rewarded video, falls back to an interstitial, and when
// neither is ready answers with the tip to show the player, escalating after
// repeated failures. Opening a cash reward may need an ad first
// (OnCashRewardOpen, which the scene wiring calls for the cash-reward client).
//
// The menu controller asks with ShowRewardVideoForResult and applies the
// code it gets back (CloseNOADBox). A scene object; the newest one to start
// replaces an older one and is kept across scene loads.

#include <functional>
#include <string>
#include <tl/expected.hpp>

#include "ads/listener_scope.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace ringfall::ads {

// No ad could be shown; the reason is the tip for the player (localised).
using AdShown = tl::expected<void, std::string>;

class RewardedAdPrompt : public engine::Component {
 public:
  static constexpr const char* TypeName() { return "RewardedAdPrompt"; }
  // Keys of the tips in the language table.
  static constexpr const char* kTipNotReady = "AD_NOT_READY";
  static constexpr const char* kTipNoNetwork = "AD_NO_NETWORK";
  static constexpr const char* kTipRestart = "AD_RESTART";
  static constexpr float kCashRewardAdBalance = 0.5f;

  // The live instance, or nullptr.
  static RewardedAdPrompt* Instance() { return liveInstance.get(); }
  // The live instance, made on a persistent object when there is none.
  static RewardedAdPrompt* GetOrCreate();

  // `callback` runs (on the main thread) when the reward was earned: a
  // rewarded video watched to its end, or a fallback interstitial closed.
  AdShown ShowRewardVideo(const std::string& position, std::function<void()> callback);
  // The same, reported as an ad result code: `onResult` runs exactly once
  // with `rewardCode` when the reward was earned and with 0 otherwise (closed
  // early, failed, or no ad at all). Not run once `scope` has ended: pass
  // ListenerScope::Of(this) from a scene component.
  AdShown ShowRewardVideoForResult(const std::string& position, int rewardCode, std::function<void(int)> onResult,
                                   ListenerScope scope);

  // The cash-reward client as the prompt sees it: the player's balance and
  // how a packet opens.
  struct CashRewards {
    float balance = 0.0f;
    std::function<void()> open;
  };
  // The player opens a cash reward: at once below kCashRewardAdBalance, else
  // after a rewarded video at "RedPacket".
  AdShown OnCashRewardOpen(CashRewards client);

  int failedRequests = 0;

  void Awake() override;
  void OnDestroy() override;

 private:
  std::string NextTip();
  int TipEscalationCount() const;

  static inline engine::Ref<RewardedAdPrompt> liveInstance;
};

}  // namespace ringfall::ads
