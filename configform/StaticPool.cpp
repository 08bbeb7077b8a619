/*
 * Builds the static pool dialog in code and converts between an entry text and its controls. The
 * constructor creates the controls, lets the constraints shape the MAC edit and the address
 * panels, and only then parses the entry. ParseEntry and FormatEntry both go through a
 * StaticPoolEntry, which ShowFields writes to the controls and Fields reads back, so the field
 * values live in the controls alone. Both directions use the same decimalCodes_, set once at
 * construction.
 */
#include "configform/StaticPool.h"

#include <QApplication>

#include "config/EditConstraintExt.h"
#include "config/PoolEntries.h"

// Eight fields separated by blanks; the quoted pair is an empty text that still holds its place.
const char* const TStaticPoolForm::kDefaultEntry =
    "1.0.0.0 0.0.0.0 0.0.0.0 0.0.0.0 0.0.0.0 \"\" 00:00:00:00:00:00 disable";

namespace {

// Window design: client area in pixels.
constexpr int kClientWidth = 330;
// Just fits the button row: it starts at 12 + 8 * 28 + 8 = 244 and is 25 high, so it ends at 269.
constexpr int kClientHeight = 270;
constexpr int kLabelLeft = 15;
constexpr int kFieldLeft = 160;
constexpr int kFieldWidth = 150;
constexpr int kRowHeight = 28;
constexpr int kFirstRowTop = 12;
constexpr int kFieldHeight = 21;

// The MAC edit: six groups of two hex digits joined by ':'.
constexpr char kMacSeparator = ':';
constexpr int kMacGroups = 6;
// Longest domain name the device keeps.
constexpr int kDomainNameLength = 63;

int RowTop(int row) { return kFirstRowTop + row * kRowHeight; }

}  // namespace

TStaticPoolForm::TStaticPoolForm(QWidget* owner, const std::string& entry, bool decimalCodes)
    : TForm(owner, "StaticPoolForm"), decimalCodes_(decimalCodes) {
  SetCaption("Static Pool Setting");
  SetBorderStyle(bsDialog);
  SetBorderIcons(true, false, false);
  SetClientSize(kClientWidth, kClientHeight);
  // The constraints below take these controls by pointer, so the controls must exist first.
  BuildControls();
  constraints_ = std::make_unique<TvEditConstraintExt>(this, true);
  constraints_->SetHexMode(true);
  constraints_->SetByteMask(EdMac, kMacSeparator, kMacGroups);
  // Every panel gets its octet edits once, here: an entry that ends early
  // leaves no panel without them.
  constraints_->BuildAddressPanel(IP);
  for (TPanel* panel : {SubMask, Gateway, DNS, Wins}) constraints_->BuildMaskPanel(panel);
  // Has to follow the panel building, because ShowFields puts the addresses into the panels
  // through the constraints.
  ParseEntry(entry.empty() ? kDefaultEntry : entry);
  // Centred on the window that opens it: the configuration form, itself
  // centred on the main window.
  OnShow = [this](TControl*) {
    // Looked up at show time rather than at construction; if the dialog is itself the active
    // window by then, it is no opener and null is passed.
    QWidget* opener = QApplication::activeWindow();
    CenterOver(opener != this ? opener : nullptr);
  };
  DoCreate();
}

// Called from this destructor because constraints_ and the other members still exist while its
// body runs.
TStaticPoolForm::~TStaticPoolForm() { DoDestroy(); }

void TStaticPoolForm::BuildControls() {
  auto label = [this](const char* name, const char* caption, int row) {
    auto* l = new TLabel(this, name);
    l->SetCaption(caption);
    l->SetBounds(kLabelLeft, RowTop(row) + 3, kFieldLeft - kLabelLeft - 5, 17);
  };
  auto place = [](TControl* c, int row) {
    c->SetBounds(kFieldLeft, RowTop(row), kFieldWidth, kFieldHeight);
  };
  label("LbIP", "Assigned IP", 0);
  IP = new TPanel(this, "IP");
  place(IP, 0);
  label("LbMac", "Assigned Mac Address", 1);
  EdMac = new TMaskEdit(this, "EdMac");
  place(EdMac, 1);
  label("LbSubMask", "SubMask", 2);
  SubMask = new TPanel(this, "SubMask");
  place(SubMask, 2);
  label("LbGateway", "Gateway", 3);
  Gateway = new TPanel(this, "Gateway");
  place(Gateway, 3);
  label("LbWins", "Wins", 4);
  Wins = new TPanel(this, "Wins");
  place(Wins, 4);
  label("LbDNS", "DNS", 5);
  DNS = new TPanel(this, "DNS");
  place(DNS, 5);
  label("LbDomainName", "Domain Name", 6);
  DomainName = new TEdit(this, "DomainName");
  DomainName->SetMaxLength(kDomainNameLength);
  place(DomainName, 6);
  label("LbStatus", "Status", 7);
  CBoxStatus = new TComboBox(this, "CBoxStatus", csDropDownList);
  CBoxStatus->SetItems({"ON", "OFF"});
  CBoxStatus->SetBounds(kFieldLeft, RowTop(7), 60, kFieldHeight);
  BtnOK = new TButton(this, "BtnOK");
  BtnOK->SetCaption("OK");
  BtnOK->SetBounds(75, RowTop(8) + 8, 75, 25);
  // OK does not build the entry; FormatEntry makes it from the controls whenever it is called.
  BtnOK->ModalResult = mrOk;
  BtnOK->Default = true;
  BtnCancel = new TButton(this, "BtnCancel");
  BtnCancel->SetCaption("Cancel");
  BtnCancel->SetBounds(180, RowTop(8) + 8, 75, 25);
  BtnCancel->ModalResult = mrCancel;
  BtnCancel->Cancel = true;
}

StaticPoolEntry TStaticPoolForm::Fields() const {
  StaticPoolEntry e;
  e.ip = IP->Text();
  e.mask = SubMask->Text();
  e.gateway = Gateway->Text();
  e.dns = DNS->Text();
  e.wins = Wins->Text();
  e.domainName = DomainName->Text();
  e.mac = MacText();
  e.status = CBoxStatus->Text();
  return e;
}

void TStaticPoolForm::ShowFields(const StaticPoolEntry& e) {
  constraints_->SetPanelAddress(IP, e.ip);
  constraints_->SetPanelAddress(SubMask, e.mask);
  constraints_->SetPanelAddress(Gateway, e.gateway);
  constraints_->SetPanelAddress(DNS, e.dns);
  constraints_->SetPanelAddress(Wins, e.wins);
  DomainName->SetText(e.domainName);
  EdMac->SetEditText(e.mac);
  CBoxStatus->SelectByText(e.status);
}

void TStaticPoolForm::ParseEntry(const std::string& entry) {
  // Starting from what the controls show is what lets a short entry leave its missing fields
  // alone; a blank StaticPoolEntry would wipe them.
  StaticPoolEntry e = Fields();
  ParseStaticPoolEntry(entry, decimalCodes_, &e);
  ShowFields(e);
}

std::string TStaticPoolForm::FormatEntry() const {
  return FormatStaticPoolEntry(Fields(), decimalCodes_);
}

std::string TStaticPoolForm::MacText() const { return EdMac->EditText(); }
