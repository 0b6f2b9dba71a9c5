#pragma once
// net: the HTTP message transport of the cash-reward client. Owns the
// request class (HTTPRequest, also used by the report senders), the reply
// queue drained on the main thread, the request body buffer, the device id
// and UTF-8 checks of replies. Calls the engine (HTTP client, thread pool,
// preferences, device, crypto) and platform (the transport's dispatcher).

#include "net/byte_buffer.h"
#include "net/http_platform.h"
#include "net/http_request.h"
#include "net/message.h"
#include "net/message_buffer.h"
#include "net/network_manager.h"
#include "net/utf8.h"
