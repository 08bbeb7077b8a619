// The "Log" page: log levels, remote syslog, SMTP and the system log list.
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
