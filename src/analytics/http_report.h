#pragma once
// HttpReport: posts framed report bodies to one endpoint, through its own
// bounded ReportSender (see report_sender.h). The reply is not looked at
// beyond its status.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

#include "analytics/report_sender.h"

namespace OrvoGames::Net {

class HttpReport {
 public:
  static constexpr int kDefaultTimeOut = 5000;

  HttpReport(std::string name, size_t queueCapacity);
  virtual ~HttpReport() = default;
  HttpReport(const HttpReport&) = delete;
  HttpReport& operator=(const HttpReport&) = delete;

  // Any thread. Frames `payload` and queues its post to `url` with the time
  // limit `timeOut` (ms). An empty address or a payload too long for the
  // frame's length field is dropped (logged once for a missing address).
  void HttpPost(const std::string& url, std::string_view payload, int timeOut);

  std::string severUrl() const;
  void setSeverUrl(const std::string& url);
  int timeOut = kDefaultTimeOut;

  ReportSender& sender() { return sender_; }

 private:
  std::string name_;
  std::atomic<bool> warnedNoUrl_{false};
  mutable std::mutex urlMutex_;
  std::string severUrl_;
  ReportSender sender_;
};

}  // namespace OrvoGames::Net
