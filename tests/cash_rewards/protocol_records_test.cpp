// Request bodies as the server reads them, and defensive reading of replies.

#include <gtest/gtest.h>

#include <string>

#include "cash_rewards/cash_record.h"
#include "cash_rewards/reply_records.h"
#include "cash_rewards/request_records.h"
#include "engine/core/log.h"
#include "engine/core/log_capture.h"

namespace {

using namespace ringfall::cash_rewards;

// Compares the whole text, so a renamed, missing or reordered key fails as well as a wrong value.
TEST(RedPacketRequests, LoginHasTheFiveKeysInOrder) {
  CGLogin login;
  login.device = "android";
  login.deviceidfa = "a1";
  login.appversion = "1.0.0";
  login.deviceudid = "u-1";
  login.gamePackage = "com.x";
  EXPECT_EQ(login.ToJson(),
            R"({"device":"android","deviceidfa":"a1","appversion":"1.0.0","deviceudid":"u-1","gamePackage":"com.x"})");
  EXPECT_STREQ(CGLogin::path, "login");
}

TEST(RedPacketRequests, UnsetTextIsAnEmptyStringAndEmptyRecordsAreEmptyObjects) {
  EXPECT_EQ(CGLogin{}.ToJson(), R"({"device":"","deviceidfa":"","appversion":"","deviceudid":"","gamePackage":""})");
  EXPECT_EQ(CGCash{}.ToJson(), "{}");
  EXPECT_EQ(CGCashRecord{}.ToJson(), "{}");
  EXPECT_EQ(CGTurnTableTrigger{}.ToJson(), "{}");
  // The default of -1 is written out rather than left off, so the server sees it whenever no value
  // was set.
  EXPECT_EQ(CGLookAd{}.ToJson(), R"({"currentPassedID":-1})");
  CGGamePass pass;
  pass.passedID = 12;
  EXPECT_EQ(pass.ToJson(), R"({"passedID":12})");
}

TEST(RedPacketRequests, WithdrawalBodyKeepsFieldOrderAndEscapesText) {
  CGCashTrigger trigger;
  trigger.cashNum = 30;
  trigger.aliPayAccount = "a\"b@x.cn";
  trigger.phoneNumber = "13800000000";
  trigger.realName = "张三";
  EXPECT_EQ(trigger.ToJson(),
            R"({"cashNum":30,"aliPayAccount":"a\"b@x.cn","phoneNumber":"13800000000","realName":"张三"})");
}

// The amounts are floats, and the shortest form has to be found for the float itself: 0.1f widened
// to double first would print as 0.10000000149011612.
TEST(RedPacketRequests, AmountsAreWrittenInTheirShortestForm) {
  const struct {
    float amount;
    const char* text;
  } cases[] = {{30.0f, "30"}, {30.5f, "30.5"}, {0.1f, "0.1"}, {-2.0f, "-2"}, {0.0f, "0"}};
  for (const auto& c : cases) {
    CGCashTrigger trigger;
    trigger.cashNum = c.amount;
    EXPECT_EQ(trigger.ToJson(),
              std::string(R"({"cashNum":)") + c.text + R"(,"aliPayAccount":"","phoneNumber":"","realName":""})")
        << c.amount;
  }
}

TEST(RedPacketRequests, TextThatIsNotUtf8IsReplacedNotThrown) {
  CGCashTrigger trigger;
  // The byte 0xFF cannot occur in UTF-8. It comes out as U+FFFD, the bytes EF BF BD, so a badly
  // encoded name still gives a body that can be sent.
  trigger.realName = std::string("a\xff", 2);
  const std::string body = trigger.ToJson();
  EXPECT_NE(body.find("a\xEF\xBF\xBD"), std::string::npos) << body;
}

TEST(RedPacketReplies, LoginReadsEveryField) {
  // The unknown key "x" is there to show that extra fields do not cause the reply to be refused.
  const auto login = ParseGCLogin(
      R"({"id":42,"hasRedPacket":true,"sumCash":12.5,"maxPassedID":3,"surplusTurntableNum":2,"x":[1]})");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->id, 42);
  EXPECT_TRUE(login->hasRedPacket);
  EXPECT_FLOAT_EQ(login->sumCash.value_or(0), 12.5f);
  EXPECT_EQ(login->maxPassedID, 3);
  EXPECT_EQ(login->surplusTurntableNum, 2);
}

