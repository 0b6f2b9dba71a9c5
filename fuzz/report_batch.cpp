// Fuzzes both readers of the report batch form: the sinks' reader of a batch
// body and the game's reader of the answer. What the game's batch writer
// makes of the payloads the sinks read back must read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/report_batch.h"
#include "report_batch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  (void)OrvoGames::Net::ReadBatchReply(body, {"a", "b"});
  const auto batch = devserver::ReadReportBatch(body);
  if (!batch) return 0;
  OrvoGames::Net::ReportBatchWriter writer;
  std::vector<const devserver::BatchedReport*> added;
  for (const devserver::BatchedReport& report : *batch) {
    if (!writer.Add(report.id, report.payload)) break;
    added.push_back(&report);
  }
  const auto again = devserver::ReadReportBatch(writer.Body());
  if (!again || again->size() != added.size()) __builtin_trap();
  for (size_t i = 0; i < added.size(); ++i) {
    if ((*again)[i].id != added[i]->id || (*again)[i].payload != added[i]->payload) __builtin_trap();
  }
  return 0;
}
