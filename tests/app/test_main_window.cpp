// The main window as it appears: the ten column captions really drawn in
// order (offscreen grab), the controls' settings, and the About box with its
// hidden release text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>

#include "app/About.h"
#include "app/Main.h"
#include "support/RecordingPrompter.h"

namespace {

// In column order, so the position is the column number: "Exist" is 0 and "Retry" is 9.
const std::vector<std::string> kCaptions = {"Exist",   "Model Name",  "Mac Address", "IP Address",
                                            "Netmask", "F/W Version", "Device Name", "Action",
                                            "Status",  "Retry"};

// The header section of a column in window coordinates.
QRect SectionRect(TMainForm& form, int column) {
  QHeaderView* header = form.DeviceListView->header();
  // Section positions count from the header's viewport, so the mapping has to start from that
  // widget to match the pixels of a grab of the whole window.
  QRect local(header->sectionViewportPosition(column), 0, header->sectionSize(column),
              header->height());
  return QRect(header->viewport()->mapTo(&form, local.topLeft()), local.size());
}

bool SameIn(const QImage& a, const QImage& b, const QRect& r) {
  // QRect's right() and bottom() are the last pixels inside the rectangle, hence <=. The rectangle
  // must lie within both images.
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

TEST(MainWindow, GrabShowsTheTenColumnCaptionsInOrder) {
  TMainForm form;
  form.DeviceListView->SetColumnWidth(0, 40);  // as start-up widens it
  form.DeviceListView->SetColumnWidth(9, 20);  // the Retry column as debug mode shows it
  form.Show();
  // Lets the pending layout and paint events run, so that the grab and the section positions are
  // up to date.
  QApplication::processEvents();
  QImage shown = form.grab().toImage();
  QHeaderView* header = form.DeviceListView->header();
  ASSERT_EQ(form.DeviceListView->ColumnCount(), 10);
  int lastRight = -1;
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(kCaptions[static_cast<size_t>(i)]);
    EXPECT_EQ(form.DeviceListView->ColumnCaption(i), kCaptions[static_cast<size_t>(i)]);
    // Equal visual and logical indexes mean that no column was moved from its place.
    EXPECT_EQ(header->visualIndex(i), i);
    QRect r = SectionRect(form, i);
    EXPECT_GT(r.width(), 0);
    // right() is the last pixel inside, so a 40 pixel column at 0 ends at 39 and the next begins
    // at 40. Starting lastRight at -1 lets the first column pass at 0.
    EXPECT_GT(r.left(), lastRight - 1) << "columns left to right";
    lastRight = r.right();
    // Stops the test here, because SameIn would otherwise read pixels outside the image.
    ASSERT_TRUE(shown.rect().contains(r)) << "the caption lies inside the window";
    // The caption's own pixels: blanking it must change its section, so the
    // text is really drawn there.
    form.DeviceListView->SetColumnCaption(i, "");
    QApplication::processEvents();
    QImage blank = form.grab().toImage();
    // One pixel is trimmed from each side, so that a change in the section's border does not pass
    // for the caption's text.
    EXPECT_FALSE(SameIn(shown, blank, r.adjusted(1, 1, -1, -1)));
    // Put back before the next round, so that each blank grab lacks just one caption compared with
    // the first grab.
    form.DeviceListView->SetColumnCaption(i, kCaptions[static_cast<size_t>(i)]);
    QApplication::processEvents();
  }
}

TEST(MainWindow, ControlsAsDesigned) {
  TMainForm form;
  EXPECT_EQ(form.Caption(), "Tarvel Skylark Twinwave Norvane");
  // A null hint means that the hint is not checked. The last two buttons are hidden here because
  // no start-up steps run in this test.
  const struct {
    TToolButton* button;
    const char* name;
    const char* hint;
    bool visible;
  } buttons[] = {
      {form.TB_Discover, "TB_Discover", "Discover devices", true},
      {form.TB_ConfigUpdate, "TB_ConfigUpdate", "Devices configure", true},
      {form.TB_FWUpdate, "TB_FWUpdate", "Upgrade firmware", true},
      {form.TB_About, "TB_About", "About", true},
      {form.TB_System, "TB_System", "System setting", true},
      {form.TB_SetIP, "TB_SetIP", "Set IP", true},
      {form.TB_Wizard, "TB_Wizard", nullptr, false},
      {form.TB_Refresh, "TB_Refresh", nullptr, false},
  };
  for (const auto& b : buttons) {
    EXPECT_EQ(b.button->Name(), b.name);
    if (b.hint) {
      EXPECT_EQ(b.button->Hint(), b.hint) << b.name;
    }
    EXPECT_EQ(b.button->Visible(), b.visible) << b.name;
    // Finding the control by name must give the very same object, not another one that carries the
    // name.
    EXPECT_EQ(form.FindControl(b.name), b.button);
    // The bar's button size is set before its buttons are added.
    EXPECT_EQ(b.button->size(), QSize(68, 54)) << b.name;
  }
  EXPECT_EQ(form.TB_Discover->Caption(), "Discover");
  EXPECT_EQ(form.TB_ConfigUpdate->Caption(), "Configuration");
  EXPECT_EQ(form.TB_FWUpdate->Caption(), "Upgrade");
  EXPECT_TRUE(form.DeviceListView->MultiSelect());
  EXPECT_EQ(form.DeviceListView->ColumnWidth(9), 0) << "Retry hidden outside debug mode";
  EXPECT_EQ(form.TabActionMessage->Caption(), "Action Message");
  ASSERT_EQ(form.PopupMenu1->ItemCount(), 4);
  EXPECT_EQ(form.CopyCFG1->Caption(), "CopyCFG");
  EXPECT_EQ(form.PasteCFG1->Caption(), "PasteCFG");
  EXPECT_FALSE(form.PasteCFG1->Enabled());
  EXPECT_EQ(form.Delete1->Caption(), "Delete ");
  EXPECT_EQ(form.ImageList1->Count(), 2);
  EXPECT_TRUE(form.StatusBar->SimplePanel());
}

// Runs the About box's modal loop, acting inside it once it is up.
void WhileAboutIsShown(TMainForm& form, const std::function<void(TAboutForm*)>& act) {
  // Queued before the modal loop starts and run by that loop. Capturing by reference works because
  // TB_AboutClick does not return until the box is closed.
  QTimer::singleShot(0, &form, [&] {
    ASSERT_NE(AboutForm, nullptr);
    act(AboutForm);
    // Closes the box and so ends the loop; without it TB_AboutClick would keep waiting.
    AboutForm->Button1->Click();
  });
  form.TB_AboutClick();
}

void PressOnOk(TAboutForm* about, Qt::KeyboardModifiers mods) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F3, mods);
  // sendEvent delivers the key before it returns, so the caller can read the result at once. The
  // modifiers travel in the event, and no real keyboard state is needed.
  QApplication::sendEvent(about->Button1, &press);
}

