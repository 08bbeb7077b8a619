#include "wizard/wizard.h"

#include "config/CommandOps.h"
#include "config/ConfigHost.h"
#include "config/Convert.h"
#include "ui/Prompter.h"

TWizardForm1930* WizardForm1930 = nullptr;

namespace {

constexpr int kLastPage = 6;
constexpr const char* kNextCaption = "&Next";
constexpr const char* kFinishCaption = "&Finish";

constexpr int32_t kReadPauseTicks = 100;  // 1 s, in ticks of 10 ms

// FormShow's channel positions (not channel numbers) in the lists the
// loader left in the boxes.
constexpr int kShowChannel11g = 5;
constexpr int kShowChannel11a = 4;

constexpr const char* kNoDeviceSelected = "No device selected!";
constexpr const char* kOtherDevice =
    "The first selected AP is not the one the Wizard read. Please start the Wizard again.";

// Selects the position when the list has it; a shorter list keeps the
// selection the loader made, so the box never goes out empty.
void SelectPosition(TComboBox* box, int position) {
  if (position < box->Count()) box->SetItemIndex(position);
}

}  // namespace

TWizardForm1930::TWizardForm1930(QWidget* owner) : TConfig_Form(owner, "WizardForm1930") {
  SetCaption("Wizard KXR-5640AP");
  SetBorderIcons(true, true, false);
  SetBorderStyle(bsSingle);
  BuildPages();
  EdSSID11a = a_.ssid;
  Lbchannel11a = a_.channelLabel;
  CBoxChannel11a = a_.channel;
  RB_nosecurity11a = a_.noSecurity;
  RB_wep11a = a_.wep;
  RB_wpapsk11a = a_.wpaPsk;
  CBoxKeySize11a = a_.keySize;
  EdFirstKey11a = a_.key;
  EdPassPhrase11a = a_.passPhrase;
  CBciphertype11a = a_.cipher;
  Edupdateinterval11a = a_.interval;
  CBoxWepStatus11a = a_.wepStatus;
  CBoxKeyType11a = a_.keyType;
  EdSSID11g = g_.ssid;
  Lbchannel11g = g_.channelLabel;
  CBoxChannel11g = g_.channel;
  RB_nosecurity11g = g_.noSecurity;
  RB_wep11g = g_.wep;
  RB_wpapsk11g = g_.wpaPsk;
  CBoxKeySize11g = g_.keySize;
  EdFirstKey11g = g_.key;
  EdPassPhrase11g = g_.passPhrase;
  CBciphertype11g = g_.cipher;
  Edupdateinterval11g = g_.interval;
  CBoxWepStatus11g = g_.wepStatus;
  CBoxKeyType11g = g_.keyType;
  SetClientSize(500, 362);
  ConnectHandlers();
  DoCreate();
}

void TWizardForm1930::FormCreate() {
  // The order of the bindings is the order of the lines the writer makes.
  BindComboBox("80211g_channel=", CBoxChannel11g);
  BindEdit("80211g_ssid=", EdSSID11g, 32);
  BindComboBox("80211g_wep_status=", CBoxWepStatus11g);
  BindMaskEdit("80211g_wep_key1=", EdFirstKey11g, ' ', 0);
  BindComboBox("80211a_channel=", CBoxChannel11a);
  BindEdit("80211a_ssid=", EdSSID11a, 32);
  BindComboBox("80211a_wep_status=", CBoxWepStatus11a);
  BindMaskEdit("80211a_wep_key1=", EdFirstKey11a, ' ', 0);
  BindEdit("80211a_passphrase=", EdPassPhrase11a, 63);
  BindEdit("80211g_passphrase=", EdPassPhrase11g, 63);
  BindEdit("80211a_group_key_update_interval=", Edupdateinterval11a, 7);
  BindEdit("80211g_group_key_update_interval=", Edupdateinterval11g, 7);
  BindComboBox("80211a_cipher_type=", CBciphertype11a);
  BindComboBox("80211g_cipher_type=", CBciphertype11g);
  BindEdit("password=", EdPassword, 12);

  CBoxChannel11g->SetItemIndex(kShowChannel11g);
  CBoxKeySize11a->SetItemIndex(0);
  CBoxKeySize11g->SetItemIndex(0);
  CBoxKeySize11gChange(CBoxKeySize11a);
  CBoxKeySize11gChange(CBoxKeySize11g);
  // The 802.11a box has no item yet, so both radios' key controls start
  // disabled.
  CBoxWepStatus11g->SetItemIndex(1);
  CBoxWepStatus11gChange();
  CBoxWepStatus11aChange();
  CBciphertype11a->SetItemIndex(0);
  CBciphertype11g->SetItemIndex(0);
}

