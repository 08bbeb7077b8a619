// Modal forms, closing, the prompter and the exception display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <string>

#include "platform/Clock.h"
#include "platform/Guard.h"
#include "platform/Timer.h"
#include "platform/Wait.h"
#include "support/RecordingPrompter.h"
#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Delay.h"
#include "ui/Form.h"
#include "ui/Prompter.h"
#include "ui/ToolBar.h"

namespace {

// A dialog with an OK and a Cancel button, like the program's small dialogs.
struct Dialog {
  // Members are built in the order they are declared, so form has to stay first: both button
  // initializers take its address.
  TForm form{nullptr, "SetIPForm"};
  TButton* ok = new TButton(&form, "BtnOK");
  TButton* cancel = new TButton(&form, "BtnCancel");
  Dialog() {
    form.SetBounds(0, 0, 200, 80);
    ok->SetBounds(10, 40, 60, 24);
    ok->ModalResult = mrOk;
    // The Enter and Escape steps below send their key to the form, not to a button, so Default and
    // Cancel are what lead it to the right ModalResult.
    ok->Default = true;
    cancel->SetBounds(80, 40, 60, 24);
    cancel->ModalResult = mrCancel;
    cancel->Cancel = true;
  }
};

// Runs f once the modal loop is running.
void Later(QObject* ctx, std::function<void()> f) { QTimer::singleShot(0, ctx, std::move(f)); }

TEST(ModalForm, ReturnsTheModalResultOfTheButtonOrKeyOrClose) {
  struct Step {
    const char* name;
    std::function<void(Dialog&)> act;
    int result;
  };
  const Step steps[] = {
      {"OK clicked", [](Dialog& d) { QTest::mouseClick(d.ok, Qt::LeftButton); }, mrOk},
      {"Cancel clicked", [](Dialog& d) { QTest::mouseClick(d.cancel, Qt::LeftButton); }, mrCancel},
      {"Enter", [](Dialog& d) { QTest::keyClick(&d.form, Qt::Key_Return); }, mrOk},
      {"Escape", [](Dialog& d) { QTest::keyClick(&d.form, Qt::Key_Escape); }, mrCancel},
      {"Enter on the focused Cancel button",
       [](Dialog& d) {
         // With Cancel focused, Return must press that button and not the Default one, so the
         // expected result is mrCancel, not mrOk.
         d.cancel->SetFocus();
         QTest::keyClick(d.cancel, Qt::Key_Return);
       },
       mrCancel},
      {"window closed", [](Dialog& d) { d.form.close(); }, mrCancel},
      {"result set by code", [](Dialog& d) { d.form.SetModalResult(mrYes); }, mrYes},
      {"form hidden", [](Dialog& d) { d.form.Hide(); }, mrCancel},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // A fresh Dialog for each step keeps the result and the hidden state of one step out of the
    // next.
    Dialog d;
    // ShowModal blocks until the form is done, so the action is queued beforehand and fires from
    // the modal loop. Capturing by reference holds because d and s outlive that call.
    Later(&d.form, [&] { s.act(d); });
    EXPECT_EQ(d.form.ShowModal(), s.result);
    EXPECT_FALSE(d.form.isVisible());
    EXPECT_FALSE(d.form.Visible());
    EXPECT_EQ(d.form.ModalResult(), s.result);
  }
}

TEST(ModalForm, CloseQueryCanKeepItOpenAndOnCloseRuns) {
  Dialog d;
  int queries = 0, closes = 0;
  // The first query gives 1 > 1, false, and keeps the form open; the second gives 2 > 1, true, and
  // lets it close.
  d.form.OnCloseQuery = [&](TControl*, bool& canClose) { canClose = ++queries > 1; };
  d.form.OnClose = [&](TControl*, TCloseAction& a) {
    ++closes;
    EXPECT_EQ(a, caHide);
  };
  Later(&d.form, [&] {
    QTest::mouseClick(d.ok, Qt::LeftButton);  // refused by OnCloseQuery
    // Queued again, so that the check runs after the refused click has been handled and shows that
    // the modal loop is still going.
    Later(&d.form, [&] {
      EXPECT_TRUE(d.form.isVisible());
      QTest::mouseClick(d.cancel, Qt::LeftButton);
    });
  });
  // The refused OK must leave no trace: the result comes from the second click, and OnClose runs
  // only for the query that was granted, hence two queries but one close.
  EXPECT_EQ(d.form.ShowModal(), mrCancel);
  EXPECT_EQ(queries, 2);
  EXPECT_EQ(closes, 1);
}

TEST(ModalForm, HidingItselfInAHandlerKeepsTheRestBlockedUntilTheHandlerReturns) {
  TForm main(nullptr, "MainForm");
  auto* mainButton = new TButton(&main, "TB_Discover");
  mainButton->SetBounds(0, 0, 80, 24);
  int mainClicks = 0;
  mainButton->OnClick = [&](TControl*) { ++mainClicks; };
  main.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

  Dialog d;
  bool handlerDone = false;
  // Without a ModalResult the click itself closes nothing, so Hide in the handler is the only
  // thing that ends the modal state, with mrCancel as the result.
  d.ok->ModalResult = mrNone;
  d.ok->OnClick = [&](TControl*) {
    d.form.Hide();
    // A long operation inside the handler keeps processing events.
    QTest::mouseClick(mainButton, Qt::LeftButton);
    // Delay processes events while the handler is still on the stack. The clicks before and after
    // it check that the main form stays blocked both right after Hide and once events have run.
    Delay(3);
    QTest::mouseClick(mainButton, Qt::LeftButton);
    handlerDone = true;
  };
  Later(&d.form, [&] { QTest::mouseClick(d.ok, Qt::LeftButton); });
  EXPECT_EQ(d.form.ShowModal(), mrCancel);
  EXPECT_TRUE(handlerDone);
  EXPECT_EQ(mainClicks, 0);
  QTest::mouseClick(mainButton, Qt::LeftButton);  // unblocked once ShowModal returned
  EXPECT_EQ(mainClicks, 1);
}

TEST(Form, CloseActions) {
  for (TCloseAction action : {caNone, caHide, caFree}) {
    SCOPED_TRACE(static_cast<int>(action));
    // A QPointer turns null when its object is destroyed, so the caFree case can be checked
    // without touching a dead form.
    QPointer<TForm> form = new TForm(nullptr, "AboutForm");
    form->OnClose = [action](TControl*, TCloseAction& a) { a = action; };
    form->Show();
    form->Close();
    // No event loop runs here, so a deferred delete would stay pending; this delivers it at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (action == caFree) {
      EXPECT_TRUE(form.isNull());
      continue;
    }
    ASSERT_FALSE(form.isNull());
    // Only caNone leaves the form showing. The form survives both caNone and caHide, so the test
    // deletes it itself.
    EXPECT_EQ(form->Visible(), action == caNone);
    delete form.data();
  }
}

