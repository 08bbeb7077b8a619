// The converters' checks that work on controls and warn through the
// prompter; the widget-free converters are in Convert.cpp.
#include <cstdint>
#include <string>

#include "config/Convert.h"
#include "ui/ComboBox.h"
#include "ui/Edits.h"
#include "ui/Prompter.h"

namespace {

constexpr const char* kWarningCaption = "Warning";

// The characters entered into an ASCII key edit. A masked edit's text always
// has the mask's length, with a blank for each unfilled position (shown as
// '0' in its edit text), so only the filled key positions count: the 1st,
// 3rd, 5th... between which the separators stand.
int64_t KeyLength(const TMaskEdit* edit) {
  const std::string text = edit->Text();
  const std::string shown = edit->EditText();
  if (!edit->IsMasked() || text.size() != shown.size()) return static_cast<int64_t>(text.size());
  int64_t filled = 0;
  for (size_t i = 0; i < text.size(); i += 2) filled += !(text[i] == ' ' && shown[i] == '0');
  return filled;
}

// The groups of a hex byte text: "61 62 " has two.
int HexGroupCount(const std::string& hex) {
  int groups = 0;
  for (size_t i = 0; i < hex.size(); ++i) {
    if (hex[i] != ' ' && (i == 0 || hex[i - 1] == ' ')) ++groups;
  }
  return groups;
}

}  // namespace

bool CheckAsciiWepKey(TComboBox* keyType, TComboBox* keySize, TMaskEdit* keyEdit) {
  if (keyType->Text() != "ASCII") return true;
  int n = ConfigStrToInt(keySize->Text());
  if (n == 64) {
    n = 5;
  } else if (n == 128) {
    n = 13;
  } else if (n == 152) {
    n = 16;
  }
  if (KeyLength(keyEdit) < n) {
    AppMessageBox("At least need " + std::to_string(n) + " characters for 1st key ,Try again ",
                  kWarningCaption, MB_OK);
    keyEdit->SetFocus();
    return false;
  }
  const std::string hex = AsciiKeyToHex(keyEdit->EditText());
  // A byte-group edit shaped for ASCII has one position per character: the
  // hex text needs two per group, so the edit takes the hex form of as many
  // groups before it takes the text (the separator kept).
  if (keyEdit->IsMasked()) {
    const std::string shown = keyEdit->EditText();
    const char separator = shown.size() > 1 ? shown[1] : ' ';
    keyEdit->SetMask(HexGroupCount(hex), bgHex, separator);
  }
  keyEdit->SetEditText(hex);
  keyType->SetItemIndex(0);
  return true;
}

bool CheckRange(int minimum, int maximum, const std::string& text) {
  const int v = ConfigStrToIntDef(text, -1);
  if (v < minimum || v > maximum) {
    AppMessageBox(
        "Error: Available value is " + std::to_string(minimum) + "~" + std::to_string(maximum),
        kWarningCaption, MB_OK);
    return false;
  }
  return true;
}
