#pragma once
// What the tests of the radio rules share: the user's choice in a combo
// box, the authentication types each AP mode offers, and the run of a
// Multi-SSID warning over the ways Multi-SSID or VLAN can cover a band.
// Expected values are the written rules'.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "configform/KXR_3460.h"
#include "support/RecordingPrompter.h"

namespace radiotest {

using Items = std::vector<std::string>;

inline const Items kApAuth = {"Open",
                              "Shared",
                              "Open System/Shared Key",
                              "WPA-Enterprise",
                              "WPA-Personal",
                              "WPA2-Enterprise",
                              "WPA2-Personal",
                              "WPA-Auto-Enterprise",
                              "WPA-Auto-Personal"};
inline const Items kWdsAuth = {"Open",         "Shared",        "Open System/Shared Key",
                               "WPA-Personal", "WPA2-Personal", "WPA-Auto-Personal"};
inline const Items kRepeaterAuth = {"Open", "Shared", "Both"};
inline const Items kClientAuth = {"Open", "Shared", "WPA-PSK", "WPA2-PSK", "WPA-Auto-PSK"};

// The user picks an item: the box's change rule runs.
inline void Choose(TComboBox* box, const std::string& item) {
  const int index = box->IndexOf(item);
  ASSERT_GE(index, 0) << box->Name() << ": " << item;
  box->ChooseByUser(index);
}

// Code selects an item: no rule runs.
inline void Select(TComboBox* box, const std::string& item) {
  ASSERT_TRUE(box->SelectByText(item)) << box->Name() << ": " << item;
}

// Multi-SSID or VLAN on (or off) for the bands of one band radio button.
struct BandCover {
  bool multiSsid, vlan;
  TRadioButton* TConfig_KXR_3460::*radio;
  bool covers11a, covers11g;
};

inline const BandCover kBandCovers[] = {
    {true, false, &TConfig_KXR_3460::Rboth, true, true},
    {false, true, &TConfig_KXR_3460::Rboth, true, true},
    {true, false, &TConfig_KXR_3460::R11a, true, false},
    {false, true, &TConfig_KXR_3460::R11a, true, false},
    {true, false, &TConfig_KXR_3460::R11g, false, true},
    {false, true, &TConfig_KXR_3460::R11g, false, true},
    {false, false, &TConfig_KXR_3460::Rboth, false, false},
};

// For every cover: runs act11a and then act11g, each of which turns a mode
// on in its band and off again, and expects the band's warning for each
// band covered, 802.11a first. A mode that takes Multi-SSID off its band
// changes the switches, so each band's action starts from the cover's.
inline void ExpectWarningsByCover(TConfig_KXR_3460& form, RecordingPrompter& prompter,
                                  const std::function<void()>& act11a,
                                  const std::function<void()>& act11g, const std::string& warn11a,
                                  const std::string& warn11g) {
  for (const BandCover& c : kBandCovers) {
    auto setUp = [&] {
      form.ChkVLANState->SetChecked(false);
      form.ChkMultiSSIDver->SetChecked(c.multiSsid);
      form.ChkVLANState->SetChecked(c.vlan);
      for (TRadioButton* r : {form.Rboth, form.R11a, form.R11g}) r->SetChecked(r == form.*c.radio);
    };
    prompter.Clear();
    setUp();
    act11a();
    setUp();
    act11g();
    std::vector<std::string> expected;
    if (c.covers11a) expected.push_back(warn11a);
    if (c.covers11g) expected.push_back(warn11g);
    EXPECT_EQ(prompter.Texts(), expected)
        << (form.*c.radio)->Name() << (c.multiSsid ? " Multi-SSID" : "") << (c.vlan ? " VLAN" : "");
  }
}

}  // namespace radiotest
