#pragma once
// The widget-free half of the configuration text writer: from the binding
// list's lines, the captured values of the last load and what the form's
// unbound controls show, the text to send in device words. The form's
// WriteConfigFile gathers the inputs from its controls, builds the text
// here and writes the file.
#include <optional>
#include <string>
#include <vector>

#include "config/CapturedConfigState.h"

// The form's state that the text takes from controls without a binding.
struct ConfigWriteInputs {
  // The device row's "Model Name" for a write for a device; none for Save.
  std::optional<std::string> modelName;

  std::string daySaving;  // the day-saving box's text
  std::string apMode11a;  // the AP mode boxes' texts
  std::string apMode11g;
  std::string rootSsid11a;  // the root SSID edits (AP Client mode)
  std::string rootSsid11g;
  int timeZoneItemIndex = -1;  // the time-zone box's item index

  // The static pool list: whether it is enabled, and each row's entry text.
  bool staticPoolEnabled = false;
  std::vector<std::string> staticEntries;

  bool smtpChecked = false;
  bool rogueInfrastructure = false;  // RBtnAPBss
  bool rogueAdHoc = false;           // RBtnAPHoc
  bool rogueBand11a = false, rogueBand11b = false, rogueBand11g = false;
  bool remoteSyslogChecked = false;
  std::string syslogServer;  // the remote syslog panel's text

  // The secondary SSID lines, when the Multi-SSID page writes them (the list
  // enabled and Multi-SSID on, or VLAN on); none otherwise.
  std::optional<std::vector<std::string>> secondaryLines;
  std::string accountingServer;  // the Security Server page's accounting server and port
  std::string accountingPort;

  bool multiSsidChecked = false;
  bool radio11a = false, radio11g = false, radioBoth = false;
  bool vlanChecked = false;
  bool consoleChecked = false;
  std::string consoleProtocol;  // "Telnet" or "SSH"

  // The MAC lists, each written only while enabled: 11a remote AP, 11g
  // remote AP, 11a access control, 11g access control.
  struct MacList {
    bool enabled = false;
    std::vector<std::string> items;
  };
  MacList remoteMacs11a, remoteMacs11g, aclMacs11a, aclMacs11g;
};

// The configuration text, one line per element (without line ends). No value
// adds a line: CR and LF inside values are dropped.
std::vector<std::string> BuildConfigText(const std::vector<std::string>& bindingLines,
                                         const CapturedConfigState& state,
                                         const ConfigWriteInputs& inputs);
