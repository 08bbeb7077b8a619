// The HELM client: the pending-request state machine driven exactly through
// an injected transport and clock, and the real client on loopback UDP
// against a scripted responder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "helm/HELMClient.h"
#include "helm/HELMConvert.h"
#include "helm/HELMMessages.h"
#include "helm/HELMPending.h"
#include "helm/HELMTypes.h"
#include "platform/Clock.h"
#include "platform/Exception.h"
#include "platform/UdpSocket.h"
#include "platform/Wait.h"
#include "support/HelmDiscoveryEntries.h"

namespace {

// Checks how HELM requests are matched with replies and time-outs, first on HELMPendingRequests
// alone, then on TvHELMClient over loopback sockets. In PendingTest a sent datagram lands in
// sent_, the test turns it into an answer with Reply, feeds that back through Deliver, and the
// completion handler records the outcome in done_. The loopback tests follow the same path through
// a Responder, pumping events with WaitFor. Request deadlines follow a ManualClock that moves only
// when a test advances it, while WaitFor is limited by real time.
constexpr const char* kMac = "00A0B1C2D3E4";
// The same address as kMac in binary; the two must stay equal. Tests copy it and alter one byte to
// get a reply from a foreign device.
const HelmMac kMacBytes = {0x00, 0xA0, 0xB1, 0xC2, 0xD3, 0xE4};

std::string Unhex(const std::string& hex) { return OctetStr::from_hex_string(hex).bytes(); }

// A reply datagram to a request: the request's header with the result
// nibble, the given MAC and entries, and a length equal to its size.
std::string Reply(const std::string& request, const std::string& entries, uint8_t result = 0,
                  const HelmMac* mac = nullptr) {
  // The copied header keeps the request's sequence number and MAC, so without the mac argument the
  // reply matches its request. Tests for malformed replies start from this result and damage one
  // field.
  std::string d = request.substr(0, kHelmHeaderSize) + entries;
  d[10] = static_cast<char>(0x10 | result);
  if (mac) std::copy(mac->begin(), mac->end(), d.begin() + kHelmMacOffset);
  // The length goes in high byte first and is taken after the entries are appended: a datagram of
  // 300 bytes stores 0x01 and 0x2C.
  d[6] = static_cast<char>(d.size() >> 8);
  d[7] = static_cast<char>(d.size() & 0xFF);
  return d;
}

// Holds copies of what a handler was given, so a test can look at the outcome after the handler
// has returned and its pointers are no longer in use.
struct Completion {
  int code;
  std::string message;
  uint8_t sequence;
  std::string mac;
  std::string password;
  std::vector<std::string> values;  // the list's values (sub-variables flattened)
};

// A variable with sub-variables contributes those and not its own value. For a discovery list this
// puts the MAC at index 2.
std::vector<std::string> ValuesOf(const TvHELMVarList& l) {
  std::vector<std::string> v;
  for (int i = 0; i < l.Count(); ++i) {
    const TvHELMVar* it = l.Item(i);
    if (it->SubVars)
      for (int k = 0; k < it->SubVars->Count(); ++k) v.push_back(it->SubVars->Item(k)->Value);
    else
      v.push_back(it->Value);
  }
  return v;
}

// ---- the state machine, exact ----

class PendingTest : public ::testing::Test {
 protected:
  PendingTest()
      : pending_(
            [this](const std::string& d) {
              // The datagram is recorded even when sendOk_ is false, so sent_ also grows on a send
              // that is reported as failed.
              sent_.push_back(d);
              return sendOk_;
            },
            clock_) {}

  // Each completion appends one entry, so the size of done_ tells how often handlers made here
  // have run.
  TvHELMReplyEvent Record() {
    return [this](TvHELMError* e, TvHELMVarList* l) {
      done_.push_back({e->Code, e->Message, e->Sequence, e->Mac, e->Password, ValuesOf(*l)});
    };
  }
  void Deliver(const std::string& d, uint16_t port = kHelmPort) {
    pending_.OnDatagram(reinterpret_cast<const uint8_t*>(d.data()), d.size(), port);
  }

