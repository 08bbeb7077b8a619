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
  timer_.OnTimer = [this] { pending_.CheckTimeouts(); };
  if (!socket_.Open(0, 0, true, nullptr)) RaiseHelmError(HelmCode::SocketNotReady);
  socket_.OnDatagram = [this](const UdpDatagram& d) { OnHELMRecv(d); };
  timer_.SetEnabled(true);
}

TvHELMClient::~TvHELMClient() {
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
  return pending_.SendRequest(mac, password, list, command, std::move(onReply), timeout);
}

uint8_t TvHELMClient::SendRequestEx(const std::string& mac, const std::string& password,
                                    const TvHELMVarListEx& list, uint8_t command,
                                    TvHELMReplyExEvent onReply, int timeout) {
  return pending_.SendRequestEx(mac, password, list, command, std::move(onReply), timeout);
}

void TvHELMClient::OnHELMRecv(const UdpDatagram& d) {
  pending_.OnDatagram(d.data.data(), d.trueSize, d.fromPort);
}
