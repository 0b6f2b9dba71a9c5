#pragma once
// net: the HTTP message transport of the cash-reward client. Owns the
// request class (TransportRequest, also used by the report senders), the
// platform's HTTP exchange and pool that tests may replace, the reply queue
// drained on the main thread, the request body framing and the device id.
// Calls the engine (HTTP client, thread pool, preferences, device, crypto,
// UTF-8) and platform (the main-thread dispatcher).

#include "net/http_platform.h"
#include "net/message.h"
#include "net/message_buffer.h"
#include "net/network_manager.h"
#include "net/transport_request.h"
