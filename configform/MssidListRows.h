#pragma once
// The Multi-SSID list views' rows as the widget-free rules take them
// (mssid/MssidRows.h): a row's caption is its Index, its sub-items the
// columns below. The editor page and Apply's Multi-SSID step read and write
// the lists through these.
#include "mssid/MssidRows.h"

class TListItem;
class TListView;

namespace mssidlist {

// The columns of a row, after its caption.
enum Column { kSsid, kBand, kSecurity, kVlanId, kKeyIndex, kEthernet, kBroadcast, kValue };

MssidRow RowOf(const TListItem* item);
// The caption and the columns; the Value column only when the row has one.
void SetRow(TListItem* item, const MssidRow& r);
MssidRows ReadRows(const TListView* view);
// Replaces every row of the view.
void WriteRows(TListView* view, const MssidRows& rows);
// Appends copies of the rows of `from`.
void AppendRows(TListView* view, const TListView* from);

}  // namespace mssidlist
