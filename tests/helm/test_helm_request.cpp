// HELM requests: reference expansion, filtering with device values as
// operands, and the synchronous discovery and get against a scripted
// responder on loopback.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "helm/HELMMessages.h"
#include "helm/HELMRequest.h"
#include "helm/HELMTypes.h"
#include "platform/Exception.h"
#include "platform/UdpSocket.h"
#include "platform/Wait.h"
#include "support/ExceptionCode.h"
#include "support/HelmDiscoveryEntries.h"

namespace {

std::string Unhex(const std::string& hex) { return OctetStr::from_hex_string(hex).bytes(); }

// A discovery list holding one device's reply.
TvHELMVarList Discovered(const std::string& model, const std::string& productCode = "4660") {
  TvHELMVarList l(DiscoveryVars);
  auto* s = l.Item(0)->SubVars.get();
  s->Item(0)->Value = productCode;
  s->Item(1)->Value = model;
  s->Item(2)->Value = "00A0B1C2D3E4";
  s->Item(3)->Value = "192.168.0.50";
  return l;
}

// With the second argument true, a reference may name a sub-variable. Text types go in with
// quotes, so that a value stays one operand. Missing digits count as index 0 and the characters
// after them stay in place, as in "$0.x", which becomes "4660x".
TEST(HelmRequestFilter, ExpandExpression) {
  TvHELMRequest r;
  r.VarList = Discovered("KXR-5640AP");
  struct Case {
    const char* expr;
    const char* expanded;
  } cases[] = {
      {"$0.1=KXR-5640AP", "\"KXR-5640AP\"=KXR-5640AP"},
      {"$0.0>1000", "4660>1000"},  // numeric types go in unquoted
      {"$0.3", "\"192.168.0.50\""},
      {"$x", "\"\"x"},     // a letter after "$": variable 0
      {"$0.x", "4660x"},   // "$0." then a non-digit: sub-variable 0
      {"a=$0", "a=\"\""},  // a final reference has no sub-variable
      {"no reference", "no reference"},
      {"$0.1$0.2", "\"KXR-5640AP\"\"00A0B1C2D3E4\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(r.ExpandExpression(c.expr, true, '$'), c.expanded) << c.expr;
  // A prefix inside an inserted value is part of the value.
  r.VarList = Discovered("$0.1$");
  EXPECT_EQ(r.ExpandExpression("$0.1", true, '$'), "\"$0.1$\"");
  // With the second argument false, naming a sub-variable is a syntax error. The list has one
  // variable with seven sub-variables, so 1 and 7 are the first indexes past the end. The huge
  // number must end in the same index error, not wrap round to a valid index.
  EXPECT_EQ(CodeOf([&] { r.ExpandExpression("$0.1", false, '$'); }), HelmCode::BadExpressionSyntax);
  EXPECT_EQ(CodeOf([&] { r.ExpandExpression("$1.0", true, '$'); }), HelmCode::BadExpressionIndex);
  EXPECT_EQ(CodeOf([&] { r.ExpandExpression("$0.7", true, '$'); }), HelmCode::BadExpressionIndex);
  EXPECT_EQ(CodeOf([&] { r.ExpandExpression("$99999999999.0", true, '$'); }),
            HelmCode::BadExpressionIndex);
  r.VarList = TvHELMVarList(VersionVars);
  EXPECT_EQ(CodeOf([&] { r.ExpandExpression("$0.0", true, '$'); }),
            HelmCode::BadExpressionIndex);  // no sub-variables
}

TEST(HelmRequestFilter, ReplacementByType) {
  const _HELMVar_s table[] = {
      {1, "flag", HelmType::bool8, HelmAccess::readonly, nullptr, nullptr, nullptr},
      {2, "up", HelmType::timeticks, HelmAccess::readonly, nullptr, nullptr, nullptr},
      {3, "when", HelmType::datetime, HelmAccess::readonly, nullptr, nullptr, nullptr},
      {4, "n", HelmType::int16, HelmAccess::readonly, nullptr, nullptr, nullptr},
      {0, nullptr, 0, 0, nullptr, nullptr, nullptr}};
  TvHELMRequest r;
  r.VarList = TvHELMVarList(table);
  r.VarList.Item(0)->Value = "true";
  r.VarList.Item(1)->Value = "1:00:00.00";
  r.VarList.Item(2)->Value = "1899/12/31 12:00:00 pm";
  r.VarList.Item(3)->Value = "-5";
  // Values become numbers a filter can compare: true is 1, one hour is 3600 * 100 = 360000
  // hundredths, and noon on 1899/12/31 is 1.5 days after 1899/12/30. The int16 text goes in as it
  // stands.
  EXPECT_EQ(r.ExpandExpression("$0,$1,$2,$3", false, '$'), "1,360000,1.5,-5");
  r.VarList.Item(0)->Value = "True";  // only the exact text counts as true
  EXPECT_EQ(r.ExpandExpression("$0", false, '$'), "0");
}

// A value with quotes, bars or operators must still act as a single operand. The model x"|"true
// could otherwise close its own quote and make the filter true for a device that does not match. A
// bare NOW in the filter is not taken as that text, so the model NOW does not equal it.
TEST(HelmRequestFilter, PassesFilterWithValuesAsOperands) {
  struct Case {
    const char* name;
    const char* model;
    const char* filter;
    bool passes;
  } cases[] = {
      {"empty filter", "anything \"|(", "", true},
      {"same model", "KXR-5640AP", "$0.1=KXR-5640AP", true},
      {"other model", "KXR-3460AP", "$0.1=KXR-5640AP", false},
      {"letter case counts", "kxr-5640ap", "$0.1=KXR-5640AP", false},
      {"value holds a reference", "$0.1", "$0.1=KXR-5640AP", false},
      {"value holds a comparison", "A<B", "$0.1=KXR-5640AP", false},
      {"value holds a quote and an or", "A\"|B", "$0.1=KXR-5640AP", false},
      {"value tries to close and or true", "x\"|\"true", "$0.1=KXR-5640AP", false},
      {"value tries an or with the same", "KXR-5640AP\"|\"a=a", "$0.1=KXR-5640AP", false},
      {"value with an operator still compares exactly", "A<B", "$0.1=\"A<B\"", true},
      {"NOW inside a value is the text", "NOW", "$0.1=NOW", false},
      {"numeric reference", "KXR-5640AP", "$0.0=4660&$0.1<>x", true},
      {"blanks in a value are kept", " KXR-5640AP", "$0.1=KXR-5640AP", false},
  };
  for (const auto& c : cases) {
    TvHELMRequest r;
    r.VarList = Discovered(c.model);
    r.FilterExpression = c.filter;
    EXPECT_EQ(r.PassesFilter(), c.passes) << c.name;
  }
}

// Code -1 stands for a filter lacking a proper comparison, BadExpressionIndex for a reference
// outside the list. Six filters run against four models, one of them empty, to show that the code
// depends on the filter alone.
TEST(HelmRequestFilter, FaultyFilterRaisesWhateverTheValues) {
  // A filter that cannot be read is the caller's fault and reaches the
  // caller, never "does not pass"; values with operator characters stay
  // operands and raise nothing.
  struct Case {
    const char* filter;
    int code;
  } cases[] = {
      {"$0.1", -1},            // a value alone is no leaf
      {"KXR", -1},             // no operator
      {"$0.1<>zzz&$0.1", -1},  // a second leaf without one
      {"!$0.1", -1},
      {"($0.1)", -1},
      {"$3.0=x", HelmCode::BadExpressionIndex},  // names a variable the list lacks
  };
  for (const char* model : {"KXR-5640AP", "A<B", "x\"|\"true", ""}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.filter) + " on " + model);
      TvHELMRequest r;
      r.VarList = Discovered(model);
      r.FilterExpression = c.filter;
      EXPECT_EQ(CodeOf([&] { r.PassesFilter(); }), c.code);
    }
  }
}

