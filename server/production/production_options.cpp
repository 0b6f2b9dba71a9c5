/*
 * Turns the command line into a ProductionOptions in two passes: a loop that reads each option
 * with its value, then checks on options that depend on each other. The first problem stops the
 * parse with a message in `error`.
 */
#include "production_options.h"

#include "whole_number.h"

namespace production {

const char* const kProductionUsage =
    "usage: ringfall-server --db postgresql://USER@HOST:PORT/DATABASE [--port N] [--bind ADDRESS]\n"
    "                       [--cert FILE --key FILE] [--admin-token-file FILE] [--admin-port N]\n"
    "                       [--public-url URL] [--config FILE] [--app-config FILE]\n"
    "                       [--pool N] [--threads N] [--settings-cache-ms N] [--verbose]\n";

// Works on a local copy, so `out` is left untouched on failure. When an option is repeated, the
// last value wins.
bool ParseProductionOptions(const std::vector<std::string>& args, ProductionOptions& out, std::string& error) {
  ProductionOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    if (a == "--verbose") {
      o.verbose = true;
      continue;
    }
    // A new option that takes a value must be listed here and also handled below, since the final
    // else takes any name left over as --app-config.
    static const char* const kWithValue[] = {
        "--db",   "--port", "--admin-port",       "--pool",       "--threads", "--settings-cache-ms", "--bind",
        "--cert", "--key",  "--admin-token-file", "--public-url", "--config",  "--app-config"};
    bool takesValue = false;
    for (const char* name : kWithValue) takesValue = takesValue || a == name;
    if (!takesValue) {
      error = "unknown option " + a;
      return false;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = a + " needs a value";
      return false;
    }
    // Moves the index past the value, so the loop doesn't read it as an option.
    const std::string& value = args[++i];
    struct Number {
      const char* name;
      int* field;
      int lo, hi;
    };
    // Each row points at the field of `o` to fill, with its lowest and highest value: --pool 0 is
    // refused, but --port 0 is within range.
    const Number numbers[] = {{"--port", &o.port, 0, 65535},
                              {"--admin-port", &o.adminPort, 0, 65535},
                              {"--pool", &o.poolSize, 1, 256},
                              {"--threads", &o.threads, 1, 1024},
                              {"--settings-cache-ms", &o.settingsCacheMs, 0, 60000}};
    bool known = false;
    for (const Number& n : numbers) {
      if (a != n.name) continue;
      known = true;
      if (!devserver::ParseWholeNumber(value, n.lo, n.hi, *n.field)) {
        error = a + " must be a number from " + std::to_string(n.lo) + " to " + std::to_string(n.hi);
        return false;
      }
    }
    if (known) continue;
    if (a == "--db") o.databaseUri = value;
    else if (a == "--bind") o.bind = value;
    else if (a == "--cert") o.certFile = value;
    else if (a == "--key") o.keyFile = value;
    else if (a == "--admin-token-file") o.adminTokenFile = value;
    else if (a == "--public-url") o.publicUrl = value;
    else if (a == "--config") o.configFile = value;
    else o.appConfigFile = value;  // --app-config, the last of kWithValue
  }
  // Help skips the checks below, so --help works without --db; a bad option anywhere on the line
  // still fails in the loop.
  if (o.help) {
    out = o;
    return true;
  }
  if (o.databaseUri.empty()) {
    error = "--db is required";
    return false;
  }
  // True when just one of the two is empty; both or neither pass.
  if (o.certFile.empty() != o.keyFile.empty()) {
    error = "--cert and --key go together";
    return false;
  }
  // A negative port means the option wasn't given, as the range above starts at 0. Port 0
  // therefore counts as given and needs the token file too.
  if (o.adminPort >= 0 && o.adminTokenFile.empty()) {
    error = "--admin-port needs --admin-token-file";
    return false;
  }
  out = o;
  return true;
}

}  // namespace production
