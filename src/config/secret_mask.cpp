#include "config/secret_mask.h"

namespace OrvoGames::Config {

std::string MaskSecret(std::string_view secret) {
  // Counts UTF-8 characters, not bytes, and never cuts one in half.
  std::size_t cut = 0;
  int characters = 0;
  while (cut < secret.size() && characters < 4) {
    ++cut;
    while (cut < secret.size() && (static_cast<unsigned char>(secret[cut]) & 0xC0) == 0x80) ++cut;
    ++characters;
  }
  // A key of 4 characters or fewer would be shown whole.
  if (cut >= secret.size()) return "…";
  return std::string(secret.substr(0, cut)) + "…";
}

}  // namespace OrvoGames::Config
