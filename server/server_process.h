#pragma once
// Process set-up shared by the server programs.

#include <httplib.h>
#include <signal.h>

namespace devserver {

// Blocks SIGTERM and SIGINT in the calling thread (call it before any thread
// starts, so all inherit the mask; one thread then takes them with sigwait)
// and ignores SIGPIPE (a client that went away must not end the server).
// The set of the two stop signals.
sigset_t BlockStopSignals();

// A handler that throws answers 500 {"error":"internal error"}; the reason
// goes to stderr after `tag` ("[devserver]", "[server]").
void AnswerHandlerFailures(httplib::Server& server, const char* tag);

}  // namespace devserver
