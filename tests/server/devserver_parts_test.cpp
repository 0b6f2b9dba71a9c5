// The dev server's parsers: faults documents, configuration path templates
// and the command line.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <string>

#include "config_paths.h"
#include "faults.h"
#include "server_options.h"

namespace {

using devserver::Fault;
using devserver::FaultMap;

// The first document sets eight fields of one route at once, so a key that is dropped or stored in
// the wrong field shows up. The refused documents then run against copies of the map this one
// filled.
TEST(DevServerFaults, ParsesEveryKindAndRejectsMalformedDocuments) {
  FaultMap map;
  std::string error;
  ASSERT_TRUE(devserver::ParseFaults(
      R"({"config":{"delayMs":5,"status":500,"truncate":true,"invalidJson":true,"oversizeBytes":9,
          "chunked":true,"reset":true,"times":3},"*":{}})",
      map, error))
      << error;
  // at() throws when the route is absent, where operator[] would quietly add a default entry. The
  // reference stays good through the loop below because that loop parses into copies, never into
  // map itself.
  const Fault& f = map.at("config");
  EXPECT_EQ(f.delayMs, 5);
  EXPECT_EQ(f.status, 500);
  EXPECT_TRUE(f.truncate && f.invalidJson && f.chunked && f.reset);
  EXPECT_EQ(f.oversizeBytes, 9u);
  EXPECT_EQ(f.times, 3);
  // A route with an empty object still makes an entry.
  EXPECT_EQ(map.count("*"), 1u);

  struct Case {
    const char* json;
    const char* reason;
  };
  // Status 99 and 600 lie just outside the two ends of the accepted range. 18446744073709551615 is
  // 2^64 - 1, which fits an unsigned 64-bit number but not a signed one, so it has to be refused
  // before any narrowing could turn it into -1.
  for (const Case& c :
       {Case{"", "not valid JSON"}, Case{"[]", "must be an object"}, Case{R"({"config": 5})", "must be an object"},
        Case{R"({"config": {"delay": 5}})", "unknown fault \"config.delay\""},
        Case{R"({"config": {"status": 99}})", "out of range"}, Case{R"({"config": {"status": 600}})", "out of range"},
        Case{R"({"config": {"delayMs": -1}})", "out of range"},
        Case{R"({"config": {"delayMs": 1.5}})", "must be an integer"},
        Case{R"({"config": {"oversizeBytes": 18446744073709551615}})", "out of range"},
        Case{R"({"config": {"reset": 1}})", "must be true or false"}}) {
    // The copy starts with two entries, "config" and "*". After a refused parse it must still have
    // two, so a parser that clears the map or adds routes before it finds the error fails here.
    FaultMap untouched = map;
    std::string why;
    EXPECT_FALSE(devserver::ParseFaults(c.json, untouched, why)) << c.json;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.json << " -> " << why;
    EXPECT_EQ(untouched.size(), map.size());
  }
}

// Take spends one use of the fault it returns, so the order of the calls is part of the test: with
// times at 2, calls one and two give 500 and call three falls through to the wildcard's 404.
TEST(DevServerFaults, TableTakesRouteFaultsBeforeTheWildcardAndCountsDown) {
  devserver::FaultTable table;
  FaultMap map;
  map["config"].status = 500;
  map["config"].times = 2;
  map["*"].status = 404;
  table.Replace(map);
  EXPECT_EQ(table.Take("config")->status, 500);
  EXPECT_EQ(table.Take("config")->status, 500);
  EXPECT_EQ(table.Take("config")->status, 404);  // used up: the wildcard applies now
  EXPECT_EQ(table.Take("other")->status, 404);
  // An empty map removes the wildcard as well, so a route that had been falling back to it now
  // gets no fault at all.
  table.Replace({});
  EXPECT_FALSE(table.Take("config").has_value());
}

// One fault kind of a drawn fault, or "" for none.
std::string KindOf(const std::optional<Fault>& f) {
  // The names returned here have to match the strings in kRandomFaultKinds, because the random
  // test looks up its tallies by them.
  if (!f) return "";
  // Each condition adds 0 or 1. A fault with delayMs 4000 and status 500 sums to 2 and becomes
  // "several", and so does a fault with nothing set, whose sum is 0. Chunked is not one of the
  // counted kinds, so the next line treats it as "several" whatever the sum.
  int kinds = (f->delayMs > 0) + (f->status != 0) + f->invalidJson + (f->oversizeBytes > 0) + f->truncate + f->reset;
  if (kinds != 1 || f->chunked) return "several";
  if (f->delayMs > 0) return "delay";
  if (f->status != 0) return "status";
  if (f->invalidJson) return "invalidJson";
  if (f->oversizeBytes > 0) return "oversize";
  // The sum was exactly 1 and the other four kinds are ruled out, so when truncate is not set it
  // has to be reset.
  return f->truncate ? "truncate" : "reset";
}

