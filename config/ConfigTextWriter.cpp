/*
 * Builds the text for the device in two parts and joins them. BindingWriter takes the bound lines
 * one by one, changes their values from display to device words and gives back the list without
 * empty entries; AppendFixedLines then adds the lines that come from captured state and unbound
 * controls. BuildConfigText puts the model name in front and strips line breaks at the end. The
 * captured state and the inputs are only read, and for some keys they replace the bound value
 * altogether. The entries gathered so far are shared between lines, so the order of the binding
 * list matters.
 */
#include "config/ConfigTextWriter.h"

#include <initializer_list>
#include <numeric>

#include "config/ConfigWords.h"
#include "config/Convert.h"

namespace {

bool OneOf(const std::string& name, std::initializer_list<const char*> keys) {
  for (const char* k : keys) {
    if (name == k) return true;
  }
  return false;
}

// One outgoing line of the binding list: the name as bound (before its
// first "=", untrimmed, so a binding line is written as the bound name, a
// blank, "=" and the value) and its value in device words.
struct Entry {
  std::string name;
  std::string key;  // the trimmed name the rules compare
  std::string value;
};

// Call Add for every line first and Lines once afterwards, since Lines moves the entries out. The
// state and inputs are held by reference and must outlive the writer.
class BindingWriter {
 public:
  BindingWriter(const CapturedConfigState& state, const ConfigWriteInputs& in)
      : s_(state), in_(in) {}

  void Add(const std::string& line) {
    // A line without "=" gets an empty name and value, matches no rule and is later dropped by
    // Lines.
    const size_t eq = line.find('=');
    Entry e;
    e.name = eq == std::string::npos ? std::string() : line.substr(0, eq);
    e.key = TrimConfigText(e.name);
    const std::string trimmed = TrimConfigText(line);
    const size_t teq = trimmed.find('=');
    // Only the first "=" separates, so "name=a=b" keeps the value "a=b".
    e.value = teq == std::string::npos ? std::string() : TrimConfigText(trimmed.substr(teq + 1));
    // A dynamic pool entry without its first address begins with the blank
    // that stands for it; trimmed, the device would read the netmask as
    // the pool's first address.
    if (e.key == "dhcps_dynamic_entry" && !e.value.empty() && eq + 1 < line.size() &&
        line[eq + 1] == ' ') {
      e.value = " " + e.value;
    }
    // The day-saving binding (its key ends in a blank, so no file line ever
    // fills it) is never sent: the fixed "sntp_daylight_saving=" line
    // carries the setting.
    if (e.key == "sntp_daylight_saving") return;
    // Runs before the entry is stored, so ShareValue searches only the lines added earlier and
    // cannot find the entry itself.
    Rewrite(e);
    entries_.push_back(std::move(e));
  }

  // Lines with an empty value dropped; a band's "Shared" authentication
  // line placed after the band's WEP status line, which the binding order
  // puts right after it.
  std::vector<std::string> Lines() {
    std::vector<Entry> kept;
    for (Entry& e : entries_) {
      if (!e.value.empty()) kept.push_back(std::move(e));
    }
    // Empty entries are already gone, so the two lines count as neighbours even if an empty one
    // stood between them. Writing the bound as i + 1 keeps it correct for an empty list.
    for (size_t i = 0; i + 1 < kept.size(); ++i) {
      const bool a = kept[i].key == "80211a_auth_type";
      const bool g = kept[i].key == "80211g_auth_type";
      if ((a || g) && LowerAscii(kept[i].value) == "shared" &&
          kept[i + 1].key == (a ? "80211a_wep_status" : "80211g_wep_status")) {
        std::swap(kept[i], kept[i + 1]);
        // Skips the line just moved: from authentication, WEP status, x the list becomes WEP
        // status, authentication, x and the loop goes on at x.
        ++i;
      }
    }
    std::vector<std::string> out;
    out.reserve(kept.size());
    for (const Entry& e : kept) out.push_back(e.name + " =" + e.value);
    return out;
  }

