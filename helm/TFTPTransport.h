#pragma once
// The datagram transport beneath the TFTP server: the listening endpoint and
// one endpoint per session. The program uses UDP sockets (UdpTftpTransport);
// tests put their own transport in to drive the server packet by packet.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TftpEndpoint {
 public:
  virtual ~TftpEndpoint() = default;
  // Sends one datagram; false when it could not be sent.
  virtual bool Send(const uint8_t* data, size_t len, uint32_t addr, uint16_t port) = 0;
  virtual uint16_t LocalPort() const = 0;

  // Called on the GUI thread for each datagram: at most the received bytes
  // in data/len, the size that really arrived in trueSize, the sender
  // (host byte order).
  std::function<void(const uint8_t* data, size_t len, size_t trueSize, uint32_t addr,
                     uint16_t port)>
      OnDatagram;
};

class TftpTransport {
 public:
  virtual ~TftpTransport() = default;
  // Binds an endpoint to addr:port (0 = any address, port 0 = ephemeral).
  // Null with the reason in *error when that fails.
  virtual std::unique_ptr<TftpEndpoint> Open(uint32_t addr, uint16_t port, std::string* error) = 0;
};

// UDP sockets of the platform layer (no SO_REUSEADDR: a port in use fails).
TftpTransport& UdpTftpTransport();