// A null counts as absent. `sumCash` is optional and stays empty, so a caller can tell a balance
// that was not sent from a balance of 0, whereas `redMoney` simply falls back to 0.
TEST(RedPacketReplies, AbsentAndNullKeysKeepDefaults) {
  const auto cash = ParseGCCash(R"({"redMoney":null})");
  ASSERT_TRUE(cash);
  EXPECT_EQ(cash->redMoney, 0.0f);
  EXPECT_FALSE(cash->sumCash);
  EXPECT_FALSE(cash->hasRedPacket);
  const auto record = ParseGCCashRecord("{}");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->uuid, "");
  EXPECT_EQ(record->cashNum, 0);
}

TEST(RedPacketReplies, BadBodiesGiveNoRecordAndAWarning) {
  const char* bodies[] = {
      "",                       // empty
      "{",                      // truncated
      "[1,2]",                  // not an object
      "\"text\"",               // not an object
      R"({"id":"42"})",         // string for an int
      R"({"id":4.5})",          // fraction for an int
      R"({"id":99999999999})",  // out of int range
      R"({"hasRedPacket":1})",  // number for a bool
      R"({"sumCash":"1"})",     // string for a number
      R"({"sumCash":1e999})",   // out of range
      R"({"sumCash":1e300})",   // beyond float
      "{\"id\":1}",             // a zero byte before the end (appended below)
      "{\"id\":1} {}",          // two documents
      "{\"device\":\"\xff\"}",  // not UTF-8
  };
  for (const char* body : bodies) {
    // A fresh capture for each body, so the count of one warning belongs to that body alone.
    engine::LogCapture log;
    std::string text(body);
    // This entry is valid as it stands in the table and turns bad here: text follows the zero
    // byte, so the zero is not padding at the end. The length of 3 keeps the leading zero in the
    // appended piece.
    if (text == "{\"id\":1}") text += std::string("\0{}", 3);
    EXPECT_FALSE(ParseGCLogin(text)) << body;
    EXPECT_EQ(log.Count(engine::LogType::Warning, "red packet login reply dropped"), 1) << body;
  }
}

// Replies may carry the same zero padding as framed requests. The JSON is 8 characters long and
// the four zero bytes bring it to 12, the length passed so that they are kept.
TEST(RedPacketReplies, TrailingZeroBytesAreIgnored) {
  const auto login = ParseGCLogin(std::string("{\"id\":9}\0\0\0\0", 12));
  ASSERT_TRUE(login);
  EXPECT_EQ(login->id, 9);
}

