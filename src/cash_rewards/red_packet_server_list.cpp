// RedPacketManager's start-ups through the red-packet server list document.

#include <utility>

#include "cash_rewards/red_packet_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/net/http_client.h"
#include "engine/net/retry_backoff.h"
#include "engine/task/waits.h"

namespace ringfall::cash_rewards {
namespace {

// The search resumes behind the inserted text, so a version that itself held "{0}" could not loop
// forever. For "a/{0}/b" and "1.0.0", the match is at 2, the result is "a/1.0.0/b" and the search
// goes on from 7.
std::string ReplaceVersion(std::string text, const std::string& version) {
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + version.size())) {
    text.replace(at, 3, version);
  }
  return text;
}

}  // namespace

// An empty configUrl keeps the address template already set. The client counts as started from
// here on, but url stays empty until LoadServerList has a usable list.
void RedPacketManager::InitWithConfigUrl(const std::string& configUrl, RedPacketListener* listener,
                                         float _successRedPacketInterval, float _failedRedPacketInterval) {
  if (isInit) return;
  if (!configUrl.empty()) remoteConfigUrl = configUrl;
  if (!StartClient(listener, _successRedPacketInterval, _failedRedPacketInterval)) return;
  StartCoroutine(LoadServerList());
}

void RedPacketManager::InitWithServerList(RedPacketListener* listener, bool testMode, float _successRedPacketInterval,
                                          float _failedRedPacketInterval) {
  if (isInit) return;
  if (!StartClient(listener, _successRedPacketInterval, _failedRedPacketInterval)) return;
  // Set before the coroutine starts, because the list's address is built from it.
  isTestMode = testMode;
  StartCoroutine(LoadServerList());
}

// Can run twice, first for the local list and later for the one read remotely. Each run with a
// server chooses url anew and asks for a login, which SendLogin drops if one is still pending.
bool RedPacketManager::UseServerList(const RemoteConfig& list) {
  // Applied even if the list names no server; zero or less keeps the current limit.
  if (list.getCashLimit > 0) canGetCashLimit = list.getCashLimit;
  if (list.remoteUrl.empty()) {
    engine::Log::Warning("RedPacketManager: the server list names no server");
    return false;
  }
  // A single address needs no draw, which leaves the game's random sequence
  // as it was whenever the client happens to start.
  const auto& urls = list.remoteUrl;
  url = urls.size() == 1 ? urls.front() : urls[engine::Random::Range(0, static_cast<int>(urls.size()))];
  view_->SetActive(RpObject::getCash, true);
  SendLogin();
  return true;
}

// Loops until a list has been read and parsed, falling back to the local list in the meantime.
engine::Task RedPacketManager::LoadServerList() {
  LogLine("开始Load远端配置");
  bool triedLocal = false;
  engine::RetryBackoff backoff(5.0, 300.0);
  while (!configLoaded) {
    // Rebuilt on each round, so a template set later is picked up. In test mode "{0}" becomes
    // "test/1.0.0". An empty template gives an empty address, which skips the request and counts
    // as a failed try.
    const std::string address = ReplaceVersion(remoteConfigUrl, isTestMode ? std::string("test/") + VERSION : VERSION);
    LogLine("加载远端配置地址:" + address);
    std::optional<RemoteConfig> list;
    if (!address.empty()) {
      engine::HttpRequest request;
      request.url = address;
      request.totalTimeout = std::chrono::milliseconds(kRequestTimeoutMs);
      request.connectTimeout = std::chrono::milliseconds(kRequestTimeoutMs);
      request.maxBodyBytes = 64 * 1024;
      const std::shared_ptr<engine::HttpCall> call = engine::HttpClient::Start(std::move(request));
      // Polled frame by frame: a capturing lambda inside a co_await expression
      // is destroyed twice by this compiler.
      while (!call->done()) co_await engine::NextFrame{};
      const engine::HttpResponse& r = call->response();
      // Any other status, an empty body or a text that does not parse leaves list empty and leads
      // to a retry.
      if (r.ok() && r.status == 200 && !r.body.empty()) list = ParseRemoteConfig(r.body);
    }
    if (list) {
      configLoaded = true;
      remoteConfig = list;
      LogLine("远端配置读取成功" + RemoteConfigToJson(*list));
      UseServerList(*list);
      co_return;
    }
    // The local list is used after the first failure only; using it on every retry would draw a
    // server and ask for a login each time.
    if (!triedLocal) {
      triedLocal = true;
      if (localConfig) {
        LogLine("远端配置读取失败，默认本地配置" + RemoteConfigToJson(*localConfig));
        UseServerList(*localConfig);
      } else {
        engine::Log::Warning("RedPacketManager: the server list cannot be read and there is no local one");
      }
    }
    engine::WaitForRetry retry{backoff.Failure()};
    co_await retry;
    LogLine("继续尝试加载远端配置");
  }
}

}  // namespace ringfall::cash_rewards
