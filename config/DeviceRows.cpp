#include "config/DeviceRows.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "platform/Exception.h"

std::string CurrentCountryId;

namespace {

// The field names in place order: index 0 is the caption, index k the cell
// k - 1.
constexpr std::array<std::string_view, 10> kFields = {
    "Product Code", "Model Name",  "Mac Address", "IP Address", "Netmask",
    "F/W Version",  "Device Name", "Action",      "Status",     "Retry"};

constexpr int kActionCell = 6;
constexpr int kStatusCell = 7;
constexpr int kOperationCells = 9;  // Model Name .. Retry

// -1 for a name that is not one of the ten; letter case counts.
int FieldIndex(const std::string& field) {
  for (size_t i = 0; i < kFields.size(); ++i)
    if (kFields[i] == field) return static_cast<int>(i);
  return -1;
}

[[noreturn]] void RaiseIndexError(int index) {
  throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

std::string ReadCell(const TListItem* row, int cell) {
  if (!row || cell >= row->SubItemCount()) RaiseIndexError(cell);
  return row->SubItem(cell);
}

std::string AsciiUpper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Writes cell `cell` of a row that has the operation cells, or appends the
// three of them with the given texts.
void WriteOperationCell(TListItem* row, int cell, const std::string& text,
                        const std::string& action, const std::string& status) {
  if (!row) return;
  if (row->SubItemCount() >= kOperationCells) {
    row->SetSubItem(cell, text);
    return;
  }
  row->AddSubItem(action);
  row->AddSubItem(status);
  row->AddSubItem("0");
}

// A number of a whole dot-separated piece: optional sign, decimal digits,
// within 32 bits; anything else is not a number.
long PieceValue(std::string_view piece) {
  if (piece.empty() || piece.size() > 11) return 0;
  size_t i = (piece[0] == '-' || piece[0] == '+') ? 1 : 0;
  if (i == piece.size()) return 0;
  long long v = 0;
  for (; i < piece.size(); ++i) {
    if (piece[i] < '0' || piece[i] > '9') return 0;
    v = v * 10 + (piece[i] - '0');
  }
  if (piece[0] == '-') v = -v;
  if (v < -2147483648LL || v > 2147483647LL) return 0;
  return static_cast<long>(v);
}

std::array<unsigned, 4> Octets(const std::string& text) {
  std::array<unsigned, 4> octets{0, 0, 0, 0};
  size_t start = 0;
  for (int k = 0; k < 4 && start <= text.size(); ++k) {
    size_t dot = text.find('.', start);
    size_t end = dot == std::string::npos ? text.size() : dot;
    octets[k] =
        static_cast<unsigned>(PieceValue(std::string_view(text).substr(start, end - start))) & 0xFF;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return octets;
}

// Serial numbers of rows that a handle refers to; a deleted row's address may
// come back for a new row, its serial never does.
constexpr int kSerialRole = Qt::UserRole + 0x4e56;

uint64_t NextSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

}  // namespace

std::string GetRowField(const TListItem* row, const std::string& field) {
  int index = FieldIndex(field);
  if (!row || index < 0) return kUnknownField;
  if (index == 0) return row->Caption();
  if (index - 1 >= row->SubItemCount()) return kUnknownField;
  return row->SubItem(index - 1);
}

int SetRowField(TListItem* row, const std::string& field, const std::string& value) {
  int index = FieldIndex(field);
  if (!row || index < 0) return -1;
  if (index == 0) {
    row->SetCaption(value);
    return 0;
  }
  if (index - 1 >= row->SubItemCount()) return -1;
  row->SetSubItem(index - 1, value);
  return 0;
}

void SetRowStatus(TListItem* row, const std::string& text) {
  std::string status = AsciiUpper(text) == "TIMEOUT!" ? std::string(kStatusNoResponse) : text;
  WriteOperationCell(row, kStatusCell, status, "", status);
}

void SetRowAction(TListItem* row, const std::string& text) {
  WriteOperationCell(row, kActionCell, text, text, "");
}

std::string GetRowStatus(const TListItem* row) { return ReadCell(row, kStatusCell); }

std::string GetRowAction(const TListItem* row) { return ReadCell(row, kActionCell); }

bool IsDeviceMacText(const std::string& mac) {
  constexpr size_t kMacDigits = 12;
  if (mac.size() != kMacDigits) return false;
  for (char c : mac)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

TListItem* FindRowByMac(const TListView* list, const std::string& mac) {
  if (!list) return nullptr;
  for (TListItem* row : list->SelectedItems())
    if (row->SubItemCount() > 1 && row->SubItem(1) == mac) return row;
  return nullptr;
}

TListItem* FindRowByIP(const TListView* list, const std::string& ip) {
  if (!list) return nullptr;
  for (int i = 0; i < list->ItemCount(); ++i) {
    TListItem* row = list->Item(i);
    if (GetRowField(row, "IP Address") == ip) return row;
  }
  return nullptr;
}

std::string NetworkAddress(const std::string& address, const std::string& mask) {
  std::array<unsigned, 4> a = Octets(address), m = Octets(mask);
  std::string out;
  for (int k = 0; k < 4; ++k) {
    if (k) out += '.';
    out += std::to_string(a[k] & m[k]);
  }
  return out;
}

RowHandle::RowHandle(TListItem* row) {
  if (!row) return;
  QVariant v = row->data(0, kSerialRole);
  uint64_t serial = v.isValid() ? v.toULongLong() : 0;
  if (!serial) {
    serial = NextSerial();
    row->setData(0, kSerialRole, QVariant::fromValue<qulonglong>(serial));
  }
  list_ = row->ListView();
  row_ = row;
  serial_ = serial;
}

TListItem* RowHandle::Get() const {
  if (!row_ || !list_) return nullptr;
  // Compare addresses first, without touching the item: a deleted row's
  // pointer is never dereferenced.
  for (int i = 0; i < list_->ItemCount(); ++i) {
    TListItem* row = list_->Item(i);
    if (row == row_) return row->data(0, kSerialRole).toULongLong() == serial_ ? row : nullptr;
  }
  return nullptr;
}
