/*
 * Shapes form controls in three ways: byte-group masks on edits, panels split into four octet
 * edits, and check boxes that enable or disable other controls. For a panel, BuildOctetPanel
 * makes, places and tags the edits, PanelOctets finds them again by tag, SetPanelAddress spreads a
 * dotted value over them and OctetExit joins them back into the panel's text. A panel has to be
 * built before SetPanelAddress can fill its octets. The handlers installed on controls hold a weak
 * pointer to a cell with their object's address, so one that fires after the object is gone does
 * nothing.
 */
#include "config/EditConstraintExt.h"

#include <QApplication>
#include <QPalette>
#include <typeinfo>

namespace {

// Geometry of an octet panel, in pixels.
constexpr int kPanelWidth = 130;
constexpr int kPanelHeight = 22;
constexpr int kOctetWidth = 21;
constexpr int kOctetHeight = 18;
// Widths and positions depend on each other: the first three octets end at 28, 59 and 89, where or
// just before the dots begin, and the last ends at 121, inside the panel's 130.
constexpr int kOctetLeft[4] = {7, 38, 68, 100};
constexpr int kDotLeft[3] = {28, 59, 90};
constexpr int kDotTop = 3;
constexpr int kDotWidth = 3;
constexpr int kDotHeight = 13;
constexpr int kOctets = 4;

QColor WindowColor() { return QApplication::palette().color(QPalette::Base); }
QColor WindowTextColor() { return QApplication::palette().color(QPalette::Text); }

bool IsHexChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

TPanel* ParentPanel(TControl* control) {
  return control ? dynamic_cast<TPanel*>(control->ParentControl()) : nullptr;
}

}  // namespace

const char* const TvEditConstraintExt::kMaskPanelFormat =
    "%u{n0x255e.l3a}%u{n0x255e.l3a}%u{n0x255e.l3a}%u{n0x255l3a}";
const char* const TvEditConstraintExt::kAddressPanelFormat =
    "%u{n1x223e.l3a}%u{n0x255e.l3a}%u{n0x255e.l3a}%u{n1x255l3a}";

// The result has four entries even for a null panel, so callers index it by octet without a size
// check and test each entry for null.
std::vector<TEdit*> PanelOctets(TPanel* panel) {
  std::vector<TEdit*> octets(kOctets, nullptr);
  if (!panel) return octets;
  for (QObject* child : panel->children()) {
    auto* edit = dynamic_cast<TEdit*>(child);
    if (edit && edit->Tag >= 0 && edit->Tag < kOctets && !octets[static_cast<size_t>(edit->Tag)]) {
      octets[static_cast<size_t>(edit->Tag)] = edit;
    }
  }
  return octets;
}

TvEditConstraintExt::TvEditConstraintExt(TForm* ownerForm, bool remember)
    : TvEditConstraint(ownerForm, remember), self_(std::make_shared<TvEditConstraintExt*>(this)) {}

// A handler still running while the object dies keeps the cell locked and alive, so the null is
// what stops a further handler from using the old address.
TvEditConstraintExt::~TvEditConstraintExt() { *self_ = nullptr; }

void TvEditConstraintExt::SetByteMask(TMaskEdit* edit, char separator, int groups) {
  edit->SetText("");
  edit->SetEditMask(TMaskEdit::ByteMask(groups, HexMode ? bgHex : bgAscii, separator));
  std::weak_ptr<TvEditConstraintExt*> self = self_;
  edit->OnKeyPress = [self](TControl* sender, char& key) {
    if (auto p = self.lock(); p && *p) (*p)->HexKeyPress(sender, key);
  };
}

void TvEditConstraintExt::HexKeyPress(TControl*, char& key) {
  if (!HexMode) return;
  // The cast matters where char is signed: bytes from 0x80 up would be negative and pass as
  // control keys, but as unsigned they reach the hex test and are refused.
  if (static_cast<unsigned char>(key) < 0x20) return;  // Backspace and other control keys
  if (!IsHexChar(key)) key = 0;
}

void TvEditConstraintExt::BuildMaskPanel(TPanel* panel, std::vector<TEdit*>* edits) {
  BuildOctetPanel(panel, kMaskPanelFormat, edits);
}

void TvEditConstraintExt::BuildAddressPanel(TPanel* panel, std::vector<TEdit*>* edits) {
  BuildOctetPanel(panel, kAddressPanelFormat, edits);
}

void TvEditConstraintExt::BuildOctetPanel(TPanel* panel, const std::string& format,
                                          std::vector<TEdit*>* edits) {
  // A separate vector, because the caller's may already hold the edits of other panels and the
  // loop below numbers these from 0.
  std::vector<TEdit*> made;
  BuildPanel(panel, format, &made);
  // The panel's caption holds the value; it is drawn in the window colour
  // on the window colour, so only the octets and dots show.
  panel->SetColor(WindowColor());
  panel->SetFontColor(WindowColor());
  panel->SetWidth(kPanelWidth);
  panel->SetHeight(kPanelHeight);
  panel->SetBorderSingle(true);
  std::weak_ptr<TvEditConstraintExt*> self = self_;
  for (size_t i = 0; i < made.size() && i < static_cast<size_t>(kOctets); ++i) {
    TEdit* edit = made[i];
    edit->SetBounds(kOctetLeft[i], 0, kOctetWidth, kOctetHeight);
    edit->SetFontColor(WindowTextColor());
    edit->setFrame(false);
    edit->Tag = static_cast<int>(i);
    // Replaces the constraint's own exit check; OctetExit runs it itself.
    edit->OnExit = [self](TControl* sender) {
      if (auto p = self.lock(); p && *p) (*p)->OctetExit(sender);
    };
  }
  for (int i = 0; i < kOctets - 1; ++i) {
    auto* dot = new TLabel(panel);
    dot->SetCaption(".");
    dot->SetFontColor(WindowTextColor());
    dot->SetBounds(kDotLeft[i], kDotTop, kDotWidth, kDotHeight);
    dot->SetVisible(true);
  }
  if (edits) edits->insert(edits->end(), made.begin(), made.end());
}

