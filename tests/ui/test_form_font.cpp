// The one form font and whole texts where a control is too small: every form
// and message box uses the narrow font, a cut caption, list cell or column
// caption shows whole as a tip, and what fits or has a hint shows no such tip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <string>

#include "support/ToolTips.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/FormFont.h"

namespace {

const char* const kTooLong = "Configuration Flash Update Time (s) and more";

std::string TipOn(QWidget* w) { return TipAt(w, w->rect().center()); }

TEST(FormFont, EveryFormAndMessageBoxUsesTheNarrowFont) {
  TForm form(nullptr, "AnyForm");
  auto* label = new TLabel(&form, "Label1");
  auto* edit = new TEdit(&form, "Edit1");
  const QFontInfo info(label->font());
  ASSERT_EQ(info.family().toStdString(), kFormFontFamilies[0])
      << "the form font is missing: install the Debian package fonts-liberation";
  EXPECT_EQ(info.pixelSize(), kFormFontPixelSize);
  EXPECT_EQ(QFontInfo(edit->font()).family(), info.family());
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), info.family());
  // A window of its own does not inherit its parent's font: the message box
  // has it from the application.
  QMessageBox box(QMessageBox::Information, "Warning", "Another Norvane is running!",
                  QMessageBox::Ok, &form);
  EXPECT_EQ(QFontInfo(box.font()).family(), info.family());
  // A form made later has it too.
  TForm later(nullptr, "LaterForm");
  EXPECT_EQ(QFontInfo(later.font()).family(), info.family());
  EXPECT_EQ(QFontInfo(later.font()).pixelSize(), kFormFontPixelSize);
}

TEST(FormFont, CutCaptionsShowWholeAsATip) {
  TForm form(nullptr, "AnyForm");
  form.SetClientSize(400, 200);
  auto* label = new TLabel(&form, "Label1");
  auto* button = new TButton(&form, "Button1");
  auto* check = new TCheckBox(&form, "CheckBox1");
  auto* radio = new TRadioButton(&form, "RadioButton1");
  auto* panel = new TPanel(&form, "Panel1");
  const struct {
    TControl* control;
    int width;
  } controls[] = {{label, 60}, {button, 55}, {check, 80}, {radio, 80}, {panel, 70}};
  int top = 0;
  for (const auto& c : controls) c.control->SetBounds(0, top += 25, c.width, 21);
  form.Show();
  for (const auto& c : controls) {
    SCOPED_TRACE(c.control->Name());
    c.control->SetCaption(kTooLong);
    EXPECT_TRUE(TextCut(c.control->Widget(), ToQt(kTooLong)));
    EXPECT_EQ(TipOn(c.control->Widget()), kTooLong);
    c.control->SetCaption("OK");
    EXPECT_FALSE(TextCut(c.control->Widget(), "OK"));
    EXPECT_EQ(TipOn(c.control->Widget()), "");
    // A control's own hint wins over its cut caption.
    c.control->SetCaption(kTooLong);
    c.control->SetHint("the hint");
    EXPECT_EQ(TipOn(c.control->Widget()), "the hint");
  }
}

TEST(FormFont, NarrowDropDownListShowsItsItemsWhole) {
  TForm form(nullptr, "AnyForm");
  form.SetClientSize(300, 200);
  auto* combo = new TComboBox(&form, "ComboBox1");
  combo->SetBounds(10, 10, 70, 21);
  combo->SetItems({"Auto", kTooLong, "11"});
  form.Show();
  combo->SetItemIndex(0);
  EXPECT_FALSE(TextCut(combo, "Auto"));
  EXPECT_EQ(TipOn(combo), "");
  combo->SetItemIndex(1);
  EXPECT_TRUE(TextCut(combo, ToQt(kTooLong)));
  EXPECT_EQ(TipOn(combo), kTooLong);
  // The opened list is as wide as its widest item, not as the box (Qt's
  // own drop-down does that).
  combo->showPopup();
  QWidget* popup = combo->view()->window();
  EXPECT_TRUE(popup->isVisible());
  EXPECT_GE(combo->view()->viewport()->width(),
            combo->view()->fontMetrics().horizontalAdvance(ToQt(kTooLong)));
  combo->hidePopup();
}

