/*
 * Opens UDP sockets as TFTP endpoints: UdpTftpTransport hands out one shared transport, whose Open
 * returns a bound endpoint owned by the caller, or null when binding fails.
 */
#include "helm/TFTPTransport.h"

#include "platform/UdpSocket.h"

namespace {
class UdpEndpoint final : public TftpEndpoint {
 public:
  bool Open(uint32_t addr, uint16_t port, std::string* error) {
    if (!socket_.Open(addr, port, false, error)) return false;
    // The lambda keeps `this`, so the endpoint must stay at one address. The handler is looked up
    // per datagram: it may be set after Open, and datagrams before that are dropped.
    socket_.OnDatagram = [this](const UdpDatagram& d) {
      if (OnDatagram) OnDatagram(d.data.data(), d.data.size(), d.trueSize, d.fromAddr, d.fromPort);
    };
    return true;
  }
  bool Send(const uint8_t* data, size_t len, uint32_t addr, uint16_t port) override {
    return socket_.SendTo(data, len, addr, port, nullptr);
  }
  uint16_t LocalPort() const override { return socket_.LocalPort(); }

 private:
  UdpSocket socket_;
};

class UdpTransport final : public TftpTransport {
 public:
  std::unique_ptr<TftpEndpoint> Open(uint32_t addr, uint16_t port, std::string* error) override {
    auto ep = std::make_unique<UdpEndpoint>();
    if (!ep->Open(addr, port, error)) return nullptr;
    return ep;
  }
};
}  // namespace

TftpTransport& UdpTftpTransport() {
  static UdpTransport transport;
  return transport;
}
