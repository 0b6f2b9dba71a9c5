#pragma once
// ErrorReport: every error and exception written to the app log becomes a
// short plain-text report posted to the error endpoint (path "/MusicError"),
// once the published remote configuration switches error reporting on.
//
// The log handler may run on any thread. It only builds the text and queues
// it (see report_sender.h); the post runs on the thread pool. Lines logged
// while reporting (on the handler's thread or by a report's post) are never
// reported, so a failed report cannot produce another. Bursts are bounded by
// ErrorBurstLimit: held-back errors go out as one summary report.

#include <string>

#include "analytics/http_report.h"
#include "engine/core/log.h"

namespace OrvoGames::Net {

class ErrorReport {
 public:
  static constexpr float messageUpdateSendInterval = 0.1f;
  static constexpr int timeOut = 5000;
  static constexpr size_t kQueueCapacity = 64;
  static constexpr const char* kPath = "/MusicError";

  // The start-up hook: builds the device header, subscribes to the log and
  // logs "错误日志汇报系统初始化". A second call does nothing.
  static void Install();
  // Unsubscribes and forgets the device header and the burst state (tests).
  static void Uninstall();
  static bool installed();

  static void SetEndpoint(const std::string& url);
  static std::string endpoint();

  // The device header of every report (empty before Install).
  static std::string userInfo();

  // The log handler: errors and exceptions go to AddError while error
  // reporting is switched on.
  static void CSLogErrorHandler(const std::string& condition, const std::string& stackTrace, engine::LogType type);
  // Rate check, then the report is queued.
  static void AddError(const std::string& condition, const std::string& stackTrace);

  // Main thread, once per frame: sends a due summary and times retries.
  static void Pump();

  // The report text for a condition and trace at the current local time.
  static std::string BuildReport(const std::string& condition, const std::string& stackTrace);

  static HttpReport& reporter();
};

}  // namespace OrvoGames::Net