TEST(FormFont, RoomOfOneLineControlsFollowsTheirWidth) {
  TForm form(nullptr, "AnyForm");
  auto* label = new TLabel(&form, "Label1");
  auto* edit = new TEdit(&form, "Edit1");
  auto* button = new TButton(&form, "Button1");
  for (TControl* c : std::initializer_list<TControl*>{label, edit, button}) {
    SCOPED_TRACE(c->Name());
    c->SetBounds(0, 0, 80, 21);
    const int room = TextRoom(c->Widget());
    EXPECT_GT(room, 60);
    EXPECT_LE(room, 80);
    c->SetWidth(120);
    EXPECT_EQ(TextRoom(c->Widget()), room + 40);
  }
  label->SetWordWrap(true);  // several lines: no one-line room
  EXPECT_EQ(TextRoom(label), -1);
  EXPECT_FALSE(TextCut(label, ToQt(kTooLong)));
}

class ListViewTips : public testing::Test {
 protected:
  void SetUp() override {
    form_.SetClientSize(400, 200);
    list_->SetBounds(0, 0, 400, 200);
    list_->AddColumn("Exist", 40);
    list_->AddColumn("Device Name", 80);
    row_ = list_->AddItem();
    row_->SetSubItem(0, "AP");
    form_.Show();
    QApplication::processEvents();
  }
  QPoint CellCentre(int column) {
    return QPoint(
        list_->header()->sectionViewportPosition(column) + list_->header()->sectionSize(column) / 2,
        list_->visualItemRect(row_).center().y());
  }
  TForm form_{nullptr, "AnyForm"};
  TListView* list_ = new TListView(&form_, "DeviceListView");
  TListItem* row_ = nullptr;
};

TEST_F(ListViewTips, CutCellShowsItsWholeText) {
  EXPECT_FALSE(list_->CellTextCut(row_, 1));
  EXPECT_EQ(TipAt(list_->viewport(), CellCentre(1)), "");
  row_->SetSubItem(0, kTooLong);
  EXPECT_TRUE(list_->CellTextCut(row_, 1));
  EXPECT_EQ(TipAt(list_->viewport(), CellCentre(1)), kTooLong);
  // Widened by the user until the text fits: no tip.
  list_->header()->resizeSection(1, 300);
  QApplication::processEvents();
  EXPECT_FALSE(list_->CellTextCut(row_, 1));
  EXPECT_EQ(TipAt(list_->viewport(), CellCentre(1)), "");
}

TEST_F(ListViewTips, RoomIsTheColumnLessTheTextMargins) {
  const int room = list_->CellTextRoom(row_, 1);
  EXPECT_GT(room, 60);
  EXPECT_LT(room, 80);
  list_->SetColumnWidth(1, 100);
  EXPECT_EQ(list_->CellTextRoom(row_, 1), room + 20);
  EXPECT_EQ(list_->CellTextRoom(nullptr, 1), -1);
  EXPECT_EQ(list_->CellTextRoom(row_, 7), -1);
}

TEST_F(ListViewTips, CutColumnCaptionShowsWholeAsATip) {
  QHeaderView* header = list_->header();
  const QPoint centre(header->sectionViewportPosition(1) + header->sectionSize(1) / 2,
                      header->height() / 2);
  EXPECT_FALSE(list_->CaptionTextCut(1));
  EXPECT_EQ(TipAt(header->viewport(), centre), "");
  list_->SetColumnCaption(1, kTooLong);
  EXPECT_TRUE(list_->CaptionTextCut(1));
  EXPECT_EQ(TipAt(header->viewport(), centre), kTooLong);
  header->resizeSection(1, 350);  // as the user widens it
  EXPECT_FALSE(list_->CaptionTextCut(1));
  EXPECT_EQ(TipAt(header->viewport(), centre), "");
}

}  // namespace