  // Declared before pending_, as are sent_ and sendOk_: pending_ uses them, so they must be built
  // earlier and destroyed later.
  ManualClock clock_;
  std::vector<std::string> sent_;
  bool sendOk_ = true;
  std::vector<Completion> done_;
  HELMPendingRequests pending_;
};

TEST_F(PendingTest, SequenceNumbersCountAndWrap) {
  const TvHELMVarList v(VersionVars);
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(pending_.SendRequest(kMac, "", v, HelmCommand::Get, Record(), 100), i);
  // The number is one byte: 256 requests took 0 to 255, so the next gets 0 again. The first
  // request 0 is still waiting, which makes 257 pending records with two sharing a number.
  EXPECT_EQ(pending_.SendRequest(kMac, "", v, HelmCommand::Get, Record(), 100), 0);
  // Byte 5 of the datagram carries the sequence number.
  EXPECT_EQ(static_cast<uint8_t>(sent_.back()[5]), 0);
  EXPECT_EQ(pending_.PendingCount(), 257u);
  // Plain and extended requests share the counter.
  EXPECT_EQ(pending_.SendRequestEx(kMac, "", TvHELMVarListEx(RogueSettingVars), HelmCommand::Get,
                                   nullptr, 100),
            1);
}

TEST_F(PendingTest, SendFailuresRaiseAndRecordNothing) {
  const TvHELMVarList v(VersionVars);
  TvHELMVarList action(ActionVars);
  action.Item(0)->Value = "x";
  struct Case {
    const char* name;
    std::function<void()> send;
    int code;
  } cases[] = {
      {"short MAC", [&] { pending_.SendRequest("00A0B1C2D3", "", v, 5, Record(), 1); },
       HelmCode::BadMac},
      {"separated MAC", [&] { pending_.SendRequest("00:A0:B1:C2:D3:E4", "", v, 5, Record(), 1); },
       HelmCode::BadMac},
      {"non-hex MAC", [&] { pending_.SendRequest("00A0B1C2D3EZ", "", v, 5, Record(), 1); },
       HelmCode::BadMac},
      {"command 2", [&] { pending_.SendRequest(kMac, "", v, 2, Record(), 1); },
       HelmCode::BadCommand},
      {"send fails",
       [&] {
         // The flag stays false after this case, so the case has to come last; it is set back
         // after the loop.
         sendOk_ = false;
         pending_.SendRequest(kMac, "", v, 5, Record(), 1);
       },
       HelmCode::SocketError},
  };
  for (auto& c : cases) {
    try {
      c.send();
      // ADD_FAILURE does not throw or return, so the loop goes on to the next case.
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.HelpContext(), c.code) << c.name;
      EXPECT_EQ(e.Message(), HelmMessage(c.code)) << c.name;
    }
  }
  sendOk_ = true;
  // Counted here and not assumed to be zero, because the failed send above has already put its
  // datagram into sent_.
  const size_t before = sent_.size();
  EXPECT_THROW(pending_.SendRequest(kMac, "", action, HelmCommand::Set, Record(), 1), ConvertError);
  TvHELMVarList badIp(SetIpVars);
  // Three parts instead of four, so the address cannot be converted. Such errors come as
  // ConvertError, not as an Exception checked against a HelmCode.
  badIp.Item(0)->Value = "192.168.1";
  badIp.Item(1)->Value = "255.255.255.0";
  badIp.Item(2)->Value = "1";
  EXPECT_THROW(pending_.SendRequest(kMac, "", badIp, HelmCommand::Set, Record(), 1), ConvertError);
  EXPECT_EQ(sent_.size(), before);  // nothing sent for a bad value
  EXPECT_EQ(pending_.PendingCount(), 0u);
  // None of the failed attempts used up a sequence number, not even the one that got as far as the
  // send callback.
  EXPECT_EQ(pending_.NextSequence(), 0);
}

