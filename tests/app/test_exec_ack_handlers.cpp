// The acknowledgement handlers applied to rows and the queue: which wait a
// completion may end, a completion for a row that is not selected, the
// result cells, and a retry that runs a copy of the failed command.
#include <gtest/gtest.h>

#include <memory>

#include "QueueFixture.h"
#include "app/Ack.h"
#include "app/CmdExec.h"
#include "app/CmdQueue.h"
#include "app/Main.h"
#include "helm/HELMClient.h"
#include "platform/Guard.h"
#include "support/RecordingPrompter.h"

namespace {

// Each test hands OnRecvAck a request and a completion built by hand, then reads back the row
// cells, the queue's wait and the client's pending count, so no device has to answer. A completion
// finds its row by MAC address among the selected rows, which is why AddRow selects both rows and
// marks them as sent.
class AckHandlerTest : public MainQueueTest {
 protected:
  void SetUp() override {
    // Requests go to a loopback port nobody answers.
    Start(std::make_unique<CommandQueue>(nullptr, 0x7F000001, 9));
    // These two add up to the 3500 that the retried read must wait in the last test.
    form->TimingTolerance = 500;
    form->ConfigUploadTime = 3000;
    a = AddRow("00A0C5000001", "127.0.0.9");
    b = AddRow("00A0C5000002", "127.0.0.10");
  }
  TListItem* AddRow(const std::string& mac, const std::string& ip) {
    TListItem* row = MainQueueTest::AddRow(mac, ip, "255.0.0.0");
    row->SetSelected(true);
    SetRowStatus(row, kStatusSent);
    return row;
  }
  static TvHELMError Completion(const std::string& mac, int code, const std::string& message) {
    TvHELMError e;
    e.Code = code;
    e.Message = message;
    e.Mac = mac;
    e.Password = "pw";
    return e;
  }

