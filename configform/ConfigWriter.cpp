// The configuration text writer of the form: WriteConfigFile turns the
// binding list, the captured values of the last load and the form's unbound
// controls into a configuration text in device words (built widget-free,
// config/ConfigTextWriter.h) and writes it. AppendMSSIDLines adds the
// secondary SSID lines of the bands shown.
#include <exception>

#include "config/ConfigTextWriter.h"
#include "config/DeviceRows.h"
#include "config/Envelope.h"
#include "configform/KXR_3460.h"
#include "mssid/MssidValue.h"
#include "platform/Paths.h"

namespace {

using F = TConfig_KXR_3460;

ConfigWriteInputs::MacList MacList(const TListBox* list) {
  return {list->Enabled(), list->Items()};
}

std::vector<std::string> SecondaryLines(const F& f) {
  std::vector<MssidRowText> rows;
  for (int i = 0; i < f.LVMultiSSID->ItemCount(); ++i) {
    const TListItem* row = f.LVMultiSSID->Item(i);
    const int last = row->SubItemCount() - 1;
    rows.push_back({row->Caption(), row->SubItem(1), last >= 0 ? row->SubItem(last) : ""});
  }
  const bool both = f.Rboth->Checked();
  return SecondarySsidLines(rows, both || f.R11a->Checked(), both || f.R11g->Checked());
}

ConfigWriteInputs Inputs(const F& f, TListItem* deviceRow) {
  ConfigWriteInputs in;
  if (deviceRow) in.modelName = GetRowField(deviceRow, "Model Name");
  in.daySaving = f.CBoxDaySave->Text();
  in.apMode11a = f.CBox11aAPMode->Text();
  in.apMode11g = f.CBox11gAPMode->Text();
  in.rootSsid11a = f.Ed11aRootSSID->Text();
  in.rootSsid11g = f.Ed11gRootSSID->Text();
  in.timeZoneItemIndex = f.CBoxSNTPtime->ItemIndex();
  in.staticPoolEnabled = f.LVStaticPool->Enabled();
  for (int i = 0; i < f.LVStaticPool->ItemCount(); ++i) {
    in.staticEntries.push_back(f.LVStaticPool->Item(i)->SubItem(2));
  }
  in.smtpChecked = f.ChkSMTPstatus->Checked();
  in.rogueInfrastructure = f.RBtnAPBss->Checked();
  in.rogueAdHoc = f.RBtnAPHoc->Checked();
  in.rogueBand11a = f.ChkBand11a->Checked();
  in.rogueBand11b = f.ChkBand11b->Checked();
  in.rogueBand11g = f.ChkBand11g->Checked();
  in.remoteSyslogChecked = f.ChkRemoteSyslogStatus->Checked();
  in.syslogServer = f.PSyslogIP->Text();
  if ((f.LVMultiSSID->Enabled() && f.ChkMultiSSIDver->Checked()) || f.ChkVLANState->Checked()) {
    in.secondaryLines = SecondaryLines(f);
  }
  in.accountingServer = f.Ed11gAccServer->Text();
  in.accountingPort = f.Ed11gAccPort->Text();
  in.multiSsidChecked = f.ChkMultiSSIDver->Checked();
  in.radio11a = f.R11a->Checked();
  in.radio11g = f.R11g->Checked();
  in.radioBoth = f.Rboth->Checked();
  in.vlanChecked = f.ChkVLANState->Checked();
  in.consoleChecked = f.ChkConsoleStatus->Checked();
  in.consoleProtocol = f.CBoxConsoleProtocol->Text();
  in.remoteMacs11a = MacList(f.LB11aRemoteAPMac);
  in.remoteMacs11g = MacList(f.LB11gRemoteAPMac);
  in.aclMacs11a = MacList(f.LB11aAclMac);
  in.aclMacs11g = MacList(f.LB11bAclMac);
  return in;
}

}  // namespace

std::vector<std::string> TConfig_KXR_3460::BuildOutgoingText(TListItem* deviceRow) {
  std::vector<std::string> lines =
      BuildConfigText(BindingList->Texts(), Captured, Inputs(*this, deviceRow));
  LBoxCfgFile->SetItems(lines);
  return lines;
}

int TConfig_KXR_3460::WriteConfigFile(TListItem* deviceRow, const std::string& fileName) {
  const std::vector<std::string> lines = BuildOutgoingText(deviceRow);
  try {
    // A device reads only plain text: a file for a device row is always
    // plain, and is enciphered once the device has fetched it. A file the
    // user saves follows the file last loaded.
    if (!deviceRow && LastLoadDeciphered) return WriteProtectedLines(fileName, lines) ? 0 : -1;
    return WriteFileAtomic(fileName, JoinTextLines(lines)) ? 0 : -1;
  } catch (const std::exception&) {
    return -1;
  }
}

void TConfig_KXR_3460::AppendMSSIDLines() {
  for (const std::string& line : SecondaryLines(*this)) LBoxCfgFile->AddItem(line);
}
