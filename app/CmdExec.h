#pragma once
// The device operations of the command executor: the procedures that most
// of them share (sending a HELM request, telling a device where to fetch or
// put a file over TFTP, loading a file that a device has sent) and the
// operations built on them. ExecuteDeviceOperation (app/CmdQueue.h) is the
// one dispatch point; it runs only for a row that takes part.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/Ack.h"
#include "app/CmdQueue.h"
#include "helm/HELMVarList.h"
#include "helm/TFTPServer.h"

// ---- Times, in ticks of 10 ms. ----

// The longest wait: its milliseconds still fit the int of a timer (about 24
// days).
inline constexpr int32_t kMaxWaitTicks = INT32_MAX / 10;

// The sum of main-window times (floating-point ticks), truncated toward zero
// and clamped to 1 ... kMaxWaitTicks: a huge or negative setting never gives a
// wait of zero (which a queue wait takes as "no time-out") or less.
int32_t Ticks(double a, double b = 0.0);

// Ticks a wait for an acknowledgement lasts: the command's Arg, but never
// less than the request's own time-out plus kAckWaitMarginTicks, so the wait
// never expires while the request may still be answered or retried. Summed
// in 64 bits, 1 ... kMaxWaitTicks.
inline constexpr int32_t kAckWaitMarginTicks = 100;  // 1 s: time-out checks and event latency
int32_t AckWaitTicks(int32_t arg, int32_t requestTimeout);

// ---- File address steps of a transfer. ----

// A file path split at its last '/' (or '\'): the folder without the
// separator and the bare name.
struct TftpPath {
  std::string folder;
  std::string name;
};
TftpPath SplitTftpPath(const std::string& path);

// The address of the first of at most ten local interfaces whose network
// (address AND netmask) equals the row's; "" when there is none.
std::string LocalServerAddress(TListItem* row);

// Points the TFTP server at the folder (empty: its default folder) and the
// queue's TftpRoot with it; in debug mode logs "Tftp sever path:".
void PointTftpRoot(const std::string& folder);

// Lets the row's device fetch (DeviceReads) or put (DeviceWrites) the bare
// file name on the TFTP server for about the request's time-out.
void AnnounceTransfer(TListItem* row, const std::string& name, TftpDirection direction,
                      int32_t timeoutTicks);

// Every transfer points the TFTP server's root (and the queue's TftpRoot)
// at the folder of its file, so the device's file lands where the load
// that follows looks for it.
enum class TftpStep : uint8_t {
  Fetch,  // the device fetches the file
  Put,    // the device puts the file; the local one is deleted first
};

// The address check of a transfer: the local server address for the row's
// device. False, with the row "Invalid IP!" and the wait ended, when no
// local interface is on the device's network.
bool CheckTransferAddress(TListItem* row, std::string* serverIp);
// The file steps of one file of a transfer whose address check passed: the
// root moves to the file's folder, a put deletes the local file, the
// transfer is announced; returns the bare name the device is told.
std::string PrepareTransferFile(TListItem* row, const std::string& path, TftpStep step,
                                int32_t timeoutTicks);
// Both for a transfer of one file: "Remote Server IP" and "Remote File
// Name" into *serverIp and *remoteName. False after a failed address check;
// then nothing is deleted or announced.
bool FillTransferAddress(TListItem* row, const std::string& path, TftpStep step,
                         int32_t timeoutTicks, std::string* serverIp, std::string* remoteName);

// ---- The request procedure. ----

// Sends the list under the row's MAC with p0 as the password and the
// handler of the kind as completion (holding a copy of the command). A send
// failure shows the client's message, sets "Unsuccess!", ends the wait when
// waitArmed, and returns false.
bool SendPlainRequest(const Command& command, TListItem* row, const TvHELMVarList& list,
                      uint8_t helmCommand, AckKind kind, int32_t timeoutTicks, bool waitArmed);
bool SendExRequest(const Command& command, TListItem* row, const TvHELMVarListEx& list,
                   AckKind kind, int32_t timeoutTicks, bool waitArmed);

// The row's MAC text followed by the text, into the action log.
void LogRow(TListItem* row, const std::string& text);

// ---- The load procedure. ----

// After a loader returned result: 0 logs prefix + path in debug mode and,
// when setOk, sets "OK"; anything else, only while the Status still reads
// ".....", logs the MAC text with the suffix and sets "Unsuccess!".
void FinishLoad(TListItem* row, int result, const std::string& prefix, const std::string& path,
                const std::string& suffix, bool setOk = true);

// Replaces a plain configuration file written for a device by its envelope,
// once the device has fetched it or given up: false when the file is
// missing, already enciphered, or cannot be written.
bool ProtectWrittenFile(const std::string& path);

// ---- Operations. ----

// 12 to 24 and 26: the device requests and transfers.
bool IsDeviceRequestOp(uint8_t op);
void ExecuteDeviceRequest(Command& command, TListItem* row);
// 7, 25, 27, 28, 42 and the completions 17 and 18.
bool IsLoadOp(uint8_t op);
void ExecuteLoad(Command& command, TListItem* row);
// 29 to 49: the extended requests and result loads.
void ExecuteExtendedOperation(Command& command, TListItem* row);

// ---- What the operation drivers share. ----

// Some row shows the absent-device image.
bool AnyRowAbsent(const std::vector<TListItem*>& rows);
// The progress protocol around the queued commands: the dialog (a child of
// parent, with the abort question) shows while the queue runs and goes when
// it is empty, also when a command raised.
void RunWithProgress(TForm* parent, const std::string& caption, const std::string& prompt);
// The same around run, which queues and runs the commands itself (the
// configuration form's device reads).
void RunWithProgress(TForm* parent, const std::string& caption, const std::string& prompt,
                     const std::function<void()>& run);

class TMainForm;

// The configuration write. A writer makes a row's configuration file: 0
// written, -1 failed.
using ConfigFileWriter = std::function<int(TListItem* row, const std::string& file)>;
// Marks each selected row "....." and has its ".WR" file written afresh (the
// old one deleted first); a row whose MAC names no device, or whose writer
// gives -1 or no file, shows "Unsuccess!" and drops out. With ownAddress, ip
// and mask lines that still carry the address of the configuration read
// last become the row's own. The rows whose files are in place, in order.
std::vector<TListItem*> WriteRowFiles(TMainForm& m, const std::vector<TListItem*>& selected,
                                      const ConfigFileWriter& writer, bool ownAddress);
// The commands that make the rows' devices fetch and flash their files (a
// single row first takes the address its file carries), then, with
// ApplyReset, restart them with restartPassword, in the order they run.
void QueueConfigWrite(TMainForm& m, const std::vector<TListItem*>& rows, bool singleRow,
                      const std::string& restartPassword);

// The commands of a firmware upgrade of the rows (marked "....." already)
// with the image at its full path, in the order they run.
void QueueFirmwareUpgrade(TMainForm& m, const std::vector<TListItem*>& rows,
                          const std::string& image);
