// Apply's Multi-SSID and band step: before the configuration goes to the
// devices, the band settings and the Multi-SSID table are brought into line
// with what the device does with secondary SSIDs.
//  R1 under Multi-SSID or VLAN the bands shown run as plain access points
//     without Super mode;
//  R2 no secondary SSID equals a primary SSID (the only stop);
//  R3-R5 the band-wide group key intervals and the one RADIUS server become
//     the values the secondaries share;
//  R6 a WEP key changed on the Security page reaches the secondaries on
//     that key slot;
//  R7 a band whose primary uses WPA takes key slots 2 and 3 from its
//     secondaries.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "common/TextUtil.h"
#include "config/Convert.h"
#include "configform/KXR_3460.h"
#include "configform/MssidListRows.h"
#include "mssid/MssidRows.h"
#include "mssid/MssidValue.h"
#include "ui/Prompter.h"

using F = TConfig_KXR_3460;
using namespace mssidlist;

namespace {

// One band's controls as the steps read them.
struct BandControls {
  const char* word;  // "11a" or "11g"
  TComboBox* apMode;
  TComboBox* superMode;
  TComboBox* auth;
  TComboBox* keyIdx;
  TMaskEdit* key[4];
  TComboBox* keyLen[4];
};

BandControls Band11a(const F& f) {
  return {"11a",
          f.CBox11aAPMode,
          f.CBox11aSuperA,
          f.CBox11aAuthType,
          f.CBox11aKeyIdx,
          {f.Ed11aWepKey1, f.Ed11aWepKey2, f.Ed11aWepKey3, f.Ed11aWepKey4},
          {f.CBox11aWepKeyLen1, f.CBox11aWepKeyLen2, f.CBox11aWepKeyLen3, f.CBox11aWepKeyLen4}};
}

BandControls Band11g(const F& f) {
  return {"11g",
          f.CBox11gAPMode,
          f.CBox11gSuperG,
          f.CBox11gAuthType,
          f.CBox11gKeyIdx,
          {f.Ed11gWepKey1, f.Ed11gWepKey2, f.Ed11gWepKey3, f.Ed11gWepKey4},
          {f.CBox11gWepKeyLen1, f.CBox11gWepKeyLen2, f.CBox11gWepKeyLen3, f.CBox11gWepKeyLen4}};
}

bool MultiSsidOrVlan(const F& f) {
  return f.ChkMultiSSIDver->Checked() || f.ChkVLANState->Checked();
}
bool Shows11a(const F& f) { return f.Rboth->Checked() || f.R11a->Checked(); }
bool Shows11g(const F& f) { return f.Rboth->Checked() || f.R11g->Checked(); }

// R1.
void PlainAccessPoints(F& f) {
  const BandControls a = Band11a(f);
  const BandControls g = Band11g(f);
  const bool show11a = Shows11a(f);
  const bool show11g = Shows11g(f);
  const bool super = (show11a && a.superMode->Text() != "Disable") ||
                     (show11g && g.superMode->Text() != "Disable");
  const bool apMode = (show11a && a.apMode->Text() != "Access Point") ||
                      (show11g && g.apMode->Text() != "Access Point");
  if (!MultiSsidOrVlan(f)) return;

  const std::string apMode11a = a.apMode->Text();
  const std::string apMode11g = g.apMode->Text();
  for (const BandControls* b : {&g, &a}) {
    if (b == &g ? !show11g : !show11a) continue;
    b->apMode->SelectByText("Access Point");
    b->superMode->SelectByText("Disable");
  }
  f.CBox11gAPModeChange(f.CBox11gAPMode);
  f.CBox11aAPModeChange(f.CBox11aAPMode);

  // What R1 changed must reach the file: the bound AP mode and Super mode
  // lines are rewritten again (they were taken before R1), and a band whose
  // mode changed keeps the authentication type its AP mode rule chose, next
  // to the cipher and WEP status that the hand-over stores.
  f.RewriteApplyBoundLines();
  if (a.apMode->Text() != apMode11a) f.ExitControl(a.auth);
  if (g.apMode->Text() != apMode11g) f.ExitControl(g.auth);

  if (super && apMode) {
    ShowMessage(
        "If MSSID is enable ,after reboot,AP mode will be set 'Access Point'and Super Mode will be "
        "set 'Disable'.");
  } else if (super) {
    ShowMessage("If MSSID is enable ,after reboot,Super Mode will be set 'Disable'.");
  } else if (apMode) {
    ShowMessage("If MSSID is enable ,after reboot,AP mode will be set 'Access Point'. ");
  }
}

// The secondaries of the table: the rows from its first Primary on that are
// not Primary rows.
template <typename Rows, typename Visit>
void ForEachSecondary(Rows& rows, Visit visit) {
  for (size_t i = FirstPrimaryRow(rows); i < rows.size(); ++i) {
    if (rows[i].caption != kPrimaryCaption) visit(rows[i]);
  }
}

// R2: false after the message.
bool NoSsidClash(const F& f, const MssidRows& rows) {
  const std::string ssid11g = f.Ed11bSSid->Text();
  const std::string ssid11a = f.Ed11aSSid->Text();
  std::string message;
  ForEachSecondary(rows, [&](const MssidRow& r) {
    if (!message.empty()) return;
    if (r.ssid == ssid11g) {
      message = "The 11g Primary SSID is same as " + r.caption + "'s SSID.";
    } else if (r.ssid == ssid11a) {
      message = "The 11a Primary SSID is same as " + r.caption + "'s SSID.";
    }
  });
  if (message.empty()) return true;
  ShowMessage(message);
  return false;
}

// R3: whether a WPA secondary of a band shares a group key interval that
// the Security page changed.
bool GroupKeyChangedInUse(const F& f, const MssidRows& rows) {
  const CapturedConfigState& s = f.Captured;
  const bool changed11g = f.Ed11gGrpKeyUpdInteval->Text() != s.GroupKeyInterval11g;
  const bool changed11a = f.Ed11aGrpKeyUpdInteval->Text() != s.GroupKeyInterval11a;
  bool inUse = false;
  ForEachSecondary(rows, [&](const MssidRow& r) {
    if (!IsWpaWord(r.security)) return;
    if ((r.band == "11g" && changed11g) || (r.band == "11a" && changed11a)) inUse = true;
  });
  return inUse;
}

// R4: the one RADIUS server of all Enterprise SSIDs.
void ShareRadius(F& f) {
  CapturedConfigState& s = f.Captured;
  const std::string server = f.Ed11gRadiusServer->Text();
  const std::string port = f.Ed11gRadiusPort->Text();
  const std::string secret = f.Ed11gRadiusSecret->Text();
  if (server == s.RadiusServer && port == s.RadiusPort && secret == s.RadiusSecret) return;
  s.RadiusServer = server;
  s.RadiusPort = port;
  s.RadiusSecret = secret;
  f.EditConstraints->SetPanelAddress(f.Ed11gMRadiusServer, server);
  f.Ed11gMRadiusPort->SetText(port);
  f.Ed11gMRadiusSecret->SetText(secret);
}

// R5.
void ShareGroupKeys(F& f, bool inUse) {
  CapturedConfigState& s = f.Captured;
  s.GroupKeyInterval11g = f.Ed11gGrpKeyUpdInteval->Text();
  s.GroupKeyInterval11a = f.Ed11aGrpKeyUpdInteval->Text();
  f.Ed11gMGrpKeyUpdInteval->SetText(f.CBoxBand->Text() == "802.11g" ? s.GroupKeyInterval11g
                                                                    : s.GroupKeyInterval11a);
  if (inUse) {
    ShowMessage(
        "Group Key Update Interval is used by SSID!To change Group Key Update Interval affects "
        "other SSID settings.");
  }
}

// A value text of the Open or Shared form with a WEP key, the only form R6
// rebuilds.
bool IsSharedKeyForm(const MssidValue& v) {
  return v.state == "enable" && (v.authWord == "open" || v.authWord == "shared") &&
         v.wepWord == "enable" && !v.broadcast.empty();
}

// A slot's key as a whole hex key of its size: exactly the size's byte
// groups of two hex digits. An unfilled or partly typed key is none.
bool CompleteHexKey(const std::string& key, const std::string& size) {
  const std::optional<int> groups = WepKeyGroups(size);
  if (!groups) return false;
  int count = 0;
  size_t pos = 0;
  while (pos < key.size()) {
    const size_t end = std::min(key.find(' ', pos), key.size());
    const std::string group = key.substr(pos, end - pos);
    if (group.size() != 2 || !std::isxdigit(static_cast<unsigned char>(group[0])) ||
        !std::isxdigit(static_cast<unsigned char>(group[1])))
      return false;
    ++count;
    pos = end + 1;
  }
  return count == *groups;
}

// R6 for one row and band: true when the row took the slot's key. Every
// secondary on slot N shares the band's key N, whichever slot the primary
// uses, so each is compared with its own slot.
bool TakeSlotKey(const BandControls& b, MssidRow& r) {
  if ((r.security != "Open" && r.security != "Shared") || r.band != b.word) return false;
  if (!b.keyIdx->Enabled()) return false;
  const int slot = ConfigStrToIntDef(r.keyIndex, 0);
  if (slot < 1 || slot > 4 || r.keyIndex != std::to_string(slot)) return false;
  const MssidValue v = ParseMssidValue(r.value, false);
  if (!IsSharedKeyForm(v) || v.key.empty()) return false;
  const std::string key = Trim(b.key[slot - 1]->Text());
  const std::string size = b.keyLen[slot - 1]->Text();
  // A slot without a size or without a whole key has nothing to share.
  if (!CompleteHexKey(key, size)) return false;
  if (key == WepKeyFromDevice(v.key)) return false;
  r.value = SharedKeyValue(r.value, size, WepKeyToDevice(key));
  return true;
}

// R7 for one band: its secondaries on key slots 2 and 3 lose their security.
bool ClearSlots2And3(MssidRows& rows, const std::string& band) {
  bool changed = false;
  ForEachSecondary(rows, [&](MssidRow& r) {
    if (r.band != band || (r.keyIndex != "2" && r.keyIndex != "3")) return;
    // A value of no known form is left as it is: rebuilding it would lose
    // what the device was told.
    if (ParseMssidValue(r.value, false).broadcast.empty()) return;
    r.keyIndex = "0";
    r.security = "None";
    r.value = NoSecurityValue(r.value);
    changed = true;
  });
  return changed;
}

}  // namespace

