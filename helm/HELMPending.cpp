/*
 * Tracks requests from sending to completion in two tables, one for plain and one for extended
 * lists, with one sequence counter shared by both. Send adds a record only after the transport has
 * accepted the datagram. OnDatagram and CheckTimeouts then find the record and both finish in
 * ExecuteCallback, which copies what the completion needs, removes the record where due and calls
 * out last. Nothing here locks, so calls must not overlap across threads, though a completion may
 * call back in.
 */
#include "helm/HELMPending.h"

#include <algorithm>
#include <cstring>

#include "helm/HELMMessages.h"
#include "helm/HELMTypes.h"

namespace {

// These overload pairs let the shared templates pick the right codec function from the type of the
// list.
int BuildFor(uint8_t command, uint8_t seq, const HelmMac& mac, const std::string& password,
             const TvHELMVarList& list, std::string* out) {
  return BuildHelmRequest(command, seq, mac, password, list, out);
}
int BuildFor(uint8_t command, uint8_t seq, const HelmMac& mac, const std::string& password,
             const TvHELMVarListEx& list, std::string* out) {
  return BuildHelmRequestEx(command, seq, mac, password, list, out);
}
int ParseFor(TvHELMVarList& list, uint8_t command, const uint8_t* in, size_t avail) {
  return ParseReply(list, command, in, avail);
}
int ParseFor(TvHELMVarListEx& list, uint8_t command, const uint8_t* in, size_t avail) {
  return ParseReplyEx(list, command, in, avail);
}

template <class Rec>
Rec* FindPending(std::vector<std::unique_ptr<Rec>>& table, uint8_t seq) {
  // Records are appended and erased in order, so if a sequence number occurs twice in a table
  // after the counter has wrapped, the older record is found.
  for (auto& r : table)
    if (r->Sequence == seq) return r.get();
  return nullptr;
}

}  // namespace

HELMPendingRequests::HELMPendingRequests(Transport transport, const Clock& clock,
                                         uint16_t replyPort)
    : transport_(std::move(transport)), clock_(clock), replyPort_(replyPort) {}

template <class Rec, class List, class Event>
uint8_t HELMPendingRequests::Send(std::vector<std::unique_ptr<Rec>>& table, const std::string& mac,
                                  const std::string& password, const List& list, uint8_t command,
                                  Event onReply, int timeout) {
  HelmMac macBytes{};
  if (!ParseHelmMac(mac, &macBytes)) RaiseHelmError(HelmCode::BadMac);
  std::string datagram;
  // The datagram carries the current sequence number, but the counter moves only at the return, so
  // a throw on the way leaves it unused.
  const int r = BuildFor(command, sequence_, macBytes, password, list, &datagram);
  if (r < 0) RaiseHelmError(r);
  // An empty transport is tested first, because calling an empty std::function would throw a
  // different exception.
  if (!transport_ || !transport_(datagram)) RaiseHelmError(HelmCode::SocketError);
  auto rec = std::make_unique<Rec>();
  rec->Sequence = sequence_;
  rec->Mac = macBytes;
  rec->Password = password;
  rec->Command = command;
  // The record owns a copy, so the caller may change or destroy its list while the request waits.
  rec->VarList = list;
  rec->OnReply = std::move(onReply);
  // A timeout of 300 gives 3000 ms. Widening before the multiplication keeps large values from
  // overflowing int.
  rec->Deadline = clock_.NowMs() + static_cast<int64_t>(timeout) * 10;  // ticks of 10 ms
  table.push_back(std::move(rec));
  return sequence_++;  // wraps from 255 to 0
}

uint8_t HELMPendingRequests::SendRequest(const std::string& mac, const std::string& password,
                                         const TvHELMVarList& list, uint8_t command,
                                         TvHELMReplyEvent onReply, int timeout) {
  return Send<_HELMReqData>(pending_, mac, password, list, command, std::move(onReply), timeout);
}

uint8_t HELMPendingRequests::SendRequestEx(const std::string& mac, const std::string& password,
                                           const TvHELMVarListEx& list, uint8_t command,
                                           TvHELMReplyExEvent onReply, int timeout) {
  return Send<_HELMReqDataEx>(pendingEx_, mac, password, list, command, std::move(onReply),
                              timeout);
}

