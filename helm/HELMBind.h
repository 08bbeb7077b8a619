#pragma once
// Binding of HELM results to the user interface: a binding runs its
// TvHELMRequest and puts every reply that passes the request's filter into a
// list view (one row per reply), writing a line per completed request to a
// log control. The main window's discovery table is a
// TvHELMRequest2EditsRepeat bound to the device list: every row that
// discovery adds is made here.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "helm/HELMRequest.h"

class TControl;
class TForm;
class TListItem;
class TListView;

// The kind of a run: a discovery; every other value is a get.
constexpr int kHelmRunDiscover = 1;
constexpr int kHelmRunGet = 5;

// The time of day as the log lines show it, "hh:nn:ss ampm": the hour of the
// 12-hour clock, minutes and seconds with two digits each, a blank and the
// locale's morning or afternoon designator.
std::string HelmLogTime();

class TvHELMRequest2Controls {
 public:
  static constexpr int64_t kDrainMs = 6000;  // ms the destructor waits for pending runs

  enum : uint8_t { kSynchronous = 0, kAsynchronous = 1 };

  explicit TvHELMRequest2Controls(TForm* ownerForm);
  // Processes events while asynchronous runs are pending, for at most
  // kDrainMs; completions that arrive later are dropped.
  virtual ~TvHELMRequest2Controls();
  TvHELMRequest2Controls(const TvHELMRequest2Controls&) = delete;
  TvHELMRequest2Controls& operator=(const TvHELMRequest2Controls&) = delete;

  TvHELMRequest Request;
  uint8_t RunMode = kAsynchronous;  // any other value than 0 and 1 sends nothing
  QPointer<TForm> OwnerForm;
  int PendingCount = 0;  // asynchronous runs sent and not yet completed

  // A memo (a new line) or a status bar (its simple text); null: no log.
  void SetLogControl(TControl* control);
  TControl* LogControl() const;
  void WriteLog(const std::string& text);

  // One run of the request (kind: kHelmRunDiscover or a get). A send that
  // raises propagates; in asynchronous mode PendingCount stays raised.
  void Execute(int kind);

  void OnAsyncDiscoverReply(TvHELMError* error, TvHELMVarList* list);
  void OnAsyncGetReply(TvHELMError* error, TvHELMVarList* list);

  virtual void BeforeExecute(int kind);
  // One reply that passed the filter, now in Request.VarList.
  virtual void ApplyResult(int kind) = 0;
  virtual void CollectValues();
  virtual void AfterExecute(int kind);

 protected:
  // The completion of an asynchronous run; it does nothing once this
  // binding is gone.
  template <class Member>
  TvHELMReplyEvent Completion(Member member);
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool destroying_ = false;

 private:
  std::string LogLine(int templateIndex, const std::string& message) const;
  QPointer<QWidget> logControl_;
};

class TvHELMRequest2Edits : public TvHELMRequest2Controls {
 public:
  explicit TvHELMRequest2Edits(TForm* ownerForm);
  ~TvHELMRequest2Edits() override;

  // The list view's own selection handler, run before this binding's.
  std::function<void(TControl* sender, TListItem* item, bool selected)> SavedOnSelectItem;
  QPointer<TListView> ListView;

  // Binds the list view (read-only, whole rows, report style) and takes
  // over its selection event, chaining to the handler it had.
  void SetListView(TListView* listView);
  void ClearRows();
  // Keeps the list's columns when it has at least as many as a reply has
  // values; otherwise makes one column per value, captioned with its name.
  void BuildColumns(int kind);
  // Appends a row for the reply in Request.VarList; for a discovery of one
  // variable with sub-variables, a reply whose MAC address text (sub-variable
  // id 2) equals that cell of a listed row exactly adds nothing.
  void AddRow(int kind);
  // The selected row's cells into the plain readable variables.
  void ReadSelectedRow();
  // Values into bound controls and back. No control of this program is
  // bound to a HELM value, so both leave everything as it is.
  void ShowValues();
  void CollectControlValues();

  void BeforeExecute(int kind) override;
  void ApplyResult(int kind) override;
  void CollectValues() override;
  void AfterExecute(int kind) override;
  virtual void ListViewSelectItem(TControl* sender, TListItem* item, bool selected);
};

// Rows accumulate over runs: one row per device however often it answers.
class TvHELMRequest2EditsRepeat : public TvHELMRequest2Edits {
 public:
  explicit TvHELMRequest2EditsRepeat(TForm* ownerForm);
  void BeforeExecute(int kind) override;
};
