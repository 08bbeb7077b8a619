#pragma once
// The progress dialog of a device operation: a prompt and a bar that fills
// in 76 steps of one second and starts again. It shows as a child window of
// the form that started the operation, centred in it, with no border icons
// of its own; Esc and its close button both lead to Close, so the user can
// always reach the abort question that the queue installs.
#include <memory>
#include <string>

#include "platform/Timer.h"
#include "ui/Form.h"
#include "ui/StdControls.h"

class QKeyEvent;
class QLabel;

class TProgressForm : public TForm {
 public:
  static constexpr int kClientWidth = 358;   // pixels
  static constexpr int kClientHeight = 66;   // pixels
  static constexpr int kCaptionHeight = 20;  // pixels of the caption strip
  static constexpr int kBarMax = 76;
  static constexpr int kStepMs = 1000;  // ms per step of the bar

  // owner: unused beyond Qt's ownership rules (the application owns it);
  // parentForm: the form it shows inside, or null for a window of its own.
  TProgressForm(QWidget* owner, TForm* parentForm);
  ~TProgressForm() override;

  void SetCaption(const std::string& caption) override;

  TLabel* LB_Prompt;
  TProgressBar* ProgressBar;
  TButton* BT_Close;  // the visible close control
  std::unique_ptr<Timer> ProgressTimer;

  void FormCreate();
  void FormClose(TCloseAction& action);
  void ProgressTimerTimer();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void PlaceInParent();
  QLabel* captionBar_;
};
