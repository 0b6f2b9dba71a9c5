// The cash-reward API over HTTPS, on the dev server and on ringfall-server
// alike: players by device id, packets granted and opened, withdrawals
// checked against the balance and the form's rules, and personal data kept
// only masked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/net/http_client.h"
#include "server_kinds.h"
#include "support/dev_server.h"

namespace {

using engine::HttpClient;
using nlohmann::json;

// Holds one server per test: gtest builds a new fixture object for each test, so player, packet
// and withdrawal counts start from zero. Kind supplies the Server type and is handed to the start
// macro, which lets the same test bodies run against each kind of server.
template <typename Kind>
class RedPacketApiOn : public ::testing::Test {
 protected:
  void SetUp() override { RINGFALL_START_SERVER(Kind, server); }

  // Posts as the game does: the body followed by four zero bytes.
  engine::HttpResponse Call(const std::string& path, const std::string& body = "{}",
                            const std::string& udid = "device-1", const std::string& key = "") {
    // The count constructor is needed here: a literal of four zeros would end at its first zero
    // byte when appended as a C string, and nothing would be added.
    auto request = server.Post("/redpacket/" + path, body + std::string(4, '\0'));
    // An empty id or key leaves its header out altogether instead of sending it blank, which is
    // how a test makes a request with no device id.
    if (!udid.empty()) request.SetHeader("deviceudid", udid);
    if (!key.empty()) request.SetHeader("Idempotency-Key", key);
    request.SetHeader("gamePackage", "com.ringfall.dev");
    return HttpClient::Perform(request);
  }
  json CallJson(const std::string& path, const std::string& body = "{}", const std::string& udid = "device-1") {
    // The status check is an EXPECT, so parsing goes on after a failure. With exceptions switched
    // off, a body that is not JSON gives a discarded value instead of throwing from parse.
    const auto r = Call(path, body, udid);
    EXPECT_EQ(r.status, 200) << path << ": " << r.body;
    return json::parse(r.body, nullptr, false);
  }
  json Admin(const std::string& path) {
    return json::parse(HttpClient::Perform(server.Get(path)).body, nullptr, false);
  }
  void SetRules(const std::string& rules) {
    // ASSERT returns from this helper only. A refused rule set marks the test as failed, but the
    // caller's body still runs on.
    ASSERT_EQ(HttpClient::Perform(server.Post("/admin/redpacket/rules", rules)).status, 200);
  }
  // Grants and opens packets until the balance reaches `cents` or more.
  double EarnAtLeast(int64_t cents) {
    double balance = 0;
    // The balance is in whole units and the target in cents. With packets of 1000 cents and a
    // target of 4000, the balance goes 10, 20, 30, 40 and the loop ends after four rounds. The cap
    // of 100 ends it when the balance stops growing.
    for (int i = 0; i < 100 && balance * 100 < static_cast<double>(cents); ++i) {
      EXPECT_EQ(CallJson("look/ad/v2", R"({"currentPassedID":-1})")["hasRedPacket"], true);
      balance = CallJson("cash/v2")["sumCash"].template get<double>();
    }
    return balance;
  }
  // Going through json escapes the text: the tab in the name "a\tb" still gives a valid body, so
  // that row reaches the name check and is not refused as broken JSON.
  static std::string Withdrawal(double amount, const std::string& account, const std::string& phone,
                                const std::string& name) {
    return json{{"cashNum", amount}, {"aliPayAccount", account}, {"phoneNumber", phone}, {"realName", name}}.dump();
  }

