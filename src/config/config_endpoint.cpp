/*
 * Keeps the process-wide server override, CA file and fetch limits behind one mutex, and rewrites
 * addresses with them. Getters return copies, so callers hold no reference into the shared state.
 * Resolve() and ResolveNamed() differ when no override is set: the first passes the address
 * through, the second has no server for a bare path and returns an empty string.
 */
#include "config/config_endpoint.h"

#include <mutex>

#include "config/remote_address.h"
#include "engine/core/log.h"

namespace OrvoGames::Config {
namespace {

struct State {
  std::mutex mutex;
  std::string base;
  std::string caFile;
  ConfigFetchLimits limits;
};

State& state() {
  static State* s = new State();  // never destroyed: read from worker threads until exit
  return *s;
}

}  // namespace

bool ConfigEndpoint::Override(const std::string& baseUrl, const std::string& caFile) {
  // Checked before the lock and the writes, so a rejected address leaves an earlier override in
  // force.
  if (!IsUsableBaseAddress(baseUrl)) {
    // The value is not echoed: it may carry a user name or password.
    engine::Log::Error(engine::LogTag{"config.bad_server_address"},
                       "config: the server address is not an http(s) address with a host and no user, query "
                       "or blanks; ignored");
    return false;
  }
  std::lock_guard lock(state().mutex);
  state().base = baseUrl;
  state().caFile = caFile;
  return true;
}

void ConfigEndpoint::ClearOverride() {
  std::lock_guard lock(state().mutex);
  state().base.clear();
  state().caFile.clear();
}

std::string ConfigEndpoint::BaseOverride() {
  std::lock_guard lock(state().mutex);
  return state().base;
}

std::string ConfigEndpoint::CaFile() {
  std::lock_guard lock(state().mutex);
  return state().caFile;
}

std::string ConfigEndpoint::Resolve(const std::string& address) {
  // BaseOverride() takes the mutex itself, and std::mutex is not recursive, so this must not be
  // called with the lock held.
  const std::string base = BaseOverride();
  return base.empty() ? address : ReplaceAddressBase(address, base);
}

std::string ConfigEndpoint::ResolveNamed(const std::string& address) {
  if (address.find("://") != std::string::npos) return address;
  // "redpacket" without its leading slash is neither a full address nor a path, so it gives an
  // empty result.
  if (address.empty() || address.front() != '/') return {};
  const std::string base = BaseOverride();
  return base.empty() ? std::string() : ReplaceAddressBase(address, base);
}

ConfigFetchLimits ConfigEndpoint::Limits() {
  std::lock_guard lock(state().mutex);
  return state().limits;
}

void ConfigEndpoint::SetLimits(const ConfigFetchLimits& limits) {
  std::lock_guard lock(state().mutex);
  state().limits = limits;
}

}  // namespace OrvoGames::Config