  RecordingPrompter prompter;
  TListItem* a = nullptr;
  TListItem* b = nullptr;
};

TEST_F(AckHandlerTest, ALateCompletionDoesNotEndAnotherDevicesWait) {
  // The rules ask for the wait to stop on a final transfer failure even when the row already shows
  // No Response!, so here only the mismatch between the completion's row and the wait's row keeps
  // it running.
  SetRowStatus(a, kStatusNoResponse);  // its own wait ran out already
  queue->StartWait(b, 1000);
  OnRecvAck(AckKind::Transfer, {opWriteConfig, 0, {"pw", "/x/A.WR"}},
            Completion("00A0C5000001", -1014, "(TvHELM) Timeout!"), {});
  EXPECT_TRUE(queue->IsWaiting()) << "the wait is device B's";
  OnRecvAck(AckKind::Transfer, {opWriteConfig, 0, {"pw", "/x/B.WR"}},
            Completion("00A0C5000002", 0, "(TvHELM) Ok!"), {});
  EXPECT_FALSE(queue->IsWaiting());
  EXPECT_EQ(GetRowField(b, "Status"), ".....");
}

TEST_F(AckHandlerTest, AStatusWaitIsEndedOnlyByTheRogueDetection) {
  // A wait started with a null row belongs to no device. A successful transfer leaves it alone,
  // while the rogue detection ends it.
  queue->StartWait(nullptr, 1000);
  OnRecvAck(AckKind::Transfer, {opReadConfig, 0, {"pw", "/x/A.RD"}},
            Completion("00A0C5000001", 0, "(TvHELM) Ok!"), {});
  EXPECT_TRUE(queue->IsWaiting());
  OnRecvAck(AckKind::RogueAPList, {opDetectRogueAP, 0, {"pw"}},
            Completion("00A0C5000002", 0, "(TvHELM) Ok!"), {});
  EXPECT_FALSE(queue->IsWaiting());
}

TEST_F(AckHandlerTest, CompletionForARowNotSelected) {
  // Deselecting the row hides it from the lookup by MAC, so the Status below stays ".." although
  // the transfer succeeded.
  b->SetSelected(false);
  queue->StartWait(b, 1000);
  OnRecvAck(AckKind::Transfer, {opReadConfig, 0, {"pw", "/x/B.RD"}},
            Completion("00A0C5000002", 0, "(TvHELM) Ok!"), {});
  EXPECT_FALSE(queue->IsWaiting()) << "a transfer's completion ends its wait first";
  EXPECT_EQ(GetRowField(b, "Status"), "..");
  // Debug mode turns the missing row into an exception; the transfer above met the same condition
  // and returned quietly.
  form->DebugMode = true;
  try {
    OnRecvAck(AckKind::SetIP, {opSetIP, 0, {"pw", "1.2.3.4", "255.0.0.0"}},
              Completion("00A0C5000002", 0, "(TvHELM) Ok!"), {"1.2.3.4", "255.0.0.0", "3"});
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Error: Unknown device: 00A0C5000002");
  }
  EXPECT_EQ(GetRowField(b, "IP Address"), "127.0.0.10");
}

TEST_F(AckHandlerTest, ResultCells) {
  CurrentCountryId = "";
  // The first two results become the address and the netmask of the row.
  OnRecvAck(AckKind::SetIP, {opSetIP, 0, {"pw", "127.0.0.30", "255.255.0.0"}},
            Completion("00A0C5000001", 0, "(TvHELM) Ok!"), {"127.0.0.30", "255.255.0.0", "3"});
  EXPECT_EQ(GetRowField(a, "IP Address"), "127.0.0.30");
  EXPECT_EQ(GetRowField(a, "Netmask"), "255.255.0.0");
  OnRecvAck(AckKind::FirmwareFlash, {opFlashFirmware, 0, {"pw"}},
            Completion("00A0C5000002", 0, "(TvHELM) Ok!"), {"4"});
  EXPECT_EQ(GetRowField(b, "F/W Version"), "Updated:");
  EXPECT_EQ(GetRowField(b, "Status"), ".....");
}

TEST_F(AckHandlerTest, RetryRunsACopyOfTheFailedCommand) {
  // A count of 1 allows one resend, which uses it up: the cell reads 0 afterwards.
  SetRowField(a, "Retry", "1");
  SetRowAction(a, "Write Config:1");  // the Action cell no longer names the request
  const size_t before = CommandClient->PendingCount();
  OnRecvAck(AckKind::Transfer, {opPutClientInfo, 0, {"old", "/tmp/nv-none/CI.txt"}},
            Completion("00A0C5000001", -1014, "(TvHELM) Timeout!"), {"127.0.0.1", "CI.txt", "17"});
  EXPECT_EQ(CommandClient->PendingCount(), before + 1) << "sent again";
  EXPECT_EQ(GetRowField(a, "Retry"), "0");
  // The retry rule alone would leave "....."; ".." shows that the copy went through the executor
  // and marked the row as sent again.
  EXPECT_EQ(GetRowField(a, "Status"), "..");
  EXPECT_EQ(GetRowField(a, "Action"), "Put Client Info") << "as the copy, operation 24";
  EXPECT_FALSE(queue->IsWaiting()) << "operation 24 holds no wait";
  // A failed read's retry waits TimingTolerance + ConfigUploadTime.
  SetRowField(a, "Retry", "1");
  OnRecvAck(AckKind::Transfer, {opReadConfig, 400, {"pw", "/tmp/nv-none/A.RD"}},
            Completion("00A0C5000001", -1014, "(TvHELM) Timeout!"), {});
  EXPECT_EQ(GetRowField(a, "Action"), "Read Config");
  EXPECT_TRUE(queue->IsWaiting());
  // The request's own 400 is replaced for the retry: 500 + 3000 = 3500.
  EXPECT_EQ(RetryArg({opReadConfig, 400, {}}), 3500);
}

}  // namespace
