#pragma once
// The Set IP dialog: one address (a device's new address, or the first of a
// series for several devices) and one netmask, each in an octet panel. The
// main window's Set IP button (TMainForm::TB_SetIPClick) shows it modally,
// then queues one HELM Set IP request per selected device.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/Form.h"

class TvEditConstraintExt;

class TSetIPForm : public TForm {
 public:
  explicit TSetIPForm(QWidget* owner = nullptr);
  ~TSetIPForm() override;

  TLabel* LabelIPAddress;
  TLabel* LabelMask;
  TPanel* PanelIPBegin;  // host-address octet panel
  TPanel* PanelMask;     // netmask octet panel
  TButton* BtnOK;
  TButton* BtnCancel;

  void FormCreate(TControl* sender);
  void FormShow(TControl* sender);
  void SetSingleMode();
  void SetMultipleMode();
  void BtnOKClick(TControl* sender);
  // The first octet edit (tag 0) of the address panel takes the focus.
  void FocusFirstOctet();

  TvEditConstraintExt* Constraint() const { return constraint_.get(); }

 private:
  void BuildControls();
  std::unique_ptr<TvEditConstraintExt> constraint_;
};

extern TSetIPForm* SetIPForm;

void SetDialogAddress(TSetIPForm* dialog, const std::string& text);
void SetDialogNetmask(TSetIPForm* dialog, const std::string& text);

// What BtnOKClick accepts: both texts given, the address neither "0.0.0.0"
// nor "255.255.255.255", a valid netmask, and an address that is a host of
// its own network under that mask (not the network or broadcast address).
bool AcceptableSetIPInput(const std::string& ip, const std::string& mask);

// The new addresses of `count` devices (in list order) from the typed first
// address: each device takes the next address of the series that no other
// listed device holds (heldByOther(candidate, i) says whether a device other
// than device i holds it) and no earlier device of the run was given. The
// series keeps the first three octets and counts the last one up, after 254
// going on at 1; it skips addresses outside the first address's network and
// that network's network and broadcast addresses, and it tries every last
// octet at most once per device. False (and *out untouched) when some
// device finds no free address: then nothing may be queued.
bool PlanIPSeries(
    const std::string& first, const std::string& mask, size_t count,
    const std::function<bool(const std::string& candidate, size_t device)>& heldByOther,
    std::vector<std::string>* out);

// The message shown when the series has no free address left.
extern const char* const kNoFreeAddressText;

class TMainForm;
class TListItem;
// Marks the rows "....." and queues their Set IP requests with the planned
// addresses, the waits for the acknowledgements and the final "OK". A row's
// "IP Address" changes only when its device acknowledges the new address.
void QueueSetIPRequests(TMainForm& m, const std::vector<TListItem*>& rows,
                        const std::vector<std::string>& addresses, const std::string& mask);