  typename Kind::Server server;
};

// gtest names a suite after the fixture it is given. The two aliases let one class serve two
// suites, the typed one and the plain TEST_F one, without their names clashing.
template <typename Kind>
using RedPacketApi = RedPacketApiOn<Kind>;
// A typed test's body sits in a class derived from a dependent base, so the tests below must reach
// fixture members through this-> and static ones through TestFixture::.
TYPED_TEST_SUITE(RedPacketApi, devtest::ServerKinds, devtest::ServerKindNames);
// Fault injection is the dev server's alone.
using RedPacketApiFaults = RedPacketApiOn<devtest::DevServerKind>;

TYPED_TEST(RedPacketApi, LoginKnowsThePlayerByDeviceId) {
  const json first = this->CallJson("login", R"({"device":"android","appversion":"1.0.0","deviceudid":"device-1"})");
  EXPECT_GT(first["id"].get<int>(), 0);
  EXPECT_EQ(first["hasRedPacket"], false);
  EXPECT_EQ(first["sumCash"], 0.0);
  EXPECT_EQ(this->CallJson("login")["id"], first["id"]);
  EXPECT_NE(this->CallJson("login", "{}", "device-2")["id"], first["id"]);
  // Three logins came from two device ids, so a repeated login must not add a player.
  EXPECT_EQ(this->Admin("/admin/stats")["players"], 2);
}

TYPED_TEST(RedPacketApi, RefusesRequestsItCannotPlace) {
  EXPECT_EQ(this->Call("login", "{}", "").status, 400);            // no device id
  EXPECT_EQ(this->Call("login", "{}", "two words").status, 400);   // not a device id
  // From here the device id is the valid default, so the body alone can cause the refusal.
  EXPECT_EQ(this->Call("login", "[1]").status, 400);               // not an object
  EXPECT_EQ(this->Call("login", "{\"a\":").status, 400);           // broken
  EXPECT_EQ(this->Call("cash/v2", "{}", "stranger").status, 401);  // never logged in
  // A refused request must not leave a player behind, neither the malformed logins nor the unknown
  // id's attempt to open a packet.
  EXPECT_EQ(this->Admin("/admin/stats")["players"], 0);
}

TYPED_TEST(RedPacketApi, PacketsAreGrantedOpenedAndCreditedOnce) {
  // Equal minimum and maximum fix the size of a packet: 50 cents, answered below as 0.5.
  this->SetRules(R"({"packetMinCents":50,"packetMaxCents":50})");
  this->CallJson("login");
  EXPECT_EQ(this->CallJson("look/ad/v2")["hasRedPacket"], true);
  EXPECT_EQ(this->CallJson("look/ad/v2")["hasRedPacket"], true);  // still the same one waiting
  EXPECT_EQ(this->CallJson("login")["hasRedPacket"], true);
  const json opened = this->CallJson("cash/v2");
  EXPECT_EQ(opened["redMoney"], 0.5);
  EXPECT_EQ(opened["sumCash"], 0.5);
  EXPECT_EQ(opened["hasRedPacket"], false);
  const json again = this->CallJson("cash/v2");  // nothing waiting: nothing credited
  EXPECT_EQ(again["redMoney"], 0.0);
  EXPECT_EQ(again["sumCash"], 0.5);
  const json stats = this->Admin("/admin/stats");
  // Two asks and two opens still count as one packet, because the second ask found the first
  // packet waiting.
  EXPECT_EQ(stats["packets"], 1);
  const json players = this->Admin("/admin/redpacket/players");
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0]["balanceCents"], 50);
}

TYPED_TEST(RedPacketApi, GrantRulesSpaceThePackets) {
  this->SetRules(R"({"grantEveryAsks":3})");
  this->CallJson("login");
  EXPECT_EQ(this->CallJson("look/ad/v2")["hasRedPacket"], false);
  EXPECT_EQ(this->CallJson("look/ad/v2")["hasRedPacket"], false);
  EXPECT_EQ(this->CallJson("look/ad/v2")["hasRedPacket"], true);
  // The waiting packet has to be opened first. Otherwise the next ask would answer true for that
  // same packet and say nothing about the interval rule.
  this->CallJson("cash/v2");
  this->SetRules(R"({"minGrantIntervalSeconds":3600})");
  EXPECT_EQ(this->CallJson("look/ad/v2")["hasRedPacket"], false);  // granted a moment ago
}

