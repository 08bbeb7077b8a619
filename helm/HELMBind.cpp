/*
 * Runs HELM discover and get requests for a form and shows their replies in a list view or in
 * controls. Execute prepares the target, sends the request and passes each reply that meets the
 * filter to ApplyResult; AfterExecute and a log line follow. In synchronous mode all this happens
 * inside Execute, while in asynchronous mode the completions do it later and PendingCount tracks
 * what is still open. Request.VarList is the shared state: replies overwrite it, rows and columns
 * are built from it, and a selected row is read back into it.
 */
#include "helm/HELMBind.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QTime>

#include "common/TextUtil.h"
#include "helm/HELMMessages.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Wait.h"
#include "ui/Form.h"
#include "ui/ListView.h"
#include "ui/Prompter.h"
#include "ui/StdControls.h"

namespace {

// Valid for 0 to 99 only: 7 gives "07", 42 gives "42".
std::string TwoDigits(int v) {
  return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
}

// The program file's name without its folder: the caption of the binding's
// message boxes.
std::string ProgramFileName() {
  return BaseName(QCoreApplication::applicationFilePath().toStdString());
}

// The value texts a reply carries, in list order: each sub-variable of a
// variable that has them, and each other readable variable.
std::vector<std::string> ReplyValues(const TvHELMVarList& list) {
  // The order must match the order in which BuildColumns adds its columns, since values reach
  // their column by position alone. Bit 0 of Access marks a readable variable.
  std::vector<std::string> values;
  for (int i = 0; i < list.Count(); ++i) {
    const TvHELMVar* v = list.Item(i);
    if (v->SubVars) {
      for (int k = 0; k < v->SubVars->Count(); ++k) values.push_back(v->SubVars->Item(k)->Value);
    } else if (v->Access & 1) {
      values.push_back(v->Value);
    }
  }
  return values;
}

// Cell p of a row: 0 is its caption, p its (p-1)-th sub-item.
std::string Cell(const TListItem* row, int p) {
  return p == 0 ? row->Caption() : row->SubItem(p - 1);
}

}  // namespace

std::string HelmLogTime() {
  const QTime now = QTime::currentTime();
  // Hours 0 and 12 both show as 12, and 13 shows as 01.
  const int hour12 = now.hour() % 12 == 0 ? 12 : now.hour() % 12;
  const QLocale locale;
  const QString designator = now.hour() < 12 ? locale.amText() : locale.pmText();
  return TwoDigits(hour12) + ":" + TwoDigits(now.minute()) + ":" + TwoDigits(now.second()) + " " +
         designator.toStdString();
}

// ---- TvHELMRequest2Controls ----

TvHELMRequest2Controls::TvHELMRequest2Controls(TForm* ownerForm) : OwnerForm(ownerForm) {}

TvHELMRequest2Controls::~TvHELMRequest2Controls() {
  // A derived part is already gone here: completions that arrive while
  // draining only count down.
  destroying_ = true;
  // Pumping events lets open completions arrive and count down. The wait is limited to kDrainMs,
  // and once alive_ is reset a later completion does nothing.
  const int64_t start = TickCount();
  while (PendingCount > 0 && TickCount() - start < kDrainMs) PumpFor(5);
  alive_.reset();
}

template <class Member>
TvHELMReplyEvent TvHELMRequest2Controls::Completion(Member member) {
  // The completion holds a weak reference beside the plain this pointer and tests it first, so a
  // reply that outlives the binding never touches the deleted object.
  std::weak_ptr<int> alive = alive_;
  return [this, alive, member](TvHELMError* error, TvHELMVarList* list) {
    if (!alive.expired()) (this->*member)(error, list);
  };
}

void TvHELMRequest2Controls::SetLogControl(TControl* control) {
  logControl_ = control != nullptr ? control->Widget() : nullptr;
}

TControl* TvHELMRequest2Controls::LogControl() const {
  return logControl_ ? TControl::Of(logControl_) : nullptr;
}

void TvHELMRequest2Controls::WriteLog(const std::string& text) {
  QWidget* w = logControl_;
  if (w == nullptr) return;
  // A memo gathers the lines, while a status bar shows just the latest. Other kinds of control get
  // no log text.
  if (auto* memo = dynamic_cast<TMemo*>(w)) {
    memo->AddLine(text);
  } else if (auto* bar = dynamic_cast<TStatusBar*>(w)) {
    bar->SetSimpleText(text);
  }
}

