#pragma once
// redpacket: the cash-reward feature. Owns the conversation with the
// red-packet game server (request records and their JSON bodies, reply
// records read defensively, the server list document, the withdrawal
// record), the client RedPacketManager with its panels (through
// RedPacketView), the balance kept on the device, the withdrawal form's
// checks and the listener that opens packets after a rewarded video.
// Calls the engine (log, clock, random, preferences, device, scene, widgets,
// HTTP for the server list), config (the start-up hooks), ball (the
// long-fall hook's interface) and net (the HTTP message transport, behind
// RedPacketTransport).

#include "redpacket/balance_store.h"
#include "redpacket/cash_record.h"
#include "redpacket/device_info.h"
#include "redpacket/memory_red_packet_view.h"
#include "redpacket/network_transport.h"
#include "redpacket/panel_motion.h"
#include "redpacket/red_packet_ad_listener.h"
#include "redpacket/red_packet_auto_player.h"
#include "redpacket/red_packet_listener.h"
#include "redpacket/red_packet_manager.h"
#include "redpacket/red_packet_start.h"
#include "redpacket/red_packet_transport.h"
#include "redpacket/red_packet_view.h"
#include "redpacket/reply_records.h"
#include "redpacket/request_records.h"
#include "redpacket/text_entry_field.h"
#include "redpacket/widget_red_packet_view.h"
#include "redpacket/withdrawal_form.h"
