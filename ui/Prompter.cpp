/*
 * Shows message boxes and file dialogs through one current prompter, which callers can replace.
 * The free functions ask CurrentPrompter on each call and get the installed object, or else a
 * shared QtPrompter. A box takes its buttons, icon and default button from separate bit fields of
 * one flags value, and Buttons turns the button field into the ordered ID list that the box and
 * the query functions share. Beeps have a replaceable hook of their own.
 */
#include "ui/Prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

#include "platform/Guard.h"
#include "ui/Application.h"
#include "ui/Control.h"

Prompter::~Prompter() = default;

namespace {
Prompter*& Installed() {
  static Prompter* p = nullptr;
  return p;
}

// Keeps only the low four bits, so icon and default bits don't matter: flags 0x123 give 0x3, hence
// Yes, No, Cancel. Unknown values fall back to OK, so the list is never empty, and FirstButton
// relies on that to read element 0.
std::vector<int> Buttons(int flags) {
  switch (flags & MB_BUTTONMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

QMessageBox::StandardButton QtButton(int id) {
  switch (id) {
    case IDCANCEL:
      return QMessageBox::Cancel;
    case IDABORT:
      return QMessageBox::Abort;
    case IDRETRY:
      return QMessageBox::Retry;
    case IDIGNORE:
      return QMessageBox::Ignore;
    case IDYES:
      return QMessageBox::Yes;
    case IDNO:
      return QMessageBox::No;
    default:
      return QMessageBox::Ok;
  }
}

QMessageBox::Icon QtIcon(int flags) {
  switch (flags & MB_ICONMASK) {
    case MB_ICONERROR:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONWARNING:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// The answer of a box closed without choosing: Cancel where there is one,
// else the only button (Windows does the same).
int ClosedAnswer(int flags) {
  const auto b = Buttons(flags);
  for (int id : b) {
    if (id == IDCANCEL) return IDCANCEL;
  }
  // MB_YESNO and MB_ABORTRETRYIGNORE have several buttons but no Cancel, so the result here can be
  // IDCANCEL although the box had no such button.
  return b.size() == 1 ? b[0] : IDCANCEL;
}
}  // namespace

int ButtonCount(int flags) { return static_cast<int>(Buttons(flags).size()); }

int ButtonAt(int flags, int i) {
  const auto b = Buttons(flags);
  return i >= 0 && i < static_cast<int>(b.size()) ? b[static_cast<size_t>(i)] : 0;
}

int FirstButton(int flags) { return Buttons(flags)[0]; }

// Splits at each bar, then joins the parts two by two: "Text|*.txt;*.log|All|*.*" becomes "Text
// (*.txt *.log);;All (*)". A last part without a partner is dropped, so an empty filter gives an
// empty result.
std::string QtFileFilter(const std::string& filter) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t bar = filter.find('|', start);
    parts.push_back(
        filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::string out;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string patterns = parts[i + 1];
    for (char& c : patterns) {
      if (c == ';') c = ' ';
    }
    // "*.*" means every file; on POSIX file names need not hold a dot.
    if (patterns == "*.*") patterns = "*";
    if (!out.empty()) out += ";;";
    out += parts[i] + " (" + patterns + ")";
  }
  return out;
}

int QtPrompter::MessageBox(const std::string& text, const std::string& caption, int flags) {
  QMessageBox box(QtIcon(flags), ToQt(caption), ToQt(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  // Texts come from devices and files: never read them as markup.
  box.setTextFormat(Qt::PlainText);
  const auto ids = Buttons(flags);
  // Runs parallel to ids, so the position of the clicked button gives its ID.
  std::vector<QAbstractButton*> made;
  for (int id : ids) made.push_back(box.addButton(QtButton(id)));
  // The default-button bits hold an index: MB_DEFBUTTON2 is 0x100, which shifts down to 1. An
  // index past the last button falls back to the first.
  const size_t def = static_cast<size_t>((flags & MB_DEFMASK) >> 8);
  box.setDefaultButton(static_cast<QPushButton*>(made[def < made.size() ? def : 0]));
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  for (size_t i = 0; i < made.size(); ++i) {
    if (made[i] == clicked) return ids[i];
  }
  return ClosedAnswer(flags);
}

void QtPrompter::ShowMessage(const std::string& text) {
  MessageBox(text, Application().Title(), MB_OK);
}

bool QtPrompter::OpenFileDialog(const std::string& title, const std::string& filter,
                                const std::string& initialDir, std::string* path) {
  QFileDialog dlg(QApplication::activeWindow(), ToQt(title), ToQt(initialDir),
                  ToQt(QtFileFilter(filter)));
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  // path must point to a string, as it is read here even when no name is proposed.
  if (!path->empty()) dlg.selectFile(ToQt(*path));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
  *path = FromQt(dlg.selectedFiles().front());
  return true;
}

bool QtPrompter::SaveFileDialog(const std::string& title, const std::string& filter,
                                const std::string& initialDir, const std::string& defaultExt,
                                std::string* path) {
  QFileDialog dlg(QApplication::activeWindow(), ToQt(title), ToQt(initialDir),
                  ToQt(QtFileFilter(filter)));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  // AnyFile lets the user type a name that does not exist yet, unlike ExistingFile in
  // OpenFileDialog.
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  if (!defaultExt.empty()) dlg.setDefaultSuffix(ToQt(defaultExt));
  if (!path->empty()) dlg.selectFile(ToQt(*path));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
  *path = FromQt(dlg.selectedFiles().front());
  return true;
}

Prompter& CurrentPrompter() {
  if (Installed() != nullptr) return *Installed();
  static QtPrompter real;
  return real;
}

// The pointer is stored without taking ownership, so the prompter must live as long as it is
// installed. Passing the returned value back later restores the earlier one.
Prompter* SetPrompter(Prompter* prompter) { return std::exchange(Installed(), prompter); }

int AppMessageBox(const std::string& text, const std::string& caption, int flags) {
  return CurrentPrompter().MessageBox(text, caption, flags);
}

void ShowMessage(const std::string& text) { CurrentPrompter().ShowMessage(text); }

namespace {
BeepHook& CurrentBeepHook() {
  static BeepHook hook;
  return hook;
}
}  // namespace

BeepHook SetBeepHook(BeepHook hook) { return std::exchange(CurrentBeepHook(), std::move(hook)); }

// A hook receives hz and ms; the system beep uses neither.
void Beep(int hz, int ms) {
  if (CurrentBeepHook())
    CurrentBeepHook()(hz, ms);
  else
    QApplication::beep();
}

void InstallExceptionDisplay() {
  // The prompter and title are looked up when a message arrives, so a prompter installed later is
  // used too.
  SetExceptionDisplay([](const std::string& message) {
    CurrentPrompter().MessageBox(message, Application().Title(), MB_OK | MB_ICONERROR);
  });
}
