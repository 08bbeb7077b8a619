// The Set IP dialog and the address series of a multiple Set IP.
#include "app/SetIP.h"

#include <QMetaObject>
#include <QPointer>
#include <set>

#include "app/CmdExec.h"
#include "app/CmdQueue.h"
#include "app/Main.h"
#include "config/Convert.h"
#include "config/EditConstraintExt.h"
#include "platform/Exception.h"
#include "platform/Guard.h"
#include "platform/UdpSocket.h"
#include "ui/Prompter.h"

// SetIPForm itself is defined with the other form pointers (Main.cpp).

const char* const kNoFreeAddressText = "No free IP address left for all the selected AP!";

namespace {

// Layout, in pixels.
constexpr int kClientWidth = 231;
constexpr int kClientHeight = 115;
constexpr int kPanelWidth = 130;
constexpr int kPanelHeight = 22;
constexpr int kButtonWidth = 55;
constexpr int kButtonHeight = 21;

constexpr int kFirstOctet = 1;   // the series' last octet runs from 1 ...
constexpr int kLastOctet = 254;  // ... to 254, then starts again at 1
constexpr int kOctetValues = kLastOctet - kFirstOctet + 1;

bool IsHostOf(uint32_t addr, uint32_t network, uint32_t mask) {
  const uint32_t broadcast = network | ~mask;
  return (addr & mask) == network && addr != network && addr != broadcast;
}

}  // namespace

TSetIPForm::TSetIPForm(QWidget* owner) : TForm(owner, "SetIPForm") {
  SetCaption("Set IP");
  SetBorderStyle(bsSingle);
  SetBorderIcons(true, false, false);
  SetClientSize(kClientWidth, kClientHeight);
  // FormCreate hands both panels to the constraint object, so they must be built before DoCreate.
  BuildControls();
  OnCreate = [this](TControl* sender) { FormCreate(sender); };
  OnShow = [this](TControl* sender) { FormShow(sender); };
  DoCreate();
}

TSetIPForm::~TSetIPForm() {
  DoDestroy();
  // Clears the global pointer only if it names this form, so destroying one dialog never drops the
  // pointer to another.
  if (SetIPForm == this) SetIPForm = nullptr;
}

void TSetIPForm::BuildControls() {
  LabelIPAddress = new TLabel(this, "LabelIPAddress");
  LabelIPAddress->SetCaption("IP Address");
  LabelIPAddress->SetBounds(18, 14, 66, 13);
  LabelMask = new TLabel(this, "LabelMask");
  LabelMask->SetCaption("IP Netmask");
  LabelMask->SetBounds(18, 46, 66, 13);
  PanelIPBegin = new TPanel(this, "PanelIPBegin");
  PanelIPBegin->SetBounds(90, 11, kPanelWidth, kPanelHeight);
  PanelMask = new TPanel(this, "PanelMask");
  PanelMask->SetBounds(90, 42, kPanelWidth, kPanelHeight);
  BtnOK = new TButton(this, "BtnOK");
  BtnOK->SetCaption("OK");
  BtnOK->SetBounds(32, 82, kButtonWidth, kButtonHeight);
  BtnOK->ModalResult = mrOk;
  BtnOK->OnClick = [this](TControl* sender) { BtnOKClick(sender); };
  BtnCancel = new TButton(this, "BtnCancel");
  BtnCancel->SetCaption("Cancel");
  BtnCancel->SetBounds(136, 82, kButtonWidth, kButtonHeight);
  BtnCancel->ModalResult = mrCancel;
}

void TSetIPForm::FormCreate(TControl*) {
  constraint_ = std::make_unique<TvEditConstraintExt>(this, true);
  constraint_->BuildAddressPanel(PanelIPBegin);
  constraint_->BuildMaskPanel(PanelMask);
}

void TSetIPForm::SetSingleMode() {
  SetCaption("IP Setting");
  LabelIPAddress->SetCaption("IP Address");
}

void TSetIPForm::SetMultipleMode() {
  SetCaption("Multiple IP Setting");
  LabelIPAddress->SetCaption("First IP");
}