 private:
  // The order of the steps matters: the turbo check needs the Super word already in device form,
  // and the inversion of ssid_suppress needs it in lower case. A WEP key line leaves early because
  // its name and key are replaced.
  void Rewrite(Entry& e) {
    const std::string& k = e.key;
    std::string& v = e.value;
    if (OneOf(k, {"80211g_ssid_suppress", "80211a_ssid_suppress", "80211a_radio_wave",
                  "80211g_radio_wave", "80211a_channel_scan", "80211g_channel_scan", "80211a_wmm",
                  "80211g_wmm"})) {
      v = LowerAscii(v);
    }
    if (OneOf(k, {"80211g_preamble", "80211a_preamble"})) v = WriteWord(ConfigWords::Preamble, v);
    if (OneOf(k, {"80211g_rate", "80211a_rate"})) v = WriteWord(ConfigWords::Rate, v);
    if (OneOf(k, {"80211a_tx_power", "80211g_tx_power"})) v = WriteWord(ConfigWords::TxPower, v);
    if (OneOf(k, {"80211a_supera", "80211g_superg"})) v = WriteWord(ConfigWords::Super, v);
    if (OneOf(k, {"dhcp_client_status", "dhcps_status", "11a_11b_connection",
                  "80211a_unipkt_sta2sta", "80211a_broadpkt_ap2sta"})) {
      v = WriteWord(ConfigWords::StrictEnable, v);
    }
    // Where the device allows no turbo, the plain Super mode is "enable".
    if ((k == "80211a_supera" && v == "super_a_without_turbo" && s_.No11aTurbo) ||
        (k == "80211g_superg" && v == "super_g_without_turbo" && s_.No11gTurbo)) {
      // Counterpart of the reader, which shows an 11g "enable" as "Super G without Turbo" when the
      // text said "no_turbo".
      v = "enable";
    }
    const std::string upper = UpperAscii(e.name);
    // Both parts are required: "80211a_wep_status" has no KEY and
    // "80211a_group_key_update_interval" has no WEP, so both go on to the ordinary rules.
    if (upper.find("KEY") != std::string::npos && upper.find("WEP") != std::string::npos) {
      WepKey(e, upper.find("80211A") != std::string::npos);
      return;
    }
    Others(e);
    if (OneOf(k, {"80211a_ap_mode", "80211g_ap_mode"})) v = WriteWord(ConfigWords::ApMode, v);
    if (OneOf(k, {"80211a_ssid_suppress", "80211g_ssid_suppress"})) v = InvertEnable(v);
    if (OneOf(k, {"80211a_auth_type", "80211g_auth_type"})) v = WriteWord(ConfigWords::AuthType, v);
    if (OneOf(k, {"80211a_cipher_type", "80211g_cipher_type", "sys_log_sys_level",
                  "sys_log_wireless_level", "sys_log_notice_level", "80211g_account_mode"})) {
      v = LowerAscii(v);
    }
    // The captured interval replaces the bound text. If the loaded text had no such line the reset
    // leaves it empty, and Lines then drops the entry.
    if (k == "80211a_group_key_update_interval") v = s_.GroupKeyInterval11a;
    if (k == "80211g_group_key_update_interval") v = s_.GroupKeyInterval11g;
    if (k == "telnet_timeout") v = WriteWord(ConfigWords::TelnetTimeout, v);
    if (k == "auto_diversity") v = WriteWord(ConfigWords::StrictEnable, v);
    if (k == "80211g_bg_mode") v = WriteWord(ConfigWords::BgMode, v);
    // The item index counts from 0 and the sent number from 1: item 0 gives "1", and no selection
    // (-1) gives "0". The bound value is ignored.
    if (k == "sntp_tzone_idx") v = std::to_string(in_.timeZoneItemIndex + 1);
  }

  // A slot's display key becomes its device form under the device key name
  // of its size; an empty slot keeps the device's key, "empty" clears it.
  void WepKey(Entry& e, bool band11a) {
    const char* keep = band11a ? "80211a_wep64_key" : "80211g_wep64_key";
    // An empty value would be dropped by Lines, and since the reader gives the n-th key line of a
    // band to slot n, later keys would move down. With a key in slot 3 only, two "keep" lines must
    // still come before it.
    if (e.value.empty()) {
      e.name = keep;
      e.value = "keep 0x00 0x00 0x00 0x00";
    } else if (e.value == "empty") {
      e.name = keep;
      e.value = "empty 0x00 0x00 0x00 0x00";
    } else {
      // The name is chosen from the display key, so this has to come before the value is
      // converted.
      e.name = WepKeyFileName(band11a, e.value);
      e.value = WepKeyToDevice(e.value);
    }
    e.key = e.name;
  }

