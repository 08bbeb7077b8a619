/*
 * Converts between raw datagram bytes and TFTP fields, and decides which requested names are
 * acceptable. Parsing checks sizes itself, while the builders trust the caller's buffer to be
 * large enough. Names are trimmed first and then tested, since the bare-name test does not trim.
 */
#include "helm/TFTPPacket.h"

#include <cstring>

namespace {
void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v & 0xFF);
}

uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// The text from pos up to its zero byte or the end; pos moves past the zero.
std::string TakeText(const uint8_t* data, size_t size, size_t* pos) {
  // Without a zero byte pos ends at size, so a following call yields an empty string.
  size_t start = *pos;
  size_t end = start;
  while (end < size && data[end] != 0) ++end;
  *pos = end < size ? end + 1 : end;
  return std::string(reinterpret_cast<const char*>(data) + start, end - start);
}

bool IsBlankOrControl(unsigned char c) { return c <= 0x20 || c == 0x7F; }
}  // namespace

uint16_t TftpOpcodeOf(const uint8_t* data, size_t size) {
  return size < kTftpHeaderSize ? 0 : GetU16(data);
}

uint16_t TftpBlockOf(const uint8_t* data, size_t size) {
  // 0 is also a real block number, so callers must check the length first.
  return size < kTftpHeaderSize ? 0 : GetU16(data + 2);
}

bool TftpParseRequest(const uint8_t* data, size_t size, TftpRequest* out) {
  if (size < kTftpHeaderSize) return false;
  uint16_t op = GetU16(data);
  if (op != kTftpOpRrq && op != kTftpOpWrq) return false;
  size_t pos = 2;
  out->opcode = op;
  out->fileName = TakeText(data, size, &pos);
  out->mode = TakeText(data, size, &pos);
  return true;
}

size_t TftpBuildData(uint8_t* buf, uint16_t block, const uint8_t* data, size_t dataLen) {
  PutU16(buf, kTftpOpData);
  PutU16(buf + 2, block);
  // A session reads file data straight into its send buffer behind the header; then nothing needs
  // copying. With dataLen 0, data may be null.
  if (dataLen > 0 && data != buf + kTftpHeaderSize)
    std::memmove(buf + kTftpHeaderSize, data, dataLen);
  return kTftpHeaderSize + dataLen;
}

size_t TftpBuildAck(uint8_t* buf, uint16_t block) {
  PutU16(buf, kTftpOpAck);
  PutU16(buf + 2, block);
  return kTftpHeaderSize;
}

size_t TftpBuildError(uint8_t* buf, uint16_t code) {
  PutU16(buf, kTftpOpError);
  PutU16(buf + 2, code);
  // The zero byte ends the empty message, so buf needs 5 bytes, one beyond the header.
  buf[4] = 0;
  return 5;
}

std::string TftpTrimName(const std::string& name) {
  size_t b = 0;
  size_t e = name.size();
  while (b < e && IsBlankOrControl(static_cast<unsigned char>(name[b]))) ++b;
  while (e > b && IsBlankOrControl(static_cast<unsigned char>(name[e - 1]))) --e;
  // A name of blanks alone becomes empty, which TftpIsBareName rejects.
  return name.substr(b, e - b);
}

bool TftpIsBareName(const std::string& name) {
  if (name.empty() || name == ".") return false;
  if (name.find_first_of("/\\") != std::string::npos) return false;
  // Matches anywhere, so "a..b" is refused too.
  if (name.find("..") != std::string::npos) return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
  return true;
}
