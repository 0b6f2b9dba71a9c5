/*
 * Keeps one client talking to the server and turns its answers into panels, buttons and a stored
 * balance. Awake builds the view that the other methods use; StartClient then takes the transport,
 * and the login reply fills playerId. Requests leave through Send, and Update later passes their
 * failures and replies to HandleFailure and HandleReply, which update isHaveRedCash, playerMoney
 * and lastCashRecord and the panels that show them. Opening a packet takes a detour: the tap goes
 * to the listener, which calls OpenRedPacket, and ShowHaveOpen runs when the reply comes.
 */
#include "cash_rewards/red_packet_manager.h"

#include <charconv>
#include <utility>

#include "cash_rewards/balance_store.h"
#include "cash_rewards/cash_texts.h"
#include "cash_rewards/device_info.h"
#include "cash_rewards/memory_red_packet_view.h"
#include "cash_rewards/widget_red_packet_view.h"
#include "cash_rewards/withdrawal_form.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/crypto/secure_random.h"
#include "engine/device/device.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace ringfall::cash_rewards {
namespace {

// A function-local static exists from its first use, whatever the order in which other files'
// statics are set up.
engine::Ref<RedPacketManager>& TheInstance() {
  static engine::Ref<RedPacketManager> instance;
  return instance;
}

std::function<std::unique_ptr<RedPacketView>(RedPacketManager&)>& ViewFactory() {
  static std::function<std::unique_ptr<RedPacketView>(RedPacketManager&)> factory;
  return factory;
}

double Now() { return engine::Time::clock().RealSeconds(); }

std::string WaitOpenDesc() {
  return "<size=100>" + CashText("CASH_CONGRATS") + "</size>\n\n<size=50><color=#FBB554>" + CashText("CASH_YOU_GOT") +
         "</color></size>";
}

}  // namespace

// to_chars writes the shortest digits that read back as the same float, so 0.1f gives "0.1" and
// not a long tail, and it ignores the locale. It adds no terminating zero, hence the string is
// built from the end pointer.
std::string MoneyText(float yuan) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, yuan);
  return std::string(text, end.ptr);
}

RedPacketManager* RedPacketManager::Instance() { return TheInstance().get(); }

// Awake reads the factory once, so it has to be set before the component starts; a later change
// does not touch a live view.
void RedPacketManager::SetViewFactory(std::function<std::unique_ptr<RedPacketView>(RedPacketManager&)> factory) {
  ViewFactory() = std::move(factory);
}

// A duplicate returns before it has a view or any button handler, and the live instance keeps its
// place. The rest of the set-up puts the panels into a known hidden state, whatever the view
// started with.
void RedPacketManager::Awake() {
  if (RedPacketManager* live = Instance(); live && live != this) {
    engine::Log::Warning("RedPacketManager: a second instance was destroyed; the first one stays");
    engine::Object::Destroy(gameObject());
    return;
  }
  // The root of the panels is kept across scene loads.
  engine::Transform* parent = transform()->parent();
  engine::Object::DontDestroyOnLoad(parent ? parent->gameObject() : gameObject());
  TheInstance() = this;

  view_ = ViewFactory() ? ViewFactory()(*this) : MakeWidgetRedPacketView(*gameObject());
  // A factory may return null; the in-memory view then stands in, because the methods below use
  // view_ without checking it.
  if (!view_) view_ = std::make_unique<MemoryRedPacketView>();
  WireButtons();
  // The record button too: it shows only once there is a record to open.
  for (RpObject o : {RpObject::fillInfo, RpObject::SubInfo, RpObject::cashTips, RpObject::haveOne, RpObject::mask,
                     RpObject::waitOpen, RpObject::haveOpen, RpObject::getAD, RpObject::getCash, RpObject::cashRecord,
                     RpObject::cashRecordBtn}) {
    view_->SetActive(o, false);
  }
  view_->SetText(RpText::waitOpenDesc, WaitOpenDesc());
  view_->PauseShake();
  ShowStoredBalance();
  Hide();
}

// A destroyed duplicate is not the registered instance, so its end leaves the first one
// registered.
void RedPacketManager::OnDestroy() {
  if (TheInstance().get() == this || !TheInstance()) TheInstance().reset();
}

