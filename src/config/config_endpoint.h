#pragma once
// Where and how the configuration document is fetched: an optional base
// address that replaces the templates' scheme, host and port (the program's
// --server URL --ca-file FILE), the CA file to trust, and the time and size
// limits every fetch gets. Set at start-up; safe to read from any thread.

#include <chrono>
#include <cstddef>
#include <string>

namespace OrvoGames::Config {

struct ConfigFetchLimits {
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{10000};
  std::size_t maxBodyBytes = 1 << 20;
};

class ConfigEndpoint {
 public:
  // False (with an error line, nothing changed) when `baseUrl` is not an
  // http(s) address with a host. An empty `caFile` keeps the client's default.
  static bool Override(const std::string& baseUrl, const std::string& caFile);
  static void ClearOverride();
  static std::string BaseOverride();
  static std::string CaFile();

  // `address` with the override's base applied, when one is set.
  static std::string Resolve(const std::string& address);

  // An address a configuration names: a path ("/redpacket") is taken on the
  // server (empty without one); a full address is kept as it is.
  static std::string ResolveNamed(const std::string& address);

  static ConfigFetchLimits Limits();
  static void SetLimits(const ConfigFetchLimits& limits);
};

}  // namespace OrvoGames::Config
