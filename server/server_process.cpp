/*
 * Sets up signals and failure answers for a server process and finds the data files shipped with
 * the program.
 */
#include "server_process.h"

#include <pthread.h>

#include <filesystem>

#include <cstdio>
#include <exception>
#include <string>

#include "engine/core/data_folder.h"

namespace devserver {

sigset_t BlockStopSignals() {
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);
  return stopSignals;
}

void AnswerHandlerFailures(httplib::Server& server, const char* tag) {
  // Copied into the handler, which outlives this call and so must not hold on to the caller's
  // pointer.
  const std::string prefix = tag;
  server.set_exception_handler([prefix](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
    std::string what = "unknown";
    try {
      // Rethrowing is the only way to look inside an exception_ptr; whatever is not a
      // std::exception stays "unknown".
      if (ep) std::rethrow_exception(ep);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    std::fprintf(stderr, "%s handler failed: %s\n", prefix.c_str(), what.c_str());
    res.status = 500;
    res.set_content(R"({"error":"internal error"})", "application/json");
  });
}

std::string ShippedAppConfigFile() {
  const engine::DataSearch& data = engine::ProgramDataFolder();
  if (!data.Found()) return {};
  const std::filesystem::path shipped = data.folder / "Resources/Configs/AppConfig";
  // The bare name wins over .json, and .json over .txt.
  for (const char* ext : {"", ".json", ".txt"}) {
    if (std::filesystem::exists(shipped.string() + ext)) return shipped.string() + ext;
  }
  return {};
}

std::string ShippedRulesFile() {
  return engine::FindProgramFile(engine::ExecutablePath(), "server/redpacket_rules.json", "server/redpacket_rules.json")
      .string();
}

}  // namespace devserver
