#pragma once
// The HELM client: a UDP socket with broadcast on, sending every request to
// the limited broadcast address (the target is named by the MAC inside the
// datagram), with the pending-request state machine of HELMPending.h and a
// 20 ms time-out timer that runs while a request is pending. Two clients exist in the program: one
// for discovery, one for the device operations.
#include <cstdint>
#include <memory>
#include <string>

#include "helm/HELMCodec.h"
#include "helm/HELMPending.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "platform/UdpSocket.h"

class TvHELMClient {
 public:
  static constexpr uint32_t kDefaultDestination = 0xFFFFFFFFu;  // 255.255.255.255
  static constexpr int kTimeoutCheckMs = 20;                    // ms between time-out checks
  static constexpr int64_t kDrainMs = 6000;  // ms the destructor waits per pending list

  // Opens the socket (any local address, a port the system picks); the
  // time-out timer runs from the first request on while any is pending. Replies are taken only from
  // replyPort (0: the destination port). Raises -1008 when the socket cannot be made.
  explicit TvHELMClient(uint32_t destination = kDefaultDestination,
                        uint16_t destinationPort = kHelmPort, uint16_t replyPort = 0,
                        const Clock& clock = SystemClock());
  // Stops the timer, then for each pending list lets replies still complete
  // requests for up to 6 s of real time, then frees what remains without
  // calling it. A pending discovery therefore keeps this waiting the full
  // 6 s.
  ~TvHELMClient();
  TvHELMClient(const TvHELMClient&) = delete;
  TvHELMClient& operator=(const TvHELMClient&) = delete;

  // See HELMPendingRequests::SendRequest; timeout in ticks of 10 ms.
  uint8_t SendRequest(const std::string& mac, const std::string& password,
                      const TvHELMVarList& list, uint8_t command, TvHELMReplyEvent onReply,
                      int timeout);
  uint8_t SendRequestEx(const std::string& mac, const std::string& password,
                        const TvHELMVarListEx& list, uint8_t command, TvHELMReplyExEvent onReply,
                        int timeout);

  void CheckTimeouts();
  bool TimerRunning() const { return timer_.Enabled(); }
  size_t PendingCount() const { return pending_.PendingCount() + pending_.PendingExCount(); }
  uint8_t NextSequence() const { return pending_.NextSequence(); }
  uint16_t LocalPort() const { return socket_.LocalPort(); }

 private:
  void OnHELMRecv(const UdpDatagram& d);
  void Drain(bool extended);
  void WatchTimeouts();

  uint32_t destination_;
  uint16_t destinationPort_;
  UdpSocket socket_;
  HELMPendingRequests pending_;
  Timer timer_;
  bool closing_ = false;
};
