/*
 * Keeps ordered text lines, each with a control pointer, and splits a line at its first "="
 * whenever a name or value is asked for; nothing is parsed in advance. The searches return -1 on a
 * miss, and the readers by index turn that into an empty result, so Values can chain the two
 * without a check. The attached controls are borrowed and never freed here.
 */
#include "config/BindingList.h"

#include "common/TextUtil.h"

std::string TBindingList::NameOf(const std::string& text) {
  const size_t eq = text.find('=');
  return eq == std::string::npos ? std::string() : text.substr(0, eq);
}

std::string TBindingList::ValueOf(const std::string& text) {
  // Later "=" signs belong to the value: "a=b=c" gives "b=c".
  const size_t eq = text.find('=');
  return eq == std::string::npos ? std::string() : text.substr(eq + 1);
}

std::string TBindingList::Strings(int index) const {
  if (index < 0 || index >= Count()) return {};
  return lines_[static_cast<size_t>(index)].text;
}

void TBindingList::SetStrings(int index, const std::string& text) {
  if (index < 0 || index >= Count()) return;
  lines_[static_cast<size_t>(index)].text = text;
}

TControl* TBindingList::Objects(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return lines_[static_cast<size_t>(index)].object;
}

std::string TBindingList::Names(int index) const { return NameOf(Strings(index)); }

std::string TBindingList::ValueFromIndex(int index) const { return ValueOf(Strings(index)); }

void TBindingList::SetValueFromIndex(int index, const std::string& value) {
  if (index < 0 || index >= Count()) return;
  std::string& text = lines_[static_cast<size_t>(index)].text;
  const size_t eq = text.find('=');
  // A line without "=" has no name to keep, so "abc" given the value "x" becomes "=x".
  text = (eq == std::string::npos ? std::string() : text.substr(0, eq)) + "=" + value;
}

int TBindingList::Add(const std::string& text, TControl* object) {
  lines_.push_back(Line{text, object});
  return Count() - 1;
}

int TBindingList::IndexOfName(const std::string& name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& text = lines_[static_cast<size_t>(i)].text;
    const size_t eq = text.find('=');
    // Lines without "=" are skipped, so a search for "" finds "=x" but not "abc".
    if (eq != std::string::npos && SameTextNoCase(std::string_view(text).substr(0, eq), name)) {
      return i;
    }
  }
  return -1;
}

int TBindingList::IndexOfObject(const TControl* object) const {
  for (int i = 0; i < Count(); ++i) {
    if (lines_[static_cast<size_t>(i)].object == object) return i;
  }
  return -1;
}

std::string TBindingList::Values(const std::string& name) const {
  return ValueFromIndex(IndexOfName(name));
}

std::vector<std::string> TBindingList::Texts() const {
  std::vector<std::string> out;
  out.reserve(lines_.size());
  for (const Line& l : lines_) out.push_back(l.text);
  return out;
}
