/*
 * Moves Multi-SSID rows between list views and plain row values. RowOf and SetRow convert a single
 * row and are inverses over the Column order; the other functions loop over them, so a new column
 * has to be added to both.
 */
#include "configform/MssidListRows.h"

#include <string>
#include <vector>

#include "ui/ListView.h"

namespace mssidlist {

MssidRow RowOf(const TListItem* item) {
  MssidRow r;
  r.caption = item->Caption();
  r.ssid = item->SubItem(kSsid);
  r.band = item->SubItem(kBand);
  r.security = item->SubItem(kSecurity);
  r.vlanId = item->SubItem(kVlanId);
  r.keyIndex = item->SubItem(kKeyIndex);
  r.ethernet = item->SubItem(kEthernet);
  r.broadcast = item->SubItem(kBroadcast);
  // Value is the last column, index 7, so a row with eight sub-items has it and one with seven
  // does not.
  r.hasValue = item->SubItemCount() > kValue;
  r.value = item->SubItem(kValue);
  return r;
}

void SetRow(TListItem* item, const MssidRow& r) {
  item->SetCaption(r.caption);
  // Position decides the column here: the order must match the Column enum that RowOf reads by.
  std::vector<std::string> columns{r.ssid,     r.band,     r.security, r.vlanId,
                                   r.keyIndex, r.ethernet, r.broadcast};
  if (r.hasValue) columns.push_back(r.value);
  item->SetSubItems(columns);
}

MssidRows ReadRows(const TListView* view) {
  MssidRows rows;
  for (int i = 0; i < view->ItemCount(); ++i) rows.push_back(RowOf(view->Item(i)));
  return rows;
}

void WriteRows(TListView* view, const MssidRows& rows) {
  view->Clear();
  for (const MssidRow& r : rows) SetRow(view->AddItem(), r);
}

void AppendRows(TListView* view, const TListView* from) {
  for (int i = 0; i < from->ItemCount(); ++i) SetRow(view->AddItem(), RowOf(from->Item(i)));
}

}  // namespace mssidlist
