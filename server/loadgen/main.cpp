// ringfall-loadgen: plays simulated players against the game's routes and
// reports requests per second, latency and errors. Each worker thread is one
// connection playing its players one after another: the configuration
// document, a login, rounds of two events and a packet check (opening each
// granted packet), then a withdrawal once the balance allows and its record.
// Opens and withdrawals carry request keys, so a retry (after a transport
// error or a 503, with a doubling pause) never pays twice.
//
// --think-ms gives each round the game's pace (a round of the real game
// takes tens of seconds); each worker still plays one player at a time, so
// --workers is then the number of players online at once.
//
// Talks to loopback addresses only, and stops at --seconds or
// --max-requests, whichever comes first. Prints one JSON line of figures;
// --balances FILE writes each player's last acknowledged balance (cents) so
// a script can compare it with the database.

#include <httplib.h>
#include <signal.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

struct Options {
  std::string url;  // https://127.0.0.1:PORT
  std::string caFile;
  int workers = 64;
  int players = 2000;
  int rounds = 5;
  int thinkMs = 0;  // pause after each round (0: back to back)
  int seconds = 30;
  long maxRequests = 1000000;
  std::string balancesFile;
  std::string prefix = "load";
};

const char* const kUsage =
    "usage: ringfall-loadgen --url https://127.0.0.1:PORT [--ca-file FILE] [--workers N] [--players N]\n"
    "                        [--rounds N] [--think-ms N] [--seconds N] [--max-requests N] [--balances FILE]\n"
    "                        [--prefix TEXT]\n";

bool IsLoopbackUrl(const std::string& url) {
  static const std::regex kLoopback(R"(^https?://(127\.\d{1,3}\.\d{1,3}\.\d{1,3}|localhost|\[::1\])(:\d+)?$)");
  return std::regex_match(url, kLoopback);
}

bool Parse(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) {
      error = a + " needs a value";
      return false;
    }
    const std::string v = argv[++i];
    auto number = [&](long lo, long hi, auto& field) {
      long n = 0;
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      if (ec != std::errc() || end != v.data() + v.size() || n < lo || n > hi) {
        error = a + " must be a number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return false;
      }
      field = static_cast<std::remove_reference_t<decltype(field)>>(n);
      return true;
    };
    bool ok = true;
    if (a == "--url") o.url = v;
    else if (a == "--ca-file") o.caFile = v;
    else if (a == "--balances") o.balancesFile = v;
    else if (a == "--prefix") o.prefix = v;
    else if (a == "--workers") ok = number(1, 1024, o.workers);
    else if (a == "--players") ok = number(1, 10000000, o.players);
    else if (a == "--rounds") ok = number(1, 1000, o.rounds);
    else if (a == "--think-ms") ok = number(0, 120000, o.thinkMs);
    else if (a == "--seconds") ok = number(1, 600, o.seconds);
    else if (a == "--max-requests") ok = number(1, 100000000, o.maxRequests);
    else {
      error = "unknown option " + a;
      return false;
    }
    if (!ok) return false;
  }
  if (!IsLoopbackUrl(o.url)) {
    error = "--url must be http(s)://127.x.x.x, localhost or [::1] with an optional port";
    return false;
  }
  return true;
}

struct Figures {
  long requests = 0;  // acknowledged or given up, each counted once
  long errors = 0;    // given up after the retries
  long retries = 0;
  long events = 0;       // acknowledged events
  long opens = 0;        // acknowledged opens that paid
  long withdrawals = 0;  // acknowledged withdrawals that paid
  long players = 0;      // players that logged in
  std::vector<float> latencyMs;
  std::map<std::string, long> statuses;  // final status -> count
};

class Player {
 public:
  Player(httplib::Client& client, const Options& o, Figures& f, std::atomic<long>& budget, Clock::time_point until,
         std::string udid)
      : client_(client), o_(o), f_(f), budget_(budget), until_(until), udid_(std::move(udid)) {}

  bool Over() const { return Clock::now() >= until_ || budget_.load() <= 0; }

  // Sends one request, retrying up to eight times (about 10 s of pauses, to
  // ride out a database restart); the final reply (status 0
  // when nothing came back).
  std::pair<int, std::string> Send(const std::string& method, const std::string& path, const std::string& body,
                                   const std::string& key = "") {
    httplib::Headers headers{{"deviceudid", udid_}, {"gamePackage", "com.ringfall.load"}};
    if (!key.empty()) headers.emplace("Idempotency-Key", key);
    int status = 0;
    std::string reply;
    const auto start = Clock::now();
    for (int attempt = 0; attempt < 9; ++attempt) {
      if (attempt > 0) {
        ++f_.retries;
        std::this_thread::sleep_for(std::chrono::milliseconds(50 << std::min(attempt - 1, 6)));
      }
      auto result = method == "GET" ? client_.Get(path.c_str(), headers)
                                    : client_.Post(path.c_str(), headers, body, "application/octet-stream");
      status = result ? result->status : 0;
      reply = result ? result->body : "";
      if (status != 0 && status != 502 && status != 503 && status != 504) break;
    }
    --budget_;
    ++f_.requests;
    ++f_.statuses[std::to_string(status)];
    if (status == 200) {
      f_.latencyMs.push_back(std::chrono::duration<float, std::milli>(Clock::now() - start).count());
    } else {
      ++f_.errors;
    }
    return {status, reply};
  }

  json Game(const std::string& route, const json& body = json::object(), const std::string& key = "") {
    const auto [status, reply] = Send("POST", "/redpacket/" + route, body.dump() + std::string(4, '\0'), key);
    if (status != 200) return json();
    json doc = json::parse(reply, nullptr, false);
    return doc.is_discarded() ? json() : doc;
  }

