#pragma once
// ICMP echo (RFC 792) for the presence ping of listed devices, on a raw ICMP
// socket when the process may open one (CAP_NET_RAW), else on the kernel's
// unprivileged ICMP datagram socket (allowed by net.ipv4.ping_group_range).
#include <cstddef>
#include <cstdint>
#include <string>

// Size of our echo request in bytes: 8 bytes of ICMP header, 4 of payload.
constexpr size_t kEchoRequestSize = 12;

enum class IcmpSocketKind { kAuto, kRaw, kDatagram };

// The identifier and sequence number of one echo request as its bytes read
// little-endian (the order in which they are written).
struct EchoId {
  uint16_t identifier = 0;
  uint16_t sequence = 0;
};

// RFC 1071 Internet checksum: the bytes summed as 16-bit little-endian words
// (an odd last byte is a word with a zero high byte), carries folded back,
// one's complement. Stored little-endian it is the correct checksum on the
// wire (RFC 1071 section 2(B): the sum does not depend on byte order).
uint16_t InternetChecksum(const uint8_t* data, size_t length);

// Fills kEchoRequestSize bytes with an echo request: type 8, code 0, the
// checksum, identifier = low 16 bits of the process id, sequence number from
// a program-wide 16-bit counter (starts at 0, one more per request), payload
// = the tick count in milliseconds; all little-endian. Returns its id.
EchoId FillEchoRequest(uint8_t* buffer);

// A received IPv4 packet (IP header included, as a raw socket delivers it)
// long enough to hold the IP header and 12 ICMP bytes, whose ICMP type is 0
// (echo reply).
bool IsEchoReply(const uint8_t* packet, size_t length);

// An ICMP message (no IP header) that is the echo reply to the request with
// this identifier and sequence number.
bool IsEchoReplyTo(const uint8_t* icmp, size_t length, EchoId expected);

// Opens an ICMP socket of the asked kind; kAuto tries the raw socket first,
// then the datagram socket. Returns the descriptor (or -1) and the kind
// that was opened.
int OpenIcmpSocket(IcmpSocketKind kind, IcmpSocketKind* opened);

// Three echo requests to addr (host byte order), each waited for up to one
// second; true when the third one was answered by addr with an echo reply
// carrying our identifier and that request's sequence number. All three
// rounds are always made. Blocks for up to about three seconds; false when
// no ICMP socket can be opened.
bool PingAddress(uint32_t addr, IcmpSocketKind kind = IcmpSocketKind::kAuto);

// Reads a dotted-decimal address, else resolves the name to its first IPv4
// address. False when neither works.
bool ResolveHostIPv4(const std::string& host, uint32_t* addr);
