#include "server_process.h"

#include <pthread.h>

#include <cstdio>
#include <exception>
#include <string>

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
  const std::string prefix = tag;
  server.set_exception_handler([prefix](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
    std::string what = "unknown";
    try {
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

}  // namespace devserver
