// The forms in their designed pixel geometry hold the widest texts the
// system puts in them, in the one form font: a table of (form, control or
// column, text) whose advance plus the control's margins must fit the
// designed width; every caption the forms are built with fits too; the
// "system.ini" font colour and charset apply on top of the font; and a text
// that cannot fit (a long device name, the debug-only Retry caption) shows
// whole as a tip instead of being cut.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <string>
#include <vector>

#include "app/About.h"
#include "app/Main.h"
#include "app/SetIP.h"
#include "app/System.h"
#include "app/progress.h"
#include "config/EditConstraintExt.h"
#include "platform/Paths.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompter.h"
#include "support/ToolTips.h"
#include "ui/FormFont.h"

namespace {

// A text as wide as it can get: count times the widest of chars in the font.
std::string Widest(const QFont& font, const std::string& chars, int count) {
  const QFontMetrics fm(font);
  char widest = chars[0];
  for (char c : chars)
    if (fm.horizontalAdvance(QLatin1Char(c)) > fm.horizontalAdvance(QLatin1Char(widest)))
      widest = c;
  return std::string(static_cast<size_t>(count), widest);
}

std::string WidestIp(const QFont& font) {
  const std::string octet = Widest(font, "0123456789", 3);
  return octet + "." + octet + "." + octet + "." + octet;
}

std::string Describe(const QFont& font, const std::string& text, int room) {
  return "\"" + text + "\" is " + std::to_string(QFontMetrics(font).horizontalAdvance(ToQt(text))) +
         " px wide, room " + std::to_string(room) + " px";
}

// The control shows text whole: its advance fits the room that the control's
// width leaves after its margins.
void ExpectHolds(TControl* control, const std::string& text) {
  SCOPED_TRACE(control->Name() + ": " + text);
  QWidget* w = control->Widget();
  const int room = TextRoom(w);
  ASSERT_GE(room, 0) << "a one-line control";
  EXPECT_FALSE(TextCut(w, ToQt(text))) << Describe(w->font(), text, room);
}

// Every caption a form is built with fits its control.
void ExpectBuiltCaptionsHold(TForm& form) {
  for (QWidget* w : form.findChildren<QWidget*>()) {
    auto* control = dynamic_cast<TControl*>(w);
    const QString caption = ShownCaption(w);
    if (control == nullptr || caption.isEmpty() || TextRoom(w) < 0) continue;
    ExpectHolds(control, FromQt(caption));
  }
}

TEST(FormFit, TheFormsUseTheNarrowFormFont) {
  TMainForm main;
  TSetIPForm setIp;
  TProgressForm progress(nullptr, nullptr);
  for (QWidget* w :
       {static_cast<QWidget*>(main.DeviceListView), static_cast<QWidget*>(main.StatusBar),
        static_cast<QWidget*>(setIp.LabelIPAddress), static_cast<QWidget*>(setIp.BtnOK),
        static_cast<QWidget*>(progress.ProgressBar)}) {
    SCOPED_TRACE(FromQt(w->objectName()));
    const QFontInfo info(w->font());
    EXPECT_EQ(info.family().toStdString(), kFormFontFamilies[0])
        << "install the Debian package fonts-liberation";
    EXPECT_EQ(info.pixelSize(), kFormFontPixelSize);
  }
}

TEST(FormFit, DeviceListColumnsHoldTheirWidestTexts) {
  TMainForm form;
  TListView* list = form.DeviceListView;
  const QFont font = list->font();
  const std::string mac = Widest(font, "0123456789ABCDEF", 12);
  const std::string ip = WidestIp(font);
  const struct {
    int column;
    int width;  // as designed, in pixels
    std::vector<std::string> texts;
  } cases[] = {
      {1, 87, {"KXR-5640AP"}},
      {2, 90, {mac, "02AC5E00F1D9", "FFFFFFFFFFFF"}},
      {3, 100, {ip, "255.255.255.255", "192.168.100.254"}},
      {4, 80, {"255.255.255.255", "255.255.255.192"}},
      {5, 80, {"Updated:eu", "1.21.08"}},
      {7,
       80,
       {"Write Config:1", "Write Config:2", "Update F/W:1", "Update F/W:2", "Factory Reset",
        "Put Client Info", "Put SitSurvey", "Read Config", "Save Config", "Set IP"}},
      {8,
       85,
       {".....", "..", "OK", "Unsuccess!", "No Response!", "Aborted!", "Invalid IP!",
        "Password Error!", "Not Done!"}},
  };
  TListItem* row = list->AddItem();
  row->SetSubItems(std::vector<std::string>(9, ""));
  for (const auto& c : cases) {
    SCOPED_TRACE(list->ColumnCaption(c.column));
    EXPECT_EQ(list->ColumnWidth(c.column), c.width) << "the designed width stays";
    EXPECT_EQ(list->header()->sectionSize(c.column), c.width);
    for (const std::string& text : c.texts) {
      row->SetSubItem(c.column - 1, text);
      const int room = list->CellTextRoom(row, c.column);
      EXPECT_FALSE(list->CellTextCut(row, c.column)) << Describe(font, text, room);
      EXPECT_LE(QFontMetrics(font).horizontalAdvance(ToQt(text)), room) << text;
    }
  }
  // The captions of the columns shown outside debug mode fit as well.
  list->SetColumnWidth(0, 40);  // as start-up widens it
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(list->ColumnCaption(i));
    EXPECT_FALSE(list->CaptionTextCut(i))
        << Describe(list->header()->font(), list->ColumnCaption(i), list->CaptionTextRoom(i));
  }
}

