#include "analytics/error_report.h"

#include <cstdio>
#include <mutex>

#include "analytics/error_burst_limit.h"
#include "analytics/report_guard.h"
#include "analytics/tracking_switches.h"
#include "engine/core/time.h"
#include "engine/device/device.h"

namespace OrvoGames::Net {
namespace {

struct ReporterState {
  std::mutex mutex;
  bool installed = false;
  int subscription = 0;
  std::string userInfo;
  std::string endpoint;
  ErrorBurstLimit limit;
};

ReporterState& State() {
  // Never freed, so a line logged late during exit still finds valid state.
  static ReporterState* state = new ReporterState();
  return *state;
}

std::string BuildUserInfo() {
  return "APPIdentifier:" + engine::Device::packageId() + "\nAppVersion:" + engine::Device::appVersion() +
         "\nUDID:" + engine::Device::deviceUniqueIdentifier() + "\nIDFA:" + engine::Device::deviceUniqueIdentifier();
}

// "2026-01-02 15:04:05" in the local time zone.
std::string LocalDateTimeText() {
  const engine::LocalDateTime t = engine::Time::clock().LocalNow();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

std::string SummaryCondition(uint64_t count) {
  return std::to_string(count) + (count == 1 ? " more error was" : " more errors were") + " not reported (at most " +
         std::to_string(ErrorBurstLimit::kMaxPerWindow) + " reports a minute, 0.1 s apart)";
}

void Post(const std::string& url, const std::string& text) {
  // Logged as Info, a level OnLogLine ignores, so this line cannot become a report itself.
  engine::Log::Info("错误日志汇报:" + std::to_string(text.size()) + " bytes");
  ErrorReport::reporter().HttpPost(url, text, ErrorReport::timeOut);
}

void OnLogLine(const engine::LogRecord& record) {
  if (record.type != engine::LogType::Error && record.type != engine::LogType::Exception) return;
  if (ReportGuard::active()) return;
  ReportGuard guard;
  ErrorReport::CSLogErrorHandler(std::string(record.message), std::string(record.stackTrace), record.type);
}

}  // namespace

HttpReport& ErrorReport::reporter() {
  static HttpReport* report = new HttpReport("error", kQueueCapacity);
  return *report;
}

void ErrorReport::Install() {
  ReporterState& s = State();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.installed) return;
    // Set before subscribing, so of two simultaneous calls only one goes on to subscribe.
    s.installed = true;
    s.userInfo = BuildUserInfo();
    s.limit.Reset();
  }
  // Done without the lock: once subscribed, an error logged on this thread would reach AddError
  // and block on the same mutex.
  const int handle = engine::Log::Subscribe(OnLogLine);
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.subscription = handle;
  }
  engine::Log::Info("错误日志汇报系统初始化");
}

// The endpoint is kept, so a later Install posts to the same address.
void ErrorReport::Uninstall() {
  ReporterState& s = State();
  int handle = 0;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.installed) return;
    s.installed = false;
    handle = s.subscription;
    s.subscription = 0;
    s.userInfo.clear();
    s.limit.Reset();
  }
  engine::Log::Unsubscribe(handle);
}

bool ErrorReport::installed() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().installed;
}

void ErrorReport::SetEndpoint(const std::string& url) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().endpoint = url;
}

std::string ErrorReport::endpoint() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().endpoint;
}

std::string ErrorReport::userInfo() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().userInfo;
}

void ErrorReport::CSLogErrorHandler(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
  if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
  if (!Tracking::TrackingSwitches::shouldOpenErrorReport()) return;
  AddError(condition, stackTrace);
}

std::string ErrorReport::BuildReport(const std::string& condition, const std::string& stackTrace) {
  std::string header = userInfo();
  std::string text;
  // The labels, the 19-character time and the last newline take 58 bytes, so 64 extra avoids
  // regrowing the string.
  text.reserve(header.size() + condition.size() + stackTrace.size() + 64);
  text += header;
  text += "\nTime:";
  text += LocalDateTimeText();
  text += "\nErrorCondition:";
  text += condition;
  text += "\nErrorStackTrace";
  text += stackTrace;
  text += "\n";
  return text;
}

// Only the decision and the copy of the endpoint happen under the lock. BuildReport takes the same
// non-recursive mutex through userInfo() and would deadlock inside it.
void ErrorReport::AddError(const std::string& condition, const std::string& stackTrace) {
  ReporterState& s = State();
  ErrorBurstLimit::Decision decision;
  std::string url;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    decision = s.limit.OnError(engine::Time::clock().RealSeconds());
    url = s.endpoint;
  }
  // The summary goes first, as it covers earlier errors. With 5 held back, an error 60 s after the
  // window began sends a summary of 5 and then, unless it came too soon after the previous one,
  // its own report.
  if (decision.summaryOf > 0) Post(url, BuildReport(SummaryCondition(decision.summaryOf), ""));
  if (decision.report) Post(url, BuildReport(condition, stackTrace));
}

void ErrorReport::Pump() {
  ReportGuard guard;
  ReporterState& s = State();
  uint64_t summary = 0;
  std::string url;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    summary = s.limit.TakeDueSummary(engine::Time::clock().RealSeconds());
    url = s.endpoint;
  }
  // TakeDueSummary has already cleared the count, so with the switch off these errors are
  // forgotten, not kept for later.
  if (summary > 0 && Tracking::TrackingSwitches::shouldOpenErrorReport()) {
    Post(url, BuildReport(SummaryCondition(summary), ""));
  }
  // Runs even without a summary, because queued reports rely on it for their retries.
  reporter().sender().Pump();
}

}  // namespace OrvoGames::Net
