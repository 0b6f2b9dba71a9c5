#include "config/secret_mask.h"

namespace OrvoGames::Config {

std::string MaskSecret(std::string_view secret) {
  // A short key would be shown whole by its first 4 characters.
  if (secret.size() <= 4) return "…";
  std::size_t cut = 4;
  // Never cut a UTF-8 sequence in half.
  while (cut > 0 && (static_cast<unsigned char>(secret[cut]) & 0xC0) == 0x80) --cut;
  return std::string(secret.substr(0, cut)) + "…";
}

}  // namespace OrvoGames::Config
