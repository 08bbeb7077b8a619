/*
 * Gives a device request a blocking and an asynchronous form over one shared client, and evaluates
 * expressions against the values held in VarList. CreateDiscoveryClient must run before anything
 * is sent. A blocking call sets Waiting, sends, and pumps events until its reply handler clears
 * the flag. Get leaves its answer in VarList; a discovery gathers replies in Results, and
 * DiscoverNext loads them into VarList one at a time. Text and filter expansion share
 * ScanReferences, which reads that same VarList.
 */
#include "helm/HELMRequest.h"

#include "helm/HELMConvert.h"
#include "helm/HELMMessages.h"
#include "helm/HELMOptions.h"
#include "helm/HELMTypes.h"
#include "platform/Exception.h"
#include "platform/Wait.h"

// Copied into each request as it is constructed; later changes reach a request only through
// LoadDefaultDevice.
TvHELMDevice DefaultHELMDevice;
// Does not own the client; null means there is none, which senders and waiting loops test.
TvHELMClient* DiscoveryClient = nullptr;

namespace {

// Owns the client. Being a function-local static, it exists by its first use, whatever the order
// in which globals are initialised.
std::unique_ptr<TvHELMClient>& DiscoveryClientHolder() {
  static std::unique_ptr<TvHELMClient> holder;
  return holder;
}

// One resolved reference: the replacement text and whether its type is one
// of the text types (type 0 and 13 up) that a text expansion quotes.
struct Resolved {
  std::string text;
  bool textType = false;
};

// Returns how many digits were read; with none it returns 0 and sets the value to 0.
size_t ReadDigits(const std::string& s, size_t pos, uint64_t* value) {
  uint64_t v = 0;
  size_t i = pos;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    // Stops growing once past 32 bits, so a long digit run cannot wrap round to a valid index. The
    // remaining digits are still consumed.
    if (v < 0xFFFFFFFFull) v = v * 10 + static_cast<uint64_t>(s[i] - '0');
    ++i;
  }
  *value = v;
  return i - pos;
}

// Translates through the option list first; the type then decides the form of the translated text,
// not of the raw value.
Resolved Replacement(uint8_t type, const TvOptionList* options, const std::string& value) {
  const std::string v = HelmTextToValue(options, value);
  switch (type) {
    case HelmType::bool8:
    case HelmType::bool16:
    case HelmType::bool32:
      // Only the exact text "true" gives 1; every other text gives 0.
      return {v == "true" ? "1" : "0", false};
    case HelmType::timeticks: {
      TimeTicks t;
      t = v;
      return {std::to_string(t.count()), false};
    }
    case HelmType::datetime:
      // Turns the date into its day count so that it can be compared as a number: "1899/12/31
      // 06:00:00 am" becomes 1.25.
      return {HelmFloatToStr(HelmStrToDateTime(v)), false};
    case HelmType::int8:
    case HelmType::uint8:
    case HelmType::int16:
    case HelmType::uint16:
    case HelmType::int32:
    case HelmType::uint32:
    case HelmType::double_:
      return {v, false};
    default:
      return {v, true};
  }
}

// Walks the expression once: literal text goes to onText, each reference to
// onValue. Positions of references are found in the original text only, so
// nothing inside a value is ever read as a reference.
template <class OnText, class OnValue>
void ScanReferences(const TvHELMVarList& list, const std::string& expr, char prefix, OnText onText,
                    OnValue onValue) {
  size_t pos = 0;
  while (true) {
    // With the prefix '$', "$2.1 > 5" yields an empty literal, then sub-variable 1 of variable 2,
    // then the literal " > 5".
    const size_t at = expr.find(prefix, pos);
    if (at == std::string::npos) {
      onText(expr.substr(pos));
      return;
    }
    onText(expr.substr(pos, at - pos));
    uint64_t n = 0, m = 0;
    size_t i = at + 1;
    i += ReadDigits(expr, i, &n);
    bool hasSub = false;
    // A dot right after the number always starts a sub-index, even without digits: "$2." asks for
    // sub-variable 0.
    if (i < expr.size() && expr[i] == '.') {
      hasSub = true;
      ++i;
      i += ReadDigits(expr, i, &m);
    }
    // The bound is tested before the cast, so the index given to Item is never negative.
    const TvHELMVar* var = n < 0x7FFFFFFF ? list.Item(static_cast<int>(n)) : nullptr;
    if (var == nullptr) RaiseHelmError(HelmCode::BadExpressionIndex);
    if (hasSub) {
      const TvHELMResponseVar* sub =
          var->SubVars && m < 0x7FFFFFFF ? var->SubVars->Item(static_cast<int>(m)) : nullptr;
      if (sub == nullptr) RaiseHelmError(HelmCode::BadExpressionIndex);
      onValue(Replacement(sub->Type, sub->Options, sub->Value));
    } else {
      onValue(Replacement(var->Type, var->Options, var->Value));
    }
    pos = i;
  }
}

}  // namespace

TvHELMClient& CreateDiscoveryClient(uint32_t destination, uint16_t destinationPort,
                                    uint16_t replyPort, const Clock& clock) {
  // Ends the previous client before the new one is built, so references returned by earlier calls
  // become invalid. If construction throws, DiscoveryClient stays null.
  DestroyDiscoveryClient();
  auto client = std::make_unique<TvHELMClient>(destination, destinationPort, replyPort, clock);
  DiscoveryClient = client.get();
  DiscoveryClientHolder() = std::move(client);
  DefaultHELMDevice.Mac.clear();
  DefaultHELMDevice.Password.clear();
  return *DiscoveryClient;
}

