/*
 * Packs framed reports into one batch body and reads the endpoint's answer back into one outcome
 * per report. Each payload is taken out of its frame, then wrapped as a JSON entry by
 * ReportBatchWriter. OutcomeOfStatus judges both a whole post and each result inside a batch
 * answer. A body or answer of the wrong shape gives nullopt, never a partial result.
 */
#include "analytics/report_batch.h"

#include <nlohmann/json.hpp>

#include <cstdint>

#include "analytics/report_frame.h"

namespace OrvoGames::Net {
namespace {

constexpr std::string_view kHead = R"({"reports":[)";
constexpr std::string_view kTail = "]}";

}  // namespace

std::optional<std::string_view> UnframeReportBody(std::string_view body) {
  // Size alone tells the framings apart: short frames end at 32767 bytes, and long ones begin with
  // a payload of 32764, so at 32772.
  if (body.size() >= 4 && body.size() < kShortFrameLimit) {
    // The explicit length 4 is needed, since a view made from a plain C string would stop at the
    // first zero.
    if (body.substr(body.size() - 4) != std::string_view("\0\0\0\0", 4)) return std::nullopt;
    return body.substr(0, body.size() - 4);
  }
  if (body.size() < kShortFrameLimit + 4 || body[0] != '\0' || body[1] != '\0') return std::nullopt;
  uint32_t total = 0;
  // Without the unsigned cast, bytes from 0x80 up could sign-extend and spoil the sum; 00 00 80 04
  // reads as 32772.
  for (int i = 2; i < 6; ++i) total = (total << 8) | static_cast<unsigned char>(body[static_cast<size_t>(i)]);
  if (total != body.size() || body[body.size() - 2] != '\0' || body[body.size() - 1] != '\0') return std::nullopt;
  return body.substr(6, body.size() - 8);
}

bool ReportBatchWriter::Add(std::string_view reportId, std::string_view payload) {
  if (count_ >= kMaxBatchReports) return false;
  nlohmann::json entry = {{"id", reportId}, {"payload", payload}};
  // A payload that is not UTF-8 goes with the odd bytes replaced rather than not at all.
  const std::string text = entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Counts the escaped text, the comma and the tail: entries of 100 and 60 bytes make 12 + 100 + 1
  // + 60 + 2 = 175.
  const size_t size = kHead.size() + entries_.size() + (count_ > 0 ? 1 : 0) + text.size() + kTail.size();
  if (count_ > 0 && size > kMaxBatchBytes) return false;
  if (count_ > 0) entries_ += ',';
  entries_ += text;
  ++count_;
  return true;
}

std::string ReportBatchWriter::Body() const {
  std::string body;
  body.reserve(kHead.size() + entries_.size() + kTail.size());
  body.append(kHead).append(entries_).append(kTail);
  return body;
}

PostOutcome OutcomeOfStatus(int status) {
  // Must come before the 4xx test, which would refuse a 429 for good.
  if (status == 0 || status >= 500 || status == 429) return PostOutcome::Failed;
  if (status >= 400) return PostOutcome::Refused;
  if (status >= 200 && status < 300) return PostOutcome::Delivered;
  return PostOutcome::Failed;
}

std::optional<std::vector<PostOutcome>> ReadBatchReply(std::string_view reply,
                                                       const std::vector<std::string>& reportIds) {
  // With exceptions off, malformed text comes back as a discarded value.
  const nlohmann::json doc = nlohmann::json::parse(reply, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  const auto results = doc.find("results");
  if (results == doc.end() || !results->is_array() || results->size() != reportIds.size()) return std::nullopt;
  std::vector<PostOutcome> outcomes;
  outcomes.reserve(reportIds.size());
  for (size_t i = 0; i < reportIds.size(); ++i) {
    const nlohmann::json& result = (*results)[i];
    if (!result.is_object()) return std::nullopt;
    const auto id = result.find("id");
    // A missing id is accepted and the position decides; one that is present must match.
    if (id != result.end() && (!id->is_string() || id->get<std::string>() != reportIds[i])) return std::nullopt;
    const auto status = result.find("status");
    if (status == result.end() || !status->is_number_integer()) return std::nullopt;
    const int64_t code = status->get<int64_t>();
    // The range is checked in 64 bits, as narrowing first could turn 4294967496 into 200.
    outcomes.push_back(code < 100 || code > 599 ? PostOutcome::Failed : OutcomeOfStatus(static_cast<int>(code)));
  }
  return outcomes;
}

}  // namespace OrvoGames::Net
