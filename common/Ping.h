#pragma once
// The presence ping of the common library: three ICMP echo requests to a
// host, one second each, the third deciding (platform/Icmp.h does the work).
#include <string>

// host: a dotted-decimal address or a name. A host that cannot be resolved
// shows "Unable to resolve " and gives false. Blocks for up to about three
// seconds without processing messages.
bool Ping(const std::string& host);