// The focus moves once the dialog is on screen: a queued call, dropped if
// the dialog is gone by then.
void TSetIPForm::FormShow(TControl*) {
  QPointer<TSetIPForm> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (self) GuardedCall([&] { self->FocusFirstOctet(); });
      },
      Qt::QueuedConnection);
}

void TSetIPForm::FocusFirstOctet() {
  for (TEdit* edit : PanelOctets(PanelIPBegin)) {
    if (edit && edit->Tag == 0) {
      edit->SetFocus();
      return;
    }
  }
}

// Accepted input leaves the button's mrOk in force, which AskAddress waits for. Otherwise the
// result goes back to mrNone, so that the dialog stays open for a correction.
void TSetIPForm::BtnOKClick(TControl*) {
  if (AcceptableSetIPInput(PanelIPBegin->Text(), PanelMask->Text())) return;
  SetModalResult(mrNone);
  AppMessageBox("Wrong IP address, or Net Mask!", "Error", MB_OK);
}

void SetDialogAddress(TSetIPForm* dialog, const std::string& text) {
  dialog->Constraint()->SetPanelAddress(dialog->PanelIPBegin, text);
}

void SetDialogNetmask(TSetIPForm* dialog, const std::string& text) {
  dialog->Constraint()->SetPanelAddress(dialog->PanelMask, text);
}

bool AcceptableSetIPInput(const std::string& ip, const std::string& mask) {
  if (ip.empty() || mask.empty() || ip == "0.0.0.0" || ip == "255.255.255.255") return false;
  try {
    if (!IsValidSubnetMask(mask)) return false;
  } catch (const Exception&) {
    return false;  // an octet that is no number
  }
  uint32_t addr = 0, m = 0;
  if (!ParseIPv4(ip, &addr) || !ParseIPv4(mask, &m)) return false;
  return IsHostOf(addr, addr & m, m);
}

bool PlanIPSeries(const std::string& first, const std::string& mask, size_t count,
                  const std::function<bool(const std::string&, size_t)>& heldByOther,
                  std::vector<std::string>* out) {
  uint32_t addr = 0, m = 0;
  if (!ParseIPv4(first, &addr) || !ParseIPv4(mask, &m)) return false;
  const uint32_t network = addr & m;
  const uint32_t prefix = addr & 0xFFFFFF00u;
  // Under a wide mask the start may be 0 or 255, outside the 1 to 254 cycle. It is tried once, and
  // the loop's extra step still leaves room for all 254 values after it.
  int last = static_cast<int>(addr & 0xFFu);
  // After a hit, last does not move, so the next device first meets the address just given. This
  // set rejects it there, and again when the series has wrapped round.
  std::set<uint32_t> given;
  std::vector<std::string> plan;
  for (size_t device = 0; device < count; ++device) {
    bool found = false;
    // The start value, then every other last octet of the series once.
    for (int step = 0; step <= kOctetValues && !found; ++step) {
      const uint32_t candidate = prefix | static_cast<uint32_t>(last);
      const std::string text = FormatIPv4(candidate);
      // The row search comes last, so it runs only for candidates that are valid and not yet
      // given.
      if (IsHostOf(candidate, network, m) && !given.count(candidate) &&
          !heldByOther(text, device)) {
        given.insert(candidate);
        plan.push_back(text);
        found = true;
      } else {
        last = last < kLastOctet ? last + 1 : kFirstOctet;
      }
    }
    if (!found) return false;
  }
  *out = std::move(plan);
  return true;
}

void CreateSetIPForm() {
  // The old dialog goes first; its destructor would otherwise find the pointer already naming the
  // new one.
  delete SetIPForm;
  SetIPForm = new TSetIPForm(nullptr);
}

void DestroySetIPForm() {
  delete SetIPForm;
  SetIPForm = nullptr;
}

// ---- The driver of the Set IP button. ----

