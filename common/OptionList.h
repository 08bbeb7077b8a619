#pragma once
// Option lists map device values to display texts and back. They are built
// from static tables of _OptionItem_s rows that end with a row whose display
// text is null; a list keeps copies of the texts, never the static rows.
#include <string>
#include <string_view>
#include <vector>

class TComboBox;
class TRadioGroup;

// One row of a static table: the device value (an integer for integer
// lists, a text for text and prefix lists) and the display text.
struct _OptionItem_s {
  int Value = 0;                    // integer lists
  const char* ValueText = nullptr;  // text and prefix lists
  const char* Text = nullptr;       // display text; null ends a table

  constexpr _OptionItem_s() = default;
  constexpr _OptionItem_s(int value, const char* text) : Value(value), Text(text) {}
  constexpr _OptionItem_s(const char* value, const char* text) : ValueText(value), Text(text) {}
};

// Rows before the row with the null display text; 0 for a null table.
int CountOptionItems(const _OptionItem_s* table);

// Kinds of option list.
constexpr int kOptionInteger = 1;  // integer device values
constexpr int kOptionText = 2;     // text device values
constexpr int kOptionPrefix = 3;   // text prefixes: a value or display text heads a longer text

// One entry of a list, owning its texts.
struct TvOptionItem {
  int Value = 0;
  std::string ValueText;
  std::string Text;
};

class TvOptionList {
 public:
  // An empty list of that kind to which the rows of table (may be null) are
  // added. caseSensitive false compares texts without regard to ASCII case.
  TvOptionList(const _OptionItem_s* table, int kind, bool caseSensitive);

  int Kind() const { return kind_; }
  bool CaseSensitive() const { return caseSensitive_; }
  int Count() const { return static_cast<int>(items_.size()); }

  void Clear();
  // Appends copies of the table's rows after the existing entries.
  void AddEntries(const _OptionItem_s* table);

  // The entry at index 0 to Count()-1; raises error text 12 otherwise.
  const TvOptionItem& Item(int index) const;

  // First entry whose display text equals text (prefix lists: heads text);
  // -1 if none.
  int IndexOfText(std::string_view text) const;
  // First entry whose device value matches text: integer lists compare the
  // text's decimal value ("(NULL)" and non-integers match nothing), text
  // lists compare the texts, prefix lists take the value as a head of text.
  int IndexOfValue(std::string_view text) const;

  // The display text of the matching value (prefix lists: the value head of
  // text replaced by the display text); text unchanged when nothing matches.
  std::string ValueToText(std::string_view text) const;
  // The device value of the matching display text, decimal for integer
  // lists (prefix lists: the display head replaced by the value text); text
  // unchanged when nothing matches.
  std::string TextToValue(std::string_view text) const;

  // Sets the control's item index to IndexOfText(text), or where that is
  // negative to IndexOfValue(text); the control's items stand in the list's
  // order.
  void SelectInComboBox(TComboBox* combo, std::string_view text) const;
  void SelectInRadioGroup(TRadioGroup* group, std::string_view text) const;

 private:
  int IndexFor(std::string_view text) const;
  bool Same(std::string_view a, std::string_view b) const;
  bool Heads(std::string_view text, std::string_view head) const;

  int kind_;
  bool caseSensitive_;
  std::vector<TvOptionItem> items_;
};

// The decimal integer of text (optional blanks before, optional sign, then
// digits only, within 32 bits); false for anything else.
bool ParseOptionInteger(std::string_view text, int* value);
