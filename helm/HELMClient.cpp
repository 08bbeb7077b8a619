#include "helm/HELMClient.h"

#include "helm/HELMMessages.h"
#include "platform/Wait.h"

TvHELMClient::TvHELMClient(uint32_t destination, uint16_t destinationPort, uint16_t replyPort,
                           const Clock& clock)
    : destination_(destination),
      destinationPort_(destinationPort),
      pending_(
          [this](const std::string& d) {
            return socket_.SendTo(d.data(), d.size(), destination_, destinationPort_, nullptr);
          },
          clock, replyPort != 0 ? replyPort : destinationPort) {
  timer_.SetEnabled(false);
  timer_.SetInterval(kTimeoutCheckMs);
  timer_.OnTimer = [this] { CheckTimeouts(); };
  if (!socket_.Open(0, 0, true, nullptr)) RaiseHelmError(HelmCode::SocketNotReady);
  socket_.OnDatagram = [this](const UdpDatagram& d) { OnHELMRecv(d); };
  // The timer starts with the first pending request: an idle client does
  // not wake the process 50 times a second.
}

void TvHELMClient::CheckTimeouts() {
  pending_.CheckTimeouts();
  WatchTimeouts();
}

void TvHELMClient::WatchTimeouts() {
  // Restarted only when it is off: a restart would push the next check
  // back, and requests sent faster than 20 ms apart would never time out.
  bool need = !closing_ && PendingCount() > 0;
  if (need != timer_.Enabled()) timer_.SetEnabled(need);
}

TvHELMClient::~TvHELMClient() {
  closing_ = true;  // the drain below lets replies in, never time-outs
  timer_.SetEnabled(false);
  Drain(false);
  Drain(true);
  socket_.OnDatagram = nullptr;
  socket_.Close();
}

void TvHELMClient::Drain(bool extended) {
  // Real time bounds the wait, whatever clock the time-outs run on.
  const int64_t end = TickCount() + kDrainMs;
  auto count = [&] { return extended ? pending_.PendingExCount() : pending_.PendingCount(); };
  while (count() > 0 && TickCount() < end) PumpFor(std::min<int64_t>(10, end - TickCount()));
  if (extended)
    pending_.DropPendingEx();
  else
    pending_.DropPending();
}

uint8_t TvHELMClient::SendRequest(const std::string& mac, const std::string& password,
                                  const TvHELMVarList& list, uint8_t command,
                                  TvHELMReplyEvent onReply, int timeout) {
  uint8_t seq = pending_.SendRequest(mac, password, list, command, std::move(onReply), timeout);
  WatchTimeouts();
  return seq;
}

uint8_t TvHELMClient::SendRequestEx(const std::string& mac, const std::string& password,
                                    const TvHELMVarListEx& list, uint8_t command,
                                    TvHELMReplyExEvent onReply, int timeout) {
  uint8_t seq = pending_.SendRequestEx(mac, password, list, command, std::move(onReply), timeout);
  WatchTimeouts();
  return seq;
}

void TvHELMClient::OnHELMRecv(const UdpDatagram& d) {
  pending_.OnDatagram(d.data.data(), d.trueSize, d.fromPort);
}
