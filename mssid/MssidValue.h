#pragma once
// The Multi-SSID value text: the one-line description of a secondary SSID
// that a configuration text carries as the value of its
// "80211a_mssid_secondary<n>_para" and "80211g_mssid_secondary<n>_para"
// lines, and that the Multi-SSID rows keep as their last column. One parser
// serves the configuration reader and the Multi-SSID editor. Widget-free.
//
// Grammar: "disable" for an index without a secondary, otherwise words
// separated by one blank:
//   enable "<SSID>" <auth> <wep> <port> <vlan> ...
// and by the authentication word:
//   open  disable                          <broadcast>
//   open|shared enable  <index> <size> <key bytes...> <broadcast>
//   wpa-psk|wpa2-psk|wpa-auto-psk enable   <cipher> "<pass phrase>" <broadcast>
//   wpa-eap|wpa2-eap|wpa-auto-eap enable   <cipher> <broadcast>
// The key is its file form ("0x12 0x34 ..."); port "1" is LAN1 and "2"
// LAN2; broadcast "1" on, "0" off. Under USEASCII the SSID and the pass
// phrase are in the decimal-code form.
//
// The two quoted fields carry no escape. The SSID runs to the next double
// quote; the pass phrase, the last quoted field, runs to the value's last
// double quote, so a pass phrase with blanks (or quotes) in it stays whole
// and the broadcast word is the one after it. Nothing is read past the end
// of the value: a missing word is empty.
#include <string>
#include <string_view>
#include <vector>

struct MssidValue {
  std::string state;     // "enable" for a secondary in use
  std::string ssid;      // decoded under USEASCII
  std::string authWord;  // "open", "shared", "wpa-psk", ...
  std::string wepWord;   // "enable" or "disable"
  std::string port;      // "1" or "2" as written
  std::string vlanId;
  std::string keyIndex = "0";  // "1" to "4" for Open and Shared with WEP
  std::string keySize;         // "64", "128" or "152" for Open and Shared with WEP
  std::string key;             // the key in file form, for Open and Shared with WEP
  std::string cipher;          // for the WPA forms
  std::string passPhrase;      // for the Personal forms; decoded under USEASCII
  std::string broadcast;       // "1" or "0" as written; empty when the form is unknown

  // The security display word: "None", "Open", "Shared", "WPA-Personal",
  // "WPA2-Personal", "WPA-Auto-Personal", the Enterprise words likewise;
  // for any other combination the authentication word as read.
  std::string Security() const;
  // "LAN1" for "1", "LAN2" for "2", else the port as written.
  std::string PortWord() const;
  // "Enable" for "1", "Disable" for "0", else the broadcast as written.
  std::string BroadcastWord() const;
};

MssidValue ParseMssidValue(std::string_view value, bool useAscii);

// One row of the Multi-SSID list as the secondary SSID lines need it: its
// caption ("Primary", "MSSID1" ... "MSSID7"), its band ("11a" or "11g") and
// its value text (the row's last column).
struct MssidRowText {
  std::string caption;
  std::string band;
  std::string value;
};

// The secondary SSID lines of the bands shown, 11a first: for n = 1 to 7
// "80211a_mssid_secondary<n>_para=" followed by the value of that band's
// row "MSSID<n>", or "disable" for an index without a row.
std::vector<std::string> SecondarySsidLines(const std::vector<MssidRowText>& rows, bool show11a,
                                            bool show11g);
