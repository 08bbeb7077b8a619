// Discovery of the access points, the presence probe and the refreshes of
// the main window.
#include "app/Discovery.h"

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "app/CmdQueue.h"
#include "app/Main.h"
#include "app/ProgramEnv.h"
#include "common/Ping.h"
#include "helm/HELMBind.h"
#include "helm/HELMCodec.h"
#include "helm/HELMMessages.h"
#include "helm/HELMRequest.h"
#include "platform/Exception.h"
#include "platform/UdpSocket.h"

const char* const kDiscoveryFilter = "$0.1=KXR-5640AP";

namespace {

constexpr int kSliceTicks = 300;       // ticks of 10 ms: the longest discovery slice (3 s)
constexpr size_t kMacElementSize = 9;  // id, 16-bit length, 6 bytes
constexpr size_t kIpElementSize = 7;   // id, 16-bit length, 4 bytes
constexpr uint8_t kMacElementId = 2;
constexpr uint8_t kIpElementId = 3;

// Frees the discovery table and then the discovery client with the main
// window, in that order, so that the table's wait for its pending runs can
// still see them complete.
class DiscoveryOwner : public QObject {
 public:
  using QObject::QObject;
  ~DiscoveryOwner() override {
    if (table != nullptr) {
      if (MainForm != nullptr && MainForm->DiscoveryTable == table)
        MainForm->DiscoveryTable = nullptr;
      delete table;
    }
    if (client != nullptr && DiscoveryClient == client) DestroyDiscoveryClient();
  }
  TvHELMRequest2EditsRepeat* table = nullptr;
  TvHELMClient* client = nullptr;
};

constexpr const char* kOwnerName = "DiscoveryOwner";

DiscoveryOwner* OwnerOf(TMainForm* form) {
  QObject* found = form->findChild<QObject*>(kOwnerName, Qt::FindDirectChildrenOnly);
  if (auto* owner = dynamic_cast<DiscoveryOwner*>(found)) return owner;
  auto* owner = new DiscoveryOwner(form);
  owner->setObjectName(kOwnerName);
  return owner;
}

// Waits whole seconds while events are processed; stop() ends it early.
class SliceWait {
 public:
  void Run(int seconds) {
    if (seconds <= 0 || stopped_) return;
    QEventLoop loop;
    loop_ = &loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    loop_ = nullptr;
  }
  void Stop() {
    stopped_ = true;
    if (loop_) loop_->quit();
  }
  bool Stopped() const { return stopped_; }

 private:
  QPointer<QEventLoop> loop_;
  bool stopped_ = false;
};

std::string HexUpper(const uint8_t* bytes, size_t n) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0xF];
  }
  return out;
}

// The discovery time in whole ticks of 10 ms, truncated toward zero. The
// setting comes from "system.ini" scaled to ticks, so a value beyond what an
// int holds is taken as the longest time an int holds, and a negative or
// non-numeric one as none.
int WholeTicks(float ticks) {
  constexpr float kMaxTicks = 2147483520.0f;  // the largest float below 2^31
  if (!(ticks > 0)) return 0;
  if (ticks >= kMaxTicks) return static_cast<int>(kMaxTicks);
  return static_cast<int>(ticks);
}

// The presence check of every row, first to last: a row whose ping fails is
// marked absent; every row is probed, and only a matching reply marks it
// present again. A probe that cannot be sent (no route to the device) does
// not keep the rows after it from being checked: the first such failure is
// raised once the walk is complete.
void RefreshPresence(TMainForm* form) {
  TListView* list = form->DeviceListView;
  std::optional<Exception> firstFailure;
  for (int i = 0; i < list->ItemCount(); ++i) {
    TListItem* row = list->Item(i);
    const std::string ip = GetRowField(row, "IP Address");
    uint32_t addr = 0;
    if (!ParseIPv4(ip, &addr) || !Ping(ip)) row->SetImageIndex(1);
    try {
      ProbeDevice(form, ip);
    } catch (const Exception& e) {
      if (!firstFailure) firstFailure = e;
    }
  }
  if (firstFailure) throw *firstFailure;
}

}  // namespace

const std::string& PresenceProbe() {
  static const std::string probe = [] {
    std::string p = {'\x09', '\x2B', '\x13', '\x38', '\x01', '\x07',
                     '\x00', '\x24', '\x00', '\x00', '\x10', '\x00'};
    p += std::string(16, '\0');  // the digest, filled below
    p += std::string(6, '\xFF');
    p += {'\x01', '\x00'};
    // A fixed digest: the one a discover signed with the empty password has.
    SignHelmDatagram(p, "");
    return p;
  }();
  return probe;
}

