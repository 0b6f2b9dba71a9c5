// ringfall-server on a throwaway PostgreSQL cluster: the schema's steps
// applied once however many instances start, reports kept in day partitions,
// the admin token, the ledger and request keys, live settings shared by
// instances, and a database restart ridden out with 503s.

#include <gtest/gtest.h>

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

// Gives a test an empty database but starts no server, so the test picks the command line and the
// number of instances. Servers are locals of the test and are stopped by their destructors, while
// the cluster lives on for the next test.
class Production : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PgCluster::Shared().available()) GTEST_SKIP() << PgCluster::Shared().reason();
    database = PgCluster::Shared().NewDatabase();
    ASSERT_FALSE(database.empty());
  }

  std::string Value(const std::string& sql) { return PgCluster::Shared().Value(database, sql); }
  static engine::HttpResponse Call(const ProductionServer& s, const std::string& path, const std::string& body = "{}",
                                   const std::string& key = "", const std::string& udid = "device-1") {
    auto request = s.Post("/redpacket/" + path, body + std::string(4, '\0'));
    request.SetHeader("deviceudid", udid);
    if (!key.empty()) request.SetHeader("Idempotency-Key", key);
    return HttpClient::Perform(request);
  }
  // Returns a value, so it can use EXPECT but not ASSERT; a body that is no JSON becomes a
  // discarded value rather than an exception from the parser.
  static json CallJson(const ProductionServer& s, const std::string& path, const std::string& body = "{}",
                       const std::string& key = "") {
    const auto r = Call(s, path, body, key);
    EXPECT_EQ(r.status, 200) << path << ": " << r.body;
    return json::parse(r.body, nullptr, false);
  }
  // pad fills the parameters with that many characters, which is how a test gets a report large
  // enough for the longer framing.
  static engine::HttpResponse PostEvent(const ProductionServer& s, const std::string& name, std::size_t pad = 0) {
    const json event = {
        {"eventName", name}, {"userInfo", {{"udid", "device-1"}}}, {"parameters", {{"pad", std::string(pad, 'x')}}}};
    return HttpClient::Perform(s.Post("/event", OrvoGames::Net::FrameReportBody(event.dump())));
  }
  void SetRules(const ProductionServer& s, const std::string& rules) {
    ASSERT_EQ(HttpClient::Perform(s.Post("/admin/redpacket/rules", rules)).status, 200);
  }

  std::string database;
};

TEST_F(Production, CommandLinesItCannotRunAreRefused) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--port", "1"},
      {"--db", "postgresql://x", "--port", "70000"},
      {"--db", "postgresql://x", "--cert", "c.pem"},
      {"--db", "postgresql://x", "--admin-port", "0"},
      {"--db", "postgresql://x", "--pool", "0"},
      {"--db", "postgresql://x", "--faults", "f.json"},  // no fault injection here
      {"--db"},
      {"--db", "postgresql://x", "--admin-token-file", "/nonexistent/token"},
  };
  // A refusal is exit code 2 with a message under the program's name. RunToExit cuts off a server
  // that starts after all, which then gives another code. Port 0 for the admin side is not itself
  // wrong: AdminRoutesNeedTheToken starts with it, given a token and a certificate.
  for (const auto& args : bad) {
    std::string output;
    // back() on the empty first list would be undefined, hence the test for empty.
    EXPECT_EQ(ProductionServer::RunToExit(args, output), 2) << (args.empty() ? "" : args.back());
    EXPECT_NE(output.find("ringfall-server: "), std::string::npos) << output;
  }
  std::string output;
  EXPECT_EQ(ProductionServer::RunToExit({"--help"}, output), 0);
  EXPECT_NE(output.find("--admin-token-file"), std::string::npos);
}