// The handlers capture a bare this, which relies on the view that holds them being owned by this
// manager. The open button sends nothing itself: it goes to the listener through WaitOpenHandler.
void RedPacketManager::WireButtons() {
  RedPacketView& v = *view_;
  v.OnClick(RpButton::getAD, [this] { ShowWaitOpen(); });
  v.OnClick(RpButton::getCash, [this] { ShowBalance(); });
  v.OnClick(RpButton::open, [this] { WaitOpenHandler(); });
  v.OnClick(RpButton::waitOpenClose, [this] { CloseRedEnvelope(); });
  v.OnClick(RpButton::haveOpenClose, [this] { CloseRedEnvelope(); });
  v.OnClick(RpButton::record, [this] { OpenCashRecord(); });
  v.OnClick(RpButton::cashRecordBtn, [this] { OpenCashRecord(); });
  v.OnClick(RpButton::submit, [this] { OnSubInfoHandle(); });
  v.OnClick(RpButton::fillInfoClose, [this] { CloseInfo(); });
  v.OnClick(RpButton::subInfoClose, [this] { CloseInfo(); });
  v.OnClick(RpButton::cashRecordClose, [this] { CloseCashRecord(); });
  v.OnClick(RpButton::cashTipsClose, [this] { CloseCashTips(); });
  v.OnClick(RpButton::withdraw, [this] { OpenCashTips(); });
}

// Returns true only for the call that really starts the client. Without a transport isInit stays
// false, so a later start-up call can try again. No login is sent here, since url is not chosen
// yet; the callers do that once they have an address.
bool RedPacketManager::StartClient(RedPacketListener* listener, float success, float failed) {
  if (isInit) return false;
  transport_ = CurrentRedPacketTransport();
  if (!transport_) {
    engine::Log::Error("RedPacketManager: no transport to the server; cash rewards stay off");
    return false;
  }
  successRedPacketInterval = success;
  failedRedPacketInterval = failed;
  redPacketListener = listener;
  transport_->Init();
  isInit = true;
  return true;
}

// An empty list is refused before StartClient, so isInit stays false and a later call with
// addresses still works. url must be set before SendLogin, because Send builds the full address
// from it.
void RedPacketManager::Init(const std::vector<std::string>& redPacketUrl, RedPacketListener* listener,
                            float _successRedPacketInterval, float _failedRedPacketInterval) {
  if (isInit) return;
  if (redPacketUrl.empty()) {
    engine::Log::Error("RedPacketManager: no server address given; cash rewards stay off");
    return;
  }
  if (!StartClient(listener, _successRedPacketInterval, _failedRedPacketInterval)) return;
  // A single address needs no draw, which leaves the game's random sequence
  // as it was whenever the client happens to start.
  url = redPacketUrl.size() == 1 ? redPacketUrl.front()
                                 : redPacketUrl[engine::Random::Range(0, static_cast<int>(redPacketUrl.size()))];
  view_->SetActive(RpObject::getCash, true);
  SendLogin();
}

void RedPacketManager::Show() { view_->SetActive(RpObject::RedEnvelope, true); }
void RedPacketManager::Hide() { view_->SetActive(RpObject::RedEnvelope, false); }

// Both texts must exist or neither is changed, so the two tips cannot show different words.
void RedPacketManager::SetGetRedPacketTips(const std::string& desc) {
  if (!view_->HasText(RpText::getRedPacketTip1) || !view_->HasText(RpText::getRedPacketTip2)) {
    engine::Log::Error("RedPacketManager: the packet tip texts are not wired");
    return;
  }
  view_->SetText(RpText::getRedPacketTip1, desc);
  view_->SetText(RpText::getRedPacketTip2, desc);
}

void RedPacketManager::LogLine(const std::string& text) const {
  if (isOpenLog) engine::Log::Info(text);
}

// With no player id yet, a login is put in front of the request, and the request itself still
// follows. The login's own path is excluded, otherwise Send and SendLogin would call each other.
// An empty idempotencyKey is the default; only opens and withdrawals pass one.
template <class Request>
void RedPacketManager::Send(const Request& request, const std::string& idempotencyKey) {
  if (!transport_) return;
  const std::string path = Request::path;
  if (playerId == 0 && path != RedPacketPath::kLogin) SendLogin();
  // The path only: a body may carry personal data.
  LogLine("向服务器发送" + path);
  transport_->Send(url + "/" + path, path, request.ToJson(), kRequestTimeoutMs, idempotencyKey);
}

