#pragma once
// The tables behind the radio rules of the Wireless and AP Mode pages:
// country channels, how a channel list text becomes combo items, which
// channel list a Super A choice takes, the AP mode classes and the
// authentication types each class offers, and the MAC text of a list entry.
// Widget-free; texts are byte strings and letter case is folded for ASCII
// only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The combo items of a channel list text: blanks, commas and control
// characters all separate items, as the channel lists come written either
// way; a run of separators is one separator, so no item is empty.
std::vector<std::string> ChannelItems(std::string_view list);

// The 802.11g channels of a country (its two-letter code, letter case
// aside), as a channel list text; none for a country the table lacks.
std::optional<std::string> CountryChannels11g(std::string_view country);

// The XR boxes' items are "Enable", "Disable"; the rules that turn XR off
// select this one.
inline constexpr int kXrDisableItem = 1;

// The 802.11a channel list that a Super A choice takes.
enum class SuperAChannels { kPlain, kStatic, kDynamic, kUnchanged };
SuperAChannels ChannelsForSuperA(std::string_view superA);

// The AP mode words, the same for both radios.
enum class ApModeClass { kWds, kRepeater, kClient, kAccessPoint };
ApModeClass ClassOfApMode(std::string_view mode);

// The authentication types each AP mode class offers, in item order.
std::vector<std::string> AuthTypesFor(ApModeClass modeClass);

// The index in items of the authentication type to keep after the items
// were replaced: the same display word (letter case aside), else the item
// that the device knows by the same word ("WPA2-Personal" and "WPA2-PSK"
// are both "wpa2-psk", "Open System/Shared Key" and "Both" both "both"),
// else 0.
int KeptAuthTypeIndex(const std::vector<std::string>& items, std::string_view previous);

// A list entry's MAC text: six groups of two hexadecimal digits joined by
// colons, in upper case. None for any other text and for the all-zero
// address, which an empty MAC edit shows and which is no entry.
std::optional<std::string> MacEntryText(std::string_view text);
