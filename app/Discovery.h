#pragma once
// Discovery, the presence probe and the saved device list of the main
// window (the handlers themselves are members of TMainForm).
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

// The saved list of this run could not be read at start-up: it is then
// neither replaced nor deleted at close.
bool DeviceListLoadFailed();
