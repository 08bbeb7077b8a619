// Form texts from an ini section applied to a small form holding every kind
// of control the property words name: one table of ini lines and the
// effects they must have (and must not have), then the walk itself: the
// application root, unnamed components, nested containers, a radio group
// that rebuilds its buttons, pictures that load and pictures that do not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QImageWriter>
#include <QPalette>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/FormTexts.h"
#include "platform/Paths.h"
#include "support/Fixtures.h"
#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/ImageList.h"

namespace {

// A form with one control of each kind, children of a panel and a tab sheet
// included, so the walk has to go down to reach them.
struct TestForm : TForm {
  // The values set here are the starting point the cases compare with: a property that a key must
  // not touch has to keep its value from this constructor. Changing a caption, an item count or a
  // position here therefore means changing the expectations too.
  TestForm() : TForm(nullptr, "TestForm") {
    SetCaption("Form");
    SetClientSize(500, 400);
    BtnParamOK = new TButton(this, "BtnParamOK");
    BtnParamOK->SetCaption("OK");
    BtnParamOK->SetBounds(10, 20, 75, 25);
    Hidden1 = new TButton(this, "Hidden1");
    // Starts hidden so that a key with Visible=True has something to change.
    Hidden1->SetVisible(false);
    Panel1 = new TPanel(this, "Panel1");
    Panel1->SetBounds(100, 0, 300, 200);
    Label1 = new TLabel(Panel1, "Label1");
    Label1->SetCaption("label");
    Edit1 = new TEdit(Panel1, "Edit1");
    Edit1->SetBounds(5, 40, 80, 21);
    Edit1->SetText("edit");
    Mask1 = new TMaskEdit(Panel1, "Mask1");
    Memo1 = new TMemo(Panel1, "Memo1");
    Memo1->SetText("memo");
    Check1 = new TCheckBox(Panel1, "Check1");
    Radio1 = new TRadioButton(this, "Radio1");
    Radio2 = new TRadioButton(this, "Radio2");
    Group1 = new TGroupBox(this, "Group1");
    RadioGroup1 = new TRadioGroup(this, "RadioGroup1");
    // Two items only, so three or more captions force the group to grow and rebuild its buttons.
    RadioGroup1->SetItems({"r0", "r1"});
    List1 = new TListBox(this, "List1");
    List1->SetItems({"i0", "i1", "i2", "i3", "i4"});
    Combo1 = new TComboBox(this, "Combo1");
    Combo1->SetItems({"c0", "c1", "c2"});
    View1 = new TListView(this, "View1");
    View1->AddColumn("col0", 50);
    View1->AddColumn("col1", 50);
    Simple1 = new TStatusBar(this, "Simple1");
    // One status bar is in simple mode and the other has panels, because Text applies only to the
    // first kind and Captions only to the second.
    Simple1->SetSimplePanel(true);
    Simple1->SetSimpleText("simple");
    Panels1 = new TStatusBar(this, "Panels1");
    Panels1->SetSimplePanel(false);
    Panels1->AddPanel("p0", 50);
    Panels1->AddPanel("p1", 50);
    Pages1 = new TPageControl(this, "Pages1");
    Sheet1 = Pages1->AddPage("sheet 1", "Sheet1");
    Sheet2 = Pages1->AddPage("sheet 2", "Sheet2");
    Sheet2Label = new TLabel(Sheet2, "Sheet2Label");
    Tools1 = new TToolBar(this, "Tools1");
    Tool1 = Tools1->AddButton("tool", "Tool1");
    Speed1 = new TSpeedButton(this, "Speed1");
    Speed1->SetCaption("speed");
    Image1 = new TImage(this, "Image1");
    Images1 = new TImageList(this, "Images1");
    // Gray marks an untouched slot; the picture files are red and blue, so a pixel tells whether a
    // slot was replaced.
    for (int i = 0; i < 3; ++i) Images1->Add(Solid(Qt::gray));
    Menu1 = new TPopupMenu(this, "Menu1");
    Item1 = Menu1->AddItem("item", "Item1");
  }
  static QPixmap Solid(QColor color) {
    QPixmap p(4, 4);
    p.fill(color);
    return p;
  }

