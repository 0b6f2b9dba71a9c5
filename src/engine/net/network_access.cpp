/*
 * Holds one process-wide rule, a mode plus a list of permitted authorities, and tests request URLs
 * against it. The setters change the rule and Refusal reads it, all under one mutex. Both sides go
 * through ParseUrlAuthority, so a URL matches an entry only when scheme, host and port are equal
 * after lower-casing and port defaulting. AllowNamedAddress must come after SetServer, which
 * starts the list afresh.
 */
#include "engine/net/network_access.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

enum class Mode { Open, Offline, Server };

struct State {
  std::mutex mutex;
  Mode mode = Mode::Open;
  std::vector<UrlAuthority> allowed;
  // Changed only with the mutex held; atomic so that RefusedCount can read it without locking.
  std::atomic<uint64_t> refused{0};
  bool offlineLogged = false;
};

State& state() {
  static State* s = new State();  // read by pool workers until exit
  return *s;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::optional<UrlAuthority> ParseUrlAuthority(const std::string& url) {
  const std::size_t mark = url.find("://");
  if (mark == std::string::npos || mark == 0) return std::nullopt;
  UrlAuthority a;
  a.scheme = Lower(url.substr(0, mark));
  const std::size_t start = mark + 3;
  // Without a delimiter find_first_of gives npos, the largest size_t, so min picks the end of the
  // string.
  const std::size_t end = std::min(url.find_first_of("/?#", start), url.size());
  std::string authority = url.substr(start, end - start);
  // User info may hold a colon itself, so it goes before the port is looked for; otherwise
  // user:pw@host would give the host "user".
  if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  std::string portText;
  // An IPv6 literal has colons inside its brackets, so the port is sought after the closing one:
  // [::1]:8443 gives close 4 and port text 8443.
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string::npos) return std::nullopt;
    a.host = authority.substr(0, close + 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return std::nullopt;
      portText = authority.substr(close + 2);
    }
  } else {
    const std::size_t colon = authority.find(':');
    a.host = authority.substr(0, colon);
    if (colon != std::string::npos) portText = authority.substr(colon + 1);
  }
  a.host = Lower(a.host);
  if (a.host.empty()) return std::nullopt;
  // A bare trailing colon, as in "host:", takes the default too; schemes other than http and https
  // get 0.
  if (portText.empty()) {
    a.port = a.scheme == "https" ? 443 : a.scheme == "http" ? 80 : 0;
  } else {
    // Five digits at most keep stoi from overflowing, and the digit test keeps it from throwing or
    // taking a sign. 99999 passes here and fails the range check below.
    if (portText.size() > 5 ||
        !std::all_of(portText.begin(), portText.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    a.port = std::stoi(portText);
    if (a.port <= 0 || a.port > 65535) return std::nullopt;
  }
  return a;
}

void NetworkAccess::SetOffline() {
  std::lock_guard lock(state().mutex);
  state().mode = Mode::Offline;
  state().allowed.clear();
  state().refused = 0;
  state().offlineLogged = false;
}

bool NetworkAccess::SetServer(const std::string& baseUrl) {
  const auto authority = ParseUrlAuthority(baseUrl);
  if (!authority || authority->scheme != "https") return false;
  std::lock_guard lock(state().mutex);
  state().mode = Mode::Server;
  state().allowed = {*authority};
  state().refused = 0;
  return true;
}

bool NetworkAccess::AllowNamedAddress(const std::string& url) {
  const auto authority = ParseUrlAuthority(url);
  if (!authority || authority->scheme != "https") return false;
  std::lock_guard lock(state().mutex);
  if (state().mode == Mode::Offline) return false;
  auto& allowed = state().allowed;
  if (std::find(allowed.begin(), allowed.end(), *authority) == allowed.end()) allowed.push_back(*authority);
  return true;
}

void NetworkAccess::Reset() {
  std::lock_guard lock(state().mutex);
  state().mode = Mode::Open;
  state().allowed.clear();
  state().refused = 0;
}

std::optional<std::string> NetworkAccess::Refusal(const std::string& url) {
  std::optional<std::string> reason;
  bool logOffline = false;
  {
    std::lock_guard lock(state().mutex);
    if (state().mode == Mode::Open) return std::nullopt;
    const auto authority = ParseUrlAuthority(url);
    if (state().mode == Mode::Offline) {
      reason = "offline: no server was given";
      // Tested and set under the lock, so of several threads refused together one logs; the write
      // itself waits until the lock is released.
      logOffline = !state().offlineLogged;
      state().offlineLogged = true;
    } else if (!authority || authority->scheme != "https") {
      reason = "only https:// addresses are allowed";
    } else if (std::find(state().allowed.begin(), state().allowed.end(), *authority) == state().allowed.end()) {
      // The branch above took the empty authority, so it can be dereferenced here.
      reason = "the host " + authority->host + " is neither the server nor named by its configuration";
    }
    if (reason) ++state().refused;
  }
  if (logOffline) Log::Error("net: a request was attempted while offline; refused before any connection");
  return reason;
}

uint64_t NetworkAccess::RefusedCount() { return state().refused.load(); }

bool NetworkAccess::Offline() {
  std::lock_guard lock(state().mutex);
  return state().mode == Mode::Offline;
}

}  // namespace engine