TEST_F(Production, MigratesOnceAndKeepsReportsByDay) {
  ProductionServer a, b;
  ASSERT_TRUE(a.Start(database, {"--public-url", "https://game.example.net"})) << a.errors;
  ASSERT_TRUE(b.Start(database)) << b.errors;
  // Start returns after the ready line, so the first instance has finished its schema steps before
  // the second is spawned; the messages are in errors, the stderr collected up to then.
  EXPECT_NE(a.errors.find("applied schema step 1"), std::string::npos) << a.errors;
  EXPECT_EQ(b.errors.find("applied schema step"), std::string::npos) << b.errors;
  EXPECT_EQ(Value("SELECT string_agg(version::text, ',' ORDER BY version) FROM schema_migrations"), "1,2,3,4");

  EXPECT_EQ(HttpClient::Perform(a.Get("/healthz")).status, 200);
  const auto config = HttpClient::Perform(a.Get("/config/en/1.0.0"));
  ASSERT_EQ(config.status, 200);
  // The public URL takes the place of the ${server} mark in the document that is served.
  EXPECT_NE(config.body.find("https://game.example.net/redpacket"), std::string::npos);
  EXPECT_EQ(config.body.find("${server}"), std::string::npos);

  // Both framings, through both instances: every acknowledged event is a row
  // in today's partition.
  EXPECT_EQ(PostEvent(a, "EnterGame").status, 200);
  // 40000 characters of padding push this report to the length-prefixed framing, while EnterGame
  // stays in the short one. The nameless event gets 400 and must leave no row.
  EXPECT_EQ(PostEvent(b, "LevelStart", 40000).status, 200);
  EXPECT_EQ(PostEvent(a, "").status, 400);
  EXPECT_EQ(Value("SELECT string_agg(event_name || ':' || framing, ',' ORDER BY id) FROM events"),
            "EnterGame:short,LevelStart:length-prefixed");
  // tableoid names the partition that holds a row, so this looks for reports in the table named
  // events_ plus the UTC day as YYYYMMDD.
  EXPECT_EQ(Value("SELECT count(DISTINCT tableoid::regclass::text) FROM events WHERE tableoid::regclass::text "
                  "= 'events_' || to_char(now() AT TIME ZONE 'UTC', 'YYYYMMDD')"),
            "1");
  const json events = json::parse(HttpClient::Perform(b.Get("/admin/events")).body, nullptr, false);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1]["eventName"], "LevelStart");
  EXPECT_EQ(events[0]["userInfo"]["udid"], "device-1");

  const std::string report =
      "APPIdentifier:com.ringfall\nAppVersion:1.0\nUDID:u\nIDFA:i\nTime:t\nErrorCondition:boom\nErrorStackTrace\nat x\n";
  EXPECT_EQ(HttpClient::Perform(a.Post("/MusicError", OrvoGames::Net::FrameReportBody(report))).status, 200);
  EXPECT_EQ(Value("SELECT error_condition FROM errors"), "boom");
}

// Ids are unique per kind. Of seven events, three share one id and make one row, the second id
// makes one, two without an id make two and the odd one is stored without it: 1 + 1 + 2 + 1 = 5.
// Of four errors, two share an id: 1 + 2 = 3.
TEST_F(Production, AReportIdIsKeptOnceAcrossInstances) {
  ProductionServer a, b;
  ASSERT_TRUE(a.Start(database)) << a.errors;
  ASSERT_TRUE(b.Start(database)) << b.errors;
  const struct {
    const ProductionServer* server;
    const char* path;
    const char* id;  // "" sends none
  } posts[] = {{&a, "/event", "6f1c2a9e-0000-4000-8000-000000000001"},
               {&a, "/event", "6f1c2a9e-0000-4000-8000-000000000001"},  // a resend
               {&b, "/event", "6f1c2a9e-0000-4000-8000-000000000001"},  // a resend to the other instance
               {&b, "/event", "6f1c2a9e-0000-4000-8000-000000000002"},
               {&a, "/event", ""},
               {&b, "/event", ""},
               {&a, "/event", "not an id; DROP TABLE events"},               // ignored, kept as without one
               {&a, "/MusicError", "6f1c2a9e-0000-4000-8000-000000000001"},  // the same id, another kind
               {&b, "/MusicError", "6f1c2a9e-0000-4000-8000-000000000001"},
               {&a, "/MusicError", ""},
               {&b, "/MusicError", ""}};
  const std::string error =
      "APPIdentifier:com.ringfall\nAppVersion:1.0\nUDID:u\nIDFA:i\nTime:t\nErrorCondition:boom\nErrorStackTrace\nat x\n";
  for (const auto& p : posts) {
    const std::string payload = std::string(p.path) == "/event" ? R"({"eventName":"e","userInfo":{},"parameters":{}})"
                                                                : error;
    engine::HttpRequest r = p.server->Post(p.path, OrvoGames::Net::FrameReportBody(payload));
    if (*p.id) r.SetHeader("Report-Id", p.id);
    const engine::HttpResponse answer = HttpClient::Perform(r);
    // A resend is answered 200 like the first, so a sender can stop retrying.
    EXPECT_EQ(answer.status, 200) << p.path << " " << p.id << " " << answer.body;
  }
  EXPECT_EQ(Value("SELECT count(*) FROM events"), "5");
  // string_agg skips NULL, so the three events stored without an id do not show here.
  EXPECT_EQ(Value("SELECT string_agg(report_id, ',' ORDER BY report_id) FROM events"),
            "6f1c2a9e-0000-4000-8000-000000000001,6f1c2a9e-0000-4000-8000-000000000002");
  EXPECT_EQ(Value("SELECT count(*) FROM errors"), "3");
  EXPECT_EQ(Value("SELECT count(*) FROM errors WHERE report_id IS NULL"), "2");
  EXPECT_EQ(Value("SELECT string_agg(kind, ',' ORDER BY kind, report_id) FROM report_ids"), "error,event,event");
  EXPECT_EQ(Value("SELECT to_regclass('events')::text"), "events");  // the odd id did nothing else
}