TYPED_TEST(RedPacketApi, WithdrawalsAreCheckedBeforeAnyMoneyMoves) {
  this->SetRules(R"({"packetMinCents":1000,"packetMaxCents":1000})");
  this->CallJson("login");
  // Four packets of 10.00. The refusals below are measured against exactly this balance, hence the
  // ASSERT.
  ASSERT_EQ(this->EarnAtLeast(4000), 40.0);
  const struct {
    std::string body;
    const char* tip;
  } refused[] = {
      {TestFixture::Withdrawal(30, "a@b.cn", "13800000000", ""), "请输入姓名"},
      {TestFixture::Withdrawal(30, "a@b.cn", "13800000000", "   "), "请输入正确的姓名"},
      {TestFixture::Withdrawal(30, "a@b.cn", "13800000000", "a\tb"), "请输入正确的姓名"},
      {TestFixture::Withdrawal(30, "", "13800000000", "张三"), "请输入支付宝账号"},
      {TestFixture::Withdrawal(30, "not an account", "13800000000", "张三"), "请输入正确的支付宝账号"},
      {TestFixture::Withdrawal(30, "a@b.cn", "", "张三"), "请输入手机号"},
      {TestFixture::Withdrawal(30, "a@b.cn", "1380000000", "张三"), "请输入正确的手机号"},
      {TestFixture::Withdrawal(30, "a@b.cn", "1380000000x", "张三"), "请输入正确的手机号"},
      {TestFixture::Withdrawal(40.01, "a@b.cn", "13800000000", "张三"), "余额不足"},
      {TestFixture::Withdrawal(-5, "a@b.cn", "13800000000", "张三"), "提现金额不正确"},
      {TestFixture::Withdrawal(0.001, "a@b.cn", "13800000000", "张三"), "提现金额不正确"},
      {R"({"aliPayAccount":"a@b.cn","phoneNumber":"13800000000","realName":"张三"})", "提现金额不正确"},
      {R"({"cashNum":30,"aliPayAccount":7,"phoneNumber":"13800000000","realName":"张三"})", "请输入支付宝账号"},
  };
  // Each row spoils one field and keeps the others valid, so the tip shows which check refused it.
  // 40.01 is one cent over the balance and 0.001 is less than a cent. The last two bodies are
  // written by hand because Withdrawal() always fills in every field with the right type: a
  // missing amount counts as a wrong one, a numeric account as an empty one.
  for (const auto& c : refused) {
    const json reply = this->CallJson("cash/trigger/v2", c.body);
    // A refusal is an ordinary 200 answer with isCash false and a tip, not an HTTP error; CallJson
    // has already checked the status.
    EXPECT_EQ(reply["isCash"], false) << c.body;
    EXPECT_EQ(reply["TIP"], c.tip) << c.body;
    EXPECT_EQ(reply["surplusCash"], 40.0) << c.body;
  }
  EXPECT_EQ(this->Admin("/admin/stats")["withdrawals"], 0);
  EXPECT_EQ(this->CallJson("cash/record/v2"), json::object());  // no withdrawal yet

  // The account may also be a phone number, not just a mail address. 40.00 less 30 leaves 10.00,
  // which the admin page reports as 1000 cents.
  const json accepted = this->CallJson("cash/trigger/v2",
                                       TestFixture::Withdrawal(30, "13912345678", "13800000000", "张三丰"));
  EXPECT_EQ(accepted["isCash"], true);
  EXPECT_EQ(accepted["surplusCash"], 10.0);
  const std::string orderId = accepted["uuid"];
  // The text form of a UUID: 32 hex digits and four hyphens.
  EXPECT_EQ(orderId.size(), 36u);
  EXPECT_EQ(this->Admin("/admin/redpacket/players")[0]["balanceCents"], 1000);

  const json record = this->CallJson("cash/record/v2");
  EXPECT_EQ(record["uuid"], orderId);
  EXPECT_EQ(record["cashNum"], 30);
  EXPECT_FALSE(record["createTime"].get<std::string>().empty());
  // The 10.00 left cannot cover another 30, and the refused attempt must not add to the count of
  // withdrawals.
  EXPECT_EQ(this->CallJson("cash/trigger/v2", TestFixture::Withdrawal(30, "a@b.cn", "13800000000", "张三"))["TIP"],
            "余额不足");
  EXPECT_EQ(this->Admin("/admin/stats")["withdrawals"], 1);
}

TYPED_TEST(RedPacketApi, PersonalDataIsKeptOnlyMasked) {
  this->SetRules(R"({"startBalanceCents":5000})");
  this->CallJson("login");
  // ASSERT, because without a stored withdrawal the searches for secrets below would pass on data
  // that never held any.
  ASSERT_EQ(this->CallJson("cash/trigger/v2", TestFixture::Withdrawal(30, "secret.account@example.com", "13987654321",
                                                                      "欧阳修文"))["isCash"],
            true);
  // The server is stopped before its storage is read, so the bytes searched are those it leaves
  // behind.
  ASSERT_EQ(this->server.Stop(), 0);
  const std::string bytes = TypeParam::StoredBytes(this->server);
  // Shows that real data was read; in an empty string no secret would be found either.
  ASSERT_NE(bytes.find("withdrawals"), std::string::npos);
  // "87654" is the middle of the phone number, so a mask that hides only its ends would be caught
  // as well.
  for (const char* secret : {"secret.account", "example.com", "13987654321", "欧阳修文", "87654"}) {
    EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
  }
  EXPECT_NE(bytes.find("s***m"), std::string::npos);
  // The mask keeps the first and last character, not byte: each of these characters takes three
  // bytes in UTF-8.
  EXPECT_NE(bytes.find("欧***文"), std::string::npos);
}

