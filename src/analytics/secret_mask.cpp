#include "analytics/secret_mask.h"

namespace OrvoGames::Tracking {

std::string MaskSecret(std::string_view secret) {
  if (secret.empty()) return {};
  if (secret.size() <= 4) return "\xE2\x80\xA6";
  // Cut after a whole UTF-8 character, so the mask stays valid text.
  size_t cut = 4;
  while (cut < secret.size() && (static_cast<unsigned char>(secret[cut]) & 0xC0) == 0x80) ++cut;
  return std::string(secret.substr(0, cut)) + "\xE2\x80\xA6";
}

}  // namespace OrvoGames::Tracking