void DestroyDiscoveryClient() {
  // Cleared before the client is destroyed, so code running during the destruction finds no
  // client.
  DiscoveryClient = nullptr;
  DiscoveryClientHolder().reset();
}

TvHELMRequest::TvHELMRequest() {
  LastError.Code = 0;
  LastError.Message = HelmMessage(0);
  LoadDefaultDevice();
}

void TvHELMRequest::LoadDefaultDevice() {
  Device.Mac = DefaultHELMDevice.Mac;
  Device.Password = DefaultHELMDevice.Password;
}

uint8_t TvHELMRequest::Send(uint8_t command, TvHELMReplyEvent completion) {
  if (DiscoveryClient == nullptr) RaiseHelmError(HelmCode::SocketError);
  return DiscoveryClient->SendRequest(Device.Mac, Device.Password, VarList, command,
                                      std::move(completion), Timeout);
}

bool TvHELMRequest::WaitForCompletion() {
  // The client's 20 ms timer guarantees the time-out completion arrives;
  // a client destroyed meanwhile drops its records, so the wait ends then.
  while (Waiting && DiscoveryClient != nullptr) PumpFor(5);
  // Waiting still set here means that the client vanished before a completion came. The flag is
  // then cleared for the next request.
  const bool completed = !Waiting;
  Waiting = false;
  return completed;
}

// Call with true to run a discovery, then with false until it returns false. The first call blocks
// until the time-out, as only that ends a discovery. With two replies, the first two calls return
// true and the third false.
bool TvHELMRequest::DiscoverNext(bool first) {
  if (first) {
    Results.clear();
    ResultIndex = 0;
    Waiting = true;
    try {
      // The completion captures this, so the object must stay alive until the time-out completion
      // has run or the client is gone.
      Send(HelmCommand::Discover,
           [this](TvHELMError* e, TvHELMVarList* l) { OnDiscoverReply(e, l); });
    } catch (const Exception& e) {
      Waiting = false;
      // Rethrows as a plain Exception with the same text and help context, so a ConvertError from
      // Send does not keep its type here.
      throw Exception(e.Message(), e.HelpContext());
    }
    WaitForCompletion();
  }
  if (ResultIndex >= static_cast<int>(Results.size())) return false;
  VarList = *Results[static_cast<size_t>(ResultIndex++)];
  return true;
}

// The completion goes straight to the client: Results, VarList and LastError are not updated for
// asynchronous calls.
uint8_t TvHELMRequest::DiscoverAsync(TvHELMReplyEvent completion) {
  return Send(HelmCommand::Discover, std::move(completion));
}

void TvHELMRequest::Get() {
  Waiting = true;
  try {
    Send(HelmCommand::Get, [this](TvHELMError* e, TvHELMVarList* l) { OnGetReply(e, l); });
  } catch (const Exception& e) {
    Waiting = false;
    throw Exception(e.Message(), e.HelpContext());
  }
  // False only when the client was destroyed during the wait. An ordinary time-out arrives as a
  // completion and is raised from LastError below.
  if (!WaitForCompletion()) RaiseHelmError(HelmCode::Timeout);
  if (LastError.Code != 0) throw Exception(LastError.Message, LastError.Code);
}

uint8_t TvHELMRequest::GetAsync(TvHELMReplyEvent completion) {
  return Send(HelmCommand::Get, std::move(completion));
}

void TvHELMRequest::OnDiscoverReply(TvHELMError* error, TvHELMVarList* list) {
  if (error->Code == 0) {
    // Copied because the client's list lives only during the call.
    Results.push_back(std::make_unique<TvHELMVarList>(*list));
    return;
  }
  // An error reply from one device is recorded but does not end the discovery; others may still
  // answer.
  LastError = *error;
  if (error->Code == HelmCode::Timeout) Waiting = false;
}

void TvHELMRequest::OnGetReply(TvHELMError* error, TvHELMVarList* list) {
  // Replaced on failure too; after a time-out it is the list as it was sent.
  VarList = *list;
  LastError = *error;
  Waiting = false;
}

bool TvHELMRequest::PassesFilter() {
  // A reply's values are operands and cannot make the filter unreadable, so
  // every failure here is the filter's own: it reaches the caller, and a
  // discovery with a broken filter says so instead of listing nothing.
  return CheckFilterExpression(FilterExpression);
}

// If variable 1 is an int32 holding 7, "$1 + 2" becomes "7 + 2". Text types are put in quotes, or
// refused with -1017 when quote is false.
std::string TvHELMRequest::ExpandExpression(const std::string& expression, bool quote,
                                            char prefix) {
  std::string out;
  ScanReferences(
      VarList, expression, prefix, [&](const std::string& t) { out += t; },
      [&](const Resolved& r) {
        if (!r.textType) {
          out += r.text;
        } else if (quote) {
          out += "\"" + r.text + "\"";
        } else {
          RaiseHelmError(HelmCode::BadExpressionSyntax);
        }
      });
  return out;
}

// Operands are handed over apart from the literal text, so the text types need no quotes here and
// the filter can tell values from syntax.
TvFilterExpression TvHELMRequest::ExpandFilter(const std::string& expression, char prefix) {
  TvFilterExpression f;
  ScanReferences(
      VarList, expression, prefix, [&](const std::string& t) { f.AppendText(t); },
      [&](const Resolved& r) { f.AppendOperand(r.text); });
  return f;
}

bool TvHELMRequest::CheckFilterExpression(const std::string& expression) {
  // An empty filter lets everything pass without touching VarList.
  if (expression.empty()) return true;
  return EvaluateExpression(ExpandFilter(expression, '$'));
}