TEST(Form, ShownAsAChildWindowInsideAnotherForm) {
  TForm main(nullptr, "MainForm");
  main.SetBounds(0, 0, 600, 400);
  TForm* progress = new TForm(nullptr, "ProgressForm");
  auto* label = new TLabel(progress, "LB_Prompt");
  progress->SetBorderStyle(bsDialog);
  progress->SetBorderIcons(false, false, false);
  progress->SetClientSize(358, 66);
  progress->SetParentForm(&main);
  progress->CenterOver(&main);
  main.Show();
  progress->Show();
  EXPECT_FALSE(progress->isWindow());
  EXPECT_EQ(progress->window(), &main);
  EXPECT_TRUE(progress->isVisible());
  // A child's geometry is in its parent's coordinates, which is why it can be compared directly
  // with the main form's rect.
  EXPECT_EQ(progress->geometry().center(), main.rect().center());
  EXPECT_EQ(label->OwnerForm(), progress);
  // The search from the main form reaches into the nested form, although the label still counts
  // the nested form as its owner.
  EXPECT_EQ(main.FindControl("LB_Prompt"), label);
  delete progress;
}

TEST(ToolBar, ButtonSizeHoldsForButtonsAddedBeforeAndAfterIt) {
  TForm form(nullptr, "F");
  // Declared after the form, the bar is destroyed first and detaches itself, so the form does not
  // try to delete an object on the stack.
  TToolBar bar(&form, "ToolBar1");
  TToolButton* before = bar.AddButton("Discover", "TB_Discover");
  bar.SetButtonSize(68, 54);
  TToolButton* after = bar.AddButton("Upgrade", "TB_FWUpdate");
  bar.AddSeparator();
  TToolButton* later = bar.AddButton("A much longer caption than fits", "TB_About");
  for (TToolButton* b : {before, after, later}) {
    EXPECT_EQ(b->size(), QSize(68, 54)) << b->Name();
    // Equal minimum and maximum sizes pin the button, so neither the layout nor a long caption can
    // change it.
    EXPECT_EQ(b->minimumSize(), QSize(68, 54)) << b->Name();
    EXPECT_EQ(b->maximumSize(), QSize(68, 54)) << b->Name();
  }
  bar.SetButtonSize(40, 30);
  for (TToolButton* b : {before, after, later}) EXPECT_EQ(b->size(), QSize(40, 30)) << b->Name();
}