TEST(HelmRequestFilter, NewRequestCopiesTheDefaultDevice) {
  // The global device is copied when the request is constructed, so the change two lines down must
  // not show in r. The global keeps "later" afterwards; a test that needs a certain default has to
  // set it.
  DefaultHELMDevice = {"FFFFFFFFFFFF", "pw"};
  TvHELMRequest r;
  DefaultHELMDevice.Password = "later";
  EXPECT_EQ(r.Device.Mac, "FFFFFFFFFFFF");
  EXPECT_EQ(r.Device.Password, "pw");
  EXPECT_EQ(r.Timeout, 100);
  EXPECT_EQ(r.LastError.Code, 0);
  EXPECT_EQ(r.LastError.Message, "(TvHELM) Ok!");
  EXPECT_TRUE(r.FilterExpression.empty());
}

// ---- synchronous operations on loopback ----

class Responder {
 public:
  // Port 0 lets the system pick a free port, which Port() then reports, so test runs side by side
  // do not collide.
  Responder() {
    EXPECT_TRUE(socket_.Open(0x7F000001, 0, false, nullptr));
    // The handler captures this, so a Responder must stay at its address. The client's port is
    // stored before OnRequest runs, because Answer, called from there, sends to that port.
    socket_.OnDatagram = [this](const UdpDatagram& d) {
      const std::string req(d.data.begin(), d.data.end());
      requests.push_back(req);
      clientPort_ = d.fromPort;
      if (OnRequest) OnRequest(req);
    };
  }
  uint16_t Port() const { return socket_.LocalPort(); }
  // Answers req with the given entries from the device macHex.
  void Answer(const std::string& req, const std::string& entries, const std::string& macHex) {
    // Starting from the request's header gives the reply the same command and sequence. The MAC
    // and length are then overwritten; the length must wait until the entries are attached, such
    // as 36 + 7 = 43 for a version reply.
    std::string d = req.substr(0, kHelmHeaderSize) + entries;
    const std::string mac = Unhex(macHex);
    std::copy(mac.begin(), mac.end(), d.begin() + kHelmMacOffset);
    d[6] = static_cast<char>(d.size() >> 8);
    d[7] = static_cast<char>(d.size() & 0xFF);
    socket_.SendTo(d.data(), d.size(), 0x7F000001, clientPort_, nullptr);
  }
  std::vector<std::string> requests;
  std::function<void(const std::string&)> OnRequest;