namespace {

constexpr int32_t kSetIpRequestExtraTicks =
    500;  // the Set IP request's time-out over HelmSetTimeout

// Whether a listed row other than `self` holds the address.
bool HeldByOtherRow(const TListView* list, const std::string& ip, const TListItem* self) {
  for (int i = 0; i < list->ItemCount(); ++i) {
    const TListItem* row = list->Item(i);
    // The row's own address does not count, so a device may keep the one it has. The comparison is
    // on text, so the list must write addresses as FormatIPv4 does.
    if (row != self && GetRowField(row, "IP Address") == ip) return true;
  }
  return false;
}

}  // namespace

// Only fills the queue; the caller runs it. The addresses match the rows by index, so there must
// be at least one for each row.
void QueueSetIPRequests(TMainForm& m, const std::vector<TListItem*>& rows,
                        const std::vector<std::string>& addresses, const std::string& mask) {
  CommandQueue* q = GlobalCommandQueue;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Set at once, not through the queue, so every row carries this status before the first
    // command runs. The closing opReplaceStatus entries name the same status.
    SetRowStatus(rows[i], kStatusTakesPart);
    q->Enqueue(opSetRetry, rows[i], 0, {"0"});
    q->Enqueue(opSetIP, rows[i], 0, {m.AccessPassword, addresses[i], mask});
  }
  const int32_t request = Ticks(m.HelmSetTimeout, kSetIpRequestExtraTicks);
  q->Enqueue(opWaitStatus, nullptr,
             AckWaitTicks(Ticks(m.HelmSetTimeout, m.TimingTolerance), request), {kStatusSent});
  // A second wait on the same status, this time for the flash update time; the first one is based
  // on the request's time-out.
  q->Enqueue(opWaitStatus, nullptr, Ticks(m.ConfigFlashUpdateTime, m.TimingTolerance),
             {kStatusSent});
  for (TListItem* row : rows) q->Enqueue(opReplaceStatus, row, 0, {kStatusTakesPart, kStatusOk});
}

namespace {

// Shows the dialog for the rows; the typed address and mask, or false.
bool AskAddress(const std::vector<TListItem*>& rows, std::string* ip, std::string* mask) {
  // A fresh dialog each time, so no caption or input remains from an earlier use. The rows must
  // not be empty, because the first one supplies the address and mask shown.
  CreateSetIPForm();
  if (rows.size() == 1) {
    SetIPForm->SetSingleMode();
  } else {
    SetIPForm->SetMultipleMode();
  }
  SetDialogAddress(SetIPForm, GetRowField(rows.front(), "IP Address"));
  SetDialogNetmask(SetIPForm, GetRowField(rows.front(), "Netmask"));
  if (SetIPForm->ShowModal() != mrOk) return false;
  *ip = SetIPForm->PanelIPBegin->Text();
  *mask = SetIPForm->PanelMask->Text();
  return true;
}

}  // namespace

void TMainForm::TB_SetIPClick() {
  if (OperationRunning()) return;
  const std::vector<TListItem*> rows = DeviceListView->SelectedItems();
  if (rows.empty()) {
    ShowMessage("No device selected!");
    return;
  }
  if (AnyRowAbsent(rows)) {
    AppMessageBox("Not all the selected AP existed", "SetIP", MB_OK);
    return;
  }
  // Its destructor removes the dialog on every way out below, including a cancel, a failed plan or
  // an exception. It is declared before AskAddress creates the dialog.
  struct DialogGone {
    ~DialogGone() { DestroySetIPForm(); }
  } dialogGone;
  std::string ip, mask;
  if (!AskAddress(rows, &ip, &mask)) return;
  std::vector<std::string> addresses;
  const bool planned = PlanIPSeries(
      ip, mask, rows.size(),
      [&](const std::string& candidate, size_t i) {
        // Other selected rows count as holders too, with the address they have now, even if this
        // same run is about to change it.
        return HeldByOtherRow(DeviceListView, candidate, rows[i]);
      },
      &addresses);
  if (!planned) {
    AppMessageBox(kNoFreeAddressText, "SetIP", MB_OK);
    return;
  }
  QueueSetIPRequests(*this, rows, addresses, mask);
  RunWithProgress(this, "Set IP", "Setting IP...");
}