TEST(DevServerFaults, RandomModeGivesASeededShareOfRequestsOneKindEach) {
  FaultMap map;
  std::string why;
  ASSERT_TRUE(devserver::ParseFaults(R"({"*":{"randomPercent":30,"randomSeed":7,"delayMs":4000},
                                         "event":{"randomPercent":100}})",
                                     map, why))
      << why;
  // Two tables with the same map and seed must draw the same sequence. They are asked in step, one
  // Take each per round, since an extra call on either would shift its run against the other's.
  devserver::FaultTable a, b;
  a.Replace(map);
  b.Replace(map);
  std::map<std::string, int> kinds;
  int faulted = 0;
  for (int i = 0; i < 1000; ++i) {
    const std::optional<Fault> f = a.Take("config");
    EXPECT_EQ(KindOf(f), KindOf(b.Take("config"))) << "request " << i;  // the seed repeats the run
    if (!f) continue;
    ++faulted;
    ++kinds[KindOf(f)];
    // The drawn kind's field is filled and the others stay at zero. The delay is the document's
    // own 4000; status and oversizeBytes are not in the document, so 500 and 2 MiB (2u << 20 =
    // 2097152) are what the table supplies for them.
    EXPECT_EQ(f->delayMs, KindOf(f) == "delay" ? 4000 : 0);
    EXPECT_EQ(f->status, KindOf(f) == "status" ? 500 : 0);
    EXPECT_EQ(f->oversizeBytes, KindOf(f) == "oversize" ? 2u << 20 : 0u);
  }
  // At 30 percent about 300 of 1000 requests are faulted, with a standard deviation near 14.5. The
  // bounds sit 80 away on each side, and the fixed seed makes the count the same on every run.
  EXPECT_GT(faulted, 220);
  EXPECT_LT(faulted, 380);
  EXPECT_EQ(kinds.count("several"), 0u);
  // A kind that was never drawn reads as 0 through operator[], so it fails the comparison with its
  // name printed.
  for (const char* kind : devserver::kRandomFaultKinds) EXPECT_GT(kinds[kind], 20) << kind;
  for (int i = 0; i < 50; ++i) {
    EXPECT_NE(KindOf(a.Take("event")), "") << "a 100% route faults every request";
  }

  // Another seed draws another run; replacing the table starts the run again.
  map["*"].randomSeed = 8;
  devserver::FaultTable c;
  c.Replace(map);
  // By now this table has made 1050 draws, yet it must agree with the new one from the first
  // request on, so Replace has to restart the sequence and not only swap the map.
  a.Replace(map);
  int differ = 0;
  for (int i = 0; i < 200; ++i) {
    const std::string k = KindOf(c.Take("config"));
    EXPECT_EQ(k, KindOf(a.Take("config")));
    // The untouched table still runs on seed 7, so it stands for the other sequence. One differing
    // request in 200 is enough, as two runs can agree on many single draws.
    differ += k != KindOf(b.Take("config"));
  }
  EXPECT_GT(differ, 0);

  // 101 and -1 are one step outside the percentage range, and 4294967296 is 2^32, one more than 32
  // unsigned bits hold. The quoted "30" is refused for its type although its digits would be in
  // range.
  for (const char* bad : {R"({"*":{"randomPercent":101}})", R"({"*":{"randomPercent":-1}})",
                          R"({"*":{"randomSeed":4294967296}})", R"({"*":{"randomPercent":"30"}})"}) {
    FaultMap untouched;
    EXPECT_FALSE(devserver::ParseFaults(bad, untouched, why)) << bad;
  }
}

