// The security choice of each radio and the WEP key controls: the radios
// enable what their choice needs, the key size gives the key edit its byte
// groups, and the one hex/ASCII mode of the form's byte-group fields follows
// the key type.
#include "wizard/wizard.h"

namespace {

constexpr char kKeySeparator = ' ';

}  // namespace

TWizardForm1930::Band& TWizardForm1930::BandOf(const TControl* sender) {
  return sender != nullptr && sender->Tag != 0 ? a_ : g_;
}

int TWizardForm1930::KeyBytes(const TComboBox* keySize) {
  const std::string size = keySize->Text();
  if (size == "64") return 5;
  if (size == "128") return 13;
  if (size == "152") return 16;
  return 0;
}

void TWizardForm1930::CBoxKeySize11gChange(TControl* sender) {
  Band& band = BandOf(sender);
  EditConstraints->SetByteMask(band.key, kKeySeparator, KeyBytes(band.keySize));
  // The emptied key reaches its binding line at once.
  if (band.key->OnExit) band.key->OnExit(band.key);
}

void TWizardForm1930::CBoxKeyType11gChange(TControl* sender) {
  Band& band = BandOf(sender);
  const std::string type = band.keyType->Text();
  if (type != "ASCII" && type != "HEX") return;
  EditConstraints->SetHexMode(type == "HEX");
  EditConstraints->SetByteMask(band.key, kKeySeparator, KeyBytes(band.keySize));
}

void TWizardForm1930::WepStatusChange(Band& band) {
  const bool on = band.wepStatus->Text() == "Enable";
  band.keySize->SetEnabled(on);
  band.keyType->SetEnabled(on);
  band.key->SetEnabled(on);
}

void TWizardForm1930::CBoxWepStatus11aChange() { WepStatusChange(a_); }
void TWizardForm1930::CBoxWepStatus11gChange() { WepStatusChange(g_); }

void TWizardForm1930::SecurityClick(Band& band, TRadioButton* radio, Security security) {
  if (!radio->Checked()) return;
  const bool wep = security == Security::kWep;
  const bool wpa = security == Security::kWpaPsk;
  band.keySize->SetEnabled(wep);
  band.key->SetEnabled(wep);
  band.passPhrase->SetEnabled(wpa);
  if (wpa) band.cipher->SetItemIndex(0);
  band.cipher->SetEnabled(false);
  band.interval->SetEnabled(wpa);
  band.wepStatus->SetItemIndex(band.wepStatus->IndexOf(wep || wpa ? "Enable" : "Disable"));
}

void TWizardForm1930::RB_nosecurity11aClick() {
  SecurityClick(a_, RB_nosecurity11a, Security::kNone);
}
void TWizardForm1930::RB_wep11aClick() { SecurityClick(a_, RB_wep11a, Security::kWep); }
void TWizardForm1930::RB_wpapsk11aClick() { SecurityClick(a_, RB_wpapsk11a, Security::kWpaPsk); }
void TWizardForm1930::RB_nosecurity11gClick() {
  SecurityClick(g_, RB_nosecurity11g, Security::kNone);
}
void TWizardForm1930::RB_wep11gClick() { SecurityClick(g_, RB_wep11g, Security::kWep); }
void TWizardForm1930::RB_wpapsk11gClick() { SecurityClick(g_, RB_wpapsk11g, Security::kWpaPsk); }
