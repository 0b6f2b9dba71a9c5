// The dev server as a program: its command line, ready line, the paths it
// serves the configuration document at, admin routes and what it keeps.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/net/http_client.h"
#include "support/dev_server.h"
#include "support/temp_dir.h"

namespace {

using engine::HttpClient;
using engine::HttpError;

// The stream is a temporary, so it is flushed and closed when the statement ends and a server
// reading the file next finds the whole text. Opening it this way also truncates, so a second call
// replaces the document.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The error check is an EXPECT because the ASSERT macros need a function that returns void. An
// HTTP error status also counts as an error here. Parsing runs with exceptions off, so a body that
// is not JSON comes back as a discarded value and the caller's own checks fail instead of the test
// being thrown out of.
nlohmann::json GetJson(const ringfall::test_support::DevServer& s, const std::string& path) {
  const auto r = HttpClient::Perform(s.Get(path));
  EXPECT_EQ(r.error, HttpError::None) << path << ": " << r.errorText;
  return nlohmann::json::parse(r.body, nullptr, false);
}

// Start fills in port, caFile and dataDir, and the whole ready line is compared with them, so a
// change to its wording breaks this test.
TEST(DevServer, PrintsItsReadyLineAndHoldsNothingAtFirst) {
  ringfall::test_support::DevServer s;
  ASSERT_TRUE(s.Start()) << s.readyLine;
  EXPECT_EQ(s.readyLine, "listening on https://127.0.0.1:" + std::to_string(s.port) + ", CA: " + s.caFile);
  EXPECT_EQ(s.caFile, s.dataDir + "/ca.pem");
  std::ifstream ca(s.caFile);
  std::string first;
  std::getline(ca, first);
  EXPECT_EQ(first, "-----BEGIN CERTIFICATE-----");
  // The CA's key is never written; the server key is private to its owner.
  EXPECT_FALSE(std::filesystem::exists(s.dataDir + "/ca-key.pem"));
  const auto perms = std::filesystem::status(s.dataDir + "/server-key.pem").permissions();
  // The mask keeps only the group and other bits: mode 0600 leaves nothing and passes, 0640 leaves
  // the group read bit and fails.
  EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);

  const auto stats = GetJson(s, "/admin/stats");
  for (const char* key : {"events", "errors", "players", "packets", "withdrawals", "requests"}) {
    // This must be an ASSERT, since operator[] on a const JSON object has undefined behaviour when
    // the key is missing. The "requests" count is expected to be 0 although this is itself a
    // request, so a stats call does not show in the figure it returns.
    ASSERT_TRUE(stats.contains(key)) << key;
    EXPECT_EQ(stats[key], 0) << key;
  }
  EXPECT_EQ(s.Stop(), 0);
}

TEST(DevServer, TheCertificateNamesLocalhostToo) {
  ringfall::test_support::DevServer s;
  ASSERT_TRUE(s.Start());
  auto request = s.Get("/admin/stats");
  // Only the URL changes and the rest of the prepared request is kept, so the host name is the one
  // thing that differs from an ordinary call.
  request.url = "https://localhost:" + std::to_string(s.port) + "/admin/stats";
  const auto r = HttpClient::Perform(request);
  // localhost may resolve to ::1 first, where nothing listens; curl then tries 127.0.0.1.
  EXPECT_EQ(r.error, HttpError::None) << r.errorText;
}

TEST(DevServer, ServesTheConfigurationAtEveryLocalisedTemplatePath) {
  const std::string dir = ringfall::test_support::MakeTempDir("devserver-app");
  // The host in these templates is never contacted. The server takes just their paths, and the
  // test asks for those on its own address.
  WriteFile(dir + "/AppConfig.json", R"({"localizedConfigs": [
      {"lang": "cn", "configURL": "https://cfg.example.com/ringfall/cn/GameConfig_{0}.json?t={1}"},
      {"lang": "en", "configURL": "https://cfg.example.com/ringfall/en/GameConfig_{0}.json?t={1}"}]})");
  ringfall::test_support::DevServer s;
  ASSERT_TRUE(s.Start({"--app-config", dir + "/AppConfig.json"}));
  struct Case {
    const char* path;
    int status;
  };
  // The order matters to the log check below, which expects the last path answered with 200 to be
  // the newest entry. The misses are a language with no template, a name with an extra letter
  // after ".json", and a built-in path without its version segment.
  for (const Case& c : {Case{"/ringfall/cn/GameConfig_1.0.0.json?t=1577836800000", 200},
                        Case{"/ringfall/en/GameConfig_2.3.json?t=1", 200}, Case{"/config/cn/1.0.0", 200},
                        Case{"/config/en/1.0.0?t=5", 200}, Case{"/ringfall/de/GameConfig_1.0.0.json", 404},
                        Case{"/ringfall/cn/GameConfig_1.0.0.jsonx", 404}, Case{"/config/cn", 404}}) {
    const auto r = HttpClient::Perform(s.Get(c.path));
    EXPECT_EQ(r.status, c.status) << c.path;
    if (c.status == 200) {
      // If the body were not JSON, contains() on the discarded value would return false, so this
      // fails with the path printed instead of throwing.
      EXPECT_TRUE(nlohmann::json::parse(r.body, nullptr, false).contains("configs")) << c.path;
    }
  }
  // The request log keeps the address the game formed, query included.
  const auto log = GetJson(s, "/admin/requests?limit=1");
  // With limit=1 the log gives the newest recorded request. That is the "?t=5" one, although three
  // 404 answers and this admin call came after it, so neither kind shows up here.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0]["path"], "/config/en/1.0.0");
  EXPECT_EQ(log[0]["query"], "t=5");
  EXPECT_EQ(log[0]["route"], "config");
  std::filesystem::remove_all(dir);
}