// Three set-ups on one database: a token on the shared port, a token with an admin port of its
// own, and no token. A missing or wrong token gives 401, no configured token 403, and a route the
// port does not serve 404 even with the right token.
TEST_F(Production, AdminRoutesNeedTheToken) {
  ProductionServer open, apart, off;
  ASSERT_TRUE(open.Start(database)) << open.errors;
  ASSERT_TRUE(apart.Start(database, {"--admin-port", "0"})) << apart.errors;
  ASSERT_TRUE(off.Start(database, {}, false)) << off.errors;
  ASSERT_FALSE(apart.adminUrl.empty());

  auto status = [](engine::HttpRequest request, const std::string& authorization) {
    // Post and Get have already put the token in; it is removed so that the case alone decides
    // what is sent.
    request.headers.clear();
    if (!authorization.empty()) request.SetHeader("Authorization", authorization);
    return HttpClient::Perform(request).status;
  };
  // This token also fits apart: Start builds it from the test program's pid, which is the same for
  // both.
  const std::string right = "Bearer " + open.token;
  const struct {
    engine::HttpRequest request;
    std::string authorization;
    int status;
  } cases[] = {
      {open.Get("/admin/stats"), right, 200},
      {open.Get("/admin/stats"), "", 401},
      {open.Get("/admin/stats"), "Bearer wrong-token-of-some-length", 401},
      {open.Get("/admin/stats"), right + "x", 401},
      {open.Get("/admin/stats"), open.token, 401},  // no scheme
      {open.Get("/admin/faults"), right, 404},      // no fault injection
      {open.Post("/admin/echo", "{}"), right, 404},
      {apart.Get("/admin/stats"), right, 404},  // admin lives on its own port
      {apart.AdminGet("/admin/stats"), right, 200},
      {apart.AdminGet("/admin/stats"), "", 401},
      {apart.AdminGet("/config/en/1.0.0"), right, 404},
      {apart.Get("/config/en/1.0.0"), "", 200},
      {off.Get("/admin/stats"), "Bearer anything-at-all-here", 403},
  };
  for (const auto& c : cases) EXPECT_EQ(status(c.request, c.authorization), c.status) << c.request.url;
  // The token must not appear in what the server wrote to stderr while starting.
  EXPECT_EQ(open.errors.find(open.token), std::string::npos);
}

// In cents: 1500 at the start plus a packet of 2000 is 3500, shown as 35.0; less 3000 withdrawn
// leaves 500, shown as 5.0. A repeated key returns the first reply again and moves no money, also
// through the other instance.
TEST_F(Production, EveryBalanceIsItsLedgerAndKeyedRetriesPayOnce) {
  ProductionServer a, b;
  ASSERT_TRUE(a.Start(database)) << a.errors;
  ASSERT_TRUE(b.Start(database)) << b.errors;
  SetRules(a, R"({"packetMinCents":2000,"packetMaxCents":2000,"startBalanceCents":1500})");
  // The rules are the database's: the other instance applies them too.
  EXPECT_EQ(json::parse(HttpClient::Perform(b.Get("/admin/redpacket/rules")).body)["packetMinCents"], 2000);
  EXPECT_EQ(CallJson(a, "login")["sumCash"], 15.0);
  // This has to come first: it leaves a packet waiting for cash/v2 to open.
  EXPECT_EQ(CallJson(b, "look/ad/v2")["hasRedPacket"], true);

  const json opened = CallJson(a, "cash/v2", "{}", "open-1");
  EXPECT_EQ(opened["redMoney"], 20.0);
  EXPECT_EQ(opened["sumCash"], 35.0);
  EXPECT_EQ(CallJson(b, "cash/v2", "{}", "open-1"), opened);           // the retry, through the other instance
  EXPECT_EQ(CallJson(a, "cash/v2", "{}", "open-2")["redMoney"], 0.0);  // a new open: nothing waits

  const std::string form =
      json{{"cashNum", 30}, {"aliPayAccount", "a@b.cn"}, {"phoneNumber", "13800000000"}, {"realName", "张三"}}.dump();
  const json paid = CallJson(a, "cash/trigger/v2", form, "withdraw-1");
  ASSERT_EQ(paid["isCash"], true);
  EXPECT_EQ(paid["surplusCash"], 5.0);
  EXPECT_EQ(CallJson(b, "cash/trigger/v2", form, "withdraw-1"), paid);
  // Under a new key this is a separate request, and 500 cents do not cover 3000.
  const json refused = CallJson(b, "cash/trigger/v2", form, "withdraw-2");
  EXPECT_EQ(refused["isCash"], false);
  EXPECT_EQ(refused["TIP"], "余额不足");

  EXPECT_EQ(Value("SELECT count(*) FROM withdrawals"), "1");
  EXPECT_EQ(Value("SELECT balance_cents FROM players"), "500");
  EXPECT_EQ(Value("SELECT string_agg(kind || delta_cents, ',' ORDER BY id) FROM ledger"),
            "start1500,packet2000,withdrawal-3000");
  // Counts players whose balance differs from the sum of their ledger rows; there must be none.
  EXPECT_EQ(Value("SELECT count(*) FROM players p WHERE balance_cents <> "
                  "(SELECT sum(delta_cents) FROM ledger l WHERE l.player_id = p.id)"),
            "0");
  const json record = CallJson(b, "cash/record/v2");
  EXPECT_EQ(record["uuid"], paid["uuid"]);

  // Keys are kept a week: an instance starting drops older ones.
  PgCluster::Shared().Query(database,
                            "INSERT INTO request_keys (player_id, route, request_key, outcome, at_ms) "
                            "VALUES (1, 'open', 'ancient', '{}', 0)");
  // The four are open-1, open-2, withdraw-1 and the inserted one; the refused withdraw-2 left no
  // key. at_ms 0 is the start of the epoch, far older than a week, so the next start drops it.
  EXPECT_EQ(Value("SELECT count(*) FROM request_keys"), "4");
  ProductionServer c;
  ASSERT_TRUE(c.Start(database)) << c.errors;
  EXPECT_EQ(Value("SELECT string_agg(request_key, ',' ORDER BY request_key) FROM request_keys"),
            "open-1,open-2,withdraw-1");

  // A configuration document posted to one instance is served by the other.
  ASSERT_EQ(HttpClient::Perform(a.Post("/admin/config", R"({"configs":[{"userLabel":"UserB"}]})")).status, 200);
  EXPECT_EQ(HttpClient::Perform(b.Get("/config/en/1.0.0")).body, R"({"configs":[{"userLabel":"UserB"}]})");
}

