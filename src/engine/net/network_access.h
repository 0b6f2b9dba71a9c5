#pragma once
// Which addresses the HTTP client may reach. The program is offline unless
// it was given a server: then only https:// to that server's host and port,
// and to hosts a configuration fetched from it named. A refused request
// never opens a socket or looks up a name. Without a rule set (tests, tools)
// every http(s) address is allowed. Safe to use from any thread.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class NetworkAccess {
 public:
  // Every request is refused; a refusal is logged once as an error, since
  // code that still tries has a bug.
  static void SetOffline();
  // Only https:// to `baseUrl`'s host and port. False when `baseUrl` is not
  // an https:// address with a host.
  static bool SetServer(const std::string& baseUrl);
  // Adds the host and port of an https:// address named by a configuration
  // that came from the server; false (nothing added) for any other address.
  static bool AllowNamedAddress(const std::string& url);
  // Back to allowing every http(s) address (the state before any rule).
  static void Reset();

  // The reason `url` may not be requested, or nothing when it may.
  static std::optional<std::string> Refusal(const std::string& url);
  // Requests refused since the last SetOffline / SetServer / Reset.
  static uint64_t RefusedCount();
  static bool Offline();
};

// The scheme, host (lower case, brackets kept for IPv6) and port of a URL;
// nothing when it has no scheme or host. The port defaults by scheme.
struct UrlAuthority {
  std::string scheme;
  std::string host;
  int port = 0;
  bool operator==(const UrlAuthority&) const = default;
};
std::optional<UrlAuthority> ParseUrlAuthority(const std::string& url);

}  // namespace engine
