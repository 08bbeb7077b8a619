#pragma once
// The About box: program name, version, the maker's notice and a hidden
// release text that Shift+Alt+F3 on the OK button shows.
#include <QObject>

#include "ui/Controls.h"
#include "ui/Form.h"

class TAboutForm : public TForm {
 public:
  explicit TAboutForm(QWidget* owner);

  TLabel* LB_ProgramName;  // the main window's caption, bold
  TLabel* LB_Version;
  TLabel* LB_Notice;
  TImage* DeviceImage;  // 32 x 32
  TLabel* LB_SVersion;  // red, hidden until Shift+Alt+F3
  TButton* Button1;     // "OK"

  void Button1Click();
  // F3 with both Shift and Alt held (Ctrl may be held too) shows LB_SVersion.
  void Button1KeyDown(int key, Qt::KeyboardModifiers shift);
  void FormClose(TCloseAction& action);

 private:
  class KeyFilter;
  KeyFilter* keyFilter_;
};