std::string TvHELMRequest2Controls::LogLine(int templateIndex, const std::string& message) const {
  std::string line = ReplaceAll(HelmMessageAt(templateIndex), "[ERROR]", message);
  line = ReplaceAll(line, "[VARLIST]", Request.VarList.Name);
  return ReplaceAll(line, "[TIME]", HelmLogTime());
}

// BeforeExecute runs in every mode. In asynchronous mode the method returns once the request is
// started, so callers can't expect results yet.
void TvHELMRequest2Controls::Execute(int kind) {
  BeforeExecute(kind);
  if (RunMode == kAsynchronous) {
    // Raised before the request starts, so that even a completion arriving at once finds itself
    // counted.
    ++PendingCount;
    if (kind == kHelmRunDiscover) {
      Request.DiscoverAsync(Completion(&TvHELMRequest2Controls::OnAsyncDiscoverReply));
    } else {
      Request.GetAsync(Completion(&TvHELMRequest2Controls::OnAsyncGetReply));
    }
    return;
  }
  if (RunMode != kSynchronous) return;
  int logTemplate = kHelmGetLogTemplate;
  if (kind == kHelmRunDiscover) {
    logTemplate = kHelmDiscoverLogTemplate;
    // The argument true begins the search and false goes on with it. A reply that fails the filter
    // is skipped without ending the loop.
    for (bool more = Request.DiscoverNext(true); more; more = Request.DiscoverNext(false)) {
      if (Request.PassesFilter()) ApplyResult(kind);
    }
  } else {
    Request.Get();
    if (Request.PassesFilter()) ApplyResult(kind);
  }
  AfterExecute(kind);
  if (logControl_) WriteLog(LogLine(logTemplate, HelmMessage(HelmCode::Ok)));
}

// One discover request can bring many replies. Each Ok reply is a result, and Timeout is the
// normal end of the search, so only then does AfterExecute run and the count fall.
void TvHELMRequest2Controls::OnAsyncDiscoverReply(TvHELMError* error, TvHELMVarList* list) {
  if (destroying_) {
    if (error->Code == HelmCode::Timeout) --PendingCount;
    return;
  }
  Request.VarList = *list;
  if (error->Code == HelmCode::Timeout) {
    AfterExecute(error->Command);
    --PendingCount;
  } else if (error->Code == HelmCode::Ok) {
    if (Request.PassesFilter()) ApplyResult(error->Command);
  }
}

void TvHELMRequest2Controls::OnAsyncGetReply(TvHELMError* error, TvHELMVarList* list) {
  if (destroying_) {
    --PendingCount;
    return;
  }
  // Must come before the filter and ApplyResult, which work on Request.VarList and not on the list
  // passed in.
  Request.VarList = *list;
  // Built before the handlers run, so it describes this reply even if they change the request.
  const std::string line = LogLine(kHelmGetLogTemplate, error->Message);
  // The count falls whatever the completion does, also when a handler raises.
  struct Done {
    int& count;
    ~Done() { --count; }
  } done{PendingCount};
  if (error->Code == HelmCode::Ok) {
    if (Request.PassesFilter()) ApplyResult(error->Command);
    AfterExecute(error->Command);
    WriteLog(line);
  } else if (logControl_) {
    WriteLog(line);
  } else {
    // Without a log control a failure would go unseen, so it is shown in a message box.
    AppMessageBox(error->Message, ProgramFileName(), MB_OK);
  }
}

void TvHELMRequest2Controls::BeforeExecute(int) {}
void TvHELMRequest2Controls::CollectValues() {}
void TvHELMRequest2Controls::AfterExecute(int) {}

// ---- TvHELMRequest2Edits ----

TvHELMRequest2Edits::TvHELMRequest2Edits(TForm* ownerForm) : TvHELMRequest2Controls(ownerForm) {}

TvHELMRequest2Edits::~TvHELMRequest2Edits() = default;

// Passing null only drops the list; results then go to ShowValues. Otherwise the list's present
// selection handler is saved and still runs first on each selection.
void TvHELMRequest2Edits::SetListView(TListView* listView) {
  ListView = listView;
  if (listView == nullptr) return;
  listView->SetReadOnly(true);
  listView->SetRowSelect(true);
  SavedOnSelectItem = listView->OnSelectItem;
  // The installed handler keeps the chain working after this binding is
  // gone: it then runs only the handler it replaced.
  std::weak_ptr<int> alive = alive_;
  auto saved = SavedOnSelectItem;
  listView->OnSelectItem = [this, alive, saved](TControl* sender, TListItem* item, bool selected) {
    if (!alive.expired()) {
      ListViewSelectItem(sender, item, selected);
    } else if (saved) {
      saved(sender, item, selected);
    }
  };
}

