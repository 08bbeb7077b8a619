// The "SNTP" page: SNTP server, time zone, daylight saving.
#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"

namespace {

// clang-format off
const ControlRow kControls[] = {
    {CONTROL(TabShtSNTP), .parent = "PageConfig", .caption = "SNTP"},
    {PLAIN(TLabel, "LbSNTPip"), .parent = "TabShtSNTP", .bounds = {10, 15, 120, 17}, .caption = "SNTP Server IP"},
    {CONTROL(PanelSNTPip), .parent = "TabShtSNTP", .bounds = {140, 12, 140, 21}},
    {CONTROL(EdSNTPip), .parent = "TabShtSNTP", .bounds = {290, 12, 120, 21}, .flags = kHidden},
    {PLAIN(TLabel, "LbSNTPtime"), .parent = "TabShtSNTP", .bounds = {10, 42, 120, 17}, .caption = "Time Zone"},
    {CONTROL(CBoxSNTPtime), .parent = "TabShtSNTP", .bounds = {140, 39, 400, 21}, .onChange = "CBoxSNTPtimeChange"},
    {CONTROL(CBoxSNTPtimetoUser), .parent = "TabShtSNTP", .bounds = {140, 39, 400, 21}, .onChange = "CBoxSNTPtimetoUserChange"},
    {CONTROL(EdSNTPtzone), .parent = "TabShtSNTP", .bounds = {140, 66, 400, 21}, .flags = kHidden},
    {PLAIN(TLabel, "LbDaySave"), .parent = "TabShtSNTP", .bounds = {10, 69, 120, 17}, .caption = "Daylight Saving"},
    {CONTROL(CBoxDaySave), .parent = "TabShtSNTP", .bounds = {140, 66, 90, 21}, .items = "Enable,Disable"},
    {PLAIN(TLabel, "LbSNTPltime"), .parent = "TabShtSNTP", .bounds = {10, 96, 120, 17}, .caption = "Local Time"},
    {CONTROL(EdSNTPltime), .parent = "TabShtSNTP", .bounds = {140, 93, 250, 21}},
    {CONTROL(LBSntpList), .parent = "TabShtSNTP", .bounds = {5, 130, 538, 200}, .flags = kHidden},
};
// clang-format on

}  // namespace

std::span<const ControlRow> SNTPPageControls() { return kControls; }

// The two zone combos show the same list (the visible one without each
// line's first character): a choice in one selects the same line in the
// other. A line that begins with "0" is a zone without daylight saving.
void TConfig_KXR_3460::CBoxSNTPtimeChange(TControl*) {
  CBoxSNTPtimetoUser->SetItemIndex(CBoxSNTPtime->ItemIndex());
  const bool noDaylightSaving = CBoxSNTPtime->Text().starts_with('0');
  if (noDaylightSaving) CBoxDaySave->SelectByText("Disable");
  CBoxDaySave->SetEnabled(!noDaylightSaving);
}

void TConfig_KXR_3460::CBoxSNTPtimetoUserChange(TControl*) {
  CBoxSNTPtime->SetItemIndex(CBoxSNTPtimetoUser->ItemIndex());
  CBoxSNTPtimeChange(CBoxSNTPtime);
}