TEST(ExceptionDisplay, AThrowingHandlerReachesThePrompterNotTheEventLoop) {
  RecordingPrompter prompter;
  InstallExceptionDisplay();
  TForm form(nullptr, "MainForm");
  auto* button = new TButton(&form, "BtnParamOK");
  auto* check = new TCheckBox(&form, "ChkDynaPool");
  check->SetBounds(0, 30, 80, 20);
  button->SetBounds(0, 0, 80, 24);
  button->OnClick = [](TControl*) { throw Exception("(TvCommon) Empty value is not allowed!"); };
  check->OnClick = [](TControl*) { throw std::runtime_error("out of range"); };
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTest::mouseClick(button, Qt::LeftButton);
  Timer timer;
  timer.SetInterval(1);
  timer.OnTimer = [&] {
    // Stopped first, because an exception passing out of SetChecked would skip any line after it
    // and leave the timer ticking.
    timer.SetEnabled(false);
    check->SetChecked(true);
  };
  PumpFor(30);
  // One exception came from a mouse click and one from a timer tick, with different exception
  // types; each must be shown once, with its own text.
  ASSERT_EQ(prompter.Count(), 2u);
  EXPECT_EQ(prompter.Calls()[0].text, "(TvCommon) Empty value is not allowed!");
  EXPECT_EQ(prompter.Calls()[0].caption, "Norvane");
  EXPECT_EQ(prompter.Calls()[0].flags, MB_OK | MB_ICONERROR);
  EXPECT_EQ(prompter.Calls()[1].text, "out of range");
  // The title changes after the display was installed, so the caption has to be read when the
  // message is shown.
  Application().SetTitle("Wireless Manager");
  GuardedCall([] { throw Exception("x"); });
  EXPECT_EQ(prompter.Last().caption, "Wireless Manager");
  // The title outlives this test, and the RecordingPrompter test expects the earlier one as the
  // ShowMessage caption.
  Application().SetTitle("Norvane");
  SetExceptionDisplay(nullptr);
}

