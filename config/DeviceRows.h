#pragma once
// The rows of the main window's device list: one list item per access point,
// its caption the product code and its cells the fields below, read and
// written by field name. Every device operation marks, reads and updates its
// rows through these functions. They live beneath the main window so that the
// configuration forms can read a row too.
//
//   "Product Code"  caption      "F/W Version"  cell 4
//   "Model Name"    cell 0       "Device Name"  cell 5
//   "Mac Address"   cell 1       "Action"       cell 6
//   "IP Address"    cell 2       "Status"       cell 7
//   "Netmask"       cell 3       "Retry"        cell 8
//
// A row is made with six cells (Model Name to Device Name); the first
// SetRowStatus or SetRowAction appends Action, Status and Retry.
#include <QPointer>
#include <cstdint>
#include <string>

#include "ui/ListView.h"

// Status words of the Status cell, compared exactly everywhere.
inline constexpr const char* kStatusTakesPart = ".....";
inline constexpr const char* kStatusSent = "..";
inline constexpr const char* kStatusOk = "OK";
inline constexpr const char* kStatusUnsuccess = "Unsuccess!";
inline constexpr const char* kStatusNoResponse = "No Response!";
inline constexpr const char* kStatusAborted = "Aborted!";
inline constexpr const char* kStatusInvalidIp = "Invalid IP!";

// What GetRowField answers for an unknown name, a null row or a missing cell.
inline constexpr const char* kUnknownField = "Unknown Field!";

// The country code of the configuration read last; empty at start.
extern std::string CurrentCountryId;

// The named field, or "Unknown Field!" for a name that is not one of the ten
// (letter case counts), a null row, or a row that lacks the cell.
std::string GetRowField(const TListItem* row, const std::string& field);
// 0 when the cell was replaced; -1 for an unknown name, a null row or a
// missing cell. Never appends cells.
int SetRowField(TListItem* row, const std::string& field, const std::string& value);

// Writes the Status cell; a text equal to "TIMEOUT!" in any letter case is
// written as "No Response!". A row without the operation cells gets them:
// Action "", Status text, Retry "0".
void SetRowStatus(TListItem* row, const std::string& text);
// Writes the Action cell; a row without the operation cells gets Action text,
// Status "", Retry "0".
void SetRowAction(TListItem* row, const std::string& text);
// Cell 7 and cell 6 read directly: a row without that cell (or a null row)
// raises Exception with the list's index error; callers mark their rows
// through SetRowStatus or SetRowAction first.
std::string GetRowStatus(const TListItem* row);
std::string GetRowAction(const TListItem* row);

// A row's MAC text names a device and its files only when it is exactly 12
// hex digits.
bool IsDeviceMacText(const std::string& mac);

// The first selected row (in list order) whose Mac Address equals the text
// exactly, or null.
TListItem* FindRowByMac(const TListView* list, const std::string& mac);
// The first row of the whole list whose IP Address equals the text exactly,
// or null.
TListItem* FindRowByIP(const TListView* list, const std::string& ip);

// The dotted network address of an address under a mask: the first four
// dot-separated pieces of each are decimal octets (a piece that is missing or
// not a number counts as 0; only the low 8 bits count), ANDed pairwise.
std::string NetworkAddress(const std::string& address, const std::string& mask);

// A checked reference to a device row for references that outlive a handler
// (queued commands, the copy source, the paste target). Get() gives the row
// while it is still in its list and null once it has been deleted, even when
// a new row has been made at the same address since.
class RowHandle {
 public:
  RowHandle() = default;
  RowHandle(TListItem* row);  // NOLINT: implicit, a row converts to its handle
  TListItem* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const RowHandle& other) const {
    return row_ == other.row_ && serial_ == other.serial_;
  }
  void Reset() { *this = RowHandle(); }

 private:
  QPointer<TListView> list_;
  TListItem* row_ = nullptr;
  uint64_t serial_ = 0;
};
