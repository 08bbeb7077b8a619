#pragma once
// The HELM wire format: the 36-byte header, the request digest, plain and
// extended entries, and the encoding of each value type from its text and
// back. Every function here is pure; the client does the sending.
//
// Header (both directions): magic 09 2B 13 38, command, sequence number,
// length (big-endian, header + entries), 00 00, 10 00 (low four bits of
// byte 10 carry a reply's result), 16-byte MD5 digest, 6-byte target MAC,
// 01 00. The digest is MD5 over the datagram with the digest bytes zero,
// followed by the access password's bytes, which are never sent.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "helm/HELMVarList.h"

constexpr size_t kHelmHeaderSize = 36;           // bytes
constexpr size_t kHelmRequestBufferSize = 8192;  // largest request datagram, bytes
constexpr size_t kHelmReceiveBufferSize = 8912;  // largest reply datagram taken, bytes
constexpr uint16_t kHelmPort = 64512;            // the devices' HELM port
constexpr uint8_t kHelmMagic[4] = {0x09, 0x2B, 0x13, 0x38};
constexpr size_t kHelmDigestOffset = 12;
constexpr size_t kHelmMacOffset = 28;

namespace HelmCommand {
enum : uint8_t { Discover = 1, Set = 3, Get = 5 };
}  // namespace HelmCommand

using HelmMac = std::array<uint8_t, 6>;

// A MAC text as a target: blanks are allowed, what remains must be exactly
// 12 hex digits. False otherwise (the sender then raises -1010).
bool ParseHelmMac(const std::string& text, HelmMac* mac);

// The 36-byte request header with a zero length field and digest.
std::string BuildHelmHeader(uint8_t command, uint8_t sequence, const HelmMac& mac);
// Writes the length field (the datagram's size) and then the digest keyed
// by password. The datagram must hold at least the header.
void SignHelmDatagram(std::string& datagram, const std::string& password);

// Encodes one entry and appends it to out. Product 0 writes a plain entry
// with id8, any other product an extended entry with id16. Returns the
// entry's size, -1007 for a type outside 1 to 17, or -1013 when out would
// grow beyond limit bytes (out is then unchanged). A value text that its
// type rejects throws ConvertError.
int EncodeVariable(uint8_t id8, uint8_t type, const std::string& value, std::string& out,
                   uint8_t product = 0, uint16_t id16 = 0, size_t limit = kHelmRequestBufferSize);

// Decodes the entry at in (avail bytes remain) into value. Returns the bytes
// the entry occupies; -1005 when it is not the expected variable or no
// entry is left; -1013 when its length field is below 3, reaches past the
// received bytes or does not fit the type; -1007 for an unknown type.
// value is changed only on success. Never throws.
int DecodeVariable(uint8_t id8, uint8_t type, std::string& value, const uint8_t* in, size_t avail,
                   uint8_t product = 0, uint16_t id16 = 0);

// Appends a request's entries to out (which already holds the header).
// Discover: none; set: every writable item with its value; get: every
// readable item without a value. Returns the entries' length or the first
// negative code (-1006 for another command).
int BuildPayload(const TvHELMVarList& list, uint8_t command, std::string& out);
int BuildPayloadEx(const TvHELMVarListEx& list, uint8_t command, std::string& out);

// Reads a reply's entries (the bytes after the header) into the list's
// readable items and sub-variables, in list order. Returns the bytes
// consumed or the first negative code; values decoded before a failure
// stay. Bytes after the last expected entry are ignored. Never throws.
int ParseReply(TvHELMVarList& list, uint8_t command, const uint8_t* in, size_t avail);
int ParseReplyEx(TvHELMVarListEx& list, uint8_t command, const uint8_t* in, size_t avail);

// The HELM code of a reply's result nibble (0 -> 0, 1 -> -1011, ...).
int HelmResultCode(uint8_t result);

// A whole signed request datagram: header, entries, length and digest.
// Returns 0 or the payload's negative code; throws ConvertError for a value
// text its type rejects.
int BuildHelmRequest(uint8_t command, uint8_t sequence, const HelmMac& mac,
                     const std::string& password, const TvHELMVarList& list, std::string* out);
int BuildHelmRequestEx(uint8_t command, uint8_t sequence, const HelmMac& mac,
                       const std::string& password, const TvHELMVarListEx& list, std::string* out);

// The fields of a received header.
struct HelmHeader {
  uint8_t command = 0;
  uint8_t sequence = 0;
  uint16_t length = 0;
  uint8_t result = 0;  // low four bits of byte 10
  HelmMac mac{};
};
// True when data holds at least a header that starts with the magic.
bool ReadHelmHeader(const uint8_t* data, size_t size, HelmHeader* header);