TEST_F(PendingTest, TimeOutsOnTheInjectedClock) {
  const TvHELMVarList v(VersionVars);
  pending_.SendRequest(kMac, "", v, HelmCommand::Get, Record(), 0);
  pending_.CheckTimeouts();  // deadline is now: not yet strictly earlier
  EXPECT_TRUE(done_.empty());
  clock_.Advance(1);
  pending_.CheckTimeouts();
  ASSERT_EQ(done_.size(), 1u);
  EXPECT_EQ(done_[0].code, HelmCode::Timeout);
  EXPECT_EQ(done_[0].message, "(TvHELM) Timeout!");

  // Two requests expiring in the same tick complete on consecutive checks;
  // the plain list goes before the extended one.
  pending_.SendRequestEx(
      kMac, "", TvHELMVarListEx(RogueSettingVars), HelmCommand::Get,
      [this](TvHELMError* e, TvHELMVarListEx*) {
        done_.push_back({e->Code, "ex", e->Sequence, e->Mac, "", {}});
      },
      100);
  pending_.SendRequest(kMac, "", v, HelmCommand::Get, Record(), 100);
  // Both requests were sent at the same clock reading with 100 ticks of 10 ms, so their deadline
  // is exactly 1000 ms later. A deadline equal to now has not expired; one more millisecond is
  // needed.
  clock_.Advance(1000);
  pending_.CheckTimeouts();
  EXPECT_EQ(done_.size(), 1u);
  clock_.Advance(1);
  pending_.CheckTimeouts();
  ASSERT_EQ(done_.size(), 2u);
  // Sequence 0 went to the first request, 1 to the extended one and 2 to the plain one, so 2 shows
  // that the plain request completed first although it was sent last.
  EXPECT_EQ(done_[1].sequence, 2);
  pending_.CheckTimeouts();
  ASSERT_EQ(done_.size(), 3u);
  EXPECT_EQ(done_[2].message, "ex");
  pending_.CheckTimeouts();
  EXPECT_EQ(done_.size(), 3u);
  EXPECT_EQ(pending_.PendingCount() + pending_.PendingExCount(), 0u);
}

TEST_F(PendingTest, ReplyChecksInOrder) {
  const TvHELMVarList v(VersionVars);
  pending_.SendRequest("00a0b1c2d3e4", "pw", v, HelmCommand::Get, Record(), 100);
  const std::string req = sent_.back();
  // An entry is an identifier byte, a two-byte length and the value. The length counts the whole
  // entry: 3 bytes plus the 4 of "v2.0" gives 7.
  const std::string entries = Unhex("0C0007") + "v2.0";
  HelmMac other = kMacBytes;
  other[5] ^= 1;
  std::string badMagic = Reply(req, entries);
  badMagic[0] = 0x0A;
  std::string longer = Reply(req, entries);
  // Only the field changes, not the datagram, so the stated length is one more than the real size.
  longer[7] = static_cast<char>(longer[7] + 1);
  std::string shorter = Reply(req, entries);
  shorter[7] = static_cast<char>(shorter[7] - 1);
  std::string otherSeq = Reply(req, entries);
  // The only request waiting here has number 0, so 9 belongs to no record.
  otherSeq[5] = 9;
  struct Drop {
    const char* name;
    std::string d;
    uint16_t port;
  } drops[] = {
      {"wrong port", Reply(req, entries), 64513},
      {"35 bytes", Reply(req, entries).substr(0, 35), kHelmPort},
      {"wrong magic", badMagic, kHelmPort},
      {"length field one more", longer, kHelmPort},
      {"length field one less", shorter, kHelmPort},
      {"unknown sequence", otherSeq, kHelmPort},
      {"other MAC", Reply(req, entries, 0, &other), kHelmPort},
  };
  // A dropped datagram must leave the record in place, so the cases do not affect one another and
  // the correct reply below still finds its request.
  for (const auto& c : drops) {
    Deliver(c.d, c.port);
    EXPECT_TRUE(done_.empty()) << c.name;
  }
  EXPECT_EQ(pending_.PendingCount(), 1u);
  Deliver(Reply(req, entries));
  ASSERT_EQ(done_.size(), 1u);
  EXPECT_EQ(done_[0].code, 0);
  EXPECT_EQ(done_[0].message, "(TvHELM) Ok!");
  EXPECT_EQ(done_[0].mac, "00A0B1C2D3E4");  // upper case, though sent in lower case
  EXPECT_EQ(done_[0].password, "pw");
  EXPECT_EQ(done_[0].values, std::vector<std::string>{"v2.0"});
  Deliver(Reply(req, entries));  // a duplicate finds no record
  EXPECT_EQ(done_.size(), 1u);
}