void HELMPendingRequests::OnDatagram(const uint8_t* data, size_t size, uint16_t fromPort) {
  // Checks in order; the reply's digest carries no proof of origin that
  // could be checked (the devices do not key it), so it is not examined.
  if (size > kHelmReceiveBufferSize) return;
  if (fromPort != replyPort_) return;
  HelmHeader h;
  if (!ReadHelmHeader(data, size, &h)) return;
  // The length stated in the header must equal the received size, which drops cut-off and padded
  // datagrams.
  if (h.length != size) return;
  // The extended table is searched first, so it wins if both tables hold the same sequence number.
  if (auto* rx = FindPending(pendingEx_, h.sequence)) {
    Accept(pendingEx_, rx, h, data, size);
  } else if (auto* r = FindPending(pending_, h.sequence)) {
    Accept(pending_, r, h, data, size);
  }
}

template <class Rec>
void HELMPendingRequests::Accept(std::vector<std::unique_ptr<Rec>>& table, Rec* rec,
                                 const HelmHeader& h, const uint8_t* data, size_t size) {
  // A discovery may be answered by any device, so only the other commands compare the MAC.
  if (rec->Command != HelmCommand::Discover) {
    if (h.mac != rec->Mac) return;  // not the target: the request keeps waiting
    rec->Answered = true;
  }
  // A discovery is not marked: it takes every reply until its time-out.
  int code = HelmResultCode(h.result);
  // Values are parsed only from a successful reply, and not for Set, whose completion gets the
  // list as it was sent. A negative parse result replaces the device's Ok.
  if (code == HelmCode::Ok && rec->Command != HelmCommand::Set) {
    const int r =
        ParseFor(rec->VarList, rec->Command, data + kHelmHeaderSize, size - kHelmHeaderSize);
    if (r < 0) code = r;
  }
  ExecuteCallback(table, code, rec);
}

template <class Rec>
void HELMPendingRequests::ExecuteCallback(std::vector<std::unique_ptr<Rec>>& table, int code,
                                          Rec* rec) {
  TvHELMError err;
  err.Code = code;
  err.Message = HelmMessage(code);
  err.Sequence = rec->Sequence;
  err.Command = rec->Command;
  err.Mac = HexUpper(rec->Mac.data(), rec->Mac.size());
  err.Password = rec->Password;
  // Copies, because the record may be destroyed below. For a discovery that stays pending, they
  // also keep the completion from altering the record's own list.
  auto list = rec->VarList;
  auto onReply = rec->OnReply;
  // The record goes before the completion runs: a completion may pump
  // events, and replies, sends and time-outs may then run inside it.
  if (rec->Command != HelmCommand::Discover || code == HelmCode::Timeout) {
    // After the erase, rec is dangling; nothing past this point may use it.
    auto it = std::find_if(table.begin(), table.end(),
                           [rec](const std::unique_ptr<Rec>& p) { return p.get() == rec; });
    if (it != table.end()) table.erase(it);
  }
  // A request without a completion is still removed above; only the call is skipped.
  if (onReply) onReply(&err, &list);
}

template <class Rec>
bool HELMPendingRequests::TimeOutFirst(std::vector<std::unique_ptr<Rec>>& table) {
  const int64_t now = clock_.NowMs();
  for (auto& r : table) {
    // The comparison is strict: a deadline of 3000 is still open at 3000 and expires at 3001.
    if (!r->Answered && r->Deadline < now) {
      r->Answered = true;
      ExecuteCallback(table, HelmCode::Timeout, r.get());
      return true;  // the completion may have changed the tables
    }
  }
  return false;
}

void HELMPendingRequests::CheckTimeouts() {
  // The extended table gets its turn only when no plain request has expired, so several expired
  // requests are completed over successive calls.
  if (!TimeOutFirst(pending_)) TimeOutFirst(pendingEx_);
}

// This also destroys the stored completions and whatever they captured.
void HELMPendingRequests::DropPending() { pending_.clear(); }
void HELMPendingRequests::DropPendingEx() { pendingEx_.clear(); }