// Several places ask for a login, so the pending flag and the back-off are checked here for all of
// them. The flag goes up before Send and comes down in LoginFailed or on a reply with a positive
// player id.
void RedPacketManager::SendLogin() {
  if (loginPending_ || !loginBackoff_.Ready()) return;
  loginPending_ = true;
  const DeviceInfo& device = DeviceInfo::Instance();
  CGLogin login;
  login.device = device.Device;
  login.deviceidfa = device.DeviceIdfa;
  login.appversion = engine::Device::appVersion();
  login.deviceudid = transport_ ? transport_->DeviceId() : std::string();
  login.gamePackage = engine::Device::packageId();
  Send(login);
}

void RedPacketManager::RequestAD() {
  CGLookAd ask;
  ask.currentPassedID = -1;
  Send(ask);
}

void RedPacketManager::RequestCashRecord() { Send(CGCashRecord{}); }

// If an open goes out with key A and gets no readable reply, the next call sends A again;
// HandleReply clears the key once a reply parses, and the open after that draws a new one.
void RedPacketManager::OpenRedPacket() {
  if (openKey_.empty()) openKey_ = engine::NewGuid();
  Send(CGCash{}, openKey_);
}

void RedPacketManager::AddListener(const std::string& type, std::function<void(const std::string&)> handler) {
  msgHandleDic_[type] = std::move(handler);
}

void RedPacketManager::Update() {
  if (!isInit || !transport_) return;
  // Retries only, never the first login: failures() is 0 until one has failed, so a client still
  // waiting for its server list does not log in from here without an address.
  if (playerId <= 0 && !loginPending_ && loginBackoff_.failures() > 0 && loginBackoff_.Ready()) SendLogin();
  // Failures carry no reply, so all of them are taken; replies one per frame.
  while (auto failure = transport_->TakeFailure()) HandleFailure(*failure);
  if (auto reply = transport_->TakeReply()) HandleReply(*reply);
}

// The pending flag must be cleared, or SendLogin would refuse every later try. The wait is rounded
// for the log only: 2.4 prints as 2 and 2.6 as 3.
void RedPacketManager::LoginFailed(const std::string& why) {
  loginPending_ = false;
  const double wait = loginBackoff_.Failure();
  engine::Log::Warning("RedPacketManager: login failed (" + why + "); next try in " +
                       std::to_string(static_cast<int>(wait + 0.5)) + " s");
}

// A failed open keeps openKey_, and a failed withdrawal keeps its key and payload, so a repeat is
// recognised as the same operation.
void RedPacketManager::HandleFailure(const RedPacketFailure& failure) {
  if (failure.networkError) view_->ShowNetworkTip(CashText(kNetworkFailedTip));
  // The reason as it came (a refused certificate reads as one, not as "network").
  const std::string reason = !failure.reason.empty() ? failure.reason : failure.networkError ? "network" : "no reply";
  if (failure.type == RedPacketPath::kLogin) {
    LoginFailed(reason);
    return;
  }
  if (failure.type == RedPacketPath::kLookAd) checkBackoff_.Failure();
  // Only the withdrawal's own failure frees the form.
  if (failure.type == RedPacketPath::kCashTrigger) isHaveSub = false;
  engine::Log::Warning("RedPacketManager: request " + failure.type + " failed (" + reason + ")");
}

