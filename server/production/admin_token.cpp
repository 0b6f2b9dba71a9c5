/*
 * Holds the admin token as its SHA-256 digest and checks Authorization headers against it. Load
 * trims the file's first line and passes it to Set, which stores the digest; Accepts trims and
 * hashes the offered token the same way before comparing. Until a Set succeeds the digest is empty
 * and no header is accepted.
 */
#include "admin_token.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include "config_document.h"

namespace production {
namespace {

std::string Digest(const std::string& text) {
  unsigned char out[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
  return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

std::string Trimmed(const std::string& text) {
  const std::size_t end = text.find_first_of("\r\n");
  std::string line = text.substr(0, end);
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const std::size_t last = line.find_last_not_of(" \t");
  return line.substr(first, last - first + 1);
}

}  // namespace

bool AdminToken::Load(const std::string& file, std::string& error) {
  std::string text;
  if (!devserver::ReadFile(file, text)) {
    error = "cannot read the admin token file " + file;
    return false;
  }
  return Set(Trimmed(text), error);
}

bool AdminToken::Set(const std::string& token, std::string& error) {
  if (token.size() < 16) {
    error = "the admin token must be at least 16 characters";
    return false;
  }
  digest_ = Digest(token);
  return true;
}

bool AdminToken::Accepts(const std::string& authorization) const {
  static const std::string kScheme = "Bearer ";
  // compare() stops at the text's end, so a header shorter than the scheme counts as unequal and
  // the substr below starts within the text.
  if (digest_.empty() || authorization.compare(0, kScheme.size(), kScheme) != 0) return false;
  const std::string offered = Digest(Trimmed(authorization.substr(kScheme.size())));
  return CRYPTO_memcmp(offered.data(), digest_.data(), digest_.size()) == 0;
}

}  // namespace production
