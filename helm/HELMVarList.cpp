/*
 * Turns the static request tables into lists that own their items, and copies such lists deeply.
 * Append counts a table's rows up to the one with a null Name, then FillItem copies each row,
 * building a nested list where the row points to sub-variable rows. Option lists are the
 * exception: items share the table's pointer. The template bodies live here, so the explicit
 * instantiations are what other files link against. The tables at the end fix the order of the
 * items, and so the positions by which values are reached.
 */
#include "helm/HELMVarList.h"

#include "helm/HELMTypes.h"

namespace {

// A null table counts as 0 and the closing row is not counted, so DiscoveryResponseVars gives 7.
// Nothing else stops the loop: a table without its closing row would be read past its end.
template <class Row>
int CountRows(const Row* table) {
  int n = 0;
  if (table != nullptr)
    while (table[n].Name != nullptr) ++n;
  return n;
}

// A std::string must not be assigned from a null pointer, and the tables use null for "no
// default".
const char* OrEmpty(const char* s) { return s != nullptr ? s : ""; }

// Copies one table row into a new list item. The four kinds of row differ
// only in what they carry: a product byte (extended rows), an access mode
// and sub-variables (variables, not response variables).
template <class Item, class Row>
void FillItem(Item& item, const Row& row) {
  // The requires test is settled at compile time for each row type, so a row without this field
  // drops the line instead of failing to compile.
  if constexpr (requires { row.Product; }) item.Product = row.Product;
  item.Id = row.Id;
  item.Name = row.Name;
  item.Type = row.Type;
  if constexpr (requires { row.Access; }) item.Access = row.Access;
  item.Options = row.Options;
  // Building the sub-list runs Append and FillItem again for the response rows. Those have no
  // SubVars field, so nesting ends after one level.
  if constexpr (requires { row.SubVars; }) {
    using SubList = typename decltype(item.SubVars)::element_type;
    if (row.SubVars != nullptr) item.SubVars = std::make_unique<SubList>(row.SubVars);
  }
  item.Value = OrEmpty(row.Value);
}

// Null stays null, which keeps "no sub-variables" distinct from an empty list; ReadableValueCount
// depends on that.
template <class T>
std::unique_ptr<T> CloneList(const std::unique_ptr<T>& p) {
  return p ? std::make_unique<T>(*p) : nullptr;
}

}  // namespace

int CountVarItems(const _HELMVar_s* table) { return CountRows(table); }
int CountVarExItems(const _HELMVarEx_s* table) { return CountRows(table); }
int CountResponseVarItems(const _HELMResponseVar_s* table) { return CountRows(table); }
int CountResponseVarExItems(const _HELMResponseVarEx_s* table) { return CountRows(table); }

// Items are stored by value here, so growth may move them: pointers from Item() must not be kept
// across this call, unlike those of a variable list.
template <class T, class Row>
void TvHELMResponseListT<T, Row>::Append(const Row* table) {
  const int n = CountRows(table);
  items_.reserve(items_.size() + static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    T item;
    FillItem(item, table[i]);
    items_.push_back(std::move(item));
  }
}

template class TvHELMResponseListT<TvHELMResponseVar, _HELMResponseVar_s>;
template class TvHELMResponseListT<TvHELMResponseVarEx, _HELMResponseVarEx_s>;

// ---- items ----

TvHELMVar::TvHELMVar(const TvHELMVar& o)
    : Id(o.Id),
      Name(o.Name),
      Type(o.Type),
      Access(o.Access),
      Options(o.Options),
      SubVars(CloneList(o.SubVars)),
      Value(o.Value) {}

TvHELMVar& TvHELMVar::operator=(const TvHELMVar& o) {
  if (this != &o) {
    // The copy is finished before the target changes, so a failed allocation leaves the target as
    // it was. The second assignment is the defaulted move, not a call back into this operator.
    TvHELMVar copy(o);
    *this = std::move(copy);
  }
  return *this;
}

// Written out by hand because the unique_ptr in SubVars cannot be copied. A field added to the
// struct must be added here as well, or copies will silently hold its default; the same goes for
// TvHELMVar.
TvHELMVarEx::TvHELMVarEx(const TvHELMVarEx& o)
    : Product(o.Product),
      Id(o.Id),
      Name(o.Name),
      Type(o.Type),
      Access(o.Access),
      Options(o.Options),
      SubVars(CloneList(o.SubVars)),
      Value(o.Value) {}