// Each known type is parsed before it changes any state, except that an unreadable withdrawal
// reply still frees the form. Branches that return early also skip the added handler at the end.
void RedPacketManager::HandleReply(const RedPacketReply& reply) {
  LogLine("收到服务器消息" + reply.type);
  const std::string& type = reply.type;
  if (type == RedPacketPath::kLogin) {
    const auto login = ParseGCLogin(reply.body);
    // Without a positive player id nothing else can be asked: a failure
    // that backs off, not a login to repeat at once.
    if (!login || login->id <= 0) {
      LoginFailed("the reply has no player id");
      return;
    }
    loginPending_ = false;
    loginBackoff_.Success();
    LogLine("收到服务器消息" + reply.body);
    playerId = login->id;
    isHaveRedCash = login->hasRedPacket;
    // The short interval applies from login on, until a check finds a packet and switches to the
    // success interval.
    currRedPacketInterval = failedRedPacketInterval;
    // The id first, so the balance is stored under the player's key.
    BalanceStore::StorePlayerId(playerId);
    if (login->sumCash) SetPlayerMoney(*login->sumCash);
    LogLine("用户ID:" + std::to_string(playerId));
    RequestCashRecord();
    RefreshState();
    // Told last, so the listener finds playerId, the balance and the buttons already up to date.
    // The cash record has only been asked for at this point.
    if (redPacketListener) redPacketListener->onInitSuccess();
  } else if (type == RedPacketPath::kLookAd) {
    const auto look = ParseGCLookAd(reply.body);
    if (!look) {
      checkBackoff_.Failure();
      return;
    }
    checkBackoff_.Success();
    LogLine("收到服务器消息" + reply.body);
    isHaveRedCash = look->hasRedPacket;
    if (isHaveRedCash) {
      currRedPacketInterval = successRedPacketInterval;
      ShowWaitOpen();
    } else {
      currRedPacketInterval = failedRedPacketInterval;
    }
  } else if (type == RedPacketPath::kCash) {
    const auto cash = ParseGCCash(reply.body);
    // The open key survives an unreadable reply, so the next open repeats this one instead of
    // starting another.
    if (!cash) return;
    openKey_.clear();
    LogLine("收到服务器消息" + reply.body);
    isHaveRedCash = cash->hasRedPacket;
    // The new balance first, so the opened panel shows it.
    if (cash->sumCash) SetPlayerMoney(*cash->sumCash);
    ShowHaveOpen(cash->redMoney);
  } else if (type == RedPacketPath::kCashTrigger) {
    const auto trigger = ParseGCCashTrigger(reply.body);
    // The key and payload stay here, so sending the unchanged form again repeats the same
    // withdrawal. A readable refusal, by contrast, clears both below, and the next submission is a
    // new one.
    if (!trigger) {
      isHaveSub = false;  // a reply that cannot be read still ends the submission
      view_->ShowNetworkTip(CashText(kNetworkFailedTip));
      return;
    }
    withdrawalKey_.clear();
    withdrawalPayload_.clear();
    LogLine("收到服务器消息" + reply.body);
    ReceiveSubResult(*trigger);
  } else if (type == RedPacketPath::kCashRecord) {
    const auto record = ParseGCCashRecord(reply.body);
    if (!record) return;
    LogLine("收到服务器消息" + reply.body);
    // An empty order id is "no withdrawal yet": no record to show.
    if (!record->uuid.empty()) {
      if (!lastCashRecord) lastCashRecord.emplace();
      ApplyCashRecord(*record, playerId, *lastCashRecord);
    }
    RefreshState();
  }
  // Types not known above come straight here; for the known ones the body has parsed by now.
  if (const auto it = msgHandleDic_.find(type); it != msgHandleDic_.end() && it->second) it->second(reply.body);
}

// With a packet waiting this only reminds, otherwise it may ask the server. With intervals of 50
// and 5 s, a reminder needs more than 25 s since the last ask or reminder; an ask needs 5 s since
// the previous one if that found nothing, 50 s if it found a packet. The timers start at minus
// infinity, so neither interval holds back the first check.
void RedPacketManager::CheckRedPacket() {
  if (!isInit) return;
  LogLine("CheckRedEnvelope");
  const double now = Now();
  if (isHaveRedCash) {
    if (now - currRedTriggerTimer > successRedPacketInterval / 2.0) {
      ShowHaveOneAnim();
      currRedTriggerTimer = now;
    }
    return;
  }
  // After failed checks the next waits out its back-off (on the retry clock).
  if (now - LastCashADTime >= currRedPacketInterval && checkBackoff_.Ready()) {
    currRedTriggerTimer = now;
    // Stamped when asking, not when answered, so a slow or lost reply does not let the next
    // landing ask again at once.
    LastCashADTime = now;
    RequestAD();
  }
}

// getAD and getCash are alternatives: both go off first and isHaveRedCash turns one back on.
// Callers therefore set isHaveRedCash and lastCashRecord before calling this.
void RedPacketManager::RefreshState() {
  if (!isInit) return;
  view_->SetActive(RpObject::getAD, false);
  view_->SetActive(RpObject::getCash, false);
  if (isHaveRedCash) {
    view_->SetActive(RpObject::getAD, true);
    view_->PlayShake();
  } else {
    view_->SetActive(RpObject::getCash, true);
  }
  view_->SetActive(RpObject::cashRecordBtn, lastCashRecord.has_value());
}