void ProbeDevice(TMainForm* form, const std::string& ip) {
  uint32_t addr = 0;
  if (form == nullptr || !form->NMUDP1 || !ParseIPv4(ip, &addr)) return;
  const std::string& probe = PresenceProbe();
  std::string error;
  if (!form->NMUDP1->SendTo(probe.data(), probe.size(), addr, Endpoints().HelmPort, &error)) {
    throw Exception(error);
  }
}

void TMainForm::CreateDiscovery() {
  uint32_t destination = TvHELMClient::kDefaultDestination;
  ParseIPv4(Endpoints().HelmAddress, &destination);
  OwnerOf(this)->client = &CreateDiscoveryClient(destination, Endpoints().HelmPort);
}

void TMainForm::CreateDiscoveryTable() {
  auto* table = new TvHELMRequest2EditsRepeat(this);
  OwnerOf(this)->table = table;
  DiscoveryTable = table;
  table->SetLogControl(StatusBar);
  table->Request.VarList.Assign(TvHELMVarList(DiscoveryVars));
  table->Request.VarList.Name = "Discovery Table";
  table->SetListView(DeviceListView);
}

void TMainForm::TB_DiscoverClick() {
  if (OperationRunning()) return;
  OperationScope operation;
  SliceWait wait;
  SetDiscoveryAbort([&wait] { wait.Stop(); });
  struct Done {
    ~Done() {
      SetDiscoveryAbort(nullptr);
      EndProgress();
    }
  } done;

  MO_ActionMessage->Clear();
  DeviceListView->Clear();
  StatusBar->SetSimpleText("");
  BeginProgress(this, "Discover the devices", "Discovering devices...", false);
  try {
    if (DiscoveryTable == nullptr) throw Exception("Discovery is not available");
    if (Filter) DiscoveryTable->Request.FilterExpression = kDiscoveryFilter;
    DiscoveryTable->ClearRows();
    for (int n = WholeTicks(DiscoveryTimeout); n > 0 && !wait.Stopped(); n -= kSliceTicks) {
      DiscoveryTable->Request.Timeout = std::min(n, kSliceTicks);
      for (int i = 0; i < DiscoveryRetry; ++i) DiscoveryTable->Execute(kHelmRunDiscover);
      wait.Run(n >= kSliceTicks ? kSliceTicks / 100 : n / 100);
    }
  } catch (const Exception& e) {
    if (e.HelpContext() != HelmCode::BadVariableId && DiscoveryTable != nullptr) {
      DiscoveryTable->WriteLog(e.Message());
    }
  }
  EndProgress();
  MO_ActionMessage->AddItem(std::to_string(DeviceListView->ItemCount()) + " device(s) discovered.");
}

void WalkPresenceReply(const uint8_t* p, size_t size,
                       const std::function<void(const std::string& mac)>& onMac) {
  if (size <= kHelmHeaderSize) return;
  if (!std::equal(kHelmMagic, kHelmMagic + 4, p)) return;
  size_t pos = kHelmHeaderSize;
  while (pos < size) {
    const uint8_t id = p[pos];
    if (id == kMacElementId) {
      if (pos + kMacElementSize > size) return;
      onMac(HexUpper(p + pos + 3, 6));
      pos += kMacElementSize;
    } else if (id == kIpElementId) {
      pos += kIpElementSize;
    } else {
      if (pos + 3 > size) return;
      const size_t length = static_cast<size_t>(p[pos + 1]) << 8 | p[pos + 2];
      if (length < 3) return;
      pos += length;
    }
  }
}

void TMainForm::NMUDP1DataReceived(const UdpDatagram& d) {
  const std::string from = FormatIPv4(d.fromAddr);
  WalkPresenceReply(d.data.data(), std::min(d.trueSize, d.data.size()),
                    [&](const std::string& mac) {
                      if (TListItem* row = FindRowByIP(DeviceListView, from)) {
                        row->SetImageIndex(mac == GetRowField(row, "Mac Address") ? 0 : 1);
                      }
                    });
}

void TMainForm::TB_RefreshClick() {
  if (OperationRunning()) return;
  RefreshPresence(this);
}

void TMainForm::Timer1Timer() {
  if (OperationRunning()) return;  // a tick during an operation is skipped
  LogMessage(this, "Start refresh........");
  RefreshPresence(this);
  LogMessage(this, "End refresh.........");
}