TEST_F(PendingTest, ResultCodesAndSetRepliesNotDecoded) {
  TvHELMVarList setIp(SetIpVars);
  setIp.Item(0)->Value = "10.0.0.2";
  setIp.Item(1)->Value = "255.0.0.0";
  setIp.Item(2)->Value = "1";
  pending_.SendRequest(kMac, "", setIp, HelmCommand::Set, Record(), 100);
  Deliver(Reply(sent_.back(), Unhex("030007C0A80032")));  // entries of a set reply are ignored
  pending_.SendRequest(kMac, "", setIp, HelmCommand::Set, Record(), 100);
  Deliver(Reply(sent_.back(), "", 1));
  pending_.SendRequest(kMac, "", TvHELMVarList(VersionVars), HelmCommand::Get, Record(), 100);
  Deliver(Reply(sent_.back(), Unhex("0D0003"), 0));  // wrong identifier
  pending_.SendRequest(kMac, "", TvHELMVarList(VersionVars), HelmCommand::Get, Record(), 100);
  // Result 9 stands for no specific error here and is reported as UnknownError, while result 1
  // above gives PasswordError.
  Deliver(Reply(sent_.back(), "", 9));
  ASSERT_EQ(done_.size(), 4u);
  EXPECT_EQ(done_[0].code, 0);
  EXPECT_EQ(done_[0].values, (std::vector<std::string>{"10.0.0.2", "255.0.0.0", "1"}));
  EXPECT_EQ(done_[1].code, HelmCode::PasswordError);
  EXPECT_EQ(done_[1].message, "(TvHELM) Password Error!");
  EXPECT_EQ(done_[2].code, HelmCode::BadVariableId);
  EXPECT_EQ(done_[3].code, HelmCode::UnknownError);
}

TEST_F(PendingTest, ExtendedRecordWinsASharedSequenceNumber) {
  std::vector<std::string> which;
  for (int i = 0; i < 256; ++i)
    pending_.SendRequest(
        kMac, "", TvHELMVarList(VersionVars), HelmCommand::Get,
        [&](TvHELMError*, TvHELMVarList*) { which.push_back("plain"); }, 100);
  // Sequence 0 again, now extended.
  pending_.SendRequestEx(
      kMac, "", TvHELMVarListEx(RogueSettingVars), HelmCommand::Get,
      [&](TvHELMError*, TvHELMVarListEx*) { which.push_back("ex"); }, 100);
  // The plain request 0 is still waiting under the same number. The handlers note which kind ran
  // and ignore the code, so the reply needs no entries.
  Deliver(Reply(sent_.back(), ""));
  EXPECT_EQ(which, std::vector<std::string>{"ex"});
}

