/*
 * Turns a transfer status code into its fixed text by arithmetic on the code, folding two separate
 * ranges into one array whose order must match them.
 */
#include "helm/TFTPMsg.h"

#include <array>

namespace {
// Index: 3 - code for the statuses 3..0, -1097 - code for -1101..-1114.
const std::array<std::string, 18>& Table() {
  static const std::array<std::string, 18> table = {
      "(TvTFTP) Success to transfer file.",
      "(TvTFTP) File is transferring...",
      "(TvTFTP) A TFTP session is connected...",
      "(TvTFTP) A TFTP session is disconnected...",
      "(TvTFTP) Undefined error:",
      "(TvTFTP) File not found!",
      "(TvTFTP) Access violation!",
      "(TvTFTP) Disk full!",
      "(TvTFTP) Bad operation!",
      "(TvTFTP) Unknown port!",
      "(TvTFTP) File already exist!",
      "(TvTFTP) No such user!",
      "(TvTFTP) Fail to open socket!Please check if the network is ready.",
      "(TvTFTP) Fail to send or receive socket packet!",
      "(TvTFTP) Socket is not ready!",
      "(TvTFTP) Bad packet!",
      "(TvTFTP) Timeout!",
      "(TvTFTP) Transfer has been canceled.",
  };
  // Built on first call, so records constructed during static initialization can already use it.
  return table;
}
}  // namespace

const std::string& TftpStatusText(int32_t code) {
  // Gives unknown codes a reference that stays valid after the return.
  static const std::string none;
  if (code >= 0 && code <= 3) return Table()[static_cast<size_t>(3 - code)];
  // -1101 gives index 4, right after the four progress texts; -1114 gives 17, the last.
  if (code <= -1101 && code >= -1114) return Table()[static_cast<size_t>(-1097 - code)];
  return none;
}
