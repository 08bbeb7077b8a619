#pragma once
// An IPv4 UDP socket on POSIX, watched by a QSocketNotifier. Each readiness
// notification drains every pending datagram; the true size of each datagram
// is read with MSG_TRUNC so a length check sees what really arrived.
// Addresses are in host byte order.
#include <QObject>
#include <QSocketNotifier>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct UdpDatagram {
  std::vector<uint8_t> data;  // at most the receive buffer size
  size_t trueSize = 0;        // bytes that arrived, even when more than data holds
  uint32_t fromAddr = 0;
  uint16_t fromPort = 0;
};

class UdpSocket {
 public:
  static constexpr size_t kMaxDatagram = 65536;

  UdpSocket();
  ~UdpSocket();
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  // Binds to addr:port (0 = any); never sets SO_REUSEADDR, so a port in use
  // fails here. Returns false with the reason in *error.
  bool Open(uint32_t addr, uint16_t port, bool broadcast, std::string* error);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  uint16_t LocalPort() const;
  uint32_t LocalAddr() const;

  // Sends one datagram; false with the reason in *error.
  bool SendTo(const void* data, size_t len, uint32_t addr, uint16_t port, std::string* error);

  // Called for each datagram, guarded; may re-enter the event loop.
  std::function<void(const UdpDatagram&)> OnDatagram;

 private:
  void Drain();
  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::unique_ptr<QObject> context_;
};

// Strict dotted-quad parsing ("a.b.c.d", each 0..255, decimal, no blanks).
bool ParseIPv4(const std::string& text, uint32_t* addr);
std::string FormatIPv4(uint32_t addr);