// Reads the store under the current playerId, not the playerMoney field, so what it returns
// follows the login.
float RedPacketManager::GetPlayerMoney() const { return BalanceStore::Stored(playerId); }

void RedPacketManager::ShowStoredBalance() {
  playerMoney = GetPlayerMoney();
  view_->SetText(RpText::cashNum, MoneyText(playerMoney) + "元");
}

void RedPacketManager::SetPlayerMoney(float num) {
  // Written as a negated comparison so that NaN is refused too: NaN >= 0 is false, just as -1 >= 0
  // is. The stored figure is shown again instead.
  if (!(num >= 0.0f)) {
    engine::Log::Warning("RedPacketManager: ignoring a negative balance from the server");
    ShowStoredBalance();
    return;
  }
  // The server's figure is the truth, 0 included.
  playerMoney = num;
  view_->SetText(RpText::cashNum, MoneyText(num) + "元");
  BalanceStore::Store(num);
}

void RedPacketManager::ShowWaitOpen() {
  view_->SetActive(RpObject::mask, true);
  view_->PopIn(RpObject::waitOpen);
  view_->SetActive(RpObject::haveOpen, false);
  view_->PlayShake();
  RefreshState();
}

// Without a listener the tap does nothing. Any ad comes between onOpen and the listener's call to
// OpenRedPacket.
void RedPacketManager::WaitOpenHandler() {
  if (redPacketListener) redPacketListener->onOpen();
}

// Expects playerMoney to hold the new balance already, since the total is read from it. The shake
// stops here, but RefreshState starts it again if another packet is waiting.
void RedPacketManager::ShowHaveOpen(float amount) {
  view_->PauseShake();
  view_->SetActive(RpObject::mask, true);
  if (view_->IsActive(RpObject::waitOpen)) view_->PopOut(RpObject::waitOpen, nullptr);
  view_->PopIn(RpObject::haveOpen);
  view_->SetText(RpText::currRedNum, MoneyText(amount) + "元");
  view_->SetText(RpText::allRedNum, CashText("CASH_BALANCE", MoneyText(playerMoney) + "元"));
  view_->SetTextPosition(RpText::allRedNum, {0.0f, 280.0f, 0.0f});
  view_->SetActive(RpObject::currRedNum, true);
  RefreshState();
}

// Shares the haveOpen panel with ShowHaveOpen, without the amount line. Both set the total's
// position and the line's visibility each time, or one would inherit the other's layout.
void RedPacketManager::ShowBalance() {
  view_->SetActive(RpObject::mask, true);
  view_->PopIn(RpObject::haveOpen);
  view_->SetActive(RpObject::currRedNum, false);
  view_->SetText(RpText::allRedNum, CashText("CASH_BALANCE", MoneyText(playerMoney) + "元"));
  view_->SetTextPosition(RpText::allRedNum, {0.0f, 200.0f, 0.0f});
}

void RedPacketManager::CloseRedEnvelope() {
  engine::Ref<RedPacketManager> self(this);
  // Given to each closing panel, it lifts the mask only when neither panel is active. With both
  // up, the first to finish leaves the mask to the second. The manager is looked up again because
  // it may be gone when the motion ends.
  auto maskOff = [self] {
    if (RedPacketManager* m = self.get()) {
      if (!m->view_->IsActive(RpObject::haveOpen) && !m->view_->IsActive(RpObject::waitOpen)) {
        m->view_->SetActive(RpObject::mask, false);
      }
    }
  };
  bool any = false;
  for (RpObject panel : {RpObject::haveOpen, RpObject::waitOpen}) {
    if (view_->IsActive(panel)) {
      any = true;
      view_->PopOut(panel, maskOff);
    }
  }
  // With no panel closing, no callback will come, so the mask is taken off directly.
  if (!any) view_->SetActive(RpObject::mask, false);
  RefreshState();
}

void RedPacketManager::OpenCashTips() {
  // The balance must exceed the limit: with a limit of 30, 30.5 opens the form and exactly 30
  // shows the tips.
  if (playerMoney > static_cast<float>(canGetCashLimit)) {
    view_->PopIn(RpObject::fillInfo);
  } else {
    view_->SetActive(RpObject::cashTips, true);
    view_->PopIn(RpObject::cashTipsContent);
  }
}

