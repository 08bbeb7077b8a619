#pragma once
// Discovery, the presence probe and the saved device list of the main
// window (the handlers themselves are members of TMainForm).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class TMainForm;

// The saved device list, in the program folder.
extern const char* const kDeviceListFileName;  // "deviceinfo.xml"
// The discovery filter set when the Filter setting is on.
extern const char* const kDiscoveryFilter;  // "$0.1=KXR-5640AP"

// The 36-byte presence probe: a HELM discover header for every device with
// no entries, signed with the empty password.
const std::string& PresenceProbe();

// Sends the presence probe to the address (dotted IPv4) at the HELM port;
// the reply reaches NMUDP1DataReceived. A text that is not an address sends
// nothing. Raises when the socket cannot send.
void ProbeDevice(TMainForm* form, const std::string& ip);

// Walks the elements of a presence reply of size bytes: after the 36-byte
// header (only its magic is examined) each element is an id byte, a 16-bit
// big-endian length counting the whole element, and the value. Each MAC
// element (id 2) gives its six bytes as 12 upper-case hex digits to onMac;
// an IP element (id 3) is stepped over as 7 bytes, any other by its length.
// A short datagram, a missing magic or a malformed element ends the walk;
// nothing past size is read.
void WalkPresenceReply(const uint8_t* data, size_t size,
                       const std::function<void(const std::string& mac)>& onMac);

// The saved list of this run could not be read at start-up: it is then
// neither replaced nor deleted at close.
bool DeviceListLoadFailed();
