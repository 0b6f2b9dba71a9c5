// The batch form of the event and error sinks, on the dev server and on
// ringfall-server alike: each report of a batch is kept or refused on its
// own, a batch sent again stores nothing twice, and a body that is not a
// batch is refused whole.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "analytics/report_frame.h"
#include "engine/net/http_client.h"
#include "server_kinds.h"

namespace {

using engine::HttpClient;
using nlohmann::json;

constexpr const char* kBatchType = "application/vnd.ringfall.report-batch+json";
const std::string kError =
    "APPIdentifier:com.ringfall\nAppVersion:1.0\nUDID:u\nIDFA:i\nTime:t\nErrorCondition:boom\nErrorStackTrace\nat x\n";

std::string Event(const std::string& name) {
  return R"({"eventName":")" + name + R"(","userInfo":{"udid":"d"},"parameters":{"n":"1"}})";
}

template <typename Kind>
class ReportBatches : public ::testing::Test {
 protected:
  void SetUp() override { RINGFALL_START_SERVER(Kind, server); }

  engine::HttpResponse PostBatch(const std::string& path, const std::string& body) {
    engine::HttpRequest r = server.Post(path, body);
    r.SetHeader("Content-Type", kBatchType);
    return HttpClient::Perform(r);
  }
  // The status of each report, from a batch's answer.
  std::vector<int> Statuses(const std::string& path, const json& reports) {
    const engine::HttpResponse answer = PostBatch(path, json{{"reports", reports}}.dump());
    EXPECT_EQ(answer.status, 200) << answer.body;
    const json doc = json::parse(answer.body, nullptr, false);
    std::vector<int> statuses;
    if (doc.is_discarded() || !doc.contains("results")) return statuses;
    for (size_t i = 0; i < doc["results"].size(); ++i) {
      const json& result = doc["results"][i];
      EXPECT_EQ(result["id"], reports[i].value("id", "")) << i;
      statuses.push_back(result["status"].get<int>());
    }
    return statuses;
  }
  int64_t Stored(const std::string& table) {
    const json stats = json::parse(HttpClient::Perform(server.Get("/admin/stats")).body, nullptr, false);
    return stats.is_object() && stats.contains(table) ? stats[table].get<int64_t>() : -1;
  }

  typename Kind::Server server;
};

TYPED_TEST_SUITE(ReportBatches, devtest::ServerKinds, devtest::ServerKindNames);

TYPED_TEST(ReportBatches, EachReportIsKeptOnceAndAnsweredOnItsOwn) {
  // One event first in the single form, under an id a batch repeats.
  engine::HttpRequest single = this->server.Post("/event", OrvoGames::Net::FrameReportBody(Event("single")));
  single.SetHeader("Report-Id", "b0000000-0000-4000-8000-000000000009");
  ASSERT_EQ(HttpClient::Perform(single).status, 200);

  const json events = json::array({
      {{"id", "b0000000-0000-4000-8000-000000000001"}, {"payload", Event("first")}},
      {{"id", "b0000000-0000-4000-8000-000000000002"}, {"payload", Event("second")}},
      {{"id", "b0000000-0000-4000-8000-000000000003"}, {"payload", "not an event"}},
      {{"id", "b0000000-0000-4000-8000-000000000009"}, {"payload", Event("single")}},  // kept already
      {{"payload", Event("without an id")}},
      {{"id", "b0000000-0000-4000-8000-000000000004"}, {"payload", Event("fourth")}},
      {{"id", "b0000000-0000-4000-8000-000000000001"}, {"payload", Event("first")}},  // twice in one batch
  });
  EXPECT_EQ(this->Statuses("/event", events), (std::vector<int>{200, 200, 400, 200, 200, 200, 200}));
  EXPECT_EQ(this->Stored("events"), 1 + 4);
  // The answer was lost: the client sends the same batch again.
  EXPECT_EQ(this->Statuses("/event", events), (std::vector<int>{200, 200, 400, 200, 200, 200, 200}));
  EXPECT_EQ(this->Stored("events"), 1 + 4 + 1);  // only the report without an id comes again
  const json listed = json::parse(HttpClient::Perform(this->server.Get("/admin/events")).body, nullptr, false);
  ASSERT_EQ(listed.size(), 6u);
  EXPECT_EQ(listed[1]["eventName"], "first");
  EXPECT_EQ(listed[1]["framing"], "batch");
  EXPECT_EQ(listed[1]["parameters"]["n"], "1");
  EXPECT_EQ(listed[4]["eventName"], "fourth");

  const json errors = json::array({{{"id", "b0000000-0000-4000-8000-000000000001"}, {"payload", kError}},
                                   {{"id", "b0000000-0000-4000-8000-000000000005"}, {"payload", kError}},
                                   {{"id", "b0000000-0000-4000-8000-000000000006"}, {"payload", "no header"}}});
  EXPECT_EQ(this->Statuses("/MusicError", errors), (std::vector<int>{200, 200, 400}));
  EXPECT_EQ(this->Statuses("/MusicError", errors), (std::vector<int>{200, 200, 400}));
  EXPECT_EQ(this->Stored("errors"), 2);
  EXPECT_EQ(this->Stored("events"), 6);
}

TYPED_TEST(ReportBatches, ABodyThatIsNotABatchIsRefusedWhole) {
  json tooMany = json::array();
  for (int i = 0; i < 101; ++i) tooMany.push_back({{"payload", Event("e")}});
  const std::string bodies[] = {
      "",
      "not json",
      "[]",
      R"({"reports":[]})",
      R"({"reports":{}})",
      R"({"reports":[{"id":"x"}]})",
      R"({"reports":[{"id":7,"payload":"x"}]})",
      R"({"reports":["x"]})",
      json{{"reports", tooMany}}.dump(),
      OrvoGames::Net::FrameReportBody(Event("a single report sent as a batch")),
  };
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body.substr(0, 60));
    EXPECT_EQ(this->PostBatch("/event", body).status, 400);
  }
  // Past the body cap: 413, as for a single report.
  json big = json::array();
  for (int i = 0; i < 40; ++i) big.push_back({{"payload", Event(std::string(2000, 'x'))}});
  EXPECT_EQ(this->PostBatch("/event", json{{"reports", big}}.dump()).status, 413);
  EXPECT_EQ(this->Stored("events"), 0);
}

}  // namespace