void TWizardForm1930::FormShow() {
  SelectPosition(CBoxChannel11g, kShowChannel11g);
  CBoxKeySize11g->SetItemIndex(0);
  CBoxKeySize11gChange(CBoxKeySize11g);
  CBoxWepStatus11g->SetItemIndex(1);
  EdSSID11g->SetText("tarvel");
  SelectPosition(CBoxChannel11a, kShowChannel11a);
  CBoxKeySize11a->SetItemIndex(0);
  CBoxKeySize11gChange(CBoxKeySize11a);
  CBoxWepStatus11a->SetItemIndex(1);
  EdSSID11a->SetText("tarvel");
  CBoxKeyType11g->SetItemIndex(0);
  CBoxKeyType11a->SetItemIndex(0);
  CBoxKeyType11gChange(CBoxKeyType11g);
  CBoxKeyType11gChange(CBoxKeyType11a);
}

void TWizardForm1930::GoToPage(int index) {
  WizardControl->SetPageIndex(index);
  btNext->SetCaption(index == kLastPage ? kFinishCaption : kNextCaption);
  btPrev->SetEnabled(index != 0);
}

void TWizardForm1930::btNextClick() {
  // A field that just refused its value has said so; the click that took
  // the focus away from it goes no further.
  if (refusalPending_) return;
  const int page = WizardControl->PageIndex();
  if (!CheckPage(page)) return;
  if (btNext->Caption() == kFinishCaption) {
    Finish();
    return;
  }
  if (page >= kLastPage) return;
  GoToPage(page + 1);
}

void TWizardForm1930::btPrevClick() {
  const int page = WizardControl->PageIndex();
  if (page <= 0) return;
  GoToPage(page - 1);
}

void TWizardForm1930::btExitClick() { Close(); }

bool TWizardForm1930::FinishRowsStillRead() {
  TListItem* first = ConfigHost()->FirstSelectedRow();
  if (first == nullptr) {
    ShowMessage(kNoDeviceSelected);
    return false;
  }
  if (first != WizardRow.Get()) {
    ShowMessage(kOtherDevice);
    return false;
  }
  return true;
}

void TWizardForm1930::Finish() {
  TConfigHost* host = ConfigHost();
  // Another operation under way starts nothing new, as the main window's
  // operation buttons are disabled then.
  if (host == nullptr || host->OperationRunning()) return;
  // Next by its accelerator leaves the focus where it was, so no exit check
  // may have run: every page is checked again, and the first that refuses
  // is shown.
  for (int page = 1; page < kLastPage; ++page) {
    if (!CheckPage(page)) {
      GoToPage(page);
      return;
    }
  }
  if (!FinishRowsStillRead()) return;
  CheckAsciiWepKey(CBoxKeyType11a, CBoxKeySize11a, EdFirstKey11a);
  CheckAsciiWepKey(CBoxKeyType11g, CBoxKeySize11g, EdFirstKey11g);
  for (TControl* control : std::vector<TControl*>{
           CBoxChannel11g, EdSSID11g, CBoxWepStatus11g, CBoxChannel11a, EdSSID11a, CBoxWepStatus11a,
           EdPassword, EdFirstKey11a, EdFirstKey11g, EdPassPhrase11a, EdPassPhrase11g,
           Edupdateinterval11a, Edupdateinterval11g, CBciphertype11a, CBciphertype11g}) {
    ExitControl(control);
  }
  Hide();
  host->WriteConfigToDevices("wizard");
  Close();
}

void StartWizard(TWizardForm1930* form) {
  TConfigHost* host = ConfigHost();
  if (form == nullptr || host == nullptr) return;
  TListItem* row = host->FirstSelectedRow();
  if (row == nullptr) return;
  const std::string path = WorkFile(*host, GetRowField(row, "Mac Address") + ".RD");
  form->WizardRow = RowHandle(row);
  SetRowStatus(row, kStatusTakesPart);
  EnqueueConfigRead(*host, row, path);
  host->Enqueue(opDelay, nullptr, kReadPauseTicks, {});
  host->Enqueue(opLoadWizardConfig, row, 0, {path});
  host->RunQueue();
}

void RewindWizard(TWizardForm1930* form) {
  form->WizardControl->SetPageIndex(0);
  form->btPrev->SetEnabled(false);
  form->btNext->SetCaption("&Next");
}

void ShowStartedWizard(TWizardForm1930* form) {
  form->Show();
  form->RB_nosecurity11g->SetChecked(true);
  form->RB_wep11g->SetChecked(false);
  form->RB_wpapsk11g->SetChecked(false);
  form->RB_nosecurity11a->SetChecked(true);
  form->RB_wep11a->SetChecked(false);
  form->RB_wpapsk11a->SetChecked(false);
  form->EdPassword->SetText("");
  form->EdVfPassword->SetText("");
}
