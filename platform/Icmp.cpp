/*
 * Sends ICMP echo requests and decides which received packet answers them. PingAddress opens one
 * socket and in each round fills a request, sends it and waits for its reply. The socket kind
 * matters twice: a raw socket delivers the IP header with the packet, and a datagram socket has
 * its identifier set by the kernel, so it must be read back. The sequence counter is shared by all
 * pings of the process, which keeps replies to different requests apart.
 */
#include "platform/Icmp.h"

#include <arpa/inet.h>
#include <errno.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/Clock.h"
#include "platform/UdpSocket.h"

namespace {

constexpr uint8_t kIcmpEchoReply = 0;    // RFC 792
constexpr uint8_t kIcmpEchoRequest = 8;  // RFC 792
constexpr int kRounds = 3;
constexpr int64_t kRoundMs = 1000;       // milliseconds each request is waited for
constexpr size_t kReceiveBuffer = 1024;  // bytes; larger packets are cut, not ours anyway

// Atomic, so pings on several threads draw different numbers; after 65535 it goes on at 0.
std::atomic<uint16_t> g_sequence{0};

void PutLE16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t GetLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The identifier the kernel put into our requests: a datagram ICMP socket
// replaces it with the socket's local "port" (its bytes in network order).
bool DatagramIdentifier(int fd, uint16_t* identifier) {
  // The kernel assigns the port at the first send on an unbound socket, so this must run after
  // SendRequest.
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return false;
  uint8_t bytes[2];
  std::memcpy(bytes, &sa.sin_port, 2);
  *identifier = GetLE16(bytes);
  return true;
}

bool SendRequest(int fd, uint32_t addr, const uint8_t* request) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(addr);
  ssize_t n =
      ::sendto(fd, request, kEchoRequestSize, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  return n == static_cast<ssize_t>(kEchoRequestSize);
}

bool IsOurReply(const uint8_t* data, size_t length, bool raw, EchoId expected) {
  if (!raw) return IsEchoReplyTo(data, length, expected);
  if (!IsEchoReply(data, length)) return false;
  // The low four bits count 32-bit words: 0x45 gives 5 * 4 = 20 bytes. IsEchoReply has already
  // checked that length covers the header and 12 more bytes, so the subtraction below cannot wrap.
  size_t header = static_cast<size_t>(data[0] & 0x0F) * 4;
  return IsEchoReplyTo(data + header, length - header, expected);
}

// Waits until the deadline for the reply to one request. Every other packet
// (other hosts, other processes' pings, our own request on loopback, ICMP
// errors) is passed over and the wait goes on.
bool AwaitReply(int fd, uint32_t addr, bool raw, EchoId expected, int64_t deadline) {
  uint8_t buffer[kReceiveBuffer];
  for (;;) {
    // Recomputed from the fixed deadline on each turn, so packets passed over do not lengthen the
    // wait.
    int64_t left = deadline - TickCount();
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    int ready = ::poll(&p, 1, static_cast<int>(left));
    // A signal only interrupts the wait and it is taken up again; other poll errors end it.
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) continue;
    sockaddr_in from{};
    socklen_t fromLen = sizeof from;
    // MSG_DONTWAIT keeps the call from blocking past the deadline if the packet is gone by the
    // time it is read.
    ssize_t n = ::recvfrom(fd, buffer, sizeof buffer, MSG_DONTWAIT,
                           reinterpret_cast<sockaddr*>(&from), &fromLen);
    if (n <= 0) continue;  // an ICMP error report or nothing after all
    if (fromLen < sizeof from || ntohl(from.sin_addr.s_addr) != addr) continue;
    if (IsOurReply(buffer, static_cast<size_t>(n), raw, expected)) return true;
  }
}

}  // namespace

uint16_t InternetChecksum(const uint8_t* data, size_t length) {
  uint32_t sum = 0;
  size_t i = 0;
  for (; i + 1 < length; i += 2) sum += GetLE16(data + i);
  // The bytes 08 00 01 sum to 0x0008 + 0x0001 = 9, and the result is 0xFFF6.
  if (i < length) sum += data[i];
  // Two folds suffice: after the first the sum is at most 0x1FFFE.
  sum = (sum >> 16) + (sum & 0xFFFF);
  // Needed when the first fold carries again: 0x1FFFF becomes 0x10000, then 1.
  sum = (sum >> 16) + (sum & 0xFFFF);
  return static_cast<uint16_t>(~sum & 0xFFFF);
}