 private:
  UdpSocket socket_;
  uint16_t clientPort_ = 0;
};

class HelmRequestLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    // The responder has to be bound by now, as its port is passed on. Being a member, it exists
    // before SetUp and is destroyed after TearDown, so the client goes first.
    CreateDiscoveryClient(0x7F000001, responder_.Port());
    DefaultHELMDevice = {"FFFFFFFFFFFF", ""};
  }
  void TearDown() override { DestroyDiscoveryClient(); }
  Responder responder_;
};

TEST_F(HelmRequestLoopback, SynchronousDiscoveryHandsOutRepliesInArrivalOrder) {
  // The higher MAC answers first, so arrival order and MAC order differ and a sorted result would
  // fail the test.
  responder_.OnRequest = [&](const std::string& req) {
    responder_.Answer(req, DiscoveryEntries("KXR-5640AP", "000000000002"), "000000000002");
    responder_.Answer(req, DiscoveryEntries("KXR-3460AP", "000000000001"), "000000000001");
  };
  TvHELMRequest r;
  r.Timeout = 30;
  r.VarList.Name = "Discovery Table";
  r.VarList.Append(DiscoveryVars);
  // DiscoverNext(true) sends the request and hands out the first reply; with false it hands out
  // the next one without sending again, which is why one request is counted below.
  ASSERT_TRUE(r.DiscoverNext(true));
  EXPECT_EQ(r.VarList.Name, "Discovery Table");
  EXPECT_EQ(r.VarList.Item(0)->SubVars->Item(2)->Value, "000000000002");
  // DiscoverNext does not apply the filter: the second device is handed out although it does not
  // match, and the caller has to ask PassesFilter.
  r.FilterExpression = "$0.1=KXR-5640AP";
  EXPECT_TRUE(r.PassesFilter());
  ASSERT_TRUE(r.DiscoverNext(false));
  EXPECT_EQ(r.VarList.Item(0)->SubVars->Item(1)->Value, "KXR-3460AP");
  EXPECT_FALSE(r.PassesFilter());
  // Once the replies are used up the call returns false with Timeout in LastError; this is the
  // normal end of a discovery and raises nothing.
  EXPECT_FALSE(r.DiscoverNext(false));
  EXPECT_EQ(r.LastError.Code, HelmCode::Timeout);
  EXPECT_EQ(responder_.requests.size(), 1u);
  EXPECT_EQ(responder_.requests[0].size(), 36u);
}

