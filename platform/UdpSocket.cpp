/*
 * Turns a non-blocking UDP descriptor into callbacks on the Qt event loop. Open binds the
 * descriptor and attaches a notifier, whose signal runs Drain, and Drain hands each datagram to
 * OnDatagram. The descriptor, notifier and context object are created together and released
 * together by Close, and a negative fd_ marks the closed state that the other methods test.
 * Addresses and ports are converted to and from network order only at the system calls.
 */
#include "platform/UdpSocket.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/Guard.h"

UdpSocket::UdpSocket() = default;

UdpSocket::~UdpSocket() { Close(); }

bool UdpSocket::Open(uint32_t addr, uint16_t port, bool broadcast, std::string* error) {
  // An earlier socket is given up first, so a failed Open leaves this object closed, not on its
  // old port.
  Close();
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  if (broadcast) {
    int on = 1;
    // Without this option the system refuses sends to a broadcast address. The error text is taken
    // before close, which may change errno.
    if (::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
      if (error) *error = std::strerror(errno);
      ::close(fd);
      return false;
    }
  }
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(addr);
  sa.sin_port = htons(port);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    if (error) *error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  fd_ = fd;
  context_ = std::make_unique<QObject>();
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, context_.get(),
                   [this] { Drain(); });
  return true;
}

void UdpSocket::Close() {
  // The notifier goes before the descriptor is closed; otherwise it would watch a number the
  // system may already have given to another file.
  notifier_.reset();
  context_.reset();
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

// After an Open with port 0 this gives the port the system chose; 0 means closed or failed.
uint16_t UdpSocket::LocalPort() const {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return 0;
  return ntohs(sa.sin_port);
}

uint32_t UdpSocket::LocalAddr() const {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return 0;
  return ntohl(sa.sin_addr.s_addr);
}

bool UdpSocket::SendTo(const void* data, size_t len, uint32_t addr, uint16_t port,
                       std::string* error) {
  if (fd_ < 0) {
    if (error) *error = "socket is not open";
    return false;
  }
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(addr);
  sa.sin_port = htons(port);
  ssize_t n;
  do {
    // The socket does not block, so a full send buffer is reported as an error here; only an
    // interrupted call is repeated.
    n = ::sendto(fd_, data, len, 0, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  } while (n < 0 && errno == EINTR);
  if (n < 0 || static_cast<size_t>(n) != len) {
    if (error) *error = n < 0 ? std::strerror(errno) : "short send";
    return false;
  }
  return true;
}

void UdpSocket::Drain() {
  // Read everything pending now; a handler may re-enter the event loop and
  // even close this socket, so the descriptor is checked on every turn.
  // One receive buffer per thread, reused: the datagram's own bytes are
  // copied out before any handler runs, so a nested Drain may reuse it.
  static thread_local std::vector<uint8_t> buffer(kMaxDatagram);
  // The limit keeps a steady stream or a lasting error from holding the event loop. Datagrams left
  // over raise the notifier again.
  for (int guard = 0; guard < 4096 && fd_ >= 0; ++guard) {
    UdpDatagram d;
    sockaddr_in sa{};
    socklen_t slen = sizeof sa;
    ssize_t n = ::recvfrom(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT | MSG_TRUNC,
                           reinterpret_cast<sockaddr*>(&sa), &slen);
    if (n < 0) {
      if (errno == EINTR) continue;
      // EAGAIN: drained. ECONNREFUSED and the like from an earlier send: skip.
      if (errno == EAGAIN || errno == EWOULDBLOCK) return;
      continue;
    }
    d.trueSize = static_cast<size_t>(n);
    // MSG_TRUNC makes n the real length, which may exceed the buffer, so the copy is capped. An
    // empty datagram gives n = 0 and is still delivered.
    d.data.assign(buffer.begin(),
                  buffer.begin() + static_cast<std::ptrdiff_t>(std::min(d.trueSize, kMaxDatagram)));
    d.fromAddr = ntohl(sa.sin_addr.s_addr);
    d.fromPort = ntohs(sa.sin_port);
    if (OnDatagram) GuardedCall([&] { OnDatagram(d); });
  }
}

bool ParseIPv4(const std::string& text, uint32_t* addr) {
  uint32_t value = 0;
  int parts = 0;
  size_t i = 0;
  while (parts < 4) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    uint32_t octet = 0;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      octet = octet * 10 + static_cast<uint32_t>(text[i] - '0');
      // Leading zeros are read as decimal: "010" is 10, but "0010" has too many digits.
      if (++digits > 3 || octet > 255) return false;
      ++i;
    }
    value = (value << 8) | octet;
    ++parts;
    if (parts < 4) {
      if (i >= text.size() || text[i] != '.') return false;
      ++i;
    }
  }
  if (i != text.size()) return false;
  if (addr) *addr = value;
  return true;
}

std::string FormatIPv4(uint32_t a) {
  return std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 255) + "." +
         std::to_string((a >> 8) & 255) + "." + std::to_string(a & 255);
}
