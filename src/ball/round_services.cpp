/*
 * Supplies the default cash check, which only writes a log line.
 */
#include "ball/round_services.h"

#include "engine/core/log.h"

void ICashCheck::CheckRedPacket() { engine::Log::Info("[mc] cash check asked; no cash-reward client in this build"); }
