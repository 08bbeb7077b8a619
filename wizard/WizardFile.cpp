// The wizard's loader and writer on its controls: the text rules are in
// wizard/WizardText.cpp.
#include "config/Envelope.h"
#include "platform/Paths.h"
#include "wizard/wizard.h"

namespace {

// A line break inside a line would add a line to the device's file.
bool AnyLineBreaks(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    if (line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) return true;
  return false;
}

WizardAuth AuthOf(const TRadioButton* none, const TRadioButton* wep, const TRadioButton* wpa) {
  if (none->Checked() || wep->Checked()) return WizardAuth::kOpen;
  if (wpa->Checked()) return WizardAuth::kWpaPsk;
  return WizardAuth::kNone;
}

}  // namespace

void TWizardForm1930::OfferChannels(Band& band, const WizardBandScan& scan,
                                    const std::string& remembered) {
  if (const std::optional<std::string> list = WizardChannelListFor(scan, band.name))
    band.channel->SetItems(CommaTextItems(*list));
  const int index = band.channel->IndexOf(remembered);
  band.channel->SetItemIndex(index >= 0 ? index : 0);
  // A device that scans for its channel itself gets none from the wizard.
  band.channel->SetEnabled(!scan.channelScan);
}

int TWizardForm1930::LoadWizardConfigFile(const std::string& fileName) {
  WizardUseAscii = false;
  // Only what the device sent is scanned: a missing or unreadable file must
  // not offer the lines left from another device.
  if (!FileExists(fileName) || OpenProtectedFile(LBoxCfgFile, fileName) != 0) return -1;
  const WizardScan scan = ScanWizardConfig(LBoxCfgFile->Items());
  if (scan.country) WizardCountry = *scan.country;
  WizardUseAscii = scan.useAscii;
  const bool hidden = WizardCountry == "GB";
  Lbchannel11a->SetVisible(!hidden);
  CBoxChannel11a->SetVisible(!hidden);
  const std::string channel11a = CBoxChannel11a->Text();
  const std::string channel11g = CBoxChannel11g->Text();
  OfferChannels(a_, scan.a, channel11a);
  OfferChannels(g_, scan.g, channel11g);
  return 0;
}

int TWizardForm1930::WriteWizardConfigFile(TListItem* deviceRow, const std::string& fileName) {
  std::vector<WizardBoundLine> bound;
  for (const TBindingList::Line& line : BindingList->Lines())
    bound.push_back({line.text, line.object != nullptr && line.object->Enabled()});
  std::vector<std::string> lines =
      WizardConfigLines(bound, AuthOf(RB_nosecurity11a, RB_wep11a, RB_wpapsk11a),
                        AuthOf(RB_nosecurity11g, RB_wep11g, RB_wpapsk11g), WizardUseAscii);
  if (deviceRow != nullptr) lines.insert(lines.begin(), GetRowField(deviceRow, "Model Name"));
  LBoxCfgFile->SetItems(lines);
  CurrentConfigList = LBoxCfgFile;
  if (AnyLineBreaks(lines)) return -1;
  try {
    // Plain: the device fetches the file from disk and reads it unchanged;
    // the write driver enciphers it once the device has fetched it.
    return WriteFileAtomic(fileName, JoinTextLines(lines)) ? 0 : -1;
  } catch (...) {
    return -1;
  }
}