TEST_F(HelmRequestLoopback, SynchronousDiscoveryWithoutDevices) {
  TvHELMRequest r;
  r.Timeout = 10;
  r.VarList.Append(DiscoveryVars);
  EXPECT_FALSE(r.DiscoverNext(true));
  EXPECT_EQ(r.LastError.Code, HelmCode::Timeout);
  EXPECT_FALSE(r.Waiting);
}

TEST_F(HelmRequestLoopback, SynchronousGet) {
  TvHELMRequest r;
  r.Device.Mac = "00a0b1c2d3e4";
  r.Timeout = 20;
  r.VarList.Append(VersionVars);
  responder_.OnRequest = [&](const std::string& req) {
    responder_.Answer(req, Unhex("0C0007") + "v9.9", "00A0B1C2D3E4");
  };
  r.Get();
  EXPECT_EQ(r.VarList.Item(0)->Value, "v9.9");
  EXPECT_EQ(r.LastError.Mac, "00A0B1C2D3E4");
  responder_.OnRequest = nullptr;
  // Unlike DiscoverNext, which returns false, Get raises on a time-out.
  try {
    r.Get();
    ADD_FAILURE() << "no time-out";
  } catch (const Exception& e) {
    EXPECT_EQ(e.HelpContext(), HelmCode::Timeout);
    EXPECT_EQ(e.Message(), "(TvHELM) Timeout!");
  }
  r.Device.Mac = "00a0";
  EXPECT_EQ(CodeOf([&] { r.Get(); }), HelmCode::BadMac);
  EXPECT_FALSE(r.Waiting);
}

TEST_F(HelmRequestLoopback, AsynchronousDiscoveryReachesTheCaller) {
  responder_.OnRequest = [&](const std::string& req) {
    responder_.Answer(req, DiscoveryEntries("M", "000000000009"), "000000000009");
  };
  TvHELMRequest r;
  r.Timeout = 10;
  r.VarList.Append(DiscoveryVars);
  std::vector<int> codes;
  // The callback gets code 0 for the reply and then Timeout, which closes the discovery. The
  // lambda holds codes by reference, so codes has to outlive the discovery.
  const uint8_t seq =
      r.DiscoverAsync([&](TvHELMError* e, TvHELMVarList*) { codes.push_back(e->Code); });
  // The deadline bounds the wait, so a lost reply fails the comparison below instead of hanging
  // the test.
  const int64_t end = TickCount() + 3000;
  while (codes.size() < 2 && TickCount() < end) PumpFor(5);
  EXPECT_EQ(codes, (std::vector<int>{0, HelmCode::Timeout}));
  EXPECT_EQ(static_cast<uint8_t>(responder_.requests.at(0)[5]), seq);
  EXPECT_TRUE(r.Results.empty());  // asynchronous replies are the caller's
}

}  // namespace
