#pragma once
// Helpers that shape the edit controls of the configuration forms, the Set
// IP dialog and the static pool dialog:
// - byte-group masks: a mask edit holding a MAC address or a WEP key gets a
//   mask of N byte groups joined by a separator, in hex or in ASCII form,
//   and in hex form a key filter that lets only hex digits through;
// - octet panels: a panel turned into four small edits with dots between
//   them, one per octet of an IPv4 address or netmask; the panel's own text
//   always holds the dotted value, so the rest of the program reads and
//   writes the panel as one value;
// - check groups (TvChkGroupsList): a check box that enables or disables
//   the controls that belong to it.
#include <QPointer>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/EditConstraint.h"
#include "ui/Controls.h"

class TvEditConstraintExt : public TvEditConstraint {
 public:
  // HexMode starts true.
  TvEditConstraintExt(TForm* ownerForm, bool remember);
  ~TvEditConstraintExt();

  // True: byte masks are hex and the key filter admits hex digits only.
  // Read at every key press, so a change reaches edits masked before.
  bool HexMode = true;
  // Masks already set keep their form until SetByteMask runs again.
  void SetHexMode(bool hex) { HexMode = hex; }

  // Empties the edit and gives it the mask of `groups` byte groups joined by
  // the separator: in hex mode ">" then groups-1 times "aa" and the
  // separator, then "aa;1;0"; in ASCII mode the same with "c"; 0 or fewer
  // groups give " ", one literal position. Unfilled positions show '0'. The
  // edit's key filter becomes HexKeyPress (replacing any other).
  void SetByteMask(TMaskEdit* edit, char separator, int groups);
  // The key filter: in hex mode a character other than 0-9, A-F, a-f is
  // swallowed (control keys such as Backspace pass); in ASCII mode all pass.
  void HexKeyPress(TControl* sender, char& key);

  // Turn the panel into an octet panel: each octet 0 to 255 (mask), or the
  // first 1 to 223, the middle ones 0 to 255 and the last 1 to 255 (host
  // address). Digits only, at most three; a typed "." moves on, and so does
  // a full octet. The four edits (tags 0 to 3) are appended to `edits` when
  // it is given.
  void BuildMaskPanel(TPanel* panel, std::vector<TEdit*>* edits = nullptr);
  void BuildAddressPanel(TPanel* panel, std::vector<TEdit*>* edits = nullptr);

  // The panel's text becomes the value as it is; its octet edits (by tag)
  // take the pieces before the first, second and third dot and the text
  // after the last dot (the whole value without a dot), missing ones empty.
  void SetPanelAddress(TPanel* panel, const std::string& value);

  // The exit handler of every octet edit: an empty octet reads "0", the
  // octet's range and length are checked (a refused value is put back and
  // the focus returns), and only then is the panel's text rebuilt from the
  // octets, so the panel never holds a refused octet. The panel's own exit
  // handler, which runs after this one, reads the complete dotted value.
  void OctetExit(TControl* sender);

  // The format strings of the two octet panels.
  static const char* const kMaskPanelFormat;
  static const char* const kAddressPanelFormat;

 private:
  void BuildOctetPanel(TPanel* panel, const std::string& format, std::vector<TEdit*>* edits);
  // Shared with the handlers installed on the edits, so that an edit that
  // outlives this object calls nothing that is gone.
  std::shared_ptr<TvEditConstraintExt*> self_;
};

// The octet edits of a panel (its child edits whose tag is 0 to 3), by tag;
// a missing one is null.
std::vector<TEdit*> PanelOctets(TPanel* panel);

// The check groups of one form. A group is a check box and the controls it
// governs; the group does not own them.
class TvChkGroupsList {
 public:
  TvChkGroupsList();
  ~TvChkGroupsList();
  TvChkGroupsList(const TvChkGroupsList&) = delete;
  TvChkGroupsList& operator=(const TvChkGroupsList&) = delete;

  // A new group of the box and the controls given, in that order; a null
  // ends the list. A member whose class is exactly TPanel is followed by each
  // of its child controls. The box's OnClick becomes GroupClick (replacing
  // any other).
  void AddGroup(TCheckBox* box, std::initializer_list<TControl*> members);
  void AddGroup(TCheckBox* box, const std::vector<TControl*>& members);
  // Every member of the box's group whose own Visible flag is set gets
  // Enabled := the box's Checked; hidden members keep their state. A box of
  // no group: nothing happens.
  void GroupClick(TControl* sender);
  // For every group whose box is visible and enabled: Checked := true (false)
  // and the group is applied.
  void CheckAll();
  void ClearAll();
  // Forgets every group.
  void Clear();

  int Count() const { return static_cast<int>(groups_.size()); }
  // Element 0 is the box, then the members; controls that are gone are null.
  std::vector<TControl*> Group(int index) const;

 private:
  struct Member {
    TControl* control;
    QPointer<QWidget> widget;  // null once the control is gone
    TControl* Get() const { return widget ? control : nullptr; }
  };
  void SetAll(bool checked);
  std::vector<std::vector<Member>> groups_;
  std::shared_ptr<TvChkGroupsList*> self_;
};
