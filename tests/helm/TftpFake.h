#pragma once
// A transport for driving the TFTP server packet by packet: endpoints get
// ports from 40000 up, every send is recorded, and a test hands datagrams to
// any endpoint as if they had arrived.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "helm/TFTPPacket.h"
#include "helm/TFTPTransport.h"

struct FakeSent {
  uint16_t fromPort;
  uint32_t toAddr;
  uint16_t toPort;
  std::vector<uint8_t> bytes;
  uint16_t Opcode() const { return TftpOpcodeOf(bytes.data(), bytes.size()); }
  uint16_t Block() const { return TftpBlockOf(bytes.data(), bytes.size()); }
  size_t DataLen() const { return bytes.size() - 4; }
};

class FakeTransport : public TftpTransport {
 public:
  class Endpoint : public TftpEndpoint {
   public:
    Endpoint(FakeTransport* t, uint16_t port) : t_(t), port_(port) {}
    ~Endpoint() override { t_->live_.erase(port_); }
    bool Send(const uint8_t* data, size_t len, uint32_t addr, uint16_t port) override {
      if (t_->failSends) return false;
      ++t_->sendCount;
      if (t_->keepSent)
        t_->sent.push_back(FakeSent{port_, addr, port, std::vector<uint8_t>(data, data + len)});
      return true;
    }
    uint16_t LocalPort() const override { return port_; }

   private:
    FakeTransport* t_;
    uint16_t port_;
  };

  std::unique_ptr<TftpEndpoint> Open(uint32_t, uint16_t port, std::string* error) override {
    if (failOpens > 0) {
      --failOpens;
      if (error) *error = "refused by the test";
      return nullptr;
    }
    uint16_t p = port != 0 ? port : nextPort++;
    auto ep = std::make_unique<Endpoint>(this, p);
    live_[p] = ep.get();
    return ep;
  }

  // Hands a datagram to the endpoint on port; false when none is open there.
  bool Deliver(uint16_t port, const std::vector<uint8_t>& bytes, uint32_t fromAddr,
               uint16_t fromPort) {
    auto it = live_.find(port);
    if (it == live_.end() || !it->second->OnDatagram) return false;
    it->second->OnDatagram(bytes.data(), bytes.size(), bytes.size(), fromAddr, fromPort);
    return true;
  }
  bool IsOpen(uint16_t port) const { return live_.count(port) != 0; }
  size_t OpenCount() const { return live_.size(); }

  std::vector<FakeSent> sent;  // every send, while keepSent
  bool keepSent = true;        // false: only counted (long runs stay bounded in memory)
  size_t sendCount = 0;
  int failOpens = 0;
  bool failSends = false;
  uint16_t nextPort = 40000;

 private:
  std::map<uint16_t, Endpoint*> live_;
};

// Packet builders for the peer's side.
inline std::vector<uint8_t> TftpReq(uint16_t op, const std::string& name,
                                    const std::string& mode = "octet",
                                    const std::string& extra = std::string()) {
  std::vector<uint8_t> b = {static_cast<uint8_t>(op >> 8), static_cast<uint8_t>(op)};
  b.insert(b.end(), name.begin(), name.end());
  b.push_back(0);
  b.insert(b.end(), mode.begin(), mode.end());
  b.push_back(0);
  b.insert(b.end(), extra.begin(), extra.end());
  return b;
}

inline std::vector<uint8_t> TftpPkt(uint16_t op, uint16_t block,
                                    const std::string& data = std::string()) {
  std::vector<uint8_t> b = {static_cast<uint8_t>(op >> 8), static_cast<uint8_t>(op),
                            static_cast<uint8_t>(block >> 8), static_cast<uint8_t>(block)};
  b.insert(b.end(), data.begin(), data.end());
  return b;
}