TvHELMVarEx& TvHELMVarEx::operator=(const TvHELMVarEx& o) {
  if (this != &o) {
    TvHELMVarEx copy(o);
    *this = std::move(copy);
  }
  return *this;
}

// ---- variable lists ----

template <class T, class Row>
void TvHELMVarListT<T, Row>::Append(const Row* table) {
  const int n = CountRows(table);
  items_.reserve(items_.size() + static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Each item gets its own allocation, so growth of the vector moves only the owning pointers
    // and the items stay where they are.
    auto item = std::make_unique<T>();
    FillItem(*item, table[i]);
    items_.push_back(std::move(item));
  }
}

// Replaces all items once the full copy exists. Pointers taken earlier from this list's Item()
// dangle afterwards, except on self-assignment, which returns before touching anything.
template <class T, class Row>
void TvHELMVarListT<T, Row>::Assign(const TvHELMVarListT& other) {
  if (this == &other) return;
  std::vector<std::unique_ptr<T>> copy;
  copy.reserve(other.items_.size());
  for (const auto& it : other.items_) copy.push_back(std::make_unique<T>(*it));
  items_ = std::move(copy);
}

// Access is looked at only for an item without sub-variables. DiscoveryVars gives 7, SetIpVars 2
// because its Action is writeonly, and TftpTransferVars 0.
template <class T, class Row>
int TvHELMVarListT<T, Row>::ReadableValueCount() const {
  int n = 0;
  for (const auto& it : items_)
    n += it->SubVars ? it->SubVars->Count() : (HelmAccess::Readable(it->Access) ? 1 : 0);
  return n;
}

// Must follow the member definitions above; a list over another row type needs its own line here,
// or its Append and Assign will not link.
template class TvHELMVarListT<TvHELMVar, _HELMVar_s>;
template class TvHELMVarListT<TvHELMVarEx, _HELMVarEx_s>;

// ---- tables ----

using namespace HelmType;    // NOLINT: the tables read as the type names
using namespace HelmAccess;  // NOLINT

// Row order matters beyond this table: filters name these values by position, so with
// DiscoveryVars "$0.2" is the Mac Address. Inserting a row shifts the meaning of existing filters.
const _HELMResponseVar_s DiscoveryResponseVars[] = {
    {235, "Product Code", uint16, nullptr, nullptr},
    {1, "Model Name", displaystr, nullptr, nullptr},
    {2, "Mac Address", macaddress, nullptr, nullptr},
    {3, "IP Address", ipaddress, nullptr, nullptr},
    {4, "Netmask", ipaddress, nullptr, nullptr},
    {12, "F/W version", displaystr, nullptr, nullptr},
    {251, "Device Name", displaystr, nullptr, nullptr},
    {0, nullptr, 0, nullptr, nullptr},
};

// One variable of type none, which carries no value itself; its reply is made up of the
// sub-variables.
const _HELMVar_s DiscoveryVars[] = {
    {0, "Discovery", none, readonly, nullptr, DiscoveryResponseVars, nullptr},
    {0, nullptr, 0, 0, nullptr, nullptr, nullptr},
};

const _HELMVar_s VersionVars[] = {
    {12, "Version", displaystr, readonly, nullptr, nullptr, nullptr},
    {0, nullptr, 0, 0, nullptr, nullptr, nullptr},
};

const _HELMVar_s SetIpVars[] = {
    {3, "IP Address", ipaddress, readwrite, nullptr, nullptr, nullptr},
    {4, "IP Netmask", ipaddress, readwrite, nullptr, nullptr, nullptr},
    {5, "Action", int8, writeonly, nullptr, nullptr, nullptr},
    {0, nullptr, 0, 0, nullptr, nullptr, nullptr},
};

const _HELMVar_s TftpTransferVars[] = {
    {92, "Remote Server IP", ipaddress, writeonly, nullptr, nullptr, nullptr},
    {93, "Remote File Name", displaystr, writeonly, nullptr, nullptr, nullptr},
    {5, "Action", int8, writeonly, nullptr, nullptr, nullptr},
    {0, nullptr, 0, 0, nullptr, nullptr, nullptr},
};

const _HELMVar_s ActionVars[] = {
    {5, "Action", int8, writeonly, nullptr, nullptr, nullptr},
    {0, nullptr, 0, 0, nullptr, nullptr, nullptr},
};

