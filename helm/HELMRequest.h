#pragma once
// A reusable HELM question: a target identity, a variable list, a time-out
// and a filter. It is sent as a discovery or a get through the program-wide
// discovery client, synchronously (the caller waits while events keep being
// processed) or asynchronously (the caller's completion gets each reply).
//
// Filters name reply values by position: "$n" is variable n of the list,
// "$n.m" sub-variable m of variable n (both 0-based). The values are handed
// to the filter evaluator as operands, never as expression text, so a
// device's value can neither change the meaning of a filter nor break it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/Filter.h"
#include "helm/HELMClient.h"
#include "helm/HELMPending.h"
#include "helm/HELMVarList.h"

// A target identity: MAC text (12 hex digits, "FFFFFFFFFFFF" for every
// device) and the access password that keys the request's digest.
struct TvHELMDevice {
  std::string Mac;
  std::string Password;
};

// Copied into every request when it is created; later changes do not reach
// existing requests.
extern TvHELMDevice DefaultHELMDevice;

// The client every TvHELMRequest sends through; null until created.
extern TvHELMClient* DiscoveryClient;

// Creates the discovery client (destination and ports as TvHELMClient's)
// and empties both texts of DefaultHELMDevice. Raises -1008 when the socket
// cannot be made. A second call replaces the first client.
TvHELMClient& CreateDiscoveryClient(uint32_t destination = TvHELMClient::kDefaultDestination,
                                    uint16_t destinationPort = kHelmPort, uint16_t replyPort = 0,
                                    const Clock& clock = SystemClock());
// Destroys the discovery client (its bounded drain included).
void DestroyDiscoveryClient();

class TvHELMRequest {
 public:
  TvHELMRequest();
  virtual ~TvHELMRequest() = default;
  TvHELMRequest(const TvHELMRequest&) = delete;
  TvHELMRequest& operator=(const TvHELMRequest&) = delete;

  int Timeout = 100;  // ticks of 10 ms passed with every send
  TvHELMDevice Device;
  TvHELMVarList VarList;
  std::string FilterExpression;  // empty: every reply passes
  bool Waiting = false;
  TvHELMError LastError;
  std::vector<std::unique_ptr<TvHELMVarList>> Results;  // replies of the last DiscoverNext(true)
  int ResultIndex = 0;

  void LoadDefaultDevice();

  // Synchronous discovery, one result per call: with first true it sends and
  // waits out the whole time-out; each call then puts the next reply's
  // values into VarList and returns true, or returns false when none is left.
  bool DiscoverNext(bool first);
  uint8_t DiscoverAsync(TvHELMReplyEvent completion);
  // Synchronous get; raises the completion's code with its message when it
  // is not 0.
  void Get();
  uint8_t GetAsync(TvHELMReplyEvent completion);

  // Whether the values now in VarList pass FilterExpression. A reply whose
  // evaluation fails does not pass; a filter that names a variable the list
  // does not have raises -1016.
  bool PassesFilter();

  // The expression with each reference replaced by its value as text (in
  // double quotes for the text types when quote is true; those raise -1017
  // with quote false). A prefix inside an inserted value is never read as
  // a further reference. Raises -1016 for a reference beyond the list.
  virtual std::string ExpandExpression(const std::string& expression, bool quote, char prefix);
  // Empty passes; otherwise the expression evaluated with the values as
  // operands. Raises what the evaluator raises ("Bad logic operand!", -1).
  virtual bool CheckFilterExpression(const std::string& expression);

  // The expression with its references resolved into operands.
  TvFilterExpression ExpandFilter(const std::string& expression, char prefix);

  void OnDiscoverReply(TvHELMError* error, TvHELMVarList* list);
  void OnGetReply(TvHELMError* error, TvHELMVarList* list);

 private:
  uint8_t Send(uint8_t command, TvHELMReplyEvent completion);
  bool WaitForCompletion();  // false when the client went away first
};