// One wrong kind refuses the whole record, with no conversion: 0 is not false, "30" is not 30, and
// a lone string is not a list of one address.
TEST(RedPacketReplies, WrongKindsAreCaughtForEveryReplyType) {
  EXPECT_FALSE(ParseGCLookAd(R"({"hasRedPacket":"true"})"));
  EXPECT_FALSE(ParseGCCash(R"({"isIndulge":0})"));
  EXPECT_FALSE(ParseGCCashTrigger(R"({"uuid":5})"));
  EXPECT_FALSE(ParseGCCashTrigger(R"({"TIP":{}})"));
  EXPECT_FALSE(ParseGCCashTrigger(R"({"surplusCash":true})"));
  EXPECT_FALSE(ParseGCCashRecord(R"({"createTime":1.5})"));
  EXPECT_FALSE(ParseGCCashRecord(R"({"cashNum":"30"})"));
  EXPECT_FALSE(ParseRemoteConfig(R"({"remoteUrl":"https://a"})"));
}

TEST(RedPacketReplies, WithdrawalAndRecordReplies) {
  const auto trigger = ParseGCCashTrigger(R"({"isCash":true,"surplusCash":0.5,"uuid":"abcdef123456","TIP":"ok"})");
  ASSERT_TRUE(trigger);
  EXPECT_TRUE(trigger->isCash);
  EXPECT_FLOAT_EQ(trigger->surplusCash.value_or(0), 0.5f);
  EXPECT_EQ(trigger->uuid, "abcdef123456");
  EXPECT_EQ(trigger->TIP, "ok");

  // `createTime` may arrive as text or as a whole number, and both are kept as the same digits.
  const auto asText = ParseGCCashRecord(R"({"uuid":"u","cashNum":30,"createTime":"1700000000000"})");
  const auto asNumber = ParseGCCashRecord(R"({"uuid":"u","cashNum":30,"createTime":1700000000000})");
  ASSERT_TRUE(asText && asNumber);
  EXPECT_EQ(asText->createTime, "1700000000000");
  EXPECT_EQ(asNumber->createTime, "1700000000000");
  EXPECT_FLOAT_EQ(ParseGCCash(R"({"sumCash":3})")->sumCash.value_or(0), 3.0f);
  // A number written with a decimal point is accepted for an int when its fraction is zero, unlike
  // the 4.5 refused above.
  EXPECT_EQ(ParseGCLogin(R"({"id":7.0})")->id, 7);
}

// A bad entry inside the list costs just that entry and one warning; the other addresses keep
// their order, so the configuration remains usable.
TEST(RedPacketReplies, ServerListSkipsEntriesThatAreNotText) {
  engine::LogCapture log;
  const auto config = ParseRemoteConfig(R"({"remoteUrl":["https://a",3,"https://b"],"getCashLimit":50})");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->remoteUrl, (std::vector<std::string>{"https://a", "https://b"}));
  EXPECT_EQ(config->getCashLimit, 50);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "not a string"), 1);
  EXPECT_EQ(RemoteConfigToJson(*config), R"({"remoteUrl":["https://a","https://b"],"getCashLimit":50})");
}

// Times are milliseconds since 1970 shown at UTC+8, so 0 reads as 08:00. Part seconds round down,
// also below zero: 999 stays in second 0, and -1 falls in second -1, giving 07:59:59.
TEST(RedPacketRecord, DatesReadInChinaStandardTime) {
  const struct {
    const char* createTime;
    const char* date;
  } cases[] = {
      {"0", "1970-01-01 08:00:00"},
      {"999", "1970-01-01 08:00:00"},
      {"1700000000000", "2023-11-15 06:13:20"},
      {"-1", "1970-01-01 07:59:59"},
      {"253402271999000", "9999-12-31 23:59:59"},
  };
  for (const auto& c : cases) {
    const auto date = RecordDateText(c.createTime);
    ASSERT_TRUE(date) << c.createTime;
    EXPECT_EQ(*date, c.date) << c.createTime;
  }
  // The whole text must be a plain integer, with no space, plus sign or fraction. 253402272000000
  // is one second past the last accepted date and would need a five-digit year, and the
  // twenty-digit value does not fit in 64 bits.
  for (const char* bad : {"", "abc", "12x", " 12", "253402272000000", "99999999999999999999", "1.5", "+5"}) {
    EXPECT_FALSE(RecordDateText(bad)) << bad;
  }
}

TEST(RedPacketRecord, OrderNumberAndRecordFields) {
  EXPECT_EQ(OrderNumberText("abcdefghijkl", 42), "abcdefgh42");
  EXPECT_EQ(OrderNumberText("abc", 42), "abc42");
  EXPECT_EQ(OrderNumberText("", 7), "7");
  // The cut is at eight characters, not eight bytes. These characters take three bytes each, so a
  // byte cut would fall inside the third one and leave broken UTF-8.
  EXPECT_EQ(OrderNumberText("订单号一二三四五六七", 1), "订单号一二三四五1");

  GCCashRecord reply;
  reply.uuid = "0123456789";
  reply.cashNum = 30;
  reply.createTime = "0";
  CashRecord record;
  ApplyCashRecord(reply, 5, record);
  EXPECT_EQ(record.cashID, "012345675");
  EXPECT_EQ(record.cashDate, "1970-01-01 08:00:00");
  EXPECT_EQ(record.cashNum, 30);

  engine::LogCapture log;
  reply.createTime = "soon";
  // The same record is filled again: an unreadable time blanks the old date instead of leaving it
  // beside the new data, and the amount is still applied.
  ApplyCashRecord(reply, 5, record);
  EXPECT_EQ(record.cashDate, "");
  EXPECT_EQ(record.cashNum, 30);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "createTime"), 1);
}

}  // namespace
