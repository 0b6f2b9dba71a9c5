/*
 * Draws bytes from OpenSSL's generator and shapes sixteen of them into GUID text.
 */
#include "engine/crypto/secure_random.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

bool SecureRandomBytes(uint8_t* out, size_t size) {
  size_t done = 0;
  while (done < size) {
    // RAND_bytes takes its count as an int, so a larger request is split.
    const size_t chunk = std::min<size_t>(size - done, INT_MAX);
    if (RAND_bytes(out + done, static_cast<int>(chunk)) != 1) {
      Log::Error("[Crypto] the secure random source failed");
      // Clears the whole buffer, chunks already filled included.
      std::memset(out, 0, size);
      return false;
    }
    done += chunk;
  }
  return true;
}

std::string NewGuid() {
  uint8_t b[16];
  if (!SecureRandomBytes(b, sizeof b)) return {};
  b[6] = static_cast<uint8_t>((b[6] & 0x0f) | 0x40);  // version 4
  b[8] = static_cast<uint8_t>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
  static const char* kDigits = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (int i = 0; i < 16; ++i) {
    // Dashes before these bytes give digit groups of 8-4-4-4-12.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kDigits[b[i] >> 4];
    text += kDigits[b[i] & 15];
  }
  return text;
}

}  // namespace engine
