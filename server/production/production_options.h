#pragma once
// ringfall-server's command line:
//   ringfall-server --db postgresql://... [--port N] [--bind ADDRESS]
//       [--cert FILE --key FILE] [--admin-token-file FILE] [--admin-port N]
//       [--public-url URL] [--config FILE] [--app-config FILE]
//       [--pool N] [--threads N] [--settings-cache-ms N] [--verbose]

#include <string>
#include <vector>

namespace production {

struct ProductionOptions {
  std::string databaseUri;
  int port = 0;  // 0: any free port
  std::string bind = "127.0.0.1";
  std::string certFile;  // with keyFile: HTTPS; without: plain HTTP (TLS at the balancer)
  std::string keyFile;
  std::string adminTokenFile;  // empty: admin routes are off
  int adminPort = -1;          // -1: admin routes on the main port; 0: any free port
  std::string publicUrl;       // the address players reach; default this instance's
  std::string configFile;      // seeds a new database's configuration document
  std::string appConfigFile;
  int poolSize = 8;
  int threads = 32;
  int settingsCacheMs = 1000;  // how stale the rules and the document may be
  bool verbose = false;
  bool help = false;
};

extern const char* const kProductionUsage;

// False with a reason for unknown options, missing values, numbers out of
// range, a missing --db, --cert without --key (or the reverse), or
// --admin-port without --admin-token-file.
bool ParseProductionOptions(const std::vector<std::string>& args, ProductionOptions& out, std::string& error);

}  // namespace production
