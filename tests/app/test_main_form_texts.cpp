// The form texts of the main window (from the application object), the
// About box and the System dialog, each from its own section of the
// program folder's system.ini, and a missing picture reported in the action
// log without stopping anything.
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>
#include <string>

#include "app/About.h"
#include "app/DeviceListLog.h"
#include "app/Main.h"
#include "app/System.h"
#include "platform/Paths.h"
#include "support/Fixtures.h"
#include "ui/Application.h"

namespace {

// Each section sets Application.Title to a different value, so a title read back shows which
// section was applied to the application object. Of the two pictures only present.png gets a file
// in SetUp; logo.bmp is left out on purpose to provoke the log line.
constexpr const char* kIni =
    "[Main Form]\r\n"
    "Application.Title=Fleet Console\r\n"
    "TB_Discover.Hint=Find access points\r\n"
    "DeviceListCaption.Caption=Devices:\r\n"
    "LogoImage.Picture=logo.bmp\r\n"
    "ImageList1.Pictures=present.png\r\n"
    "[About Form]\r\n"
    "LB_Version.Caption=Release 9\r\n"
    "Application.Title=About title\r\n"
    "[System Form]\r\n"
    "BtnParamOK.Caption=Apply\r\n"
    "Application.Title=System title\r\n";

class MainFormTexts : public testing::Test {
 protected:
  // The program folder, the pictures and system.ini have to be in place before the form is built
  // and any texts are loaded. The title belongs to the application object, which outlives a single
  // test, so it is saved here and put back in TearDown.
  void SetUp() override {
    oldTitle_ = Application().Title();
    SetExeDirForTesting(dir_.Path());
    MakeDirs(dir_.File("bmp"));
    QImage green(16, 16, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(QString::fromStdString(dir_.File("bmp/present.png"))));
    WriteText(dir_.File("system.ini"), kIni);
    SetLogTimeSource([] { return TimeOfDay{8, 0, 0, 0}; });
    main_ = new TMainForm();
    MainForm = main_;
    main_->ExeDir = dir_.Path();
  }
  void TearDown() override {
    delete main_;  // its About box and System dialog with it
    MainForm = nullptr;
    SetLogTimeSource({});
    SetExeDirForTesting("");
    Application().SetTitle(oldTitle_);
  }
  TempDir dir_;
  TMainForm* main_ = nullptr;
  std::string oldTitle_;
};

TEST_F(MainFormTexts, MainFormSectionFromTheApplicationObject) {
  main_->LoadMainFormTexts();
  EXPECT_EQ(Application().Title(), "Fleet Console");
  EXPECT_EQ(main_->TB_Discover->Hint(), "Find access points");
  EXPECT_EQ(main_->DeviceListCaption->Caption(), "Devices:");
  // Pixel (8, 8) lies in the middle of the 16 by 16 picture. Both sides are opaque colours, so the
  // alpha byte matches too.
  EXPECT_EQ(main_->ImageList1->Image(0).toImage().pixel(8, 8), QColor(Qt::green).rgb());
  EXPECT_FALSE(main_->LogoImage->HasPicture());
  // One line in total also proves that the picture that did load leaves no entry.
  ASSERT_EQ(main_->MO_ActionMessage->Count(), 1);
  EXPECT_EQ(main_->MO_ActionMessage->Item(0),
            "08:00 00'00 [Main Form] LogoImage.Picture: \"" + dir_.Path() +
                "bmp/logo.bmp\" cannot be loaded; the picture stays as it was.");
}

TEST_F(MainFormTexts, AboutBoxAppliesItsSectionOverTheVersionText) {
  VersionText = "Version 1.21";
  std::string shown;
  // The zero timer is queued before the box opens and can fire only from an event loop, which has
  // to run inside TB_AboutClick for shown to be filled by the time it is checked. The click on
  // Button1 then lets that call return.
  QTimer::singleShot(0, main_, [&] {
    shown = AboutForm->LB_Version->Caption();
    AboutForm->Button1->Click();
  });
  main_->TB_AboutClick();
  EXPECT_EQ(shown, "Release 9");
  EXPECT_EQ(Application().Title(), oldTitle_) << "the walk starts at the About box";
}

TEST_F(MainFormTexts, SystemDialogAppliesItsSectionWhenCreated) {
  // Nothing here asks for the texts to be loaded; creating the dialog is enough.
  auto* dialog = new TSystemForm(main_);
  EXPECT_EQ(dialog->BtnParamOK->Caption(), "Apply");
  EXPECT_EQ(Application().Title(), oldTitle_);
  delete dialog;
}

}  // namespace
