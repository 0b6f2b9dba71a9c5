#pragma once
// PuzzleADManager: where game features ask for an ad that earns a reward. It
// prefers a rewarded video, falls back to an interstitial, and when neither
// is ready shows a tip that escalates after repeated failures. It is also the
// red-packet client's listener: opening a packet may need an ad first.
//
// The menu controller asks with ShowRewardVideoForResult and applies the
// code it gets back (CloseNOADBox). A scene object; the newest one to start
// replaces an older one and is kept across scene loads.

#include <functional>
#include <string>

#include "ads/listener_scope.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace orvo {
class RedPacketListener;
}

class PuzzleADManager : public engine::Component {
 public:
  static constexpr const char* TypeName() { return "PuzzleADManager"; }
  // Keys of the tips in the language table.
  static constexpr const char* kTipNotReady = "AD_NOT_READY";
  static constexpr const char* kTipNoNetwork = "AD_NO_NETWORK";
  static constexpr const char* kTipRestart = "AD_RESTART";
  static constexpr float kRedPacketAdBalance = 0.5f;

  // The live instance, or nullptr.
  static PuzzleADManager* Instance() { return s_instance.get(); }
  // The live instance, made on a persistent object when there is none.
  static PuzzleADManager* GetOrCreate();

  // `callback` runs (on the main thread) when the reward was earned: a
  // rewarded video watched to its end, or a fallback interstitial closed.
  void ShowRewardVideo(const std::string& position, std::function<void()> callback);
  // The same, reported as an ad result code: `onResult` runs exactly once
  // with `rewardCode` when the reward was earned and with 0 otherwise (closed
  // early, failed, or no ad at all). Not run once `scope` has ended: pass
  // ListenerScope::Of(this) from a scene component.
  void ShowRewardVideoForResult(const std::string& position, int rewardCode, std::function<void(int)> onResult,
                                OrvoGames::ad::ListenerScope scope);

  // Red-packet client listener.
  void onOpen();
  void onInitSuccess() {}
  // A listener that lasts the run, for the red-packet client: it passes
  // each call to the live prompt (made when there is none).
  static orvo::RedPacketListener& RedPacketListener();

  // Where the tips go; unset, the menus' floating tip (BubbleManager).
  static inline std::function<void(const std::string& tip)> showTips;
  // The red-packet client as this listener sees it (its balance and
  // opening); unset, the live RedPacketManager's.
  static inline std::function<float()> getPlayerMoney;
  static inline std::function<void()> openRedPacket;

  int noAdTipsCount = 0;

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowTip();
  int NoAdTipsNum() const;

  static inline engine::Ref<PuzzleADManager> s_instance;
};