TEST(FormFit, DialogsHoldTheirTexts) {
  RecordingPrompter prompter;
  TMainForm main;
  TSetIPForm setIp;
  const struct {
    TControl* control;
    std::vector<std::string> texts;
  } cases[] = {
      {setIp.LabelIPAddress, {"IP Address", "First IP"}},
      {setIp.LabelMask, {"IP Netmask"}},
      {setIp.BtnOK, {"OK"}},
      {setIp.BtnCancel, {"Cancel"}},
  };
  for (const auto& c : cases)
    for (const std::string& text : c.texts) ExpectHolds(c.control, text);
  for (TPanel* panel : {setIp.PanelIPBegin, setIp.PanelMask})
    for (TEdit* octet : PanelOctets(panel))
      ExpectHolds(octet, Widest(octet->font(), "0123456789", 3));
  setIp.SetMultipleMode();
  ExpectBuiltCaptionsHold(setIp);

  auto* about = new TAboutForm(&main);
  about->LB_Version->SetCaption("Version 1.21");
  about->LB_SVersion->SetCaption("(R03 2006/11/10)");
  ExpectHolds(about->LB_ProgramName, "Tarvel Skylark Twinwave Norvane");
  ExpectBuiltCaptionsHold(*about);

  TProgressForm progress(nullptr, &main);
  for (const char* prompt : {"Setting IP...", "Uploading firmware image and updating flash..."})
    ExpectHolds(progress.LB_Prompt, prompt);
  ExpectBuiltCaptionsHold(progress);
  ExpectBuiltCaptionsHold(main);
}

class SystemFormFit : public testing::Test {
 protected:
  void SetUp() override {
    SetExeDirForTesting(dir_.Path());
    main_.ExeDir = dir_.Path();
  }
  void TearDown() override {
    delete SystemForm;
    SetExeDirForTesting("");
  }
  TempDir dir_;
  TMainForm main_;
  RecordingPrompter prompter_;
};

TEST_F(SystemFormFit, HoldsItsTextsWithTheIniColourAndCharsetOnTop) {
  WriteText(dir_.File("system.ini"),
            "[System Form]\r\n"
            "LbHelmPassword.FontColor=255\r\n"
            "LbHelmPassword.FontCharset=GREEK\r\n"
            "CheBoxAutoReresh.FontColor=16711680\r\n");
  SystemForm = new TSystemForm(&main_);
  TSystemForm& form = *SystemForm;
  EXPECT_EQ(form.LbHelmPassword->FontColor(), QColor(255, 0, 0));
  EXPECT_EQ(form.LbHelmPassword->FontCharset(), 161);
  EXPECT_EQ(form.CheBoxAutoReresh->FontColor(), QColor(0, 0, 255));
  for (TControl* c : std::initializer_list<TControl*>{form.LbHelmPassword, form.CheBoxAutoReresh}) {
    SCOPED_TRACE(c->Name());
    EXPECT_EQ(QFontInfo(c->Widget()->font()).family().toStdString(), kFormFontFamilies[0]);
    EXPECT_EQ(QFontInfo(c->Widget()->font()).pixelSize(), kFormFontPixelSize);
  }
  ExpectBuiltCaptionsHold(form);
  int labels = 0;
  for (TLabel* l : form.findChildren<TLabel*>()) labels += l->Caption().empty() ? 0 : 1;
  EXPECT_EQ(labels, 14) << "every row's caption was looked at";
  for (TEdit* e : {form.EdConfigUploadTime, form.EdInterval}) ExpectHolds(e, "300");
}

TEST(FormFit, WhatCannotFitShowsWholeAsATip) {
  TMainForm form;
  TListView* list = form.DeviceListView;
  list->SetColumnWidth(0, 40);
  list->SetColumnWidth(9, 20);  // the Retry column as debug mode shows it
  TListItem* row = list->AddItem();
  const std::string name = "Reception desk, second floor, east wing";
  row->SetSubItems(
      {"KXR-5640AP", "02AC5E00F1D9", "192.168.1.20", "255.255.255.0", "1.21", name, "", "", "0"});
  form.Show();
  QApplication::processEvents();
  QHeaderView* header = list->header();
  auto centre = [&](int column) {
    return header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
  };
  EXPECT_TRUE(list->CellTextCut(row, 6));
  EXPECT_EQ(TipAt(list->viewport(), QPoint(centre(6), list->visualItemRect(row).center().y())),
            name);
  EXPECT_TRUE(list->CaptionTextCut(9));
  EXPECT_EQ(TipAt(header->viewport(), QPoint(centre(9), header->height() / 2)), "Retry");
  EXPECT_EQ(TipAt(header->viewport(), QPoint(centre(2), header->height() / 2)), "");
}

}  // namespace