TEST(RecordingPrompter, RecordsInOrderAndAnswersFromTheScript) {
  RecordingPrompter outer;
  {
    RecordingPrompter p;
    // One scripted answer serves one call: IDNO goes to the first box, and the next two fall back
    // to their first button, IDYES and IDOK.
    p.Answer(IDNO);
    EXPECT_EQ(AppMessageBox("Delete?", "Confirm", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(AppMessageBox("Again?", "Confirm", MB_YESNOCANCEL), IDYES);  // first button
    EXPECT_EQ(AppMessageBox("Go on?", "warning", MB_OKCANCEL), IDOK);
    ShowMessage("Done");
    std::string path = "unchanged";
    // With no path scripted the dialog counts as cancelled: it returns false and leaves the
    // caller's string alone.
    EXPECT_FALSE(CurrentPrompter().OpenFileDialog("Open", "Config|*.cfg", "/tmp", &path));
    EXPECT_EQ(path, "unchanged");
    p.AnswerPath("/tmp/a.cfg");
    EXPECT_TRUE(CurrentPrompter().SaveFileDialog("Save", "Config|*.cfg", "/tmp", "cfg", &path));
    EXPECT_EQ(path, "/tmp/a.cfg");
    // For the two file dialogs the recorded text is the filter, which is why it appears twice at
    // the end.
    EXPECT_EQ(p.Texts(), (std::vector<std::string>{"Delete?", "Again?", "Go on?", "Done",
                                                   "Config|*.cfg", "Config|*.cfg"}));
    EXPECT_EQ(p.Calls()[3].kind, RecordingPrompter::kShowMessage);
    EXPECT_EQ(p.Calls()[3].caption, "Norvane");
    EXPECT_EQ(p.Last().defaultExt, "cfg");
  }
  // Once the inner prompter is gone the outer one is current again; its count of 1 also shows that
  // no inner call reached it.
  ShowMessage("back to the outer one");
  EXPECT_EQ(outer.Count(), 1u);
}

TEST(QtPrompter, ShowsTheExactCaptionAndPlainTextAndReturnsTheButton) {
  struct Case {
    int flags;
    QMessageBox::StandardButton press;
    int expect;
  };
  const Case cases[] = {
      {MB_OK, QMessageBox::Ok, IDOK},
      {MB_YESNO | MB_ICONQUESTION, QMessageBox::No, IDNO},
      {MB_YESNOCANCEL, QMessageBox::Cancel, IDCANCEL},
      {MB_OKCANCEL | MB_ICONWARNING, QMessageBox::Ok, IDOK},
  };
  QtPrompter real;
  for (const Case& c : cases) {
    QString caption, text;
    Qt::TextFormat format = Qt::AutoText;
    int buttons = 0;
    // MessageBox blocks, so this runs from inside its loop and must press a button to let it
    // return. What is seen is copied out, since the box need not exist afterwards.
    QTimer::singleShot(0, qApp, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      caption = box->windowTitle();
      text = box->text();
      format = box->textFormat();
      buttons = static_cast<int>(box->buttons().size());
      box->button(c.press)->click();
    });
    // The byte A0 is a no-break space in Latin-1 but not valid UTF-8 on its own, so it checks the
    // conversion; the b tags must appear literally and not as bold text.
    EXPECT_EQ(real.MessageBox("<b>Set\xA0IP</b> failed", "warning", c.flags), c.expect);
    EXPECT_EQ(caption, QString("warning"));
    EXPECT_EQ(text, QString::fromLatin1("<b>Set\xA0IP</b> failed"));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(buttons, ButtonCount(c.flags));
  }
}

TEST(QtPrompter, FileFilterBecomesQtsForm) {
  // Captions and masks alternate between the bars. A caption keeps its own brackets and gets the
  // mask added, so "(*.cfg)" appears twice, and "*.*" becomes "*", which also matches names
  // without a dot.
  EXPECT_EQ(QtFileFilter("Config files (*.cfg)|*.cfg|All files (*.*)|*.*"),
            "Config files (*.cfg) (*.cfg);;All files (*.*) (*)");
  EXPECT_EQ(QtFileFilter("Firmware|*.bin;*.img"), "Firmware (*.bin *.img)");
  EXPECT_EQ(QtFileFilter(""), "");
}

TEST(Delay, ReturnsAfterTheTicksWhileEventsAreProcessed) {
  int fired = 0;
  QObject ctx;
  // Nothing else in this test runs the event loop, so the timer can fire only if Delay processes
  // events.
  QTimer::singleShot(0, &ctx, [&] { ++fired; });
  const int64_t start = TickCount();
  Delay(3);
  // Three ticks must last at least 30 units of TickCount, so one tick stands for at least 10 on
  // average.
  EXPECT_GE(TickCount() - start, 30);
  EXPECT_EQ(fired, 1);
}

}  // namespace