TEST(AboutBox, ShiftAltF3OnOkShowsTheReleaseUntilClosed) {
  TMainForm form;
  // The global points at a local window, so it is set back to null before that window goes out of
  // scope.
  MainForm = &form;
  VersionText = "Version 1.21";
  ReleaseText = "(R03 2006/11/10)";
  // Shift and Alt must both be held, and Ctrl on top does no harm. The revealing cases come first,
  // so the showings after them also prove that the text is hidden again.
  const struct {
    Qt::KeyboardModifiers mods;
    bool shows;
  } cases[] = {
      {Qt::ShiftModifier | Qt::AltModifier, true},
      {Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier, true},
      {Qt::ShiftModifier, false},
      {Qt::AltModifier, false},
      {Qt::NoModifier, false},
  };
  for (const auto& c : cases) {
    bool visible = true;
    WhileAboutIsShown(form, [&](TAboutForm* about) {
      EXPECT_FALSE(about->LB_SVersion->Visible()) << "hidden on every showing";
      EXPECT_EQ(about->LB_Version->Caption(), "Version 1.21");
      EXPECT_EQ(about->LB_SVersion->Caption(), "(R03 2006/11/10)");
      EXPECT_EQ(about->LB_ProgramName->Caption(), "Tarvel Skylark Twinwave Norvane");
      PressOnOk(about, c.mods);
      // Read while the box is still up, before the helper clicks it closed.
      visible = about->LB_SVersion->Visible();
    });
    EXPECT_EQ(visible, c.shows) << static_cast<int>(c.mods);
  }
  // Closing only hides the box; the object is still there to be asked.
  EXPECT_EQ(AboutForm->Caption(), "About");
  EXPECT_FALSE(AboutForm->isVisible());
  MainForm = nullptr;
}

}  // namespace
