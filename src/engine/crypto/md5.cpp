#include "engine/crypto/md5.h"

#include <openssl/evp.h>

#include "engine/core/log.h"

namespace engine {

Md5Digest Md5(std::string_view data) {
  Md5Digest digest{};
  unsigned int length = 0;
  // EVP_Digest is one-shot and keeps no state between calls, so it is safe on any thread.
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
      length != digest.size()) {
    Log::Error("[Crypto] MD5 digest failed");
    digest.fill(0);
  }
  return digest;
}

std::string Md5Hex(std::string_view data) {
  static const char* kDigits = "0123456789abcdef";
  const Md5Digest digest = Md5(data);
  std::string hex;
  hex.reserve(digest.size() * 2);
  for (uint8_t b : digest) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

}  // namespace engine
