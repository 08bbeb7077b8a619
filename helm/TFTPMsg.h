#pragma once
// The status record of one TFTP transfer and the server's status table.
// Every step of every transfer reaches the server's status callback as a
// TvTFTPMsg: statuses 3 to 0 for progress, the codes -1101 to -1114 for
// failures, each with its text from the table (prefix "(TvTFTP) ").
#include <cstdint>
#include <functional>
#include <string>

enum TvTFTPStatus : int32_t {
  kTftpDone = 3,          // transfer complete
  kTftpTransferring = 2,  // a packet went out and more is to come
  kTftpConnected = 1,     // session created
  kTftpDisconnected = 0,  // session destroyed
  // -1101 to -1108 stand, in order, for the RFC 1350 error codes 0 to 7.
  kTftpErrUndefined = -1101,
  kTftpErrFileNotFound = -1102,
  kTftpErrAccessViolation = -1103,
  kTftpErrDiskFull = -1104,
  kTftpErrBadOperation = -1105,
  kTftpErrUnknownPort = -1106,
  kTftpErrFileExists = -1107,
  kTftpErrNoSuchUser = -1108,
  kTftpErrSocket = -1109,
  kTftpErrSendReceive = -1110,
  kTftpErrNotReady = -1111,
  kTftpErrBadPacket = -1112,
  kTftpErrTimeout = -1113,
  kTftpErrCancelled = -1114,
};

// The table text of a status code; empty for a code outside the table.
const std::string& TftpStatusText(int32_t code);

// RequestKind values: who moves the file which way.
enum TvTFTPRequestKind : int32_t {
  kTftpReadRequest = 1,   // the device reads a file from us (RRQ)
  kTftpWriteRequest = 2,  // the device writes a file to us (WRQ)
};

struct TvTFTPMsg {
  int32_t Status = kTftpErrNotReady;
  std::string StatusText = TftpStatusText(kTftpErrNotReady);
  int32_t RequestKind = kTftpReadRequest;
  std::string Mode = "octet";      // the request's mode text as received; never interpreted
  std::string PeerIP = "0.0.0.0";  // requester, dotted decimal
  std::string LocalIP = "127.0.0.1";
  int32_t ServerPort = 69;
  std::string FileName;          // as received
  int64_t BytesTransferred = 0;  // bytes read from or written to the local file
  int32_t LastBlockLength = -1;  // data bytes of the last block; -1 before the first
  int32_t PeerPort = 0;
  int32_t SessionNumber = -1;  // running number of sessions, from 0
  int32_t Timeout = 1000;      // ticks of 10 ms allowed for the peer's next packet
  int32_t Retries = 0;         // sends of the current DATA block (read sessions)
};

// The status callback. The record is the calling session's own copy and is
// valid only during the call; setting *cancel to true cancels the session at
// its next step.
using TvTFTPEvent = std::function<void(const TvTFTPMsg* msg, bool* cancel)>;
