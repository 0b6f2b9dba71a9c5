/*
 * Turns the command line into ServerOptions in one pass over the arguments, followed by checks
 * that need several options at once. It works on a local copy handed over only on success, so a
 * failed call leaves `out` untouched and sets `error`. When an option is repeated, its last value
 * counts.
 */
#include "server_options.h"

#include "whole_number.h"

namespace devserver {

const char* const kUsage =
    "usage: ringfall-devserver --data-dir DIR [--port N] [--faults FILE] [--config FILE]\n"
    "                          [--app-config FILE] [--cert FILE --key FILE]\n"
    "                          [--admin-port N] [--max-db-mb N] [--verbose]\n";

bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions& out, std::string& error) {
  ServerOptions o;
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
    // Where the next argument goes. Numeric options point at a temporary text, and its address
    // later tells which range applies.
    std::string* target = nullptr;
    std::string portText;
    std::string adminPortText;
    std::string quotaText;
    if (a == "--data-dir") target = &o.dataDir;
    else if (a == "--faults") target = &o.faultsFile;
    else if (a == "--config") target = &o.configFile;
    else if (a == "--app-config") target = &o.appConfigFile;
    else if (a == "--cert") target = &o.certFile;
    else if (a == "--key") target = &o.keyFile;
    else if (a == "--port") target = &portText;
    else if (a == "--admin-port") target = &adminPortText;
    else if (a == "--max-db-mb") target = &quotaText;
    else {
      error = "unknown option " + a;
      return false;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = a + " needs a value";
      return false;
    }
    *target = args[++i];
    if (target == &portText || target == &adminPortText) {
      if (!ParseWholeNumber(*target, 0, 65535, target == &portText ? o.port : o.adminPort)) {
        error = a + " must be a number from 0 to 65535";
        return false;
      }
    } else if (target == &quotaText) {
      // Zero is refused here because a maxDatabaseMb of 0 stands for no quota.
      if (!ParseWholeNumber<int64_t>(quotaText, 1, int64_t{1} << 20, o.maxDatabaseMb)) {
        error = "--max-db-mb must be a number of megabytes from 1 to 1048576";
        return false;
      }
    }
  }
  // Help skips the checks below, so --help works without --data-dir.
  if (o.help) {
    out = o;
    return true;
  }
  if (o.dataDir.empty()) {
    error = "--data-dir is required";
    return false;
  }
  // The two differ only when exactly one of the files was given.
  if (o.certFile.empty() != o.keyFile.empty()) {
    error = "--cert and --key go together";
    return false;
  }
  out = o;
  return true;
}

}  // namespace devserver
