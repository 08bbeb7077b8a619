#pragma once
// Input rules for edit controls. A rule is a short format: "%", a type letter
// and optional options in braces, e.g. "%i{n5x300}" (a whole number from 5
// to 300) or "%u{n0x255e.l3a}" (0 to 255, at most three digits, a typed "."
// or a full field moves on). The constraint object takes over the edit's
// change and exit events: while the user types it removes characters the
// type does not allow; when the user leaves the edit it checks the value and,
// on failure, shows a warning, puts back the last accepted text and returns
// the focus. The edit's own change and exit handlers still run, after the
// value has passed; one that sets the edit's Tag to -1 vetoes the value.
//
// Types: i signed whole number, u unsigned whole number, f decimal number,
// h hex text, s any text, n numbers joined by a delimiter (the character
// after the n). Options: e<c> end character; l<digits>[a][f][n] maximum
// length with flags a move on when full, f exactly that length (count for
// n), n value required; n<number> minimum; x<number> maximum; w<digits> width.
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Controls.h"

class TForm;

// Flags of a constraint, set by the letters after option l.
enum : uint16_t {
  kConstraintMoveOnWhenFull = 1,  // a
  kConstraintFixedLength = 2,     // f
  kConstraintValueRequired = 4,   // n
};

// One constrained edit.
struct _EditConstraint_s {
  TEdit* Edit = nullptr;
  char Type = 0;       // i, u, f, h, s or n
  char Delimiter = 0;  // type n only
  double Min = 0;
  double Max = 0;
  int32_t MaxLength = 0;  // characters; for type n the count of numbers; 0 = none
  uint16_t Flags = 0;
  char EndChar = 0;      // 0 = none
  std::string LastText;  // the last accepted text, put back on a refusal
  std::function<void(TControl* sender)> PrevChange;  // the edit's own handlers
  std::function<void(TControl* sender)> PrevExit;
  // The edit's current text was put there by code, not typed. Such a text
  // counts as accepted, and only such a text can be a marker text.
  bool TextFromCode = true;
  // While the object rewrites the text itself (removing a character,
  // putting a text back), the change events that follow keep the origin.
  bool Rewriting = false;
  bool RewriteByUser = false;
  // The user edited the text; the change event that follows consumes it.
  bool UserEditPending = false;
};

using EditConstraintList = std::vector<std::unique_ptr<_EditConstraint_s>>;

// The record of control in list, or null.
_EditConstraint_s* FindConstraint(const EditConstraintList& list, const TControl* control);

class TvEditConstraint {
 public:
  // ownerForm: the form whose focus moves and to which warnings belong.
  // remember: store each accepted text as the one to put back.
  TvEditConstraint(TForm* ownerForm, bool remember);
  // Frees the records; the edits keep the handlers of this object, which do
  // nothing once it is gone.
  virtual ~TvEditConstraint();
  TvEditConstraint(const TvEditConstraint&) = delete;
  TvEditConstraint& operator=(const TvEditConstraint&) = delete;

  // Parses one field's format and attaches it to edit. A format it cannot
  // read raises text 2 (code -2) and leaves the edit as it was. A second
  // call for the same edit replaces its rule and keeps its own handlers.
  void AddConstraint(const std::string& format, TEdit* edit);

  // Fills panel with labels and constrained edits from a format of several
  // fields with literal text between them ("%%" is one "%"); the edits made
  // are appended to list when one is given.
  void BuildPanel(TPanel* panel, const std::string& format, std::vector<TEdit*>* list);

  // Stores the control's current text as its last accepted text.
  void RememberText(TControl* control);

  // The handlers installed on every constrained edit. OnEditExit may also be
  // called directly with an edit as the sender.
  void OnEditChange(TControl* sender);
  void OnEditExit(TControl* sender);

  TForm* OwnerForm() const { return ownerForm_; }
  bool Remember() const { return remember_; }
  const EditConstraintList& Records() const { return records_; }

 private:
  void Forget(const _EditConstraint_s* rec);
  void Refuse(_EditConstraint_s& rec, const std::string& message);
  void Rewrite(_EditConstraint_s& rec, const std::string& text, bool byUser, int caret);
  std::string ExitCheck(const _EditConstraint_s& rec, const std::string& text) const;

  TForm* ownerForm_;
  bool remember_;
  EditConstraintList records_;
  // Shared with the handlers installed on the edits, so that an edit that
  // outlives this object calls nothing that is gone.
  std::shared_ptr<TvEditConstraint*> self_;
  // Receiver of the edits' signals; the connections end with this object.
  std::unique_ptr<QObject> context_;
};

template <class T>
class TvNumList;

// Unsigned 32-bit numbers read from a delimited text ("10.0.0.1").
template <>
class TvNumList<unsigned int> {
 public:
  explicit TvNumList(char delimiter = '.') : Delimiter(delimiter) {}

  // 0 for an empty text, else the number of delimiters plus 1.
  int CountItems(const std::string& text) const;
  // Reads the numbers; an empty item is 0, digits after a "." (when "." is
  // not the delimiter) are a fraction that is dropped. A number above
  // 4294967295 or holding anything but digits makes the list invalid.
  void ParseList(const std::string& text);
  // Every number lies from minimum to maximum, and the list is valid.
  bool InRange(unsigned int minimum, unsigned int maximum) const;

  int Count = 0;
  std::vector<unsigned int> Values;
  char Delimiter;
  bool Valid = true;
};