TYPED_TEST(RedPacketApi, RulesAreValidatedAndTheServerListFollowsThem) {
  // In turn: not an object, a zero minimum, a minimum above the maximum, a string for a number, an
  // unknown name, and a number for a boolean.
  for (const char* bad : {"[]", R"({"packetMinCents":0})", R"({"packetMinCents":300,"packetMaxCents":200})",
                          R"({"withdrawAmount":"30"})", R"({"colour":"red"})", R"({"firstLoginPacket":1})"}) {
    EXPECT_EQ(HttpClient::Perform(this->server.Post("/admin/redpacket/rules", bad)).status, 400) << bad;
  }
  this->SetRules(R"({"withdrawAmount":50,"firstLoginPacket":true})");
  for (const char* path : {"/orvo/redpacket/1.0.0.json", "/orvo/redpacket/test/1.0.0.json"}) {
    const json list = this->Admin(path);
    EXPECT_EQ(list["getCashLimit"], 50) << path;
    EXPECT_EQ(list["remoteUrl"], json::array({this->server.baseUrl + "/redpacket"})) << path;
  }
  EXPECT_EQ(this->CallJson("login")["hasRedPacket"], true);
}

TYPED_TEST(RedPacketApi, KeyedRetriesAnswerAsTheFirstAndPayOnce) {
  // 15.00 to start with plus one packet of 20.00 makes 35.00, enough for one withdrawal of 30 but
  // not for two.
  this->SetRules(R"({"packetMinCents":2000,"packetMaxCents":2000,"startBalanceCents":1500})");
  this->CallJson("login");
  ASSERT_EQ(this->CallJson("look/ad/v2")["hasRedPacket"], true);
  auto keyed = [this](const std::string& path, const std::string& body, const std::string& key) {
    const auto r = this->Call(path, body, "device-1", key);
    EXPECT_EQ(r.status, 200) << r.body;
    return json::parse(r.body, nullptr, false);
  };
  const json opened = keyed("cash/v2", "{}", "open-1");
  EXPECT_EQ(opened["redMoney"], 20.0);
  // The whole answer is repeated, redMoney included, though the packet is already gone. A new key
  // is handled afresh and finds nothing to open.
  EXPECT_EQ(keyed("cash/v2", "{}", "open-1"), opened);
  EXPECT_EQ(keyed("cash/v2", "{}", "open-2")["redMoney"], 0.0);
  const std::string form = TestFixture::Withdrawal(30, "a@b.cn", "13800000000", "张三");
  const json paid = keyed("cash/trigger/v2", form, "withdraw-1");
  ASSERT_EQ(paid["isCash"], true);
  EXPECT_EQ(keyed("cash/trigger/v2", form, "withdraw-1"), paid);
  EXPECT_EQ(keyed("cash/trigger/v2", form, "withdraw-2")["TIP"], "余额不足");
  // A key is the player's own: another player's same key is a request of its own.
  this->CallJson("login", "{}", "device-2");
  // Searched as text because Call returns the raw response. The pattern would match 20 and 20.0
  // alike, so device-1's stored answer would be noticed in either form.
  EXPECT_EQ(this->Call("cash/v2", "{}", "device-2", "open-1").body.find("\"redMoney\":20"), std::string::npos);
  EXPECT_EQ(this->Admin("/admin/stats")["withdrawals"], 1);
  // The first player's 1500 + 2000 - 3000 cents; the repeated requests have changed nothing.
  EXPECT_EQ(this->Admin("/admin/redpacket/players")[0]["balanceCents"], 500);
}

TEST_F(RedPacketApiFaults, FaultsApplyPerRoute) {
  CallJson("login");
  // The route is named without its leading slash, and "times" 1 spends the fault on the first
  // call, so the second one succeeds.
  ASSERT_TRUE(server.SetFaults(R"({"redpacket/cash/v2": {"status": 500, "times": 1}})"));
  EXPECT_EQ(Call("cash/v2").status, 500);
  EXPECT_EQ(Call("cash/v2").status, 200);
  EXPECT_EQ(Call("login").status, 200);
}

}  // namespace
