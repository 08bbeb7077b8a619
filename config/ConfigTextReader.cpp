/*
 * Turns each line of a configuration text into display words while collecting what the form needs
 * from it. ReadConfigText runs one LineReader over the lines in order; Read splits a line, passes
 * it through its rule groups and appends the result to the output. The groups rewrite the same
 * name and value in place, so a later group sees what an earlier one left. Some state also carries
 * from line to line: the USEASCII flag, the turbo words and the WEP slot counters, so the order of
 * the text matters. ResetCapturedForLoad has to run before the pass, which does not reset anything
 * itself.
 */
#include "config/ConfigTextReader.h"

#include <initializer_list>

#include "config/ConfigWords.h"
#include "config/Convert.h"

namespace {

// Matches exactly, case included. Rules that accept a key in any case compare against upper_
// instead.
bool OneOf(const std::string& name, std::initializer_list<const char*> keys) {
  for (const char* k : keys) {
    if (name == k) return true;
  }
  return false;
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// The key slots each band has; a further key line of a band changes nothing.
constexpr int kWepSlots = 4;

// Ties a key to the bool member it sets, so a further capability is a table row and not another
// branch in Capture.
struct CapabilityFlag {
  const char* key;
  bool CapturedConfigState::*flag;
};

// A row can only raise its flag, and only on the exact word "enable"; with any other word the flag
// keeps the value it had before the line.
const CapabilityFlag kCapabilities[] = {
    {"wds_client_supported", &CapturedConfigState::WdsClientSupported},
    {"wds_sitesurvey11a_supported", &CapturedConfigState::WdsSiteSurvey11aSupported},
    {"wds_sitesurvey11g_supported", &CapturedConfigState::WdsSiteSurvey11gSupported},
    {"mssid_vlanid_supported", &CapturedConfigState::MssidVlanIdSupported},
    {"SMTP_supported", &CapturedConfigState::SmtpSupported},
    {"Accounting_supported", &CapturedConfigState::AccountingSupported},
    {"Multi_WMM_supported", &CapturedConfigState::MultiWmmSupported},
    {"80211a_site_survey_supported", &CapturedConfigState::SiteSurvey11aSupported},
    {"80211g_site_survey_supported", &CapturedConfigState::SiteSurvey11gSupported},
};

struct CapturedText {
  const char* key;
  std::string CapturedConfigState::*text;
};

// Copied in Capture as they stand in the text; no word table is applied to these values first.
const CapturedText kChannelLists[] = {
    {"80211a_channellist", &CapturedConfigState::ChannelList11a},
    {"80211g_channellist", &CapturedConfigState::ChannelList11g},
    {"80211a_dynamic_channellist", &CapturedConfigState::DynamicChannelList11a},
    {"80211a_static_channellist", &CapturedConfigState::StaticChannelList11a},
    {"80211a_wds_channellist", &CapturedConfigState::WdsChannelList11a},
    {"80211a_wds_static_channellist", &CapturedConfigState::WdsStaticChannelList11a},
    {"80211a_wds_dynamic_channellist", &CapturedConfigState::WdsDynamicChannelList11a},
};

const CapturedText kRogueAndLog[] = {
    {"rogue_ap_bsstype", &CapturedConfigState::RogueBssType},
    {"rogue_ap_band", &CapturedConfigState::RogueBand},
    {"rogue_ap_security", &CapturedConfigState::RogueSecurity},
    {"remote_log_state", &CapturedConfigState::RemoteLogState},
    {"smtp_status", &CapturedConfigState::SmtpStatus},
};

// Spelled in upper case because they are compared with the upper-cased name. Only these names take
// up a key slot.
const char* const kWepFileKeys[] = {"80211A_WEP64_KEY", "80211A_WEP128_KEY", "80211A_WEP152_KEY",
                                    "80211G_WEP64_KEY", "80211G_WEP128_KEY", "80211G_WEP152_KEY"};

bool IsWepFileKey(const std::string& upperName) {
  for (const char* k : kWepFileKeys) {
    if (upperName == k) return true;
  }
  return false;
}

// The first blank-separated word of the value.
std::string FirstWord(const std::string& value) {
  int pos = 0;
  return NextToken(value, pos, ' ');
}

// The per-secondary states from the first seven words of a WMM value:
// "enable" gives "Enable", anything else (a missing word included)
// "Disable".
void ReadWmmStates(const std::string& value, CapturedConfigState::SecondaryStates& states) {
  // The position is kept across the loop so that each call takes the next word: "enable disable"
  // gives Enable for secondary 1 and Disable for 2 and all after it.
  int pos = 0;
  for (int n = 1; n <= kSecondarySsidCount; ++n) {
    states[static_cast<size_t>(n)] = NextToken(value, pos, ' ') == "enable" ? "Enable" : "Disable";
  }
}

// Serves one text only: the slot counters start at zero and are never set back. It holds
// references, so the state and the load must outlive it.
class LineReader {
 public:
  LineReader(CapturedConfigState& state, ConfigTextLoad& out) : s_(state), out_(out) {}

  void Read(const std::string& line) {
    ConfigLine l = SplitConfigLine(line);
    name_ = std::move(l.name);
    value_ = std::move(l.value);
    // Taken once, before WepKey may rename the line, so the later groups still match on the name
    // as it stood in the text.
    upper_ = UpperAscii(name_);
    Capture();
    Words();
    WepKey();
    FreeText();
    ListsAndPools();
    MultiSsidRogueSntp();
    // Appended last, so that while the rules run out_.lines.size() is the index this line is about
    // to get; ListsAndPools relies on that.
    out_.lines.push_back(name_ + "=" + value_);
  }

 private:
  bool Is(std::initializer_list<const char*> keys) const { return OneOf(name_, keys); }

  // Rules 1 to 8: country, USEASCII, capability flags, turbo capability,
  // console options, channel lists.
  void Capture() {
    if (name_ == "Country") s_.FileCountry = value_;
    // The marker line has no "=", so its text arrives as the value with an empty name. It has to
    // precede the free-text lines, which are read with the flag as it is when they come.
    if (value_ == "USEASCII") s_.UseAsciiEncoding = true;
    for (const CapabilityFlag& c : kCapabilities) {
      // Member access binds tighter than the pointer-to-member operator, so this is s_.*(c.flag).
      if (name_ == c.key && value_ == "enable") s_.*c.flag = true;
    }
    if (name_ == "80211g_account_mode") value_ = ReadWord(ConfigWords::EnableDisable, value_);
    if (name_ == "80211a_turbo_allowed") Turbo(true);
    if (name_ == "80211g_turbo_allowed") Turbo(false);
    if (name_ == "ssh_option") out_.sshOption = value_;
    if (name_ == "telnet_option") out_.telnetOption = value_;
    if (Is({"dhcp_client_status", "auto_diversity"})) {
      value_ = ReadWord(ConfigWords::StrictEnable, value_);
    }
    if (name_ == "telnet_timeout") value_ = ReadWord(ConfigWords::TelnetTimeout, value_);
    if (name_ == "80211g_bg_mode") value_ = ReadWord(ConfigWords::BgMode, value_);
    for (const CapturedText& c : kChannelLists) {
      if (name_ == c.key) s_.*c.text = value_;
    }
  }

  // Keeps the turbo word for the band's Super line, which Words reads later. An empty value stops
  // before the items are replaced, and "no_turbo" also raises the captured flag that the writer
  // checks when it sends the Super mode.
  void Turbo(bool band11a) {
    (band11a ? out_.turbo11a : out_.turbo11g) = value_;
    if (value_.empty()) return;
    const std::string items = SuperItemsForTurbo(band11a, value_);
    if (!items.empty()) (band11a ? out_.superItems11a : out_.superItems11g) = items;
    if (value_ == "no_turbo") (band11a ? s_.No11aTurbo : s_.No11gTurbo) = true;
  }

  // Rules 9 to 15: the word tables of the bound keys.
  void Words() {
    // Inverted while still a device word; the EnableDisable table below then makes the display
    // word. The writer goes the other way round, lower-casing first and inverting afterwards.
    if (Is({"80211a_ssid_suppress", "80211g_ssid_suppress"})) value_ = InvertEnable(value_);
    if (Is({"80211a_auth_type", "80211g_auth_type"})) {
      value_ = ReadWord(ConfigWords::AuthType, value_);
      if (name_ == "80211a_auth_type") s_.AuthType11a = value_;
    }
    if (name_ == "80211g_master_vlan_id") s_.MasterVlanId11g = value_;
    if (name_ == "80211a_master_vlan_id") s_.MasterVlanId11a = value_;
    if (Is({"80211a_ap_mode", "80211g_ap_mode"})) value_ = ReadWord(ConfigWords::ApMode, value_);
    if (Is({"80211g_ssid_suppress", "80211a_ssid_suppress", "80211a_radio_wave",
            "80211g_radio_wave", "80211a_channel_scan", "80211g_channel_scan", "80211a_wmm",
            "80211g_wmm"})) {
      value_ = ReadWord(ConfigWords::EnableDisable, value_);
    }
    if (name_ == "80211a_ssid_suppress") {
      // Only the 11a line sets this choice; without such a line the optional stays unset, which
      // differs from an empty value.
      out_.ssidBroadcastChoice = value_;
      s_.SsidBroadcast11a = value_;
    }
    if (name_ == "80211g_ssid_suppress") s_.SsidBroadcast11g = value_;
    if (name_ == "80211a_wmm") out_.wmmChoice = value_;
    if (Is({"80211g_preamble", "80211a_preamble"})) {
      value_ = ReadWord(ConfigWords::Preamble, value_);
    }
    if (Is({"80211g_rate", "80211a_rate"})) value_ = ReadWord(ConfigWords::Rate, value_);
    if (Is({"80211a_tx_power", "80211g_tx_power"})) {
      value_ = ReadWord(ConfigWords::TxPower, value_);
    }
    // Depends on the band's turbo line having come earlier in the text. After
    // "80211g_turbo_allowed=no_turbo", a "80211g_superg" value that is still "enable" after the
    // table becomes "Super G without Turbo"; without that earlier line it stays "enable".
    if (name_ == "80211a_supera" || name_ == "80211g_superg") {
      const bool band11a = name_ == "80211a_supera";
      value_ = ReadWord(ConfigWords::Super, value_);
      // The band's turbo capability as read so far in this text.
      if ((band11a ? out_.turbo11a : out_.turbo11g) == "no_turbo" && value_ == "enable") {
        value_ = band11a ? "Enable" : "Super G without Turbo";
      }
    }
    if (Is({"dhcps_status", "11a_11b_connection", "80211a_unipkt_sta2sta",
            "80211a_broadpkt_ap2sta"})) {
      value_ = ReadWord(ConfigWords::StrictEnable, value_);
    }
  }

  // Rule 16: a key line in the device's form becomes its display form; the
  // n-th key line of a band becomes slot n.
  void WepKey() {
    if (!Contains(upper_, "KEY") || !Contains(upper_, "WEP")) return;
    // The value is converted for any name holding both KEY and WEP, but only the listed file names
    // go on to be numbered and renamed.
    value_ = WepKeyFromDevice(value_);
    if (!IsWepFileKey(upper_)) return;
    const bool band11a = Contains(upper_, "80211A");
    int& counter = band11a ? slots11a_ : slots11g_;
    // All key sizes of a band share one counter: a 64 line followed by a 128 line for 11a become
    // 80211a_wep_key1 and 80211a_wep_key2. A fifth line keeps its own name with the converted
    // value and adds no slot.
    ++counter;
    if (counter > kWepSlots) return;
    name_ = std::string(band11a ? "80211a_wep_key" : "80211g_wep_key") + std::to_string(counter);
    WepSlotLoad slot;
    slot.band11a = band11a;
    slot.slot = counter;
    slot.lengthIndex = WepKeyLengthIndex(value_);
    // Drops the blanks between the groups of the display key, so "12 34" becomes "1234".
    for (char c : value_) {
      if (c != ' ') slot.plainKey += c;
    }
    out_.wepSlots.push_back(slot);
  }

  // Rule 17.
  void FreeText() {
    if (!Is({"device_name", "80211a_ssid", "80211g_ssid", "snmp_public_community",
             "snmp_private_community", "80211a_passphrase", "80211g_passphrase"})) {
      return;
    }
    // Decoded before it is captured, because the writer encodes the captured passphrases again
    // when it sends them.
    value_ = ReadFreeText(value_, s_.UseAsciiEncoding);
    if (name_ == "80211a_ssid") s_.Ssid11a = value_;
    if (name_ == "80211a_passphrase") s_.PassPhrase11a = value_;
    if (name_ == "80211g_passphrase") s_.PassPhrase11g = value_;
  }

  // Rules 18 to 20.
  void ListsAndPools() {
    if (upper_ == "80211A_ACL_MAC_ADD") out_.aclMacs11a.push_back(value_);
    if (upper_ == "80211G_ACL_MAC_ADD") out_.aclMacs11g.push_back(value_);
    if (upper_ == "80211A_REMOTE_MAC_ADD") out_.remoteMacs11a.push_back(value_);
    if (upper_ == "80211G_REMOTE_MAC_ADD") out_.remoteMacs11g.push_back(value_);
    if (Is({"80211a_acl_mode", "80211g_acl_mode"})) {
      value_ = ReadWord(ConfigWords::AclMode, value_);
    }
    // Stores an index and not the value, so that the form can replace this very line afterwards.
    // It is valid because Read appends the line only after all groups have run.
    if (upper_ == "DHCPS_STATIC_ENTRY") out_.staticEntryLines.push_back(out_.lines.size());
    if (upper_ == "DHCPS_DYNAMIC_ENTRY") {
      const DynamicPoolEntry entry = ParseDynamicPoolEntry(value_, s_.UseAsciiEncoding);
      // The value arrives trimmed: an entry without its first address gets
      // back the blank that stands for it, so it goes to the device as it
      // came and not with its netmask in the address's place.
      if (entry.count > 0 && entry.ip.empty()) value_ = " " + value_;
      // Added for every dynamic line, even one from which nothing was parsed, so the entries match
      // the lines one to one and in order.
      out_.dynamicEntries.push_back(entry);
    }
    if (name_ == "80211a_multiple_ssid_state") out_.mssidState11a = value_;
    if (name_ == "80211g_multiple_ssid_state") out_.mssidState11g = value_;
    if (name_ == "80211g_vlan_state") out_.vlanState = value_;
    if (name_ == "80211g_radius_server") {
      s_.RadiusServer = value_;
      out_.radiusServer = value_;
    }
    if (name_ == "80211g_radius_port") {
      s_.RadiusPort = value_;
      out_.radiusPort = value_;
    }
    if (name_ == "80211g_radius_secret") {
      // The same decoding as in FreeText, done here so that the state, the load and the output
      // line all get the decoded secret.
      value_ = ReadFreeText(value_, s_.UseAsciiEncoding);
      s_.RadiusSecret = value_;
      out_.radiusSecret = value_;
    }
    if (name_ == "80211g_group_key_update_interval") s_.GroupKeyInterval11g = value_;
    if (name_ == "80211a_group_key_update_interval") s_.GroupKeyInterval11a = value_;
  }

  // Rule 21. A secondary or accounting line without a number 1 to 7 names
  // no secondary and changes nothing.
  void MultiSsidRogueSntp() {
    const int n = SecondaryIndex(upper_);
    if (Contains(upper_, "80211A_MSSID_SECONDARY") && Contains(upper_, "PARA") && n > 0) {
      out_.secondaries.push_back({true, n, value_});
    }
    if (Contains(upper_, "80211G_MSSID_SECONDARY") && Contains(upper_, "PARA") && n > 0) {
      out_.secondaries.push_back({false, n, value_});
    }
    for (const CapturedText& c : kRogueAndLog) {
      if (name_ == c.key) s_.*c.text = value_;
    }
    if (name_ == "sntp_tzone_idx") out_.timeZoneIndex = value_;
    if (name_ == "sntp_server_ip") out_.sntpServer = value_;
    if (name_ == "sntp_local_time") out_.sntpLocalTime = value_;
    if (name_ == "sntp_daylight_saving") {
      value_ = ReadWord(ConfigWords::DaylightSaving, value_);
      out_.daySaving = value_;
    }
    // Meaningful only when n is above zero; the uses below are guarded by that test.
    const size_t i = static_cast<size_t>(n);
    // Only the exact first word "disable" switches accounting off; a missing or unknown word
    // counts as Enable. ReadWmmStates has the opposite default.
    const std::string state = FirstWord(value_) == "disable" ? "Disable" : "Enable";
    if (Contains(upper_, "80211G_MSSID_SECONDARY") && Contains(upper_, "ACCOUNT")) {
      if (n > 0) s_.AccountingState11g[i] = state;
    } else if (Contains(upper_, "80211A_MSSID_SECONDARY") && Contains(upper_, "ACCOUNT")) {
      if (n > 0) s_.AccountingState11a[i] = state;
    }
    // A WMM line needs no secondary number, since one line carries the states of all secondaries
    // of its band.
    if (Contains(upper_, "80211G_MSSID_SECONDARY") && Contains(upper_, "WMM")) {
      ReadWmmStates(value_, s_.WmmState11g);
    } else if (Contains(upper_, "80211A_MSSID_SECONDARY") && Contains(upper_, "WMM")) {
      ReadWmmStates(value_, s_.WmmState11a);
    }
  }

  CapturedConfigState& s_;
  ConfigTextLoad& out_;
  std::string name_, value_, upper_;
  // Count key lines over the whole text, including those past the last slot.
  int slots11a_ = 0;
  int slots11g_ = 0;
};

}  // namespace

void ResetCapturedForLoad(CapturedConfigState& state) {
  state.FileCountry.clear();
  state.ChannelListText11g.clear();
  state.SiteSurvey11aSupported = false;
  state.SiteSurvey11gSupported = false;
  state.No11aTurbo = false;
  state.No11gTurbo = false;
  // These four start as supported, so a text without their lines leaves them on. The other
  // capabilities start off and need an "enable" line.
  state.WdsClientSupported = true;
  state.WdsSiteSurvey11aSupported = true;
  state.WdsSiteSurvey11gSupported = true;
  state.MssidVlanIdSupported = true;
  // Must be cleared, or a text without the marker would have its free text read with the encoding
  // of the text loaded before it.
  state.UseAsciiEncoding = false;
  state.GroupKeyInterval11g.clear();
  state.GroupKeyInterval11a.clear();
  state.MasterVlanId11a.clear();
  state.MasterVlanId11g.clear();
  state.SmtpStatus.clear();
  state.SmtpSupported = false;
  state.AccountingSupported = false;
  state.MultiWmmSupported = false;
  // Secondaries count from 1, so element 0 is not touched. "Enable" is what remains for a
  // secondary whose accounting or WMM line the text lacks.
  for (int n = 1; n <= kSecondarySsidCount; ++n) {
    const size_t i = static_cast<size_t>(n);
    state.AccountingState11g[i] = "Enable";
    state.AccountingState11a[i] = "Enable";
    state.WmmState11a[i] = "Enable";
    state.WmmState11g[i] = "Enable";
  }
}

ConfigTextLoad ReadConfigText(const std::vector<std::string>& lines, CapturedConfigState& state) {
  ConfigTextLoad out;
  LineReader reader(state, out);
  for (const std::string& line : lines) reader.Read(line);
  return out;
}
