#pragma once
// RedPacketManager: the in-game side of the cash rewards. One persistent
// component that logs in, asks the server now and then whether a packet is
// due (after the ball's long falls), hands the open tap to its listener,
// shows the balance, takes the withdrawal form and shows the last
// withdrawal. Replies are taken one per frame on the main thread.
//
// The ball calls RedPacketManager::CheckRedPacket() on a landing that ends a
// long fall; the game's start-up calls Init with the first server group.

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cash_rewards/cash_record.h"
#include "cash_rewards/red_packet_listener.h"
#include "cash_rewards/red_packet_transport.h"
#include "cash_rewards/red_packet_view.h"
#include "cash_rewards/reply_records.h"
#include "cash_rewards/request_records.h"
#include "engine/net/retry_backoff.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/task/task.h"

namespace ringfall::cash_rewards {

class RedPacketManager : public engine::Component {
 public:
  using CGLogin = ringfall::cash_rewards::CGLogin;
  using CGLookAd = ringfall::cash_rewards::CGLookAd;
  using CGCash = ringfall::cash_rewards::CGCash;
  using CGCashTrigger = ringfall::cash_rewards::CGCashTrigger;
  using CGCashRecord = ringfall::cash_rewards::CGCashRecord;

  static constexpr const char* VERSION = "1.0.0";
  static constexpr int kRequestTimeoutMs = 5000;
  static constexpr const char* kNetworkFailedTip = "CASH_NETWORK_FAILED";  // key of the tip

  // The live instance, or nullptr.
  static RedPacketManager* Instance();
  // Makes the view when the component starts; by default the panels are
  // built from the engine's widgets. Headless tools may keep them in memory.
  static void SetViewFactory(std::function<std::unique_ptr<RedPacketView>(RedPacketManager&)> factory);

  // Starts the client on a server group: one address is chosen at random.
  void Init(const std::vector<std::string>& redPacketUrl, RedPacketListener* listener, float _successRedPacketInterval,
            float _failedRedPacketInterval);

  // Start-ups that first read the red-packet server list document (from
  // `configUrl`, or the default address in normal or test mode); until it is
  // read the local list set with SetLocalRedPacketConfig is used, and the
  // document is tried again from 5 s on, backing off up to 5 min.
  // (Named apart from Init: overloads on a list, a text and a pointer make
  // braced calls ambiguous.)
  void InitWithConfigUrl(const std::string& configUrl, RedPacketListener* listener, float _successRedPacketInterval,
                         float _failedRedPacketInterval);
  void InitWithServerList(RedPacketListener* listener, bool testMode, float _successRedPacketInterval,
                          float _failedRedPacketInterval);
  void SetLocalRedPacketConfig(const RemoteConfig& config) { localConfig = config; }
  // The server list address template; "{0}" becomes the module version.
  void SetRemoteDefaultUrl(const std::string& urlTemplate) { remoteConfigUrl = urlTemplate; }

  void Show();
  void Hide();
  void SetGetRedPacketTips(const std::string& desc);
  // The ball's long-fall hook.
  void CheckRedPacket();
  // Sends the open request; called by the listener.
  void OpenRedPacket();
  // The stored balance.
  float GetPlayerMoney() const;
  // Applies a balance from the server: shown and stored (0 included).
  void SetPlayerMoney(float num);
  void RefreshState();
  void RequestAD();
  void RequestCashRecord();
  // Adds or replaces the handler for a reply type (given the reply body).
  void AddListener(const std::string& type, std::function<void(const std::string& body)> handler);

  // Component steps.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Fields (public, as the game's records are).
  std::optional<RemoteConfig> localConfig;
  std::string remoteConfigUrl;  // deployment setting; empty: only the local list
  bool configLoaded = false;
  bool isTestMode = false;
  std::optional<RemoteConfig> remoteConfig;
  int canGetCashLimit = 30;
  int playerId = 0;
  bool isInit = false;
  std::string url;
  bool isOpenLog = false;
  float currRedPacketInterval = 0.0f;
  float successRedPacketInterval = 50.0f;
  float failedRedPacketInterval = 5.0f;
  std::optional<CashRecord> lastCashRecord;
  float playerMoney = 0.0f;
  bool isHaveRedCash = false;
  RedPacketListener* redPacketListener = nullptr;
  bool isHaveOneAnimHavePlay = false;
  bool isHaveSub = false;
  // Real-time seconds of the last ask and of the last ask or reminder.
  double LastCashADTime = -std::numeric_limits<double>::infinity();
  double currRedTriggerTimer = -std::numeric_limits<double>::infinity();

  RedPacketView* view() const { return view_.get(); }

  // Panel steps, also reached through the buttons.
  void ShowWaitOpen();
  void WaitOpenHandler();
  void ShowHaveOpen(float amount);
  void ShowBalance();
  void CloseRedEnvelope();
  void OpenCashTips();
  void CloseCashTips();
  void ShowHaveOneAnim();
  void OpenCashRecord();
  void CloseCashRecord();
  void CloseInfo();
  void OnSubInfoHandle();

 private:
  template <class Request>
  void Send(const Request& request, const std::string& idempotencyKey = {});
  bool StartClient(RedPacketListener* listener, float success, float failed);
  bool UseServerList(const RemoteConfig& list);
  engine::Task LoadServerList();
  void SendLogin();
  void HandleReply(const RedPacketReply& reply);
  void HandleFailure(const RedPacketFailure& failure);
  void ReceiveSubResult(const GCCashTrigger& reply);
  void ShowStoredBalance();
  void LogLine(const std::string& text) const;
  void WireButtons();

  // A failed login (no reply, or one without a positive player id) is tried
  // again after a back-off; at most one login is in flight.
  void LoginFailed(const std::string& why);

  std::unique_ptr<RedPacketView> view_;
  std::shared_ptr<RedPacketTransport> transport_;
  engine::RetryBackoff loginBackoff_{1.0, 300.0};
  bool loginPending_ = false;
  engine::RetryBackoff checkBackoff_{5.0, 300.0};  // asks whether a packet is due
  // One key per open and per withdrawal, sent again on every retry until a
  // readable answer ends the operation, so a retry after a lost answer is
  // answered as the first try and never pays twice. A withdrawal whose form
  // changed is a new one.
  std::string openKey_;
  std::string withdrawalKey_;
  std::string withdrawalPayload_;
  std::map<std::string, std::function<void(const std::string&)>> msgHandleDic_;
};

// "12.5", "30", "0.1": the balance as the player reads it.
std::string MoneyText(float yuan);

}  // namespace ringfall::cash_rewards
