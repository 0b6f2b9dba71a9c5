/*
 * Decodes the payload afresh on each call and leaves the stored bytes as they arrived.
 */
#include "net/message.h"

#include "net/utf8.h"

namespace orvo {

std::string Message::PayloadText() const { return DecodeUtf8(mPayload); }

}  // namespace orvo