// The steps build on each other: the label goes from B to C by editing the file, then to D through
// the admin route, and D has to outlive the file.
TEST(DevServer, ServesAGivenDocumentAsEditedAndAsReplaced) {
  const std::string dir = ringfall::test_support::MakeTempDir("devserver-config");
  const std::string file = dir + "/config.json";
  WriteFile(file, R"({"configs":[{"userLabel":"B","serverURL":[{"urls":["${server}/rp"]}]}]})");
  ringfall::test_support::DevServer s;
  ASSERT_TRUE(s.Start({"--config", file}));
  auto doc = GetJson(s, "/config/cn/1.0.0");
  EXPECT_EQ(doc["configs"][0]["userLabel"], "B");
  // The server puts its own base address in place of ${server}, so a document can be written
  // before the port is known.
  EXPECT_EQ(doc["configs"][0]["serverURL"][0]["urls"][0], s.baseUrl + "/rp");

  WriteFile(file, R"({"configs":[{"userLabel":"C"}]})");
  // No restart or reload call comes between the edit and this request, so the file has to be read
  // again after startup.
  EXPECT_EQ(GetJson(s, "/config/cn/1.0.0")["configs"][0]["userLabel"], "C");

  // A body that is not JSON is refused with 400 before a valid replacement is tried.
  EXPECT_EQ(HttpClient::Perform(s.Post("/admin/config", "{not json")).status, 400);
  EXPECT_EQ(HttpClient::Perform(s.Post("/admin/config", R"({"configs":[{"userLabel":"D"}]})")).status, 200);
  EXPECT_EQ(GetJson(s, "/config/cn/1.0.0")["configs"][0]["userLabel"], "D");

  // Deleting the file shows that the posted document no longer depends on it: a server still
  // reading the file could not answer with D.
  std::filesystem::remove_all(dir);
  EXPECT_EQ(GetJson(s, "/config/cn/1.0.0")["configs"][0]["userLabel"], "D");  // the replacement stays
}

// The file exists when the server starts and is gone before the first request. The server must
// answer 500, not a document remembered from startup, and the client reports that status as an
// HttpStatus error while still giving the number.
TEST(DevServer, AnUnreadableDocumentFileAnswers500) {
  const std::string dir = ringfall::test_support::MakeTempDir("devserver-gone");
  WriteFile(dir + "/config.json", "{}");
  ringfall::test_support::DevServer s;
  ASSERT_TRUE(s.Start({"--config", dir + "/config.json"}));
  std::filesystem::remove_all(dir);
  const auto r = HttpClient::Perform(s.Get("/config/cn/1.0.0"));
  EXPECT_EQ(r.status, 500);
  EXPECT_EQ(r.error, HttpError::HttpStatus);
}

TEST(DevServer, FaultsComeFromTheFileAndTheAdminRoute) {
  const std::string dir = ringfall::test_support::MakeTempDir("devserver-faults");
  WriteFile(dir + "/faults.json", R"({"config": {"status": 418}})");
  ringfall::test_support::DevServer s;
  ASSERT_TRUE(s.Start({"--faults", dir + "/faults.json"}));
  // Nothing has been posted yet, so this 418 can only come from the file named on the command
  // line. The next line reads the same table back through the admin route.
  EXPECT_EQ(HttpClient::Perform(s.Get("/config/cn/1.0.0")).status, 418);
  EXPECT_EQ(GetJson(s, "/admin/faults")["config"]["status"], 418);

  // A bad document is refused whole and the faults in force stay.
  const auto bad = HttpClient::Perform(s.Post("/admin/faults", R"({"config": {"status": 418, "explode": true}})"));
  EXPECT_EQ(bad.status, 400);
  EXPECT_NE(bad.body.find("unknown fault"), std::string::npos);
  EXPECT_EQ(HttpClient::Perform(s.Get("/config/cn/1.0.0")).status, 418);

  // An empty object is a valid document that replaces the table with nothing, which clears the
  // faults.
  ASSERT_TRUE(s.SetFaults("{}"));
  EXPECT_EQ(HttpClient::Perform(s.Get("/config/cn/1.0.0")).status, 200);
  // Admin routes take no faults.
  ASSERT_TRUE(s.SetFaults(R"({"*": {"status": 500}})"));
  // The wildcard in force would give 500 on a game route. Because admin routes are exempt, a
  // wildcard fault can still be inspected and cleared while it is active.
  EXPECT_EQ(HttpClient::Perform(s.Get("/admin/stats")).status, 200);
  std::filesystem::remove_all(dir);
}

