#pragma once
// Message: one server reply waiting for the main thread. Its type is the
// request path; its payload the reply body (UTF-8 text in practice).

#include <string>

namespace ringfall::net {

struct Message {
  std::string type;
  std::string payload;

  // The payload as UTF-8 text; invalid sequences become U+FFFD.
  std::string PayloadText() const;
};

}  // namespace ringfall::net
