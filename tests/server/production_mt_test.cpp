// ringfall-server under concurrent requests through two instances on one
// database: one balance pays one withdrawal however many race for it, a
// keyed open raced by many retries credits once, and every acknowledged
// event is a row.

#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "analytics/report_frame.h"
#include "engine/net/http_client.h"
#include "production_fixture.h"

namespace {

using devtest::PgCluster;
using devtest::ProductionServer;
using engine::HttpClient;
using nlohmann::json;

// Gives a test a database of its own and two server processes on it. Locks inside one process
// cannot settle a race between the two, so the outcome rests on the database.
class ProductionRaces : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PgCluster::Shared().available()) GTEST_SKIP() << PgCluster::Shared().reason();
    database = PgCluster::Shared().NewDatabase();
    ASSERT_FALSE(database.empty());
    ASSERT_TRUE(servers[0].Start(database)) << servers[0].errors;
    ASSERT_TRUE(servers[1].Start(database)) << servers[1].errors;
  }
  std::string Value(const std::string& sql) { return PgCluster::Shared().Value(database, sql); }
  engine::HttpResponse Call(int instance, const std::string& path, const std::string& body = "{}",
                            const std::string& key = "") {
    // The races pass their index as instance, so even ones go to the first server and odd ones to
    // the second; the fixed device id makes them one player.
    auto request = servers[instance % 2].Post("/redpacket/" + path, body + std::string(4, '\0'));
    request.SetHeader("deviceudid", "racer");
    if (!key.empty()) request.SetHeader("Idempotency-Key", key);
    return HttpClient::Perform(request);
  }
  // Runs `work(i)` for i in [0, count) on 16 threads at once.
  template <typename Work>
  static void Race(int count, Work work) {
    // next++ hands an index to one thread alone. The lambdas hold references to locals, so the
    // joins must come before the return.
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t) {
      threads.emplace_back([&] {
        for (int i; (i = next++) < count;) work(i);
      });
    }
    for (auto& t : threads) t.join();
  }

  std::string database;
  ProductionServer servers[2];
};

// The balance of 3000 cents covers a cashNum of 30 once. A hundred distinct keys make these
// separate withdrawals, not retries, so one is paid and 99 are refused; other catches replies that
// are neither. The ledger ends at 3000 - 3000 = 0.
TEST_F(ProductionRaces, OneBalancePaysOneWithdrawal) {
  ASSERT_EQ(HttpClient::Perform(servers[0].Post("/admin/redpacket/rules", R"({"startBalanceCents":3000})")).status,
            200);
  ASSERT_EQ(Call(0, "login").status, 200);
  const std::string form =
      json{{"cashNum", 30}, {"aliPayAccount", "a@b.cn"}, {"phoneNumber", "13800000000"}, {"realName", "张三"}}.dump();
  std::atomic<int> paid{0}, refused{0}, other{0};
  Race(100, [&](int i) {
    const auto r = Call(i, "cash/trigger/v2", form, "withdraw-" + std::to_string(i));
    const json reply = json::parse(r.body, nullptr, false);
    if (r.status == 200 && reply.value("isCash", false)) ++paid;
    else if (r.status == 200 && reply.value("TIP", "") == "余额不足") ++refused;
    else ++other;
  });
  EXPECT_EQ(paid.load(), 1);
  EXPECT_EQ(refused.load(), 99);
  EXPECT_EQ(other.load(), 0);
  EXPECT_EQ(Value("SELECT count(*) || ',' || sum(amount_cents) FROM withdrawals"), "1,3000");
  EXPECT_EQ(Value("SELECT balance_cents FROM players"), "0");
  EXPECT_EQ(Value("SELECT sum(delta_cents) FROM ledger"), "0");
}

TEST_F(ProductionRaces, RetriesOfOneKeyedOpenCreditOnce) {
  ASSERT_EQ(
      HttpClient::Perform(servers[0].Post("/admin/redpacket/rules", R"({"packetMinCents":777,"packetMaxCents":777})"))
          .status,
      200);
  ASSERT_EQ(Call(0, "login").status, 200);
  // A packet has to be waiting before the race; equal minimum and maximum fix it at 777 cents.
  ASSERT_EQ(json::parse(Call(1, "look/ad/v2").body)["hasRedPacket"], true);
  std::vector<std::string> replies(40);
  Race(40, [&](int i) {
    const auto r = Call(i, "cash/v2", "{}", "the-same-open");
    // Threads write to separate elements of a vector that keeps its size, so no lock is needed.
    replies[static_cast<std::size_t>(i)] = std::to_string(r.status) + " " + r.body;
  });
  for (const std::string& reply : replies) EXPECT_EQ(reply, replies[0]);
  // Drops the status and the space, the four characters "200 ", to leave the JSON.
  EXPECT_EQ(json::parse(replies[0].substr(4))["redMoney"], 7.77);
  EXPECT_EQ(Value("SELECT balance_cents FROM players"), "777");
  EXPECT_EQ(Value("SELECT count(*) FROM ledger WHERE kind = 'packet'"), "1");
}

TEST_F(ProductionRaces, EveryAcknowledgedEventIsStored) {
  std::atomic<int> acknowledged{0};
  Race(300, [&](int i) {
    const json event = {
        {"eventName", "race-" + std::to_string(i)}, {"userInfo", json::object()}, {"parameters", json::object()}};
    const auto r = HttpClient::Perform(servers[i % 2].Post("/event", OrvoGames::Net::FrameReportBody(event.dump())));
    if (r.status == 200) ++acknowledged;
  });
  EXPECT_EQ(acknowledged.load(), 300);
  // The names differ by index, so a row missing behind a 200 shows as fewer than 300.
  EXPECT_EQ(Value("SELECT count(DISTINCT event_name) FROM events"), "300");
}

}  // namespace