TEST(DevServer, WhatItReceivedSurvivesARestart) {
  const std::string dir = ringfall::test_support::MakeTempDir("devserver-keep");
  {
    // The inner scope and the explicit Stop end the first server before the second opens the same
    // directory. The three answers are ignored, since only their count matters.
    ringfall::test_support::DevServer s;
    ASSERT_TRUE(s.Start({}, dir));
    for (int i = 0; i < 3; ++i) HttpClient::Perform(s.Get("/config/cn/1.0.0"));
    EXPECT_EQ(s.Stop(), 0);
  }
  ringfall::test_support::DevServer again;
  ASSERT_TRUE(again.Start({}, dir));
  // Exactly 3 means the earlier requests were read back from the directory, and that neither the
  // restart nor this stats call added to them.
  EXPECT_EQ(GetJson(again, "/admin/stats")["requests"], 3);
  EXPECT_EQ(again.Stop(), 0);
  std::filesystem::remove_all(dir);
}

TEST(DevServer, ListensOnAGivenPort) {
  const int port = ringfall::test_support::UnusedPort();
  ringfall::test_support::DevServer s;
  ASSERT_TRUE(s.Start({"--port", std::to_string(port)}));
  EXPECT_EQ(s.port, port);
  // A second server cannot take the same port and says so.
  std::string errors;
  const std::string dir = ringfall::test_support::MakeTempDir("devserver-port");
  // The first server is still running and holds the port. RunToExit returns the program's exit
  // status and collects its error text; a failed bind gives 1, unlike the 2 that a bad command
  // line gives in the next test.
  EXPECT_EQ(ringfall::test_support::DevServer::RunToExit({"--data-dir", dir, "--port", std::to_string(port)}, &errors),
            1);
  EXPECT_NE(errors.find("cannot bind"), std::string::npos) << errors;
  std::filesystem::remove_all(dir);
}

TEST(DevServer, BadCommandLinesExitWithAReason) {
  const std::string dir = ringfall::test_support::MakeTempDir("devserver-cli");
  // The delay is a string where an integer is needed, so startup must fail with a message naming
  // the route and field, config.delayMs.
  WriteFile(dir + "/bad-faults.json", R"({"config": {"delayMs": "soon"}})");
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  // Port 70000 is above 65535, the highest TCP port. The c.pem and missing.json files are never
  // created: the first case is refused because the key option is absent, the second because its
  // file cannot be read.
  const std::vector<Case> cases = {
      {{}, "--data-dir is required"},
      {{"--data-dir", dir, "--port", "70000"}, "--port must be"},
      {{"--data-dir", dir, "--cert", dir + "/c.pem"}, "--cert and --key go together"},
      {{"--data-dir", dir, "--bogus"}, "unknown option --bogus"},
      {{"--data-dir", dir, "--faults", dir + "/bad-faults.json"}, "config.delayMs must be an integer"},
      {{"--data-dir", dir, "--faults", dir + "/missing.json"}, "cannot read"},
  };
  for (const Case& c : cases) {
    std::string errors;
    EXPECT_EQ(ringfall::test_support::DevServer::RunToExit(c.args, &errors), 2) << c.reason;
    // Only a fragment of the message is looked for, so the text around it may change without
    // breaking the case.
    EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
  }
  std::filesystem::remove_all(dir);
}

TEST(DevServer, UsesAGivenCertificateAndKey) {
  ringfall::test_support::DevServer first;
  ASSERT_TRUE(first.Start());
  // Reuse the first server's files: same CA, so the first CA trusts the second server.
  ringfall::test_support::DevServer second;
  ASSERT_TRUE(second.Start({"--cert", first.dataDir + "/server.pem", "--key", first.dataDir + "/server-key.pem"}));
  // With a certificate given, the ready line names that certificate file as the CA, not a newly
  // made ca.pem.
  EXPECT_EQ(second.caFile, first.dataDir + "/server.pem");
  auto request = second.Get("/admin/stats");
  // The request is switched to the first server's CA file, so it succeeds only if the second
  // server really presents the certificate it was handed.
  request.caFile = first.caFile;
  EXPECT_EQ(HttpClient::Perform(request).error, HttpError::None);
}

}  // namespace