  void Event(const std::string& name, int round) {
    const json event = {{"eventName", name},
                        {"userInfo", {{"udid", udid_}, {"channel", "load"}}},
                        {"parameters", {{"round", std::to_string(round)}}}};
    const std::string body = event.dump() + std::string(4, '\0');
    if (Send("POST", "/event", body).first == 200) ++f_.events;
  }

  // The balance last acknowledged, in cents (-1 before the login).
  long Play() {
    long cents = -1;
    auto note = [&](const json& reply, const char* field) {
      if (reply.is_object() && reply.contains(field) && reply[field].is_number()) {
        cents = std::lround(reply[field].get<double>() * 100.0);
      }
    };
    Send("GET", "/config/cn/1.0.0", "");
    const json login = Game("login",
                            {{"device", "load"}, {"appversion", "1.0.0"}, {"gamePackage", "com.ringfall.load"}});
    if (!login.is_object()) return cents;
    ++f_.players;
    note(login, "sumCash");
    int keys = 0;
    for (int round = 1; round <= o_.rounds && !Over(); ++round) {
      Event("LevelStart", round);
      Event("LevelEnd", round);
      const json ask = Game("look/ad/v2", {{"currentPassedID", round}});
      if (ask.is_object() && ask.value("hasRedPacket", false)) {
        const json opened = Game("cash/v2", json::object(), udid_ + "-open-" + std::to_string(++keys));
        note(opened, "sumCash");
        if (opened.is_object() && opened.value("redMoney", 0.0) > 0.0) ++f_.opens;
      }
      if (cents >= 3000 && !Over()) {
        const json paid = Game("cash/trigger/v2",
                               {{"cashNum", 30},
                                {"aliPayAccount", "load@example.com"},
                                {"phoneNumber", "13800000000"},
                                {"realName", "测试"}},
                               udid_ + "-withdraw-" + std::to_string(++keys));
        note(paid, "surplusCash");
        if (paid.is_object() && paid.value("isCash", false)) {
          ++f_.withdrawals;
          Game("cash/record/v2");
        }
      }
      if (o_.thinkMs > 0 && round < o_.rounds) {
        const auto wake = std::min(until_, Clock::now() + std::chrono::milliseconds(o_.thinkMs));
        std::this_thread::sleep_until(wake);
      }
    }
    return cents;
  }

 private:
  httplib::Client& client_;
  const Options& o_;
  Figures& f_;
  std::atomic<long>& budget_;
  Clock::time_point until_;
  std::string udid_;
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string error;
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!Parse(argc, argv, o, error)) {
    std::fprintf(stderr, "ringfall-loadgen: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);  // a connection the balancer closed is an error of one request
  std::atomic<long> budget{o.maxRequests};
  std::atomic<int> nextPlayer{0};
  const auto start = Clock::now();
  const auto until = start + std::chrono::seconds(o.seconds);
  std::vector<Figures> figures(static_cast<std::size_t>(o.workers));
  std::mutex balancesMutex;
  std::map<std::string, long> balances;
  std::vector<std::thread> workers;
  for (int w = 0; w < o.workers; ++w) {
    workers.emplace_back([&, w] {
      httplib::Client client(o.url);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_connection_timeout(std::chrono::seconds(2));
      client.set_read_timeout(std::chrono::seconds(10));
      client.set_write_timeout(std::chrono::seconds(5));
      if (!o.caFile.empty()) client.set_ca_cert_path(o.caFile.c_str());
      Figures& f = figures[static_cast<std::size_t>(w)];
      for (int p; (p = nextPlayer++) < o.players;) {
        Player player(client, o, f, budget, until, o.prefix + "-" + std::to_string(p));
        if (player.Over()) break;
        const long cents = player.Play();
        if (cents >= 0) {
          std::lock_guard<std::mutex> lock(balancesMutex);
          balances[o.prefix + "-" + std::to_string(p)] = cents;
        }
      }
    });
  }
  for (auto& t : workers) t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  Figures all;
  for (Figures& f : figures) {
    all.requests += f.requests;
    all.errors += f.errors;
    all.retries += f.retries;
    all.events += f.events;
    all.opens += f.opens;
    all.withdrawals += f.withdrawals;
    all.players += f.players;
    all.latencyMs.insert(all.latencyMs.end(), f.latencyMs.begin(), f.latencyMs.end());
    for (const auto& [status, n] : f.statuses) all.statuses[status] += n;
  }
  std::sort(all.latencyMs.begin(), all.latencyMs.end());
  auto percentile = [&](double q) {
    if (all.latencyMs.empty()) return 0.0;
    const std::size_t i = std::min(all.latencyMs.size() - 1, static_cast<std::size_t>(q * all.latencyMs.size()));
    return std::round(all.latencyMs[i] * 100.0) / 100.0;
  };
  const json summary = {
      {"requests", all.requests},
      {"seconds", std::round(seconds * 100.0) / 100.0},
      {"requestsPerSecond", std::lround(all.requests / std::max(seconds, 0.001))},
      {"p50Ms", percentile(0.50)},
      {"p99Ms", percentile(0.99)},
      {"errors", all.errors},
      {"retries", all.retries},
      {"statuses", all.statuses},
      {"acknowledged",
       {{"players", all.players}, {"events", all.events}, {"opens", all.opens}, {"withdrawals", all.withdrawals}}}};
  std::printf("%s\n", summary.dump().c_str());
  if (!o.balancesFile.empty()) {
    std::ofstream out(o.balancesFile);
    for (const auto& [udid, cents] : balances) out << udid << "|" << cents << "\n";
  }
  return 0;
}
