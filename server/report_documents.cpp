/*
 * Turns the payload of an event or an error report into its fields. Events go through the JSON
 * parser and a strict shape check; error reports are cut from the front line by line, then split
 * at the trace marker searched from the back. Both parsers write to the output only after every
 * check has passed, so a refused payload leaves it as it was.
 */
#include "report_documents.h"

#include <nlohmann/json.hpp>

namespace devserver {
namespace {

using Json = nlohmann::ordered_json;

// An empty object passes; a number, null or nested value does not.
bool ObjectOfStrings(const Json& value) {
  if (!value.is_object()) return false;
  for (const auto& [key, member] : value.items()) {
    if (!member.is_string()) return false;
  }
  return true;
}

// Takes one "Prefix:value\n" line off the front of `rest`.
bool TakeLine(std::string_view& rest, std::string_view prefix, std::string& value) {
  if (rest.substr(0, prefix.size()) != prefix) return false;
  const size_t end = rest.find('\n', prefix.size());
  if (end == std::string_view::npos) return false;
  value = std::string(rest.substr(prefix.size(), end - prefix.size()));
  rest.remove_prefix(end + 1);
  return true;
}

}  // namespace

bool ParseEventDocument(std::string_view payload, EventDocument& out, std::string& error) {
  // With exceptions off, bad JSON comes back as a discarded value. The ordered type keeps members
  // as sent, which the dumps below rely on.
  const Json doc = Json::parse(payload, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "event is not a JSON object";
    return false;
  }
  // A size of three plus the three names leaves no room for an extra key.
  if (doc.size() != 3 || !doc.contains("eventName") || !doc.contains("userInfo") || !doc.contains("parameters")) {
    error = "event must hold exactly eventName, userInfo and parameters";
    return false;
  }
  if (!doc["eventName"].is_string() || doc["eventName"].get_ref<const std::string&>().empty()) {
    error = "eventName must be a non-empty string";
    return false;
  }
  if (!ObjectOfStrings(doc["userInfo"]) || !ObjectOfStrings(doc["parameters"])) {
    error = "userInfo and parameters must be objects of strings";
    return false;
  }
  out.eventName = doc["eventName"].get<std::string>();
  out.userInfo = doc["userInfo"].dump();
  out.parameters = doc["parameters"].dump();
  return true;
}

bool ParseErrorReport(std::string_view payload, ErrorReportText& out, std::string& error) {
  std::string_view rest = payload;
  ErrorReportText report;
  // Each call consumes its line only on a match, so the fields must come in exactly this order.
  if (!TakeLine(rest, "APPIdentifier:", report.appIdentifier) || !TakeLine(rest, "AppVersion:", report.appVersion) ||
      !TakeLine(rest, "UDID:", report.udid) || !TakeLine(rest, "IDFA:", report.idfa) ||
      !TakeLine(rest, "Time:", report.time)) {
    error = "error report without its device header and time";
    return false;
  }
  constexpr std::string_view kCondition = "ErrorCondition:";
  constexpr std::string_view kTrace = "\nErrorStackTrace";
  if (rest.substr(0, kCondition.size()) != kCondition || rest.empty() || rest.back() != '\n') {
    error = "error report without its condition";
    return false;
  }
  rest.remove_prefix(kCondition.size());
  // Drops only the final line break. A condition of two lines, a and b, followed by the line
  // ErrorStackTracexyz then splits into those two lines and the trace xyz.
  rest.remove_suffix(1);
  // The condition may itself hold line breaks: the trace marker is the last one.
  const size_t marker = rest.rfind(kTrace);
  if (marker == std::string_view::npos) {
    error = "error report without its stack trace line";
    return false;
  }
  report.condition = std::string(rest.substr(0, marker));
  report.stackTrace = std::string(rest.substr(marker + kTrace.size()));
  out = std::move(report);
  return true;
}

}  // namespace devserver
