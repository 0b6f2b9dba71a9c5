/*
 * Turns a reply's payload into valid UTF-8, leaving the stored bytes unchanged.
 */
#include "net/message.h"

#include "engine/core/utf8.h"

namespace ringfall::net {

std::string Message::PayloadText() const { return engine::utf8::Sanitize(payload); }

}  // namespace ringfall::net
