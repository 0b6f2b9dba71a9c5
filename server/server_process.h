#pragma once
// Process set-up shared by the server programs.

#include <httplib.h>
#include <signal.h>

#include <string>

namespace devserver {

// Blocks SIGTERM and SIGINT in the calling thread (call it before any thread
// starts, so all inherit the mask; one thread then takes them with sigwait)
// and ignores SIGPIPE (a client that went away must not end the server).
// The set of the two stop signals.
sigset_t BlockStopSignals();

// A handler that throws answers 500 {"error":"internal error"}; the reason
// goes to stderr after `tag` ("[devserver]", "[server]").
void AnswerHandlerFailures(httplib::Server& server, const char* tag);

// The game's own app settings (Resources/Configs/AppConfig, .json or .txt)
// in the data folder the game would use; empty when there is none.
std::string ShippedAppConfigFile();

// The cash-reward rules file installed beside the game's data, or in the
// source tree of a build folder; empty when neither exists.
std::string ShippedRulesFile();

}  // namespace devserver