// Extended rows: product 1 variables are int8 and readwrite; product 0 rows
// travel as plain entries.
#define HELM_P1(id, name) \
  { 1, id, name, int8, readwrite, nullptr, nullptr, nullptr }
// With product 0 only the low byte of Id travels, so this row and the next two use the same
// identifiers as TftpTransferVars: 5, 92 and 93.
#define HELM_ACTION \
  { 0, 5, "Action", int8, writeonly, nullptr, nullptr, nullptr }
#define HELM_SERVER_IP \
  { 0, 92, "Remote Server IP", ipaddress, writeonly, nullptr, nullptr, nullptr }
#define HELM_FILE_NAME \
  { 0, 93, "Remote File Name", displaystr, writeonly, nullptr, nullptr, nullptr }
#define HELM_END \
  { 0, 0, nullptr, 0, 0, nullptr, nullptr, nullptr }

// Action occurs twice, and each row becomes an item with its own Value. Neither Id nor Name tells
// them apart, only the index: 3 and 6.
const _HELMVarEx_s RogueDetectVars[] = {HELM_P1(18, "Rogue Bss Type"),
                                        HELM_P1(19, "Rogue AP Security"),
                                        HELM_P1(20, "Rogue AP Band"),
                                        HELM_ACTION,
                                        HELM_SERVER_IP,
                                        HELM_FILE_NAME,
                                        HELM_ACTION,
                                        HELM_END};

// Six items, of which the three product 1 rows are readable, so ReadableValueCount gives 3.
const _HELMVarEx_s SystemLogVars[] = {HELM_P1(21, "System Level Log"),
                                      HELM_P1(22, "Wireless Level Log"),
                                      HELM_P1(23, "Notice Level Log"),
                                      HELM_SERVER_IP,
                                      HELM_FILE_NAME,
                                      HELM_ACTION,
                                      HELM_END};

const _HELMVarEx_s DeleteSystemLogVars[] = {HELM_P1(24, "Delete System Log"), HELM_END};

const _HELMVarEx_s RogueSettingVars[] = {HELM_P1(18, "Rogue Bss Type"),
                                         HELM_P1(19, "Rogue AP Security"),
                                         HELM_P1(20, "Rogue AP Band"), HELM_END};

// File name and action come as two pairs, at indexes 2 and 3 and again at 4 and 5, after the
// single server address at 1.
const _HELMVarEx_s AddRogueApVars[] = {HELM_P1(15, "Add to AP List"),
                                       HELM_SERVER_IP,
                                       HELM_FILE_NAME,
                                       HELM_ACTION,
                                       HELM_FILE_NAME,
                                       HELM_ACTION,
                                       HELM_END};

const _HELMVarEx_s DeleteRogueApVars[] = {HELM_P1(16, "Delect from Rogue AP"), HELM_SERVER_IP,
                                          HELM_FILE_NAME, HELM_ACTION, HELM_END};

const _HELMVarEx_s DeleteApListVars[] = {HELM_P1(17, "Delect from Rogue AP"), HELM_SERVER_IP,
                                         HELM_FILE_NAME, HELM_ACTION, HELM_END};

const _HELMVarEx_s SntpVars[] = {HELM_P1(27, "SNTP Server IP"), HELM_P1(28, "SNTP Time Zone Index"),
                                 HELM_P1(27, "SNTP DayLight Saving"), HELM_END};

// This table and the next two hold the same three writeonly rows, so ReadableValueCount is 0 for
// lists made from them.
const _HELMVarEx_s WdsInfoVars[] = {HELM_SERVER_IP, HELM_FILE_NAME, HELM_ACTION, HELM_END};
const _HELMVarEx_s WdsSiteSurveyVars[] = {HELM_SERVER_IP, HELM_FILE_NAME, HELM_ACTION, HELM_END};
const _HELMVarEx_s SntpListVars[] = {HELM_SERVER_IP, HELM_FILE_NAME, HELM_ACTION, HELM_END};

#undef HELM_P1
#undef HELM_ACTION
#undef HELM_SERVER_IP
#undef HELM_FILE_NAME
#undef HELM_END

// All callers share this one list, hence the const reference; copy it to get one whose values can
// be changed.
const TvHELMResponseVarList& DiscoveryResponseList() {
  static const TvHELMResponseVarList list(DiscoveryResponseVars);
  return list;
}
