#pragma once
// The dev server's command line:
//   ringfall-devserver --data-dir DIR [--port N] [--faults FILE]
//       [--config FILE] [--app-config FILE] [--cert FILE --key FILE]
//       [--admin-port N] [--max-db-mb N] [--verbose]

#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

struct ServerOptions {
  std::string dataDir;
  int port = 0;  // 0: any free port
  std::string faultsFile;
  std::string configFile;     // empty: the built-in document
  std::string appConfigFile;  // empty: the source tree's app settings, when present
  std::string certFile;       // with keyFile: use these instead of a fresh test CA
  std::string keyFile;
  int adminPort = 0;          // the admin listener's port; 0: any free port
  int64_t maxDatabaseMb = 0;  // 0: no quota; else writes are refused (507) past it
  bool verbose = false;
  bool help = false;
};

extern const char* const kUsage;

// False with a reason for unknown options, missing values, a bad port,
// a missing --data-dir or --cert without --key (or the reverse).
bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions& out, std::string& error);

}  // namespace devserver