void TvEditConstraintExt::SetPanelAddress(TPanel* panel, const std::string& value) {
  panel->SetText(value);
  std::string part[kOctets];
  size_t start = 0;
  for (int i = 0; i < kOctets - 1; ++i) {
    const size_t dot = value.find('.', start);
    if (dot == std::string::npos) break;
    part[i] = value.substr(start, dot - start);
    start = dot + 1;
  }
  // The last octet comes from the last dot, not from the fourth piece: "1.2" gives 1, empty,
  // empty, 2, and "1.2.3.4.5" gives 1, 2, 3, 5 while the panel's text keeps all five pieces.
  const size_t last = value.rfind('.');
  const std::string tail = last == std::string::npos ? value : value.substr(last + 1);
  if (!tail.empty()) part[kOctets - 1] = tail;
  std::vector<TEdit*> octets = PanelOctets(panel);
  for (int i = 0; i < kOctets; ++i) {
    if (octets[static_cast<size_t>(i)]) octets[static_cast<size_t>(i)]->SetText(part[i]);
  }
}

void TvEditConstraintExt::OctetExit(TControl* sender) {
  TPanel* panel = ParentPanel(sender);
  if (!panel) return;
  std::vector<TEdit*> octets = PanelOctets(panel);
  // All four octets are filled, not just the one being left, so after typing 10 into the first
  // octet of an empty panel the value reads 10.0.0.0.
  for (TEdit* edit : octets) {
    if (edit && edit->Text().empty()) edit->SetText("0");
  }
  // Checked before the panel's text is rebuilt: a refused octet is put back
  // to its last accepted text first, so it never reaches the panel's value.
  OnEditExit(sender);
  std::string value;
  for (int i = 0; i < kOctets; ++i) {
    TEdit* edit = octets[static_cast<size_t>(i)];
    // An octet emptied by putting back a refused value reads "0" as well.
    if (edit && edit->Text().empty()) edit->SetText("0");
    const std::string part = edit ? edit->Text() : std::string();
    if (i > 0) value += '.';
    value += part;
  }
  panel->SetText(value);
}

TvChkGroupsList::TvChkGroupsList() : self_(std::make_shared<TvChkGroupsList*>(this)) {}

TvChkGroupsList::~TvChkGroupsList() {
  *self_ = nullptr;
  Clear();
}

void TvChkGroupsList::AddGroup(TCheckBox* box, std::initializer_list<TControl*> members) {
  AddGroup(box, std::vector<TControl*>(members));
}

void TvChkGroupsList::AddGroup(TCheckBox* box, const std::vector<TControl*>& members) {
  if (!box) return;
  std::vector<Member> group;
  // The box has to stay first: GroupClick and SetAll cast the front element to TCheckBox without a
  // check.
  group.push_back(Member{box, box->Widget()});
  for (TControl* control : members) {
    if (!control) break;
    group.push_back(Member{control, control->Widget()});
    // Only one level is opened: the controls within a nested panel, or within a class derived from
    // TPanel, are not added, nor are children the panel gets later.
    if (typeid(*control) != typeid(TPanel)) continue;
    for (QObject* child : control->Widget()->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      TControl* c = w ? dynamic_cast<TControl*>(w) : nullptr;
      if (c) group.push_back(Member{c, w});
    }
  }
  groups_.push_back(std::move(group));
  std::weak_ptr<TvChkGroupsList*> self = self_;
  box->OnClick = [self](TControl* sender) {
    if (auto p = self.lock(); p && *p) (*p)->GroupClick(sender);
  };
}

void TvChkGroupsList::GroupClick(TControl* sender) {
  for (const std::vector<Member>& group : groups_) {
    // A deleted box reads as null and would match a null sender, hence the second test. The return
    // below ends at the first match, so a box added twice drives only its first group.
    if (group.front().Get() != sender || !sender) continue;
    const bool on = static_cast<TCheckBox*>(group.front().control)->Checked();
    for (size_t i = 1; i < group.size(); ++i) {
      TControl* member = group[i].Get();
      if (member && member->Visible()) member->SetEnabled(on);
    }
    return;
  }
}

void TvChkGroupsList::SetAll(bool checked) {
  // A click handler may add or clear groups; walk a copy of the boxes.
  std::vector<Member> boxes;
  for (const std::vector<Member>& group : groups_) boxes.push_back(group.front());
  for (const Member& m : boxes) {
    auto* box = static_cast<TCheckBox*>(m.Get());
    if (!box || !box->Visible() || !box->Enabled()) continue;
    box->SetChecked(checked);
    // Applied directly, so the members follow the box even if SetChecked raises no click.
    GroupClick(box);
  }
}

void TvChkGroupsList::CheckAll() { SetAll(true); }
void TvChkGroupsList::ClearAll() { SetAll(false); }
void TvChkGroupsList::Clear() { groups_.clear(); }

std::vector<TControl*> TvChkGroupsList::Group(int index) const {
  std::vector<TControl*> out;
  if (index < 0 || index >= Count()) return out;
  for (const Member& m : groups_[static_cast<size_t>(index)]) out.push_back(m.Get());
  return out;
}