  // This struct never deletes these pointers; the controls hang on the form or a container inside
  // it, so use them only while the form lives.
  TButton* BtnParamOK;
  TButton* Hidden1;
  TPanel* Panel1;
  TLabel* Label1;
  TEdit* Edit1;
  TMaskEdit* Mask1;
  TMemo* Memo1;
  TCheckBox* Check1;
  TRadioButton* Radio1;
  TRadioButton* Radio2;
  TGroupBox* Group1;
  TRadioGroup* RadioGroup1;
  TListBox* List1;
  TComboBox* Combo1;
  TListView* View1;
  TStatusBar* Simple1;
  TStatusBar* Panels1;
  TPageControl* Pages1;
  TTabSheet* Sheet1;
  TTabSheet* Sheet2;
  TLabel* Sheet2Label;
  TToolBar* Tools1;
  TToolButton* Tool1;
  TSpeedButton* Speed1;
  TImage* Image1;
  TImageList* Images1;
  TPopupMenu* Menu1;
  TMenuItem* Item1;
};

// The program folder of one case: system.ini and a bmp/ folder with a red
// and a blue picture.
class FormTextsTest : public testing::Test {
 protected:
  // The folder has to come first, since QImage::save creates no missing folders.
  void SetUp() override {
    MakeDirs(dir_.File("bmp"));
    SavePicture("red.png", Qt::red);
    SavePicture("blue.bmp", Qt::blue);
  }
  // With a null format Qt picks the file format from the suffix of the name, so "blue.bmp" becomes
  // a real BMP file.
  void SavePicture(const std::string& name, QColor color, const char* format = nullptr) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(QString::fromStdString(dir_.File("bmp/" + name)), format)) << name;
  }
  // Writes the section and applies it to the form.
  void Apply(TForm& form, const std::string& body, const std::string& folder = "") {
    // The same key stands in an earlier section with another value, so a lookup that ignored
    // sections would show "wrong section". The header is written "Test Form" but asked for as
    // "test form", which makes each use of Apply depend on a match without regard to letter case.
    WriteText(Ini(), "[Other]\r\nBtnParamOK.Caption=wrong section\r\n[Test Form]\r\n" + body);
    // A test may call Apply again; its expectations should see the notes of the latest call alone.
    notes_.clear();
    // An empty folder argument stands for the default one, so a truly empty picture folder cannot
    // be passed through this helper.
    LoadFormTexts(&form, Ini(), "test form", folder.empty() ? Folder() : folder, &notes_);
  }
  std::string Ini() const { return dir_.File("system.ini"); }
  std::string Folder() const { return dir_.File("bmp"); }
  TempDir dir_;
  std::vector<std::string> notes_;
};

QColor Rgb(int r, int g, int b) { return QColor(r, g, b); }