EchoId FillEchoRequest(uint8_t* buffer) {
  EchoId id;
  id.identifier = static_cast<uint16_t>(::getpid() & 0xFFFF);
  id.sequence = g_sequence.fetch_add(1);
  buffer[0] = kIcmpEchoRequest;
  buffer[1] = 0;
  // The checksum field must be zero while the sum is taken; the real value goes in last, once the
  // other bytes are set.
  PutLE16(buffer + 2, 0);
  PutLE16(buffer + 4, id.identifier);
  PutLE16(buffer + 6, id.sequence);
  // Cut to 32 bits to fit the payload, which is not compared when a reply comes in.
  uint32_t ticks = static_cast<uint32_t>(TickCount());
  PutLE16(buffer + 8, static_cast<uint16_t>(ticks & 0xFFFF));
  PutLE16(buffer + 10, static_cast<uint16_t>(ticks >> 16));
  PutLE16(buffer + 2, InternetChecksum(buffer, kEchoRequestSize));
  return id;
}

bool IsEchoReply(const uint8_t* packet, size_t length) {
  if (length < 1) return false;
  size_t header = static_cast<size_t>(packet[0] & 0x0F) * 4;
  if (header < 20) return false;  // no valid IPv4 header is shorter (RFC 791)
  return length >= header + kEchoRequestSize && packet[header] == kIcmpEchoReply;
}

bool IsEchoReplyTo(const uint8_t* icmp, size_t length, EchoId expected) {
  return length >= kEchoRequestSize && icmp[0] == kIcmpEchoReply && icmp[1] == 0 &&
         GetLE16(icmp + 4) == expected.identifier && GetLE16(icmp + 6) == expected.sequence;
}

int OpenIcmpSocket(IcmpSocketKind kind, IcmpSocketKind* opened) {
  if (kind != IcmpSocketKind::kDatagram) {
    int fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    // kRaw returns here even with -1; only kAuto goes on to the datagram socket. The caller owns
    // the descriptor and must close it.
    if (fd >= 0 || kind == IcmpSocketKind::kRaw) {
      if (opened) *opened = IcmpSocketKind::kRaw;
      return fd;
    }
  }
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (opened) *opened = IcmpSocketKind::kDatagram;
  return fd;
}

bool PingAddress(uint32_t addr, IcmpSocketKind kind) {
  IcmpSocketKind opened = kind;
  int fd = OpenIcmpSocket(kind, &opened);
  if (fd < 0) return false;
  bool raw = opened == IcmpSocketKind::kRaw;
  bool answered = false;
  // Each round overwrites answered, so a reply to the first or second request alone does not
  // count. A failed send ends its round at once, without the wait.
  for (int round = 0; round < kRounds; ++round) {
    uint8_t request[kEchoRequestSize];
    // A new sequence number per round keeps a late reply to an earlier request from passing as the
    // answer to this one.
    EchoId expected = FillEchoRequest(request);
    int64_t deadline = TickCount() + kRoundMs;
    // The order matters: send, then read the identifier the kernel chose, then wait for a reply
    // that carries it.
    answered = SendRequest(fd, addr, request) &&
               (raw || DatagramIdentifier(fd, &expected.identifier)) &&
               AwaitReply(fd, addr, raw, expected, deadline);
  }
  ::close(fd);
  return answered;
}

bool ResolveHostIPv4(const std::string& host, uint32_t* addr) {
  // A dotted address is taken as it is, without asking the resolver.
  if (ParseIPv4(host, addr)) return true;
  if (host.empty()) return false;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* result = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &result) != 0 || !result) return false;
  sockaddr_in in{};
  // The AF_INET hint limits results to IPv4, so the address is a sockaddr_in.
  std::memcpy(&in, result->ai_addr, sizeof in);
  *addr = ntohl(in.sin_addr.s_addr);
  ::freeaddrinfo(result);
  return true;
}
