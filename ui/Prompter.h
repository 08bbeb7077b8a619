#pragma once
// Every message box, ShowMessage, confirmation and file dialog goes through
// one replaceable prompter, so tests can read the exact texts and answer.
#include <functional>
#include <string>

enum : int {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_ABORTRETRYIGNORE = 0x2,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5,
  MB_ICONERROR = 0x10,
  MB_ICONSTOP = 0x10,
  MB_ICONHAND = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_ICONASTERISK = 0x40,
  MB_DEFBUTTON1 = 0x000,
  MB_DEFBUTTON2 = 0x100,
  MB_DEFBUTTON3 = 0x200,
  MB_BUTTONMASK = 0xF,
  MB_ICONMASK = 0xF0,
  MB_DEFMASK = 0xF00,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

class Prompter {
 public:
  virtual ~Prompter();
  // Returns the ID of the button chosen; closing the box counts as Cancel
  // (or as the only button).
  virtual int MessageBox(const std::string& text, const std::string& caption, int flags) = 0;
  // A box with OK; the caption is the application title.
  virtual void ShowMessage(const std::string& text) = 0;
  // filter: "Description|pattern;pattern|Description|pattern..." pairs.
  // On entry *path is the file name the dialog proposes ("" for none); it
  // becomes the chosen file only when the user confirms.
  virtual bool OpenFileDialog(const std::string& title, const std::string& filter,
                              const std::string& initialDir, std::string* path) = 0;
  virtual bool SaveFileDialog(const std::string& title, const std::string& filter,
                              const std::string& initialDir, const std::string& defaultExt,
                              std::string* path) = 0;
};

// The prompter on real message boxes and file dialogs.
class QtPrompter : public Prompter {
 public:
  int MessageBox(const std::string& text, const std::string& caption, int flags) override;
  void ShowMessage(const std::string& text) override;
  bool OpenFileDialog(const std::string& title, const std::string& filter,
                      const std::string& initialDir, std::string* path) override;
  bool SaveFileDialog(const std::string& title, const std::string& filter,
                      const std::string& initialDir, const std::string& defaultExt,
                      std::string* path) override;
};

Prompter& CurrentPrompter();                // the installed one, else a QtPrompter
Prompter* SetPrompter(Prompter* prompter);  // returns the previous (null = the default)

int AppMessageBox(const std::string& text, const std::string& caption, int flags);
void ShowMessage(const std::string& text);

// The buttons a flags value shows, in order, as IDs; the first is the default
// answer of a box that is closed without a choice being scripted.
int FirstButton(int flags);
int ButtonCount(int flags);
int ButtonAt(int flags, int i);

// Converts "Text files (*.txt)|*.txt|All|*.*" into Qt's "a (*.txt);;b (*)".
std::string QtFileFilter(const std::string& filter);

// The refused-key beep.
void Beep(int hz = 0, int ms = 0);
// Where Beep goes instead of the system's beep while a hook is set (tests
// count refused key strokes with it). Returns the previous hook.
using BeepHook = std::function<void(int hz, int ms)>;
BeepHook SetBeepHook(BeepHook hook);

// Makes the exception display (platform/Guard.h) show a caught exception's
// message in an error box through the prompter, captioned with the
// application title.
void InstallExceptionDisplay();