TEST_F(FormTextsTest, EachWordOnTheKindsItNames) {
  struct Case {
    const char* name;
    const char* lines;
    std::function<void(TestForm&)> check;
  };
  // Each entry pairs raw ini lines with a check that runs on the form after they were applied.
  const Case cases[] = {
      {"caption of a button", "BtnParamOK.Caption=Apply",
       [](TestForm& f) { EXPECT_EQ(f.BtnParamOK->Caption(), "Apply"); }},
      {"keys and section without regard to letter case", "btnparamok.CAPTION= Apply  ",
       [](TestForm& f) { EXPECT_EQ(f.BtnParamOK->Caption(), "Apply"); }},
      {"an empty value leaves the caption", "BtnParamOK.Caption=\r\nBtnParamOK.Hint=   ",
       [](TestForm& f) {
         // Values are trimmed before the test for emptiness: the three blanks given for Hint would
         // otherwise show up as a hint.
         EXPECT_EQ(f.BtnParamOK->Caption(), "OK");
         EXPECT_EQ(f.BtnParamOK->Hint(), "");
       }},
      {"FALSE hides", "BtnParamOK.Visible=FALSE",
       [](TestForm& f) { EXPECT_FALSE(f.BtnParamOK->Visible()); }},
      {"no hides", "BtnParamOK.Visible=no",
       [](TestForm& f) { EXPECT_FALSE(f.BtnParamOK->Visible()); }},
      {"True shows", "Hidden1.Visible=True",
       [](TestForm& f) { EXPECT_TRUE(f.Hidden1->Visible()); }},
      {"geometry", "BtnParamOK.Left=+15\r\nBtnParamOK.Top= -7\r\nBtnParamOK.Width=90px",
       [](TestForm& f) {
         // A plus sign is accepted, and the blank before -7 does not end the number.
         EXPECT_EQ(f.BtnParamOK->Left(), 15);
         EXPECT_EQ(f.BtnParamOK->Top(), -7);
         EXPECT_EQ(f.BtnParamOK->Width(), 90) << "reading stops at the first non-digit";
         EXPECT_EQ(f.BtnParamOK->Height(), 25);
       }},
      {"a height sets the height only", "Edit1.Height=300",
       [](TestForm& f) {
         EXPECT_EQ(f.Edit1->Height(), 300);
         EXPECT_EQ(f.Edit1->Top(), 40);
         EXPECT_EQ(f.Edit1->Left(), 5);
       }},
      {"a number that is no number is 0", "Edit1.Left=abc",
       [](TestForm& f) { EXPECT_EQ(f.Edit1->Left(), 0); }},
      {"a number too long for an int is clamped", "List1.ItemIndex=99999999999",
       [](TestForm& f) { EXPECT_EQ(f.List1->ItemIndex(), -1); }},
      {"colour values are 0x00BBGGRR",
       "Panel1.Color=255\r\nLabel1.FontColor=16711680\r\nEdit1.Color=65280",
       [](TestForm& f) {
         // Red is the low byte: 255 is 0x0000FF and gives red, 16711680 is 0xFF0000 and gives
         // blue. Reading the value as RGB would swap the two, while green, 65280 or 0x00FF00, is
         // the same either way.
         EXPECT_EQ(f.Panel1->Color(), Rgb(255, 0, 0));
         EXPECT_EQ(f.Label1->FontColor(), Rgb(0, 0, 255));
         EXPECT_EQ(f.Edit1->palette().color(QPalette::Base), Rgb(0, 255, 0));
       }},
      {"a system colour comes from the palette", "Panel1.Color=-16777201",
       [](TestForm& f) {
         // As 32 bits, -16777201 is 0xFF00000F: the top byte marks a system colour and the low
         // byte, 15, is the button face of the Windows numbering.
         EXPECT_EQ(f.Panel1->Color(), QApplication::palette().color(QPalette::Button));
       }},
      {"a button is no coloured kind", "BtnParamOK.Color=255\r\nBtnParamOK.FontCharset=2",
       [](TestForm& f) {
         // Keys for a property that the control's kind does not take are ignored, so the charset
         // below also stays at 1.
         EXPECT_NE(f.BtnParamOK->palette().color(QPalette::Button), Rgb(255, 0, 0));
         EXPECT_EQ(f.BtnParamOK->FontCharset(), 1);
       }},
      {"charset by name in small letters", "Label1.FontCharset=greek",
       [](TestForm& f) { EXPECT_EQ(f.Label1->FontCharset(), 161); }},
      {"charset by number", "Label1.FontCharset=134",
       [](TestForm& f) { EXPECT_EQ(f.Label1->FontCharset(), 134); }},
      {"charset neither name nor number", "Label1.FontCharset=klingon",
       [](TestForm& f) { EXPECT_EQ(f.Label1->FontCharset(), 0); }},
      {"tab hidden, page indexes kept", "Sheet1.TabVisible=false",
       [](TestForm& f) {
         EXPECT_FALSE(f.Sheet1->TabVisible());
         // The second sheet keeps index 1 although the tab before it is hidden, so page numbers
         // used elsewhere stay valid.
         EXPECT_EQ(f.Sheet2->PageIndex(), 1);
       }},
      {"enabled of a control and a menu item", "Check1.Enabled=false\r\nItem1.Enabled=false",
       [](TestForm& f) {
         EXPECT_FALSE(f.Check1->Enabled());
         EXPECT_FALSE(f.Item1->Enabled());
       }},
      {"checked", "Check1.Checked=TRUE\r\nRadio2.Checked=true\r\nItem1.Checked=true",
       [](TestForm& f) {
         EXPECT_TRUE(f.Check1->Checked());
         EXPECT_TRUE(f.Radio2->Checked());
         EXPECT_FALSE(f.Radio1->Checked());
         EXPECT_TRUE(f.Item1->Checked());
       }},
      {"captions of the caption kinds",
       "TestForm.Caption=Title bar\r\nLabel1.Caption=L\r\nCheck1.Caption=C\r\n"
       "Radio1.Caption=R\r\nGroup1.Caption=G\r\nRadioGroup1.Caption=RG\r\nPanel1.Caption=P\r\n"
       "Speed1.Caption=S\r\nSheet2.Caption=Two\r\nItem1.Caption=Menu",
       [](TestForm& f) {
         // The form itself is part of the walk and is addressed by its own component name.
         EXPECT_EQ(f.Caption(), "Title bar");
         EXPECT_EQ(f.Label1->Caption(), "L");
         EXPECT_EQ(f.Check1->Caption(), "C");
         EXPECT_EQ(f.Radio1->Caption(), "R");
         EXPECT_EQ(f.Group1->Caption(), "G");
         EXPECT_EQ(f.RadioGroup1->Caption(), "RG");
         EXPECT_EQ(f.Panel1->Caption(), "P");
         EXPECT_EQ(f.Speed1->Caption(), "S");
         EXPECT_EQ(f.Sheet2->Caption(), "Two");
         // The sheet's caption must also reach the tab that Qt draws, not just the sheet's own
         // property.
         EXPECT_EQ(f.Pages1->tabText(1).toStdString(), "Two");
         EXPECT_EQ(f.Item1->Caption(), "Menu");
       }},
      {"no caption for tool buttons and edits", "Tool1.Caption=X\r\nEdit1.Caption=X",
       [](TestForm& f) {
         EXPECT_EQ(f.Tool1->Caption(), "tool");
         // A Caption key is not taken as the edit's text either.
         EXPECT_EQ(f.Edit1->Text(), "edit");
       }},
      {"list items replaced, empty pieces count, the rest stay", "List1.Captions=a,,b",
       [](TestForm& f) {
         // Piece i goes to item i. "a,,b" has three pieces, so item 1 becomes empty and items 3
         // and 4 are left alone.
         EXPECT_EQ(f.List1->Items(), (std::vector<std::string>{"a", "", "b", "i3", "i4"}));
       }},
      {"combo items replaced and appended", "Combo1.Captions=x,y,z,w",
       [](TestForm& f) {
         // The fourth piece has no item to replace in the list of three and is appended.
         EXPECT_EQ(f.Combo1->Items(), (std::vector<std::string>{"x", "y", "z", "w"}));
       }},
      {"radio group items, then the item index",
       "RadioGroup1.Captions=A,B,C\r\n"
       "RadioGroup1.ItemIndex=2",
       [](TestForm& f) {
         EXPECT_EQ(f.RadioGroup1->Items(), (std::vector<std::string>{"A", "B", "C"}));
         // Index 2 exists only once the third caption has been added to the starting two, so
         // Captions has to be applied before ItemIndex.
         EXPECT_EQ(f.RadioGroup1->ItemIndex(), 2);
         EXPECT_TRUE(f.RadioGroup1->Button(2)->Checked());
       }},
      {"list view column captions, a column added", "View1.Captions=Name,,Third",
       [](TestForm& f) {
         ASSERT_EQ(f.View1->ColumnCount(), 3);
         EXPECT_EQ(f.View1->ColumnCaption(0), "Name");
         // Inside a list an empty piece does clear the caption, unlike a Caption key whose whole
         // value is empty.
         EXPECT_EQ(f.View1->ColumnCaption(1), "");
         EXPECT_EQ(f.View1->ColumnCaption(2), "Third");
       }},
      {"status bar panels; pieces past the last ignored; simple bar takes no captions",
       "Panels1.Captions=P,Q,R\r\nSimple1.Captions=S",
       [](TestForm& f) {
         // The bar keeps its two panels and drops "R", whereas a list view adds a column for an
         // extra piece.
         EXPECT_EQ(f.Panels1->PanelCount(), 2);
         EXPECT_EQ(f.Panels1->PanelText(0), "P");
         EXPECT_EQ(f.Panels1->PanelText(1), "Q");
         EXPECT_EQ(f.Simple1->SimpleText(), "simple");
       }},
      {"item index", "List1.ItemIndex=3\r\nCombo1.ItemIndex=1",
       [](TestForm& f) {
         EXPECT_EQ(f.List1->ItemIndex(), 3);
         EXPECT_EQ(f.Combo1->ItemIndex(), 1);
       }},
      {"hints of a control and a menu item", "Edit1.Hint=type here\r\nItem1.Hint=menu hint",
       [](TestForm& f) {
         EXPECT_EQ(f.Edit1->Hint(), "type here");
         EXPECT_EQ(f.Item1->Hint(), "menu hint");
       }},
      {"text of edits and of a simple status bar",
       "Edit1.Text=abc\r\nMask1.Text=xyz\r\nSimple1.Text=ready\r\nPanels1.Text=no\r\n"
       "Memo1.Text=no",
       [](TestForm& f) {
         EXPECT_EQ(f.Edit1->Text(), "abc");
         EXPECT_EQ(f.Mask1->Text(), "xyz");
         EXPECT_EQ(f.Simple1->SimpleText(), "ready");
         EXPECT_EQ(f.Panels1->PanelText(0), "p0");
         // A memo also holds text but is not among the kinds that the Text key reaches.
         EXPECT_EQ(f.Memo1->Text(), "memo");
       }},
      {"a control inside a tab sheet", "Sheet2Label.Caption=deep",
       [](TestForm& f) { EXPECT_EQ(f.Sheet2Label->Caption(), "deep"); }},
      {"the application's keys do nothing from a form", "Application.Title=Renamed",
       [](TestForm&) { EXPECT_NE(Application().Title(), "Renamed"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new form for each case keeps one case's changes from hiding a failure in the next.
    TestForm form;
    Apply(form, c.lines);
    c.check(form);
  }
}

TEST_F(FormTextsTest, UnnamedComponentsShareTheKeysWithoutAName) {
  TestForm form;
  // Without a name the lookup key is just ".Caption", which every unnamed component on the form
  // shares.
  auto* unnamed = new TLabel(&form);
  Apply(form, ".Caption=shared\r\nLabel1.Caption=own");
  EXPECT_EQ(unnamed->Caption(), "shared");
  EXPECT_EQ(form.Label1->Caption(), "own");
  // The radio group's buttons have no names, so a key meant for the label also overwrites "r0" and
  // "r1".
  for (int i = 0; i < form.RadioGroup1->Count(); ++i)
    EXPECT_EQ(form.RadioGroup1->Button(i)->Caption(), "shared") << "the group's own buttons";
}

TEST_F(FormTextsTest, RadioGroupRebuiltWhileWalkedThenItsNewButtons) {
  TestForm form;
  // Appending items rebuilds the group's buttons before the walk reaches them.
  Apply(form, "RadioGroup1.Captions=a,b,c,d\r\n.Hint=unnamed");
  // Growing from two to four items replaces the buttons during the walk. A child list taken before
  // that step would hold old buttons; the hint on all four shows that the new ones are visited.
  // The ASSERT guards the indexing in the loop.
  ASSERT_EQ(form.RadioGroup1->Count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(form.RadioGroup1->Button(i)->Hint(), "unnamed");
}

TEST_F(FormTextsTest, MissingIniChangesNothing) {
  TestForm form;
  LoadFormTexts(&form, dir_.File("absent.ini"), "Test Form", Folder(), &notes_);
  EXPECT_EQ(form.BtnParamOK->Caption(), "OK");
  // An absent ini file is not reported as a problem, unlike a picture that cannot be loaded.
  EXPECT_TRUE(notes_.empty());
}

TEST_F(FormTextsTest, ApplicationRootAppliesTitleThenItsForms) {
  // The application object is shared by all tests in the program, so its title is kept here and
  // put back at the end.
  const std::string oldTitle = Application().Title();
  // The form must exist before the load, because the walk from the application only meets forms
  // that are there at that moment.
  TestForm form;
  WriteText(Ini(),
            "[Main Form]\r\nApplication.Title=Console\r\nApplication.Icon=red.png\r\n"
            "BtnParamOK.Caption=Go\r\n[System Form]\r\nApplication.Title=Other\r\n");
  LoadFormTexts(Application(), Ini(), "Main Form", Folder(), &notes_);
  EXPECT_EQ(Application().Title(), "Console");
  EXPECT_FALSE(Application().Icon().isNull());
  EXPECT_EQ(form.BtnParamOK->Caption(), "Go") << "a form the application owns";
  // The section read here also has an Application.Title, "Other", which must have no effect when
  // the walk starts at a form.
  LoadFormTexts(&form, Ini(), "System Form", Folder(), &notes_);
  EXPECT_EQ(Application().Title(), "Console") << "that walk starts at the form";
  EXPECT_TRUE(notes_.empty());
  Application().SetTitle(oldTitle);
  // Leaves no icon behind for later tests; unlike the title, the earlier icon is not saved.
  Application().SetIcon(QIcon());
}

// One pixel is enough because every test picture is filled with a single colour.
QRgb PixelOf(const QPixmap& p) { return p.toImage().pixel(0, 0); }

TEST_F(FormTextsTest, PicturesFromThePictureFolder) {
  TestForm form;
  Apply(form,
        "Image1.Picture=red.png\r\nTestForm.Icon=blue.bmp\r\n"
        "Images1.Pictures=blue.bmp,,red.png");
  ASSERT_TRUE(form.Image1->HasPicture());
  EXPECT_EQ(PixelOf(form.Image1->Picture()), QColor(Qt::red).rgb());
  EXPECT_FALSE(form.windowIcon().isNull());
  EXPECT_EQ(PixelOf(form.Images1->Image(0)), QColor(Qt::blue).rgb());
  // The empty piece still counts as a position: red.png goes to image 2, not to image 1.
  EXPECT_EQ(PixelOf(form.Images1->Image(1)), QColor(Qt::gray).rgb()) << "an empty piece";
  EXPECT_EQ(PixelOf(form.Images1->Image(2)), QColor(Qt::red).rgb());
  EXPECT_TRUE(notes_.empty());
}

TEST_F(FormTextsTest, PictureFolderWithOrWithoutTrailingSeparator) {
  // On Unix a backslash is an ordinary character in a file name, so the loader has to treat it as
  // a separator itself for the third spelling to find the picture.
  for (const std::string& folder : {Folder(), Folder() + "/", Folder() + "\\"}) {
    SCOPED_TRACE(folder);
    TestForm form;
    Apply(form, "Image1.Picture=red.png", folder);
    EXPECT_TRUE(form.Image1->HasPicture());
    EXPECT_TRUE(notes_.empty());
  }
}

TEST_F(FormTextsTest, PictureThatCannotLoadIsSkippedAndTheWalkGoesOn) {
  // This file exists but cannot be decoded, while missing.png cannot be opened; both must end in
  // the same kind of note.
  WriteText(dir_.File("bmp/broken.png"), "not a picture");
  TestForm form;
  // No picture file is green, so a green pixel afterwards proves that the old picture was kept.
  form.Image1->SetPicture(TestForm::Solid(Qt::green));
  Apply(form,
        "Image1.Picture=missing.png\r\nTestForm.Icon=broken.png\r\n"
        "Images1.Pictures=red.png,missing.bmp,red.png,red.png,red.png\r\n"
        "Label1.Caption=after");
  EXPECT_EQ(PixelOf(form.Image1->Picture()), QColor(Qt::green).rgb()) << "picture kept";
  EXPECT_TRUE(form.windowIcon().isNull());
  EXPECT_EQ(PixelOf(form.Images1->Image(0)), QColor(Qt::red).rgb());
  // The failed name leaves image 1 gray and does not shift the names after it.
  EXPECT_EQ(PixelOf(form.Images1->Image(1)), QColor(Qt::gray).rgb());
  EXPECT_EQ(PixelOf(form.Images1->Image(2)), QColor(Qt::red).rgb());
  EXPECT_EQ(form.Images1->Count(), 3) << "names past the last image add nothing";
  EXPECT_EQ(form.Label1->Caption(), "after");
  // The notes follow the walk, not the ini file: the form's icon is reported before Image1
  // although its line comes second. The prefix repeats the section name as the caller spelled it,
  // and the two surplus names, five given for three images, share one note.
  const std::vector<std::string> expected = {
      "[test form] TestForm.Icon: \"" + Folder() +
          "/broken.png\" cannot be loaded; the "
          "picture stays as it was.",
      "[test form] Image1.Picture: \"" + Folder() +
          "/missing.png\" cannot be loaded; the "
          "picture stays as it was.",
      "[test form] Images1.Pictures: \"" + Folder() +
          "/missing.bmp\" cannot be loaded; the "
          "picture stays as it was.",
      "[test form] Images1.Pictures: 2 name(s) past the list's 3 images are skipped.",
  };
  EXPECT_EQ(notes_, expected);
}

TEST_F(FormTextsTest, JpegWhenTheImagePluginIsThere) {
  // The writer's formats are asked, not the reader's, since the test first has to produce its own
  // JPEG file.
  if (!QImageWriter::supportedImageFormats().contains("jpeg"))
    GTEST_SKIP() << "no JPEG plugin installed";
  SavePicture("photo.jpg", Qt::white, "JPEG");
  TestForm form;
  Apply(form, "Image1.Picture=photo.jpg");
  EXPECT_TRUE(form.Image1->HasPicture());
}

TEST_F(FormTextsTest, FixedSizeWindowTakesTheNewSize) {
  TestForm form;
  // In Qt a fixed size sets the minimum and maximum to the same value, so a plain resize would be
  // held at 500 by 400. The loader has to move those limits for the new size to take effect.
  form.setFixedSize(500, 400);
  Apply(form, "TestForm.Width=620\r\nTestForm.Height=480");
  EXPECT_EQ(form.Width(), 620);
  EXPECT_EQ(form.Height(), 480);
}

TEST_F(FormTextsTest, AValueThatIsNoColourLeavesTheColour) {
  TestForm form;
  // Taken from the form itself because the constructor sets no panel colour that could be written
  // here as a constant.
  const QColor before = form.Panel1->Color();
  Apply(form, "Panel1.Color=536870912");  // 0x20000000: no colour of the platform
  EXPECT_EQ(form.Panel1->Color(), before);
  // Must stop the test when it fails, as the next check reads the first note.
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_EQ(notes_[0],
            "[test form] Panel1.Color: \"536870912\" is no colour; the colour stays as it was.");
}

}  // namespace
