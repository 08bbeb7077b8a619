// The "Log" page: log levels, remote syslog, SMTP and the system log list.
#include "config/ConfigHost.h"
#include "configform/DeviceOperation.h"
#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"

namespace {

// clang-format off
const ControlRow kControls[] = {
    {CONTROL(TabShtLog), .parent = "PageConfig", .caption = "Log"},
    {PLAIN(TLabel, "LbSystem"), .parent = "TabShtLog", .bounds = {10, 13, 60, 17}, .caption = "System"},
    {CONTROL(CBoxSystem), .parent = "TabShtLog", .bounds = {75, 10, 90, 21}, .items = "Enable,Disable"},
    {PLAIN(TLabel, "LbWireless"), .parent = "TabShtLog", .bounds = {190, 13, 60, 17}, .caption = "Wireless"},
    {CONTROL(CBoxWireless), .parent = "TabShtLog", .bounds = {255, 10, 90, 21}, .items = "Enable,Disable"},
    {PLAIN(TLabel, "LbNotice"), .parent = "TabShtLog", .bounds = {370, 13, 60, 17}, .caption = "Notice"},
    {CONTROL(CBoxNotice), .parent = "TabShtLog", .bounds = {435, 10, 90, 21}, .items = "Enable,Disable"},
    {CONTROL(ChkRemoteSyslogStatus), .parent = "TabShtLog", .bounds = {10, 45, 120, 17}, .caption = "Remote Syslog"},
    {CONTROL(PSyslogIP), .parent = "TabShtLog", .bounds = {150, 43, 140, 21}},
    {CONTROL(ChkSMTPstatus), .parent = "TabShtLog", .bounds = {10, 272, 120, 17}, .caption = "SMTP"},
    {PLAIN(TLabel, "LbSMTPserverIP"), .parent = "TabShtLog", .bounds = {28, 297, 110, 17}, .caption = "SMTP Server IP"},
    {CONTROL(PSMTPserverIP), .parent = "TabShtLog", .bounds = {150, 294, 140, 21}},
    {PLAIN(TLabel, "LbSMTPsender"), .parent = "TabShtLog", .bounds = {28, 324, 110, 17}, .caption = "Sender"},
    {CONTROL(EdtSMTPsender), .parent = "TabShtLog", .bounds = {150, 321, 250, 21}},
    {PLAIN(TLabel, "LbSMTPrecipient"), .parent = "TabShtLog", .bounds = {28, 351, 110, 17}, .caption = "Recipient"},
    {CONTROL(EdtSMTPrecipient), .parent = "TabShtLog", .bounds = {150, 348, 250, 21}},
    {CONTROL(LBLog), .parent = "TabShtLog", .bounds = {5, 115, 538, 250}, .flags = kHidden},
    {CONTROL(LVLog), .parent = "TabShtLog", .bounds = {5, 115, 538, 250}, .columns = "Time:130,Type:80,Message:300"},
    {CONTROL(BT_Log), .parent = "TabShtLog", .bounds = {380, 371, 75, 25}, .caption = "Log", .onClick = "BT_LogClick"},
    {CONTROL(BT_LogClear), .parent = "TabShtLog", .bounds = {465, 371, 75, 25}, .caption = "Clear", .onClick = "BT_LogClearClick"},
};
// clang-format on

}  // namespace

std::span<const ControlRow> LogPageControls() { return kControls; }

namespace {

// Waits for the log's upload after its request, in ticks of 10 ms (15 s).
constexpr int32_t kLogUploadTicks = 1500;

// "1" when the level's combo reads exactly "Enable", else "0".
std::string LevelText(const TComboBox* level) { return level->Text() == "Enable" ? "1" : "0"; }

}  // namespace

void TConfig_KXR_3460::BT_LogClick(TControl*) {
  TListItem* row = DataOperationRow();
  if (!row) return;
  const std::string system = LevelText(CBoxSystem);
  const std::string wireless = LevelText(CBoxWireless);
  const std::string notice = LevelText(CBoxNotice);
  const std::string log = DeviceResultFile("Log");
  LBLog->Clear();
  RunDataOperation(this, row,
                   {
                       {opPutSystemLog,
                        true,
                        0,
                        {ConfigHost()->AccessPassword(), system, wireless, notice, log}},
                       {opDelay, false, kLogUploadTicks, {}},
                       {opLoadLog, true, 0, {log}},
                   },
                   {"Log", "Logging ...", true, true});
}

// The erase request does not hold the queue: the run ends as soon as it is
// sent, and the row's final Status comes with the acknowledgement later.
// The view is emptied whatever the outcome.
void TConfig_KXR_3460::BT_LogClearClick(TControl*) {
  TListItem* row = DataOperationRow();
  if (!row) return;
  RunDataOperation(this, row,
                   {{opDeleteSysLog, true, 0, {ConfigHost()->AccessPassword(), "1"}}},
                   {"Delect SysLog", "Delect SysLog ...", true, false});
  LVLog->Clear();
}
