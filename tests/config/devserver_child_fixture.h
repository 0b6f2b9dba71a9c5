#pragma once
// The real ringfall-devserver as a child process: started with a fresh data
// folder and any free port, its "listening on ..." line read back for the
// address and the CA file, stopped with SIGTERM.

#include <sys/types.h>

#include <string>

namespace configtest {

class DevServerChild {
 public:
  DevServerChild() = default;
  ~DevServerChild();
  DevServerChild(const DevServerChild&) = delete;
  DevServerChild& operator=(const DevServerChild&) = delete;

  // True once the server printed its ready line.
  bool Start();
  void Stop();

  // Replaces the injected faults (a faults document); true when accepted.
  bool SetFaults(const std::string& json) const;

  std::string baseUrl;  // https://127.0.0.1:PORT
  std::string caFile;

 private:
  std::string dataDir_;
  pid_t pid_ = -1;
};

}  // namespace configtest
