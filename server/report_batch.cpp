/*
 * Recognises the batch content type and turns a batch body into reports in the order sent. Reading
 * is all or nothing: the first malformed entry ends it with a reason, and the reports gathered
 * before it are dropped.
 */
#include "report_batch.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace devserver {

bool IsReportBatchType(std::string_view contentType) {
  const size_t end = contentType.find(';');
  // Without a ';', end is npos and substr keeps the whole text.
  std::string_view type = contentType.substr(0, end);
  while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.remove_suffix(1);
  while (!type.empty() && (type.front() == ' ' || type.front() == '\t')) type.remove_prefix(1);
  // Only the header's side is lowercased, so kReportBatchType must stay lower case. The size check
  // comes first because std::equal would otherwise run past a shorter constant.
  return type.size() == kReportBatchType.size() &&
         std::equal(type.begin(), type.end(), kReportBatchType.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

tl::expected<std::vector<BatchedReport>, std::string> ReadReportBatch(std::string_view body) {
  // With exceptions off, bad JSON gives a discarded value instead of a throw.
  const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return tl::unexpected(std::string("batch is not a JSON object"));
  const auto list = doc.find("reports");
  if (list == doc.end() || !list->is_array()) return tl::unexpected(std::string("batch has no \"reports\" array"));
  if (list->empty()) return tl::unexpected(std::string("batch has no reports"));
  if (list->size() > kMaxBatchReports) {
    return tl::unexpected("batch has more than " + std::to_string(kMaxBatchReports) + " reports");
  }
  std::vector<BatchedReport> reports;
  reports.reserve(list->size());
  for (const nlohmann::json& item : *list) {
    // Counted from 1: with two reports already read, a bad next one is "report 3".
    const std::string where = "report " + std::to_string(reports.size() + 1);
    if (!item.is_object()) return tl::unexpected(where + " is not an object");
    BatchedReport report;
    if (const auto id = item.find("id"); id != item.end()) {
      if (!id->is_string()) return tl::unexpected(where + ": \"id\" is not a string");
      report.id = id->get<std::string>();
    }
    const auto payload = item.find("payload");
    if (payload == item.end() || !payload->is_string()) return tl::unexpected(where + " has no \"payload\" string");
    report.payload = payload->get<std::string>();
    reports.push_back(std::move(report));
  }
  return reports;
}

}  // namespace devserver