bool F::ReconcileMultiSsid() {
  PlainAccessPoints(*this);

  MssidRows rows = ReadRows(LVMultiSSID);
  if (!NoSsidClash(*this, rows)) return false;

  const bool groupKeyInUse = GroupKeyChangedInUse(*this, rows);
  ShareRadius(*this);
  ShareGroupKeys(*this, groupKeyInUse);

  bool rowsChanged = false;
  if ((CBox11gKeyIdx->Enabled() || CBox11aKeyIdx->Enabled()) && MultiSsidOrVlan(*this)) {
    const BandControls g = Band11g(*this);
    const BandControls a = Band11a(*this);
    bool rebuilt = false;
    ForEachSecondary(rows, [&](MssidRow& r) {
      if (TakeSlotKey(g, r)) rebuilt = true;
      if (TakeSlotKey(a, r)) rebuilt = true;
    });
    if (rebuilt) {
      rowsChanged = true;
      ShowMessage("Key value is used by SSID!Change key value affects other SSID setting!");
    }
  }

  bool cleared = false;
  if (IsWpaWord(CBox11gAuthType->Text()) && ClearSlots2And3(rows, "11g")) cleared = true;
  if (IsWpaWord(CBox11aAuthType->Text()) && ClearSlots2And3(rows, "11a")) cleared = true;
  if (cleared) {
    rowsChanged = true;
    ShowMessage(
        "WPA or PSK will use key slot 2 and 3.Other Multiple SSID which uses WEP key 2 and 3 will "
        "be set to no security");
  }

  if (rowsChanged) WriteRows(LVMultiSSID, rows);
  return true;
}