TEST_F(PendingTest, DiscoveryTakesEveryReplyUntilItsTimeOut) {
  pending_.SendRequest("FFFFFFFFFFFF", "", TvHELMVarList(DiscoveryVars), HelmCommand::Discover,
                       Record(), 300);
  const std::string req = sent_.back();
  const char* macs[] = {"000000000001", "000000000002", "000000000003"};
  for (const char* m : macs) {
    HelmMac from{};
    ParseHelmMac(m, &from);
    // Each reply carries its own device's MAC, not the twelve Fs of the request. A get would drop
    // such a reply; a discovery accepts it and keeps its record.
    Deliver(Reply(req, DiscoveryEntries("KXR-5640AP", m), 0, &from));
  }
  ASSERT_EQ(done_.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(done_[i].code, 0);
    EXPECT_EQ(done_[i].values[2], macs[i]);
  }
  EXPECT_EQ(pending_.PendingCount(), 1u);
  // 300 ticks of 10 ms are 3000 ms, and the deadline has to be passed, not just reached.
  clock_.Advance(3000);
  pending_.CheckTimeouts();
  EXPECT_EQ(done_.size(), 3u);
  clock_.Advance(1);
  pending_.CheckTimeouts();
  ASSERT_EQ(done_.size(), 4u);
  // The time-out is how a discovery ends, even after successful replies: three devices give four
  // completions. Code that handles a discovery has to expect this last one.
  EXPECT_EQ(done_[3].code, HelmCode::Timeout);
  EXPECT_EQ(done_[3].values[2], macs[2]);  // the values of the last reply
  EXPECT_EQ(pending_.PendingCount(), 0u);
}

TEST_F(PendingTest, CompletionMaySendAndReenter) {
  // A completion that sends again and delivers a reply to its own new
  // request while the first completion is still running.
  const TvHELMVarList v(VersionVars);
  int depth = 0, calls = 0;
  TvHELMReplyEvent handler = [&](TvHELMError* e, TvHELMVarList*) {
    ++calls;
    EXPECT_EQ(e->Code, 0);
    // Depth is 0 in the first call, which sends and delivers again, and 1 in the nested call,
    // which does neither. That limits the recursion to two calls.
    if (depth++ == 0) {
      pending_.SendRequest(kMac, "", v, HelmCommand::Get, handler, 100);
      // The entry 0C0003 has length 3, its own header and no more, so it carries an empty value
      // and still decodes without error.
      Deliver(Reply(sent_.back(), Unhex("0C0003")));
    }
  };
  pending_.SendRequest(kMac, "", v, HelmCommand::Get, handler, 100);
  Deliver(Reply(sent_.back(), Unhex("0C0003")));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(pending_.PendingCount(), 0u);
}

// ---- the real client on loopback ----

// A scripted responder: a UDP socket on 127.0.0.1 that records requests;
// the test sends the replies it wants.
class Responder {
 public:
  Responder() {
    // Port 0 lets the system choose a free port, which Port() then reports to the client under
    // test.
    EXPECT_TRUE(socket_.Open(0x7F000001, 0, false, nullptr));
    socket_.OnDatagram = [this](const UdpDatagram& d) {
      // The request is stored and the client's port noted before OnRequest runs, so that handler
      // can already call Send.
      requests.emplace_back(d.data.begin(), d.data.end());
      clientPort = d.fromPort;
      if (OnRequest) OnRequest(requests.back());
    };
  }
  uint16_t Port() const { return socket_.LocalPort(); }
  // Answers go to the sender of the latest request, so at least one request must have arrived
  // before this is called.
  void Send(const std::string& d) {
    socket_.SendTo(d.data(), d.size(), 0x7F000001, clientPort, nullptr);
  }
  std::vector<std::string> requests;
  uint16_t clientPort = 0;
  std::function<void(const std::string&)> OnRequest;

 private:
  UdpSocket socket_;
};

// Keeps the event loop running until cond holds or ms real milliseconds have passed. The final
// check counts a condition that came true during the last pump. Tests also call it from inside a
// completion, which nests the event loop.
bool WaitFor(const std::function<bool()>& cond, int64_t ms = 3000) {
  const int64_t end = TickCount() + ms;
  while (!cond() && TickCount() < end) PumpFor(5);
  return cond();
}