TEST(DevServerConfigPaths, TemplatesBecomeAnchoredPathPatterns) {
  struct Case {
    const char* urlTemplate;
    const char* path;
    bool matches;
  };
  for (const Case& c : {
           // The scheme, host, port and query of a template play no part in the match. A
           // placeholder covers one path segment, so "a/b" fails, while the dot, plus and brackets
           // stand for themselves, so "configXjson" fails. A template with a host and no path
           // stands for "/".
           Case{"https://h.example/ringfall/cn/{0}/config.json?t={1}", "/ringfall/cn/1.0.0/config.json", true},
           Case{"https://h.example/ringfall/cn/{0}/config.json?t={1}", "/ringfall/en/1.0.0/config.json", false},
           Case{"https://h.example/ringfall/cn/{0}/config.json?t={1}", "/ringfall/cn/1.0.0/configXjson", false},
           Case{"https://h.example/ringfall/cn/{0}/config.json?t={1}", "/ringfall/cn/a/b/config.json", false},
           Case{"http://h.example:8080/c/{0}_{1}.json", "/c/1.2_1577836800000.json", true},
           Case{"/relative/{0}", "/relative/3", true},
           Case{"https://h.example", "/", true},
           Case{"https://h.example/a+b(c)", "/a+b(c)", true},
       }) {
    const std::string pattern = devserver::PathPatternFromTemplate(c.urlTemplate);
    ASSERT_FALSE(pattern.empty()) << c.urlTemplate;
    EXPECT_EQ(std::regex_match(c.path, std::regex(pattern)), c.matches) << c.urlTemplate << " vs " << c.path;
  }
  // An empty pattern is how a template without a path is reported, which is why the loop above
  // asserts a non-empty one before building a regex from it.
  EXPECT_EQ(devserver::PathPatternFromTemplate("no-slash"), "");
}

TEST(DevServerConfigPaths, AppSettingsAddTheirTemplatesBeforeTheBuiltInOne) {
  std::string warning;
  // Of the five entries only the first adds a pattern: the second repeats it, the third has no
  // configURL, and the last two have the wrong type. They are skipped without a warning, which
  // leaves one pattern plus the built-in one.
  auto patterns = devserver::ConfigPathPatterns(
      R"({"localizedConfigs":[{"configURL":"https://h/x/{0}"},{"configURL":"https://h/x/{0}"},{"lang":"en"},
          {"configURL":5},"junk"]})",
      warning);
  EXPECT_TRUE(warning.empty());
  ASSERT_EQ(patterns.size(), 2u);
  EXPECT_EQ(patterns[0], "^/x/[^/?]+$");
  EXPECT_EQ(patterns[1], devserver::kBuiltInConfigPattern);

  // Unreadable settings set the warning and leave only the built-in pattern, so the default path
  // is still matched.
  patterns = devserver::ConfigPathPatterns("{broken", warning);
  EXPECT_FALSE(warning.empty());
  ASSERT_EQ(patterns.size(), 1u);
  EXPECT_TRUE(std::regex_match("/config/cn/1.0.0", std::regex(patterns[0])));
  EXPECT_FALSE(std::regex_match("/config/cn/1.0.0/x", std::regex(patterns[0])));
}

TEST(DevServerOptions, ReadsEveryOption) {
  devserver::ServerOptions o;
  std::string error;
  ASSERT_TRUE(devserver::ParseServerOptions({"--data-dir", "d", "--port", "8443", "--faults", "f", "--config", "c",
                                             "--app-config", "a", "--cert", "x", "--key", "y", "--verbose"},
                                            o, error))
      << error;
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.port, 8443);
  EXPECT_EQ(o.faultsFile, "f");
  EXPECT_EQ(o.configFile, "c");
  EXPECT_EQ(o.appConfigFile, "a");
  EXPECT_EQ(o.certFile, "x");
  EXPECT_EQ(o.keyFile, "y");
  EXPECT_TRUE(o.verbose);
  // The bad lines are an option without its value, three unusable ports (negative, trailing
  // letter, empty), a key without a certificate, and a line without --data-dir. None of the lists
  // is empty, which bad.back() relies on.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--data-dir"},
                                                                                   {"--data-dir", "d", "--port", "-1"},
                                                                                   {"--data-dir", "d", "--port", "12x"},
                                                                                   {"--data-dir", "d", "--port", ""},
                                                                                   {"--data-dir", "d", "--key", "k"},
                                                                                   {"--port", "1"}}) {
    EXPECT_FALSE(devserver::ParseServerOptions(bad, o, error)) << bad.back();
  }
  // Help is accepted without --data-dir, which other command lines must give.
  ASSERT_TRUE(devserver::ParseServerOptions({"--help"}, o, error));
  EXPECT_TRUE(o.help);
}

}  // namespace
