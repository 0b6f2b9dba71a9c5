// The withdrawal: the threshold, the form's checks, one submission at a
// time, the result and the record, and personal data kept out of the log
// and the store.

#include <nlohmann/json.hpp>

#include "cash_rewards/withdrawal_form.h"
#include "engine/core/log_capture.h"
#include "engine/storage/player_prefs.h"
#include "red_packet_fixture.h"

namespace rptest {
namespace {

using ringfall::cash_rewards::RpButton;
using ringfall::cash_rewards::RpInput;
using ringfall::cash_rewards::RpObject;
using ringfall::cash_rewards::RpText;

class WithdrawalTest : public RedPacketTest {
 protected:
  void Fill(const std::string& name, const std::string& account, const std::string& phone) {
    view->SetInput(RpInput::nameInput, name);
    view->SetInput(RpInput::acountInput, account);
    view->SetInput(RpInput::phoneInput, phone);
  }
  // Logs in with the balance and opens the form.
  void OpenForm(float balance = 30.5f) {
    // The default balance of 30.5 is just above the 30 to be withdrawn; a balance of exactly 30
    // would not open the form.
    StartAndLogin(balance);
    // The login and record requests are dropped from the list, so in the tests sent[0] and the
    // counts refer to what the form sends.
    transport->sent.clear();
    view->Click(RpButton::withdraw);
    // A fatal failure in a helper returns from the helper only; the calling test would still run
    // on.
    ASSERT_TRUE(view->IsActive(RpObject::fillInfo));
  }
};

// The comparison is strict: 30 leads to the cashTips panel, 30.5 to the form. The balance is
// raised through a server reply, the way it changes in play.
TEST_F(WithdrawalTest, OnlyABalanceAboveTheAmountOpensTheForm) {
  StartAndLogin(30.0f);
  view->Click(RpButton::withdraw);
  EXPECT_FALSE(view->IsActive(RpObject::fillInfo));
  EXPECT_TRUE(view->IsActive(RpObject::cashTips));
  EXPECT_TRUE(view->IsActive(RpObject::cashTipsContent));
  view->Click(RpButton::cashTipsClose);
  EXPECT_FALSE(view->IsActive(RpObject::cashTips));

  Reply("cash/v2", R"({"redMoney":0.5,"sumCash":30.5})");
  Frames(1);
  view->Click(RpButton::withdraw);
  EXPECT_TRUE(view->IsActive(RpObject::fillInfo));
}

TEST_F(WithdrawalTest, TheFormIsCheckedInOrder) {
  const struct {
    const char* name;
    const char* account;
    const char* phone;
    const char* tip;
  } cases[] = {
      {"", "", "", "请输入姓名"},
      {"张三", "", "", "请输入支付宝账号"},
      {"张三", "a@b.cn", "", "请输入手机号"},
      {"张三", "a@b.cn", "1380000000", "请输入正确的手机号"},
      {"张三", "a@b.cn", "138000000000", "请输入正确的手机号"},
      {"张三", "a@b.cn", "一二三四五六七八九十一二", "请输入正确的手机号"},
  };
  for (const auto& c : cases) {
    // Each row gets one step further than the one before, so the tip names the first check that
    // fails. The phone rows have 10, 12 and 12 characters, on both sides of the required 11.
    EXPECT_EQ(ringfall::cash_rewards::FormTip({c.name, c.account, c.phone}), std::optional<std::string>(c.tip))
        << c.tip;
  }
  // Length is counted in characters, not bytes: these eleven take 33 bytes in UTF-8 and pass.
  // Letters pass too, as the next check shows, so the form looks at nothing but the length.
  EXPECT_FALSE(
      ringfall::cash_rewards::FormTip({"张三", "a@b.cn", "一二三四五六七八九十一"}));  // 11 characters of any kind
  EXPECT_FALSE(ringfall::cash_rewards::FormTip({"x", "y", "abcdefghijk"}));

  OpenForm();
  Fill("张三", "a@b.cn", "123");
  view->Click(RpButton::submit);
  EXPECT_EQ(view->lastTip, "请输入正确的手机号");
  EXPECT_TRUE(transport->sent.empty());
  // A form refused on the client must not set the in-flight flag, or the corrected form could not
  // be submitted.
  EXPECT_FALSE(manager->isHaveSub);
}

TEST_F(WithdrawalTest, OneSubmissionAtATimeUntilItsOwnOutcome) {
  OpenForm();
  Fill("张三", "a@b.cn", "13800000000");
  view->Click(RpButton::submit);
  view->Click(RpButton::submit);
  ASSERT_EQ(transport->Count("cash/trigger/v2"), 1);
  // The amount sent is the fixed 30, not the balance of 30.5.
  EXPECT_EQ(transport->sent[0].payload,
            R"({"cashNum":30,"aliPayAccount":"a@b.cn","phoneNumber":"13800000000","realName":"张三"})");
  EXPECT_TRUE(manager->isHaveSub);

  // Another request's failure leaves the submission in flight.
  transport->failures.push_back({"look/ad/v2", true, ""});
  Frames(1);
  EXPECT_TRUE(manager->isHaveSub);
  EXPECT_EQ(view->lastTip, "网络连接失败!");
  // Its own failure frees the form, with or without a network error.
  for (bool network : {true, false}) {
    transport->failures.push_back({"cash/trigger/v2", network, ""});
    Frames(1);
    EXPECT_FALSE(manager->isHaveSub);
    // Submitting again proves the form is free, and also puts a new submission in flight for the
    // next failure, or for the unreadable reply after the loop.
    view->Click(RpButton::submit);
    EXPECT_TRUE(manager->isHaveSub);
  }
  // So does a reply that cannot be read.
  Reply("cash/trigger/v2", "{oops");
  Frames(1);
  EXPECT_FALSE(manager->isHaveSub);
  // The first submission and one from each of the two passes make 3; the second click at the start
  // sent nothing.
  EXPECT_EQ(transport->Count("cash/trigger/v2"), 3);
}

TEST_F(WithdrawalTest, AnAcceptedWithdrawalShowsTheResultAndTheRecord) {
  OpenForm(40.0f);
  Fill("张三", "a@b.cn", "13800000000");
  view->Click(RpButton::submit);
  Reply("cash/trigger/v2", R"({"isCash":true,"surplusCash":10,"uuid":"3f2a9c1e-77aa","TIP":""})");
  Frames(1);
  EXPECT_FALSE(manager->isHaveSub);
  EXPECT_TRUE(view->IsActive(RpObject::SubInfo));
  EXPECT_EQ(view->GetText(RpText::acountText), "a@b.cn（已绑定）");
  // The order number is the leading 3f2a9c1e of the uuid followed by the player id, 42.
  EXPECT_EQ(view->GetText(RpText::idText), "3f2a9c1e42");
  // The new balance is the reply's surplusCash, and it reaches both texts and the store.
  EXPECT_EQ(view->GetText(RpText::cashNum), "10元");
  EXPECT_EQ(view->GetText(RpText::allRedNum), "余额：10元");
  EXPECT_EQ(engine::PlayerPrefs::GetFloat("42PlayerMoney"), 10.0f);
  EXPECT_EQ(transport->sent.back().type, "cash/record/v2");

  // Acceptance alone does not bring up the record button. It waits for the answer to the record
  // request just sent.
  EXPECT_FALSE(view->IsActive(RpObject::cashRecordBtn));
  Reply("cash/record/v2", R"({"uuid":"3f2a9c1e-77aa","cashNum":30,"createTime":"0"})");
  Frames(1);
  EXPECT_TRUE(view->IsActive(RpObject::cashRecordBtn));
  view->Click(RpButton::cashRecordBtn);
  EXPECT_TRUE(view->IsActive(RpObject::cashRecord));
  EXPECT_EQ(view->GetText(RpText::recordID), "订单号:3f2a9c1e42");
  // A createTime of 0 is the Unix epoch, shown in UTC+8, hence eight in the morning.
  EXPECT_EQ(view->GetText(RpText::recordDate), "日期:1970-01-01 08:00:00");
  EXPECT_EQ(view->GetText(RpText::recordCashNum), "金额:30元");

  view->Click(RpButton::subInfoClose);  // closes the result and the open record
  EXPECT_FALSE(view->IsActive(RpObject::SubInfo));
  EXPECT_FALSE(view->IsActive(RpObject::fillInfo));
  EXPECT_FALSE(view->IsActive(RpObject::cashRecord));
}

TEST_F(WithdrawalTest, ARefusalShowsTheServersTipAndItsBalance) {
  OpenForm();
  Fill("张三", "a@b.cn", "13800000000");
  view->Click(RpButton::submit);
  // With isCash false the TIP text is shown as the server wrote it, and the result panel stays
  // closed.
  Reply("cash/trigger/v2", R"({"isCash":false,"surplusCash":30.5,"uuid":"","TIP":"余额不足"})");
  Frames(1);
  EXPECT_EQ(view->lastTip, "余额不足");
  EXPECT_FALSE(view->IsActive(RpObject::SubInfo));
  EXPECT_EQ(manager->playerMoney, 30.5f);
}

TEST_F(WithdrawalTest, NoRecordUntilTheFirstWithdrawal) {
  StartAndLogin(1.0f);
  Reply("cash/record/v2", "{}");
  Frames(1);
  EXPECT_FALSE(manager->lastCashRecord);
  EXPECT_FALSE(view->IsActive(RpObject::cashRecordBtn));
  // The click is sent although the button is hidden, so the handler itself has to cope with there
  // being no record.
  view->Click(RpButton::cashRecordBtn);
  EXPECT_FALSE(view->IsActive(RpObject::cashRecord));
}

TEST_F(WithdrawalTest, PersonalDataNeverReachesTheLogOrTheStore) {
  // The capture starts before the login, so the lines written while the device id is being sent
  // are searched as well.
  engine::LogCapture log;
  OpenForm();
  manager->isOpenLog = true;
  Fill("欧阳修文", "secret.account@example.com", "13987654321");
  view->Click(RpButton::submit);
  Reply("cash/trigger/v2", R"({"isCash":true,"surplusCash":0.5,"uuid":"abcdefgh1234","TIP":""})");
  Frames(1);
  // This shows that the submission really was logged; without it, the search below would also pass
  // on an empty log.
  EXPECT_TRUE(log.Contains("向服务器发送cash/trigger/v2"));
  for (const auto& line : log.Lines()) {
    for (const char* secret : {"欧阳修文", "secret.account", "13987654321", "udid-test-1"}) {
      EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
    }
  }
  // Both the form's field names and the payload's keys are tried, as either could have served as a
  // storage key.
  for (const char* key : {"nameInput", "acountInput", "phoneInput", "realName", "aliPayAccount", "phoneNumber"}) {
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
  }
}

}  // namespace
}  // namespace rptest