// The cluster stopped here is shared, so it has to be running again before the test ends or later
// tests would find no database.
TEST_F(Production, ADatabaseRestartGives503UntilItIsBack) {
  ProductionServer server;
  ASSERT_TRUE(server.Start(database)) << server.errors;
  EXPECT_EQ(CallJson(server, "login")["id"], 1);
  EXPECT_EQ(PostEvent(server, "before").status, 200);

  ASSERT_TRUE(PgCluster::Shared().Control("stop"));
  // A 503 means the report was not stored; the last query shows while-down missing.
  EXPECT_EQ(PostEvent(server, "while-down").status, 503);
  EXPECT_EQ(Call(server, "look/ad/v2").status, 503);
  EXPECT_EQ(HttpClient::Perform(server.Get("/healthz")).status, 503);
  for (const char* path : {"/admin/stats", "/admin/events", "/admin/requests", "/admin/redpacket/players"}) {
    const auto r = HttpClient::Perform(server.Get(path));  // never an empty answer that looks like data
    EXPECT_EQ(r.status, 503) << path << ": " << r.body;
  }
  ASSERT_TRUE(PgCluster::Shared().Control("start"));

  // Reconnects by itself; a short wait covers the pause after a failed connect.
  int status = 0;
  // Up to 50 tries with 100 ms between them, about 5 s plus the requests. The loop ends at the
  // first 200, so the event is stored once; the failed tries must leave no rows.
  for (int i = 0; i < 50 && status != 200; ++i) {
    status = PostEvent(server, "after").status;
    if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(status, 200);
  EXPECT_EQ(CallJson(server, "look/ad/v2")["hasRedPacket"], true);
  EXPECT_EQ(Value("SELECT string_agg(event_name, ',' ORDER BY id) FROM events"), "before,after");
}

// Unlike the test above there is no retry loop: with the database back, the first request must
// already succeed. With a pool of 2, the three requests in a row are likely to meet the broken
// connections.
TEST_F(Production, ConnectionsBrokenByARestartWhileIdleAreMadeAgainUnseen) {
  ProductionServer server;
  ASSERT_TRUE(server.Start(database, {"--pool", "2"})) << server.errors;
  EXPECT_EQ(CallJson(server, "login")["id"], 1);
  EXPECT_EQ(PostEvent(server, "before").status, 200);
  ASSERT_TRUE(PgCluster::Shared().Control("restart"));
  // Nothing asked while it was down: the first requests after it find
  // broken connections and go through on fresh ones.
  EXPECT_EQ(Call(server, "look/ad/v2").status, 200);
  EXPECT_EQ(PostEvent(server, "after").status, 200);
  EXPECT_EQ(Call(server, "cash/v2").status, 200);
  EXPECT_EQ(Value("SELECT string_agg(event_name, ',' ORDER BY id) FROM events"), "before,after");
}

}  // namespace
