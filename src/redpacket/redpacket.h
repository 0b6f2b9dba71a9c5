#pragma once
// redpacket: the cash-reward feature. Owns the conversation with the
// red-packet game server (request records and their JSON bodies, reply
// records read defensively, the server list document, the withdrawal
// record shown to the player). Calls only the engine (log, clock).

#include "redpacket/cash_record.h"
#include "redpacket/reply_records.h"
#include "redpacket/request_records.h"
