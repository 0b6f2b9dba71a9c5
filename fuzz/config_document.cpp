// Arbitrary bytes as the configuration document, the app settings and an
// address template: reading never throws or crashes, a refused document
// leaves the output untouched, and a usable one can always choose.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/app_config.h"
#include "config/game_config_group.h"
#include "config/orvo_game_config.h"
#include "config/remote_address.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEchoEnabled(false);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  using Group = OrvoGames::Config::GameConfigGroup<Config::OrVoGameConfig>;
  if (const auto group = Group::Parse(text)) {
    const Config::OrVoGameConfig* chosen = group->GetConfigByLabel(std::nullopt);
    if (group->configs.empty() != (chosen == nullptr)) __builtin_trap();
    if (chosen != nullptr && group->GetConfigByLabel(chosen->userLabel) == nullptr) __builtin_trap();
  } else if (group.error().empty()) {
    __builtin_trap();
  }

  if (const auto app = OrvoGames::BuildTools::Config::AppConfig::Parse(text)) {
    const auto entry = app->GetLocalizedConfig("cn");
    if (const auto address = OrvoGames::Config::FormatConfigAddress(entry.configURL, "1.0.0", 1)) {
      (void)OrvoGames::Config::ReplaceAddressBase(*address, "https://127.0.0.1:1");
    }
  }
  if (const auto address = OrvoGames::Config::FormatConfigAddress(text, "1.0.0", 1)) {
    (void)OrvoGames::Config::ReplaceAddressBase(*address, "https://127.0.0.1:1/p");
    (void)OrvoGames::Config::IsUsableBaseAddress(text);
  }
  return 0;
}
