/*
 * Translates between device values and display texts by linear search over rows copied from static
 * tables. The kind given at construction decides whether device values are compared as numbers,
 * whole texts or heads of a longer text. Both conversions first find an index and then build the
 * result from that row, giving the input back when no row matches. The first match wins, so row
 * order matters where heads overlap.
 */
#include "common/OptionList.h"

#include <limits>

#include "common/ErrorTexts.h"
#include "common/TextUtil.h"

namespace {
constexpr int kIndexOutOfRange = 12;  // "Out of range at index of array or list!"
}

int CountOptionItems(const _OptionItem_s* table) {
  if (!table) return 0;
  int n = 0;
  while (table[n].Text) ++n;
  return n;
}

bool ParseOptionInteger(std::string_view text, int* value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Blanks alone or a lone sign end here; *value is written only on success.
  if (text.empty()) return false;
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // Checking after each digit keeps v far from overflow. The limit is one above the maximum so
    // that 2147483648 can still become the valid -2147483648; without the minus sign the range
    // check below rejects it.
    if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return false;
  *value = static_cast<int>(v);
  return true;
}

TvOptionList::TvOptionList(const _OptionItem_s* table, int kind, bool caseSensitive)
    : kind_(kind), caseSensitive_(caseSensitive) {
  AddEntries(table);
}

void TvOptionList::Clear() { items_.clear(); }

void TvOptionList::AddEntries(const _OptionItem_s* table) {
  int n = CountOptionItems(table);
  items_.reserve(items_.size() + static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    TvOptionItem item;
    item.Value = table[i].Value;
    // A null value text is stored as empty. In a prefix list an empty value heads every text, so
    // IndexOfValue never reaches the rows after it.
    if (kind_ != kOptionInteger && table[i].ValueText) item.ValueText = table[i].ValueText;
    item.Text = table[i].Text;
    items_.push_back(std::move(item));
  }
}

const TvOptionItem& TvOptionList::Item(int index) const {
  if (index < 0 || index >= Count()) RaiseCommonError(kIndexOutOfRange);
  return items_[static_cast<size_t>(index)];
}

bool TvOptionList::Same(std::string_view a, std::string_view b) const {
  return caseSensitive_ ? a == b : SameTextNoCase(a, b);
}

bool TvOptionList::Heads(std::string_view text, std::string_view head) const {
  return StartsWithText(text, head, caseSensitive_);
}

int TvOptionList::IndexOfText(std::string_view text) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& shown = items_[static_cast<size_t>(i)].Text;
    // In a prefix list the entry must head the caller's text, not the other way round.
    if (kind_ == kOptionPrefix ? Heads(text, shown) : Same(shown, text)) return i;
  }
  return -1;
}

int TvOptionList::IndexOfValue(std::string_view text) const {
  int number = 0;
  if (kind_ == kOptionInteger && !ParseOptionInteger(text, &number)) return -1;
  for (int i = 0; i < Count(); ++i) {
    const TvOptionItem& item = items_[static_cast<size_t>(i)];
    switch (kind_) {
      case kOptionInteger:
        if (item.Value == number) return i;
        break;
      case kOptionText:
        if (Same(item.ValueText, text)) return i;
        break;
      case kOptionPrefix:
        if (Heads(text, item.ValueText)) return i;
        break;
      default:
        return -1;
    }
  }
  return -1;
}

std::string TvOptionList::ValueToText(std::string_view text) const {
  int i = IndexOfValue(text);
  if (i < 0) return std::string(text);
  const TvOptionItem& item = items_[static_cast<size_t>(i)];
  // With value "A" shown as "Alpha ", the text "A12" becomes "Alpha 12". Case folding keeps
  // lengths, so the row's own length cuts the head correctly.
  if (kind_ == kOptionPrefix) return item.Text + std::string(text.substr(item.ValueText.size()));
  return item.Text;
}

std::string TvOptionList::TextToValue(std::string_view text) const {
  int i = IndexOfText(text);
  if (i < 0) return std::string(text);
  const TvOptionItem& item = items_[static_cast<size_t>(i)];
  switch (kind_) {
    case kOptionInteger:
      return std::to_string(item.Value);
    case kOptionPrefix:
      return item.ValueText + std::string(text.substr(item.Text.size()));
    default:
      return item.ValueText;
  }
}

// Display texts are tried first, so a text that is one row's display text and another row's value
// selects the former. The result is -1 when neither search matches.
int TvOptionList::IndexFor(std::string_view text) const {
  int i = IndexOfText(text);
  return i >= 0 ? i : IndexOfValue(text);
}