void TvHELMRequest2Edits::ListViewSelectItem(TControl* sender, TListItem* item, bool selected) {
  if (SavedOnSelectItem) SavedOnSelectItem(sender, item, selected);
  if (selected) {
    // The row must be read into the variables before ShowValues, which displays them.
    ReadSelectedRow();
    ShowValues();
  }
}

void TvHELMRequest2Edits::ClearRows() {
  if (ListView) ListView->Clear();
}

void TvHELMRequest2Edits::BuildColumns(int) {
  if (!ListView) return;
  const TvHELMVarList& list = Request.VarList;
  // Columns are rebuilt only when there are too few, so repeated requests keep the present ones.
  // Extra columns do no harm to the count test and stay.
  if (ListView->ColumnCount() >= list.ReadableValueCount()) return;
  ListView->ClearColumns();
  const QFontMetrics metrics(ListView->font());
  auto add = [&](const std::string& name) {
    // The two added letters widen the column a little beyond its title.
    ListView->AddColumn(name, metrics.horizontalAdvance(ToQt(name + "LR")));
  };
  for (int i = 0; i < list.Count(); ++i) {
    const TvHELMVar* v = list.Item(i);
    if (v->SubVars) {
      for (int k = 0; k < v->SubVars->Count(); ++k) add(v->SubVars->Item(k)->Name);
    } else if (v->Access & 1) {
      add(v->Name);
    }
  }
}

// A discovered device is listed once, recognised by its MAC address. With a single variable,
// sub-variable p is also cell p of the row: a MAC at p = 2 is compared with sub-item 1. A match
// leaves the old row unchanged.
void TvHELMRequest2Edits::AddRow(int kind) {
  if (!ListView) return;
  const TvHELMVarList& list = Request.VarList;
  if (kind == kHelmRunDiscover && list.Count() == 1 && list.Item(0)->SubVars) {
    const TvHELMResponseVarList& subs = *list.Item(0)->SubVars;
    for (int p = 0; p < subs.Count(); ++p) {
      if (subs.Item(p)->Id != 2) continue;  // 2: the MAC address
      const std::string& mac = subs.Item(p)->Value;
      for (int r = 0; r < ListView->ItemCount(); ++r) {
        if (Cell(ListView->Item(r), p) == mac) return;
      }
    }
  }
  const std::vector<std::string> values = ReplyValues(list);
  TListItem* row = ListView->AddItem();
  row->SetImageIndex(0);  // a new device row shows the list's first picture: present
  for (size_t i = 0; i < values.size(); ++i) {
    if (i == 0) {
      row->SetCaption(values[i]);
    } else {
      row->AddSubItem(values[i]);
    }
  }
}

void TvHELMRequest2Edits::ReadSelectedRow() {
  if (!ListView) return;
  const TListItem* row = ListView->Selected();
  // With no row selected the variables keep their values, which after the clearing in
  // CollectValues means empty ones.
  if (row == nullptr) return;
  int k = 0;
  for (int i = 0; i < Request.VarList.Count(); ++i) {
    TvHELMVar* v = Request.VarList.Item(i);
    if (v->SubVars || !(v->Access & 1)) continue;
    v->Value = Cell(row, k++);
  }
}

void TvHELMRequest2Edits::ShowValues() {}
void TvHELMRequest2Edits::CollectControlValues() {}

// Each run starts with an empty list, so rows of an earlier run do not remain.
void TvHELMRequest2Edits::BeforeExecute(int kind) {
  if (!ListView) return;
  BuildColumns(kind);
  ListView->Clear();
}

void TvHELMRequest2Edits::ApplyResult(int kind) {
  if (ListView) {
    AddRow(kind);
  } else {
    ShowValues();
  }
}

// The order sets the priority: old values are cleared, the selected row fills in its cells, and
// values from controls come last and can replace them.
void TvHELMRequest2Edits::CollectValues() {
  for (int i = 0; i < Request.VarList.Count(); ++i) Request.VarList.Item(i)->Value.clear();
  ReadSelectedRow();
  CollectControlValues();
}

void TvHELMRequest2Edits::AfterExecute(int) {}

// ---- TvHELMRequest2EditsRepeat ----

TvHELMRequest2EditsRepeat::TvHELMRequest2EditsRepeat(TForm* ownerForm)
    : TvHELMRequest2Edits(ownerForm) {}

// The rows are kept here, unlike in the base class, so repeated discovery adds only new devices,
// relying on the MAC check in AddRow.
void TvHELMRequest2EditsRepeat::BeforeExecute(int kind) {
  if (ListView) BuildColumns(kind);
}
