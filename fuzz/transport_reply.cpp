// Fuzzes what the transport does with a server's answer: the first byte
// picks the outcome (status 200, another status, a failure), the rest is
// the reply body. The reply must reach the callback unchanged for 200 only,
// and its text form must always be valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analytics/json_text.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "net/http_platform.h"
#include "net/message.h"
#include "net/transport_request.h"

namespace {

// Advances by whole sequences. A length of zero marks a bad sequence and must end the walk, since
// adding it to `i` would loop forever. Empty text counts as valid.
bool ValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t n = engine::utf8::SequenceLength(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEchoEnabled(false);
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const uint8_t pick = data[0];
  const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);

  ringfall::net::PlatformResponse answer;
  // The three fields vary independently of one another: pick 9 gives status 200 with `timedOut`
  // set and `failed` clear, so delivery is still expected, while pick 2 gives status 102 with both
  // flags set.
  answer.status = pick % 3 == 0 ? 200 : 100 + pick;
  answer.failed = pick % 3 == 2;
  answer.timedOut = pick % 7 == 2;
  answer.errorText = body.substr(0, 64);
  answer.body = body;
  // The handler holds `answer` by reference, so it is taken out again below, before this call's
  // locals go away.
  ringfall::net::HttpPlatform::SetPerform([&answer](const ringfall::net::PlatformRequest&) { return answer; });

  int calls = 0;
  bool hookRaised = false;
  ringfall::net::TransportResponse seen;
  ringfall::net::TransportRequest request("https://game.test/login", "post", 5000,
                                          [&](const ringfall::net::TransportResponse& r) {
                                            ++calls;
                                            seen = r;
                                          });
  request.postBytes = body;
  request.onNetworkError = [&hookRaised] { hookRaised = true; };
  request.Start();
  ringfall::net::HttpPlatform::SetPerform({});

  // Checked straight after Start, so the callback has to have run, exactly once, by the time Start
  // returns.
  if (calls != 1) __builtin_trap();
  if (hookRaised != answer.failed) __builtin_trap();
  const bool delivered = !answer.failed && answer.status == 200;
  // Compares both ways: a delivered body must arrive intact, and an undelivered one must not look
  // like a success.
  if (delivered != (seen.statusCode == 200 && seen.responseBytes && *seen.responseBytes == body)) __builtin_trap();

  const ringfall::net::Message message{"login", body};
  const std::string text = message.PayloadText();
  if (!ValidUtf8(text)) __builtin_trap();
  // Text may differ from the body only where the body was not valid UTF-8.
  if (ValidUtf8(body) && text != body) __builtin_trap();
  std::string json;
  OrvoGames::Tracking::AppendJsonString(json, body);
  if (!ValidUtf8(json)) __builtin_trap();
  return 0;
}
