/*
 * The default cash check only logs, which keeps the log include out of the header.
 */
#include "round/round_services.h"

#include "engine/core/log.h"

namespace ringfall::round {

void ICashCheck::CheckRedPacket() { engine::Log::Info("[mc] cash check asked; no cash-reward client in this build"); }

}  // namespace ringfall::round