  void Others(Entry& e) {
    const std::string& k = e.key;
    std::string& v = e.value;
    if (OneOf(k, {"device_name", "80211a_ssid", "80211g_ssid", "80211g_radius_secret",
                  "snmp_public_community", "snmp_private_community", "80211a_passphrase",
                  "80211g_passphrase"})) {
      // In AP Client mode the SSID to send is the one in the root SSID edit. It is chosen before
      // the encoding below, so both sources are encoded alike.
      if (k == "80211g_ssid" && in_.apMode11g == "AP Client") v = in_.rootSsid11g;
      if (k == "80211a_ssid" && in_.apMode11a == "AP Client") v = in_.rootSsid11a;
      // The captured secrets, not the bound edits.
      if (k == "80211a_passphrase") v = s_.PassPhrase11a;
      if (k == "80211g_passphrase") v = s_.PassPhrase11g;
      if (k == "80211g_radius_secret") v = s_.RadiusSecret;
      // Line breaks are removed before the conversion, because the pass at the end of
      // BuildConfigText sees only the converted text.
      v = WriteFreeText(WithoutLineBreaks(v), s_.UseAsciiEncoding);
    }
    if (OneOf(k, {"80211a_acl_mode", "80211g_acl_mode"})) v = WriteWord(ConfigWords::AclMode, v);
    // One control serves both keys of each pair and its edits reach only the
    // 11a line: both lines carry one value.
    if (k == "80211g_iapp_status") ShareValue(e, "80211a_iapp_status");
    if (k == "80211g_iapp_stano") ShareValue(e, "80211a_iapp_stano");
  }

  // The earlier line wins unless it is empty: "enable" and "disable" become "enable" twice, while
  // an empty first value and "disable" become "disable" twice. It needs the 11a line to come
  // before the 11g line in the binding list; otherwise nothing changes.
  void ShareValue(Entry& e, const char* first) {
    for (Entry& other : entries_) {
      if (other.key != first) continue;
      if (other.value.empty() && !e.value.empty()) {
        other.value = e.value;
      } else {
        e.value = other.value;
      }
      return;
    }
  }

