#pragma once
// The widget-free half of the configuration text reader: the captured
// values a load resets, and the pass over the text's lines that turns each
// line into display words, fills the captured values and gathers what the
// form then puts into its controls. The form's LoadConfigFile runs the
// pass between its reset of the controls and its binding step, and applies
// the gathered effects in the order they are listed here.
#include <optional>
#include <string>
#include <vector>

#include "config/CapturedConfigState.h"
#include "config/PoolEntries.h"

// A WEP key slot line of the text (the n-th key line of its band).
struct WepSlotLoad {
  bool band11a = true;
  int slot = 0;          // 1 to 4
  int lengthIndex = 0;   // index of the slot's key-length box (3 selects no size)
  std::string plainKey;  // the key without blanks, for the slot's plain-text edit
};

// A secondary SSID line ("_para") as found: its band, its number and value.
struct SecondaryLoad {
  bool band11a = true;
  int index = 0;  // 1 to 7
  std::string value;
};

struct ConfigTextLoad {
  // The lines in display words, each "name=value" (a line without "=" as
  // "=" and its text); the WEP key lines of slots 1 to 4 under their slot
  // names "80211a_wep_key1" ... so that the bindings of the slots take them.
  std::vector<std::string> lines;

  // The load's working values, empty when the text lacks the key.
  std::string turbo11a, turbo11g;       // the turbo capability words
  std::string sshOption, telnetOption;  // "enable" or "disable"
  std::string timeZoneIndex;            // "sntp_tzone_idx"
  std::string daySaving;                // "Enable" or "Disable" (or the word as read)
  std::string mssidState11a, mssidState11g, vlanState;

  // The Super mode items that the turbo capabilities gave, as comma texts
  // (empty: the items stay as they were).
  std::string superItems11a, superItems11g;
  std::vector<WepSlotLoad> wepSlots;
  // List entries in text order.
  std::vector<std::string> aclMacs11a, aclMacs11g, remoteMacs11a, remoteMacs11g;
  // The values of the static pool lines, in text order (the form normalises
  // each through the static pool entry and puts its line's value back).
  std::vector<size_t> staticEntryLines;  // indexes into lines
  std::vector<DynamicPoolEntry> dynamicEntries;
  std::vector<SecondaryLoad> secondaries;
  // What the Multi-SSID editor's broadcast box and the 11a WMM box select.
  std::optional<std::string> ssidBroadcastChoice, wmmChoice;
  std::optional<std::string> radiusServer, radiusPort, radiusSecret;
  std::optional<std::string> sntpServer, sntpLocalTime;
};

// The captured values that a load sets to their reset entries before it
// reads the text; the others keep theirs until a text carries their key.
void ResetCapturedForLoad(CapturedConfigState& state);

// One pass over the lines of a configuration text, first to last: each line
// split into name and value, the key rules applied in their order, captured
// values set. Never reads past a value; a device word that no table names
// passes unchanged.
ConfigTextLoad ReadConfigText(const std::vector<std::string>& lines, CapturedConfigState& state);
