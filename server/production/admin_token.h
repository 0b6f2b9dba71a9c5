#pragma once
// The admin routes' token: read from a file (first line, surrounding white
// space dropped), asked for in "Authorization: Bearer TOKEN", compared in
// constant time. The token is never logged.

#include <string>

namespace production {

class AdminToken {
 public:
  // False with a reason when the file cannot be read, or holds a token
  // shorter than 16 characters.
  bool Load(const std::string& file, std::string& error);
  bool Set(const std::string& token, std::string& error);
  bool empty() const { return digest_.empty(); }

  // Whether an Authorization header's value carries the token.
  bool Accepts(const std::string& authorization) const;

 private:
  std::string digest_;  // SHA-256 of the token: equal lengths for the compare
};

}  // namespace production