void RedPacketManager::CloseCashTips() {
  engine::Ref<RedPacketManager> self(this);
  view_->PopOut(RpObject::cashTipsContent, [self] {
    if (RedPacketManager* m = self.get()) m->view_->SetActive(RpObject::cashTips, false);
  });
}

void RedPacketManager::ShowHaveOneAnim() {
  // One reminder at a time: the flag is cleared only in the callback below, so a second call
  // during the motion is dropped.
  if (isHaveOneAnimHavePlay) return;
  isHaveOneAnimHavePlay = true;
  view_->PauseShake();
  engine::Ref<RedPacketManager> self(this);
  view_->PlayReminder([self] {
    RedPacketManager* m = self.get();
    if (!m) return;
    m->view_->SetActive(RpObject::haveOne, false);
    m->view_->SetActive(RpObject::mask, false);
    m->view_->PlayShake();
    m->isHaveOneAnimHavePlay = false;
  });
}

void RedPacketManager::OpenCashRecord() {
  if (!lastCashRecord) return;
  view_->PopIn(RpObject::cashRecord);
  view_->SetText(RpText::recordID, CashText("CASH_ORDER", lastCashRecord->cashID));
  view_->SetText(RpText::recordDate, CashText("CASH_DATE", lastCashRecord->cashDate));
  // The amount is the current limit, the same figure OnSubInfoHandle asks for.
  view_->SetText(RpText::recordCashNum, CashText("CASH_AMOUNT", std::to_string(canGetCashLimit) + "元"));
}

void RedPacketManager::CloseCashRecord() {
  if (!view_->IsActive(RpObject::cashRecord)) return;
  view_->PopOut(RpObject::cashRecord, nullptr);
}

void RedPacketManager::CloseInfo() {
  for (RpObject panel : {RpObject::fillInfo, RpObject::SubInfo}) {
    if (view_->IsActive(panel)) view_->PopOut(panel, nullptr);
  }
  CloseCashRecord();
}

// isHaveSub blocks further taps until a reply or a failure of this request. The form is checked
// before the flag is raised, so a player who gets a tip can correct the entry and submit again.
void RedPacketManager::OnSubInfoHandle() {
  if (isHaveSub) return;
  WithdrawalForm form{view_->GetInput(RpInput::nameInput), view_->GetInput(RpInput::acountInput),
                      view_->GetInput(RpInput::phoneInput)};
  if (auto tip = FormTip(form)) {
    view_->ShowTip(*tip);
    return;
  }
  isHaveSub = true;
  CGCashTrigger trigger;
  trigger.aliPayAccount = std::move(form.account);
  trigger.phoneNumber = std::move(form.phone);
  trigger.realName = std::move(form.name);
  trigger.cashNum = static_cast<float>(canGetCashLimit);
  std::string payload = trigger.ToJson();
  // The payload covers name, account, phone and amount. After a lost reply, the same form keeps
  // its key, while a changed phone number makes a different payload and so draws a new key.
  if (withdrawalKey_.empty() || payload != withdrawalPayload_) {
    withdrawalKey_ = engine::NewGuid();
    withdrawalPayload_ = std::move(payload);
  }
  Send(trigger, withdrawalKey_);
}

// Frees the form whether the withdrawal was accepted or refused, and a balance in the reply is
// applied in both cases. Without one, the texts repeat the balance already held.
void RedPacketManager::ReceiveSubResult(const GCCashTrigger& reply) {
  isHaveSub = false;
  if (reply.isCash) {
    view_->PopIn(RpObject::SubInfo);
    view_->SetText(RpText::acountText, CashText("CASH_LINKED", view_->GetInput(RpInput::acountInput)));
    view_->SetText(RpText::idText, OrderNumberText(reply.uuid, playerId));
  } else {
    view_->ShowTip(reply.TIP);
  }
  // The balance after the withdrawal, then the texts that show it.
  if (reply.surplusCash) SetPlayerMoney(*reply.surplusCash);
  RefreshState();
  view_->SetText(RpText::allRedNum, CashText("CASH_BALANCE", MoneyText(playerMoney) + "元"));
  view_->SetText(RpText::cashNum, MoneyText(playerMoney) + "元");
  // The reply to this fills lastCashRecord and refreshes the state, which is what brings up the
  // record button after a first withdrawal.
  RequestCashRecord();
}

}  // namespace ringfall::cash_rewards