TEST(HelmClientLoopback, GetMatchedBySequencePortAndMac) {
  Responder responder;
  ManualClock clock;
  TvHELMClient client(0x7F000001, responder.Port(), 0, clock);
  std::vector<Completion> done;
  client.SendRequest(
      kMac, "pw", TvHELMVarList(VersionVars), HelmCommand::Get,
      [&](TvHELMError* e, TvHELMVarList* l) {
        done.push_back({e->Code, e->Message, e->Sequence, e->Mac, e->Password, ValuesOf(*l)});
      },
      100);
  ASSERT_TRUE(WaitFor([&] { return responder.requests.size() == 1; }));
  const std::string req = responder.requests[0];
  EXPECT_EQ(req.size(), 39u);
  EXPECT_EQ(responder.clientPort, client.LocalPort());
  HelmMac other = kMacBytes;
  other[0] = 0x02;
  const std::string entries = Unhex("0C0008") + "v3.21";
  std::string badLen = Reply(req, entries);
  badLen.push_back('\0');  // one byte more than its length field says
  std::string badMagic = Reply(req, entries);
  badMagic[3] = 0x39;
  responder.Send(badLen);
  responder.Send(badMagic);
  responder.Send(Reply(req, entries, 0, &other));
  {
    // From another port than the one replies are taken from.
    UdpSocket stranger;
    ASSERT_TRUE(stranger.Open(0x7F000001, 0, false, nullptr));
    const std::string d = Reply(req, entries);
    stranger.SendTo(d.data(), d.size(), 0x7F000001, client.LocalPort(), nullptr);
    // Gives the client time to read the four unacceptable datagrams; without it the check below
    // would pass simply because nothing had been processed yet.
    PumpFor(50);
  }
  EXPECT_TRUE(done.empty());
  responder.Send(Reply(req, entries));
  ASSERT_TRUE(WaitFor([&] { return done.size() == 1; }));
  EXPECT_EQ(done[0].code, 0);
  EXPECT_EQ(done[0].values, std::vector<std::string>{"v3.21"});
  EXPECT_EQ(client.PendingCount(), 0u);
}

TEST(HelmClientLoopback, TimeOutAndRetryOnTheInjectedClock) {
  // No answer to the first send; the completion retries once, and the
  // retry is answered.
  Responder responder;
  ManualClock clock;
  TvHELMClient client(0x7F000001, responder.Port(), 0, clock);
  std::vector<int> codes;
  int retries = 1;
  TvHELMReplyEvent handler = [&](TvHELMError* e, TvHELMVarList*) {
    codes.push_back(e->Code);
    // The counter is touched only on a time-out: it goes from 1 to 0 with the one retry, and a
    // second time-out would send nothing. The error object holds the MAC, password and command
    // needed to send again.
    if (e->Code == HelmCode::Timeout && retries-- > 0)
      client.SendRequest(e->Mac, e->Password, TvHELMVarList(VersionVars), e->Command, handler, 50);
  };
  EXPECT_FALSE(client.TimerRunning()) << "nothing pending: no time-out checks";
  client.SendRequest(kMac, "", TvHELMVarList(VersionVars), HelmCommand::Get, handler, 50);
  EXPECT_TRUE(client.TimerRunning());
  ASSERT_TRUE(WaitFor([&] { return responder.requests.size() == 1; }));
  PumpFor(60);  // timer ticks pass, the injected clock stands still
  EXPECT_TRUE(codes.empty());
  // 50 ticks are 500 ms, so 501 is the first whole millisecond past the deadline.
  clock.Advance(501);
  ASSERT_TRUE(WaitFor([&] { return codes.size() == 1; }));
  EXPECT_EQ(codes[0], HelmCode::Timeout);
  ASSERT_TRUE(WaitFor([&] { return responder.requests.size() == 2; }));
  EXPECT_EQ(static_cast<uint8_t>(responder.requests[1][5]), 1);  // next sequence number
  responder.Send(Reply(responder.requests[1], Unhex("0C0003")));
  ASSERT_TRUE(WaitFor([&] { return codes.size() == 2; }));
  EXPECT_EQ(codes[1], 0);
  EXPECT_TRUE(WaitFor([&] { return !client.TimerRunning(); })) << "idle again: the timer stops";
}

