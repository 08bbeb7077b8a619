#pragma once
// The HELM client's request state machine, apart from any socket: it
// builds and signs requests, hands each datagram to an injected transport,
// keeps a record of every request that waits for its answer, matches
// replies to those records, and times them out on an injected clock.
// Every outcome reaches the sender's completion exactly once (a discovery
// once per reply and a last time with its time-out).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "helm/HELMCodec.h"
#include "helm/HELMVarList.h"
#include "platform/Clock.h"

// The completion record of a request.
struct TvHELMError {
  int Code = 0;  // 0 or a HELM code
  std::string Message = "(TvHELM) Ok!";
  uint8_t Sequence = 0;
  uint8_t Command = 0;
  std::string Mac;  // 12 upper-case hex digits
  std::string Password;
};

// Completions; both arguments belong to the client and live only for the
// duration of the call.
using TvHELMReplyEvent = std::function<void(TvHELMError*, TvHELMVarList*)>;
using TvHELMReplyExEvent = std::function<void(TvHELMError*, TvHELMVarListEx*)>;

template <class List, class Event>
struct HELMReqDataT {
  uint8_t Sequence = 0;
  HelmMac Mac{};
  std::string Password;
  uint8_t Command = 0;
  List VarList;
  Event OnReply;
  int64_t Deadline = 0;  // ms on the client's clock
  bool Answered = false;
};
using _HELMReqData = HELMReqDataT<TvHELMVarList, TvHELMReplyEvent>;
using _HELMReqDataEx = HELMReqDataT<TvHELMVarListEx, TvHELMReplyExEvent>;

class HELMPendingRequests {
 public:
  // Sends one datagram; false when it could not be sent.
  using Transport = std::function<bool(const std::string& datagram)>;

  // replyPort: the only source port replies are taken from.
  HELMPendingRequests(Transport transport, const Clock& clock, uint16_t replyPort = kHelmPort);
  HELMPendingRequests(const HELMPendingRequests&) = delete;
  HELMPendingRequests& operator=(const HELMPendingRequests&) = delete;

  // Builds, signs and sends a request and records it as pending; returns
  // its sequence number. timeout is in ticks of 10 ms. Raises -1010 for a
  // MAC text that is not 12 hex digits, -1006 for a command other than
  // 1, 3, 5, -1007 or -1013 from the payload, -1009 when the send fails,
  // ConvertError for a value text its type rejects. A raise sends nothing,
  // records nothing and leaves the sequence number unchanged.
  uint8_t SendRequest(const std::string& mac, const std::string& password,
                      const TvHELMVarList& list, uint8_t command, TvHELMReplyEvent onReply,
                      int timeout);
  uint8_t SendRequestEx(const std::string& mac, const std::string& password,
                        const TvHELMVarListEx& list, uint8_t command, TvHELMReplyExEvent onReply,
                        int timeout);

  // One received datagram of size bytes (its true size) from fromPort.
  // Datagrams that fail a check are dropped without a report.
  void OnDatagram(const uint8_t* data, size_t size, uint16_t fromPort);

  // Completes at most one expired request with -1014 per call; the client
  // calls it every 20 ms.
  void CheckTimeouts();

  // Frees every record without calling its completion.
  void DropPending();
  void DropPendingEx();

  size_t PendingCount() const { return pending_.size(); }
  size_t PendingExCount() const { return pendingEx_.size(); }
  uint8_t NextSequence() const { return sequence_; }
  const Clock& GetClock() const { return clock_; }

 private:
  template <class Rec, class List, class Event>
  uint8_t Send(std::vector<std::unique_ptr<Rec>>& table, const std::string& mac,
               const std::string& password, const List& list, uint8_t command, Event onReply,
               int timeout);
  template <class Rec>
  void Accept(std::vector<std::unique_ptr<Rec>>& table, Rec* rec, const HelmHeader& h,
              const uint8_t* data, size_t size);
  template <class Rec>
  void ExecuteCallback(std::vector<std::unique_ptr<Rec>>& table, int code, Rec* rec);
  template <class Rec>
  bool TimeOutFirst(std::vector<std::unique_ptr<Rec>>& table);

  Transport transport_;
  const Clock& clock_;
  uint16_t replyPort_;
  uint8_t sequence_ = 0;
  std::vector<std::unique_ptr<_HELMReqData>> pending_;
  std::vector<std::unique_ptr<_HELMReqDataEx>> pendingEx_;
};
