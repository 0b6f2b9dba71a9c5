#pragma once
// Message: one server reply waiting for the main thread. Its type is the
// request path; its payload the reply body (UTF-8 text in practice).

#include <string>

namespace orvo {

struct Message {
  std::string mType;
  std::string mPayload;

  // The payload as UTF-8 text; invalid sequences become U+FFFD.
  std::string PayloadText() const;
};

}  // namespace orvo