  const CapturedConfigState& s_;
  const ConfigWriteInputs& in_;
  std::vector<Entry> entries_;
};

// Adds to the end of the binding lines, except for the encoding marker. Unlike the binding lines,
// these are not filtered for empty values.
void AppendFixedLines(std::vector<std::string>& t, const CapturedConfigState& s,
                      const ConfigWriteInputs& in) {
  if (s.SiteSurvey11aSupported) t.push_back("80211a_site_survey_supported =enable");
  if (s.SiteSurvey11gSupported) t.push_back("80211g_site_survey_supported =enable");
  if (in.staticPoolEnabled) {
    // Only a write for a device sends the clear line, and it must precede the rows so that it does
    // not wipe them.
    if (in.modelName) t.push_back("dhcps_static_entry =clear 0 0 0 0 0 0 0");
    for (const std::string& entry : in.staticEntries) t.push_back("dhcps_static_entry =" + entry);
  }
  // Goes to the front because the reader decodes free text with the flag as it stands at that
  // line.
  if (s.UseAsciiEncoding) t.insert(t.begin(), "USEASCII");
  const std::pair<bool, const char*> flags[] = {
      {s.WdsClientSupported, "wds_client_supported=enable"},
      {s.WdsSiteSurvey11aSupported, "wds_sitesurvey11a_supported=enable"},
      {s.WdsSiteSurvey11gSupported, "wds_sitesurvey11g_supported=enable"},
      {s.MssidVlanIdSupported, "mssid_vlanid_supported=enable"},
      {s.SmtpSupported, "SMTP_supported=enable"},
      {s.AccountingSupported, "Accounting_supported=enable"},
      {s.MultiWmmSupported, "Multi_WMM_supported=enable"},
  };
  for (const auto& f : flags) {
    if (f.first) t.push_back(f.second);
  }
  t.push_back(in.smtpChecked ? "smtp_status=enable" : "smtp_status=disable");
  t.push_back(in.daySaving == "Enable" ? "sntp_daylight_saving=1" : "sntp_daylight_saving=0");
  t.push_back(in.rogueInfrastructure ? "rogue_ap_bsstype=infrastructure"
              : in.rogueAdHoc        ? "rogue_ap_bsstype=ad_hoc"
                                     : "rogue_ap_bsstype=any_bss");
  // Each band adds its own bit, so 11a with 11g gives 1 + 8 = 9 and no band gives 0.
  const int band =
      (in.rogueBand11a ? 1 : 0) + (in.rogueBand11b ? 4 : 0) + (in.rogueBand11g ? 8 : 0);
  t.push_back("rogue_ap_band=" + std::to_string(band));
  // The captured entries are added up, so entries of 1 and 4 with the rest 0 would be sent as 5.
  const int security = std::accumulate(s.RogueSecurityBits.begin(), s.RogueSecurityBits.end(), 0);
  t.push_back("rogue_ap_security=" + std::to_string(security));
  if (in.remoteSyslogChecked) {
    t.push_back("remote_log_state=enable");
    t.push_back("log_server_ip=" + in.syslogServer);
  } else {
    t.push_back("remote_log_state=disable");
    t.push_back("log_server_ip=0.0.0.0");
  }
  if (in.secondaryLines) t.insert(t.end(), in.secondaryLines->begin(), in.secondaryLines->end());
  if (s.AccountingSupported) {
    for (const char* band11 : {"80211a", "80211g"}) {
      // Character 5 is the band letter, after the five digits of "80211".
      const auto& states = band11[5] == 'a' ? s.AccountingState11a : s.AccountingState11g;
      for (int n = 1; n <= kSecondarySsidCount; ++n) {
        t.push_back(std::string(band11) + "_mssid_secondary" + std::to_string(n) +
                    "_account_setting = " + LowerAscii(states[static_cast<size_t>(n)]) + " " +
                    in.accountingServer + " " + in.accountingPort);
      }
    }
  }
  if (s.MultiWmmSupported) {
    for (const char* band11 : {"80211g", "80211a"}) {
      const auto& states = band11[5] == 'a' ? s.WmmState11a : s.WmmState11g;
      std::string line = std::string(band11) + "_mssid_secondary_wmm = ";
      for (int n = 1; n <= kSecondarySsidCount; ++n) {
        // Blanks go only between the words, giving one word per secondary in the order
        // ReadWmmStates takes them.
        if (n > 1) line += ' ';
        line += LowerAscii(states[static_cast<size_t>(n)]);
      }
      t.push_back(line);
    }
  }
  // With Multi-SSID on, the first radio choice that is set decides; if none is set, neither state
  // line is written.
  if (in.multiSsidChecked) {
    if (in.radio11a) {
      t.push_back("80211a_multiple_ssid_state=enable");
      t.push_back("80211g_multiple_ssid_state=disable");
    } else if (in.radio11g) {
      t.push_back("80211a_multiple_ssid_state=disable");
      t.push_back("80211g_multiple_ssid_state=enable");
    } else if (in.radioBoth) {
      t.push_back("80211a_multiple_ssid_state=enable");
      t.push_back("80211g_multiple_ssid_state=enable");
    }
  } else {
    t.push_back("80211a_multiple_ssid_state=disable");
    t.push_back("80211g_multiple_ssid_state=disable");
  }
  t.push_back(in.vlanChecked ? "80211g_vlan_state=enable" : "80211g_vlan_state=disable");
  t.push_back("80211a_master_vlan_id=" + s.MasterVlanId11a);
  t.push_back("80211g_master_vlan_id=" + s.MasterVlanId11g);
  if (in.consoleChecked) {
    // With the console on, a protocol text other than these two writes no option line at all.
    if (in.consoleProtocol == "Telnet") {
      t.push_back("telnet_option=enable");
      t.push_back("ssh_option=disable");
    } else if (in.consoleProtocol == "SSH") {
      t.push_back("telnet_option=disable");
      t.push_back("ssh_option=enable");
    }
  } else {
    t.push_back("telnet_option=disable");
    t.push_back("ssh_option=disable");
  }
  const struct {
    const ConfigWriteInputs::MacList* list;
    const char* clear;
    const char* add;
  } lists[] = {
      {&in.remoteMacs11a, "80211a_remote_mac_clr =", "80211a_remote_mac_add ="},
      {&in.remoteMacs11g, "80211g_remote_mac_clr =", "80211g_remote_mac_add ="},
      {&in.aclMacs11a, "80211a_acl_clr =", "80211a_acl_mac_add ="},
      {&in.aclMacs11g, "80211g_acl_clr =", "80211g_acl_mac_add ="},
  };
  for (const auto& l : lists) {
    // A disabled list sends nothing, not even its clear line. An enabled one is cleared first and
    // then filled, so an enabled but empty list sends the clear line alone.
    if (!l.list->enabled) continue;
    t.push_back(l.clear);
    for (const std::string& item : l.list->items) t.push_back(l.add + item);
  }
}

}  // namespace

std::vector<std::string> BuildConfigText(const std::vector<std::string>& bindingLines,
                                         const CapturedConfigState& state,
                                         const ConfigWriteInputs& inputs) {
  BindingWriter writer(state, inputs);
  for (const std::string& line : bindingLines) writer.Add(line);
  std::vector<std::string> text = writer.Lines();
  AppendFixedLines(text, state, inputs);
  // Inserted after the fixed lines are in, so that it stands ahead of the USEASCII marker as the
  // first line.
  if (inputs.modelName) text.insert(text.begin(), *inputs.modelName);
  // Comes last so that it also covers the model name and the texts taken from the inputs, such as
  // the syslog server; a break in one of them would otherwise start a new line in the file.
  for (std::string& line : text) line = WithoutLineBreaks(line);
  return text;
}