TEST(HelmClientLoopback, ManyRepliesToOneDiscoveryAndNestedWaits) {
  // Thirty devices answer one discovery. The completion of the first reply
  // waits in a nested event loop; the others still arrive meanwhile, and
  // the time-out ends the discovery.
  Responder responder;
  ManualClock clock;
  TvHELMClient client(0x7F000001, responder.Port(), 0, clock);
  constexpr int kDevices = 30;
  responder.OnRequest = [&](const std::string& req) {
    for (int i = 0; i < kDevices; ++i) {
      // Twelve hex digits and the terminating null. The last device, i = 29, becomes 00000000001D.
      char mac[13];
      std::snprintf(mac, sizeof mac, "0000000000%02X", i);
      HelmMac from{};
      ParseHelmMac(mac, &from);
      responder.Send(Reply(req, DiscoveryEntries("KXR-5640AP", mac), 0, &from));
    }
  };
  std::vector<std::string> macs;
  int timeouts = 0, depth = 0, maxDepth = 0;
  client.SendRequest(
      "FFFFFFFFFFFF", "", TvHELMVarList(DiscoveryVars), HelmCommand::Discover,
      [&](TvHELMError* e, TvHELMVarList* l) {
        if (e->Code == HelmCode::Timeout) {
          ++timeouts;
          return;
        }
        macs.push_back(ValuesOf(*l)[2]);
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        // Only the first completion waits, as the size is 1 just once. The other 29 run inside
        // that wait, each returning before the next, so depth goes from 1 to 2 and back and never
        // reaches 3.
        if (macs.size() == 1) WaitFor([&] { return macs.size() == kDevices; });
        --depth;
      },
      300);
  ASSERT_TRUE(WaitFor([&] { return macs.size() == kDevices; }));
  EXPECT_EQ(maxDepth, 2);  // the later replies were delivered inside the first completion
  std::sort(macs.begin(), macs.end());
  // std::unique removes neighbouring duplicates, hence the sort before it. A result of 30 means
  // that no device was reported twice.
  EXPECT_EQ(std::unique(macs.begin(), macs.end()) - macs.begin(), kDevices);
  EXPECT_EQ(timeouts, 0);
  // The discovery is still pending after thirty answers because the injected clock has not moved.
  EXPECT_EQ(client.PendingCount(), 1u);
  clock.Advance(3001);
  ASSERT_TRUE(WaitFor([&] { return timeouts == 1; }));
  EXPECT_EQ(client.PendingCount(), 0u);
}

TEST(HelmClientLoopback, DestructorDrainsRepliesStillOnTheWay) {
  Responder responder;
  ManualClock clock;
  // Starts at a value other than 0, so the 0 expected at the end proves that the completion ran.
  // It is declared outside the block, as is responder, because the handler writes to it while the
  // client is being destroyed.
  int code = 1;
  {
    TvHELMClient client(0x7F000001, responder.Port(), 0, clock);
    client.SendRequest(
        kMac, "", TvHELMVarList(VersionVars), HelmCommand::Get,
        [&](TvHELMError* e, TvHELMVarList*) { code = e->Code; }, 100);
    ASSERT_TRUE(WaitFor([&] { return responder.requests.size() == 1; }));
    responder.Send(Reply(responder.requests[0], Unhex("0C0003")));
    // Not pumped here: the reply completes inside the destructor's drain.
  }
  EXPECT_EQ(code, 0);
}

}  // namespace
