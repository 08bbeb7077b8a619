#pragma once
// The values of the last loaded configuration text that have no control of
// their own: capability flags, the device's channel lists, RADIUS values,
// group key intervals, pass phrases, master VLAN IDs, SSID broadcast states,
// the rogue detection values and the per-secondary accounting and WMM
// states. The configuration text reader fills them on every load; the
// writer, the editing rules, Apply and the Multi-SSID editor read them and
// some of them set them.
//
// Widget-free: texts are the configuration text's byte strings. A default-
// constructed value holds the start values of the program. Which values a
// load resets, and to what, is the reader's business.
//
// Names. The form's rules and the reader each had their own names for some
// of these values; one name is used here, the second in each pair below is
// the other spelling of the same value:
//   ChannelList11a           Device11aChannelList
//   ChannelList11g           Device11gChannelList
//   StaticChannelList11a     Device11aStaticChannelList
//   DynamicChannelList11a    Device11aDynamicChannelList
//   WdsChannelList11a        Device11aWdsChannelList
//   WdsStaticChannelList11a  Device11aWdsStaticChannelList
//   WdsDynamicChannelList11a Device11aWdsDynamicChannelList
//   ChannelListText11g       Channel11gList (the computed 802.11g channel items)
//   RogueBssType             RogueBssTypeValue
//   RogueBand                RogueBandValue
//   RogueSecurity            RogueSecurityValue
//   RogueSecurityBits        the rogue security bits
//   AccountingState11a/11g, WmmState11a/11g   the states of each band's MSSIDBand
#include <array>
#include <string>

// The secondary SSIDs of one band are numbered 1 to 7.
inline constexpr int kSecondarySsidCount = 7;

struct CapturedConfigState {
  // Per secondary SSID, indexed 1 to 7; element 0 is not used.
  using SecondaryStates = std::array<std::string, kSecondarySsidCount + 1>;

  // The text held a USEASCII line: free-text values travel as decimal codes.
  bool UseAsciiEncoding = false;

  // Capability flags: what the device said it supports.
  bool SmtpSupported = false;              // "SMTP_supported"
  bool AccountingSupported = false;        // "Accounting_supported"
  bool MultiWmmSupported = false;          // "Multi_WMM_supported"
  bool SiteSurvey11aSupported = false;     // "80211a_site_survey_supported"
  bool SiteSurvey11gSupported = false;     // "80211g_site_survey_supported"
  bool WdsClientSupported = false;         // "wds_client_supported"
  bool WdsSiteSurvey11aSupported = false;  // "wds_sitesurvey11a_supported"
  bool WdsSiteSurvey11gSupported = false;  // "wds_sitesurvey11g_supported"
  bool MssidVlanIdSupported = false;       // "mssid_vlanid_supported"
  bool No11aTurbo = false;                 // "80211a_turbo_allowed" was "no_turbo"
  bool No11gTurbo = false;                 // "80211g_turbo_allowed" was "no_turbo"

  // The file's "Country" value.
  std::string FileCountry;

  // The device's channel lists.
  std::string ChannelList11a;            // "80211a_channellist"
  std::string ChannelList11g;            // "80211g_channellist"
  std::string StaticChannelList11a;      // "80211a_static_channellist"
  std::string DynamicChannelList11a;     // "80211a_dynamic_channellist"
  std::string WdsChannelList11a;         // "80211a_wds_channellist"
  std::string WdsStaticChannelList11a;   // "80211a_wds_static_channellist"
  std::string WdsDynamicChannelList11a;  // "80211a_wds_dynamic_channellist"
  // The 802.11g channel items the channel rules computed; emptied so that
  // the next Super G change computes them again.
  std::string ChannelListText11g;
  // The 802.11g channel as the binding list held it after the load.
  std::string Channel11g;

  // The 802.11a SSID (unquoted, decoded) and authentication type (display
  // word) as loaded, for the Multi-SSID editor's Primary.
  std::string Ssid11a;
  std::string AuthType11a;

  // Rogue detection filter as loaded: "infrastructure", "ad_hoc" or
  // "any_bss"; a sum of band bits; a decimal sum of security bits.
  std::string RogueBssType;
  std::string RogueBand;
  std::string RogueSecurity;
  // Set by Apply: each element 0 or one security bit; the writer sums them.
  std::array<int, 8> RogueSecurityBits{};

  std::string MasterVlanId11a;
  std::string MasterVlanId11g;
  // SSID broadcast state per band (display word).
  std::string SsidBroadcast11a;
  std::string SsidBroadcast11g;

  std::string RadiusServer;
  std::string RadiusPort = "1812";
  std::string RadiusSecret;  // a secret: never logged or shown
  // Group key update interval per band, in seconds.
  std::string GroupKeyInterval11a = "1800";
  std::string GroupKeyInterval11g = "1800";
  // WPA pass phrases per band: secrets, never logged or shown.
  std::string PassPhrase11a;
  std::string PassPhrase11g;

  // "remote_log_state" and "smtp_status" as loaded ("enable" or "disable").
  std::string RemoteLogState;
  std::string SmtpStatus;

  // Accounting and WMM state ("Enable" or "Disable") of secondaries 1 to 7
  // per band; element 0 holds "Enable" and is not used, 1 to 7 start empty.
  SecondaryStates AccountingState11a{"Enable"};
  SecondaryStates AccountingState11g{"Enable"};
  SecondaryStates WmmState11a{"Enable"};
  SecondaryStates WmmState11g{"Enable"};
};
