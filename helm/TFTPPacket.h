#pragma once
// TFTP packets (RFC 1350 section 5): parsing of what peers send, building of
// what the server sends, and the rules for requested file names. Pure
// functions over byte buffers; they never read past the given size.
#include <cstddef>
#include <cstdint>
#include <string>

enum TftpOpcode : uint16_t {
  kTftpOpRrq = 1,
  kTftpOpWrq = 2,
  kTftpOpData = 3,
  kTftpOpAck = 4,
  kTftpOpError = 5,
};

// RFC 1350 error codes the server sends.
enum TftpWireError : uint16_t {
  kTftpWireUndefined = 0,
  kTftpWireFileNotFound = 1,
  kTftpWireAccessViolation = 2,
  kTftpWireDiskFull = 3,
};

constexpr size_t kTftpBlockSize = 512;    // bytes of data per DATA packet (RFC 1350 section 2)
constexpr size_t kTftpHeaderSize = 4;     // opcode and block number or error code
constexpr size_t kTftpBufferSize = 2048;  // bytes of a request looked at; a session's buffers

struct TftpRequest {
  uint16_t opcode = 0;  // kTftpOpRrq or kTftpOpWrq
  std::string fileName;
  std::string mode;
};

// Opcode (bytes 0-1) and block number or error code (bytes 2-3), big-endian;
// 0 when size < 4.
uint16_t TftpOpcodeOf(const uint8_t* data, size_t size);
uint16_t TftpBlockOf(const uint8_t* data, size_t size);

// An RRQ or WRQ: the file name runs from byte 2 to its zero byte, the mode
// from there to the next; each ends at its zero byte or at the end of the
// bytes. Options after the mode are ignored (we never acknowledge them, so
// the peer falls back to plain RFC 1350, RFC 2347 section 3). False for
// fewer than 4 bytes or another opcode.
bool TftpParseRequest(const uint8_t* data, size_t size, TftpRequest* out);

// Each writes into buf (at least kTftpHeaderSize + dataLen bytes) and
// returns the packet's length.
size_t TftpBuildData(uint8_t* buf, uint16_t block, const uint8_t* data, size_t dataLen);
size_t TftpBuildAck(uint8_t* buf, uint16_t block);
// An ERROR with an empty message: always 5 bytes.
size_t TftpBuildError(uint8_t* buf, uint16_t code);

// The requested name with leading and trailing blanks and control
// characters removed.
std::string TftpTrimName(const std::string& name);

// True for a bare file name that stays in the served folder: not empty, no
// '/' or '\', no "..", not ".", no drive letter ("C:...").
bool TftpIsBareName(const std::string& name);
