// Focus exit: the order of exits over nested containers, no exit when the
// focus goes to another window, and the guard against two refusing controls
// bouncing the focus between them.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>
#include <string>
#include <vector>

#include "platform/Wait.h"
#include "ui/Controls.h"
#include "ui/Form.h"

namespace {

// A form with a page control whose page holds an octet panel of two edits,
// and an edit outside the page control; every exit and enter is logged.
struct FocusForm {
  TForm form{nullptr, "FocusForm"};
  TPageControl* pages = new TPageControl(&form, "PageConfig");
  TTabSheet* page = pages->AddPage("IP", "TabIP");
  TPanel* panel = new TPanel(page, "DynaIP");
  TEdit* octet0 = new TEdit(panel, "Octet0");
  TEdit* octet1 = new TEdit(panel, "Octet1");
  TEdit* outside = new TEdit(&form, "EdOutside");
  std::vector<std::string> log;

  FocusForm() {
    pages->SetBounds(0, 0, 300, 120);
    panel->SetBounds(10, 10, 130, 22);
    octet0->SetBounds(7, 0, 21, 18);
    octet1->SetBounds(38, 0, 21, 18);
    outside->SetBounds(0, 130, 100, 20);
    for (TControl* c : std::vector<TControl*>{pages, page, panel, octet0, octet1, outside}) {
      c->OnExit = [this](TControl* s) { log.push_back("exit " + s->Name()); };
      c->OnEnter = [this](TControl* s) { log.push_back("enter " + s->Name()); };
    }
    form.SetBounds(0, 0, 320, 170);
    form.Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    octet0->SetFocus();
    log.clear();
  }
};

TEST(FocusExit, ControlFirstThenEachContainerItLeaves) {
  FocusForm f;
  f.octet1->SetFocus();
  EXPECT_EQ(f.log, (std::vector<std::string>{"exit Octet0", "enter Octet1"}));
  f.log.clear();
  QTest::keyClick(f.octet1, Qt::Key_Tab);  // the user leaves the panel and the page
  ASSERT_TRUE(f.outside->Focused());
  EXPECT_EQ(f.log, (std::vector<std::string>{"exit Octet1", "exit DynaIP", "exit TabIP",
                                             "exit PageConfig", "enter EdOutside"}));
  f.log.clear();
  f.octet0->SetFocus();
  EXPECT_EQ(f.log, (std::vector<std::string>{"exit EdOutside", "enter PageConfig", "enter TabIP",
                                             "enter DynaIP", "enter Octet0"}));
}

TEST(FocusExit, NoneWhenTheWindowIsDeactivatedOrAMessageBoxOpens) {
  FocusForm f;
  QWidget other;
  other.setWindowTitle("other");
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  f.form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
  EXPECT_TRUE(f.octet0->Focused());
  EXPECT_TRUE(f.log.empty()) << f.log.front();

  QMessageBox box(QMessageBox::Warning, "warning", "refused", QMessageBox::Ok, &f.form);
  box.open();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  box.accept();
  f.form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
  EXPECT_TRUE(f.log.empty()) << f.log.front();

  TPopupMenu menu(&f.form, "PopupMenu1");
  menu.AddItem("Refresh", "MenuRefresh");
  menu.Popup(10, 10);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  menu.close();
  EXPECT_TRUE(f.log.empty()) << f.log.front();

  f.outside->SetFocus();  // a real move inside the window still counts
  EXPECT_EQ(f.log.front(), "exit Octet0");
}

TEST(FocusExit, NoneWhenCodeHidesOrDisablesTheFocusedControl) {
  FocusForm f;
  f.octet0->SetVisible(false);  // Qt moves the focus on by itself
  f.panel->SetEnabled(false);
  EXPECT_TRUE(f.log.empty()) << f.log.front();
  f.panel->SetEnabled(true);
  f.octet1->SetFocus();
  f.outside->SetFocus();
  EXPECT_EQ(f.log.at(f.log.size() - 5), "exit Octet1");
}

TEST(FocusExit, TwoRefusingControlsDoNotBounceTheFocusForever) {
  TForm form(nullptr, "Bounce");
  auto* a = new TEdit(&form, "EdA");
  auto* b = new TEdit(&form, "EdB");
  a->SetBounds(0, 0, 80, 20);
  b->SetBounds(0, 30, 80, 20);
  int exitsA = 0, exitsB = 0;
  a->OnExit = [&](TControl* s) {
    ++exitsA;
    PostFocus(s);
  };
  b->OnExit = [&](TControl* s) {
    ++exitsB;
    PostFocus(s);
  };
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  a->SetFocus();
  b->SetFocus();  // A refuses and takes the focus back; B must not refuse in turn
  PumpFor(100);
  EXPECT_TRUE(a->Focused());
  EXPECT_EQ(exitsA, 1);
  EXPECT_EQ(exitsB, 0);
  b->SetFocus();  // the guard is over: the next real move asks A again
  PumpFor(20);
  EXPECT_EQ(exitsA, 2);
  EXPECT_TRUE(a->Focused());
}

TEST(FocusExit, PostFocusNextMovesOnInTabOrder) {
  FocusForm f;
  PostFocusNext(f.octet0);
  EXPECT_TRUE(f.octet0->Focused());  // only once control is back in the loop
  PumpFor(20);
  EXPECT_TRUE(f.octet1->Focused());
}

}  // namespace
