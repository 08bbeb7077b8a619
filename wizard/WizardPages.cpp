// The wizard's pages, their texts and controls, and the wiring of the
// handlers.
#include <QFont>

#include "wizard/wizard.h"

namespace {

// Sizes in pixels. The page control is made 8 wider than kPageWidth, and the labels of a page
// start at kTextLeft with their fields at kFieldLeft.
constexpr int kPageWidth = 492;
constexpr int kBannerHeight = 46;
constexpr int kTextLeft = 16;
constexpr int kFieldLeft = 190;
constexpr int kLineHeight = 18;

// Makes a label that runs from left to 8 pixels short of the page's right edge: at left 16 it is
// 492 - 16 - 8 = 468 wide. The width does not follow the text.
TLabel* AddLabel(QWidget* parent, const std::string& name, const std::string& text, int left,
                 int top, bool bold = false) {
  auto* label = new TLabel(parent, name);
  label->SetCaption(text);
  label->SetBounds(left, top, kPageWidth - left - 8, kLineHeight);
  if (bold) {
    // Changes a copy of the label's own font, so family and size stay as they were.
    QFont font = label->font();
    font.setBold(true);
    label->SetFont(font);
  }
  return label;
}

// The lines of a page's text, one label each, from the top; a line given as
// bold is the word the page asks to press.
int AddTextLines(TTabSheet* page, const std::string& stem,
                 const std::vector<std::pair<std::string, bool>>& lines, int top) {
  // Counts the labels for their names, starting at 1: the stem "LbStep" gives "LbStep1", "LbStep2"
  // and so on. The returned top is the first free position below the last line, from which callers
  // place what follows.
  int n = 0;
  for (const auto& [text, bold] : lines) {
    AddLabel(page, stem + std::to_string(++n), text, kTextLeft, top, bold);
    top += kLineHeight;
  }
  return top;
}

// The banner across the top of every page, with the page's title.
void AddBanner(TTabSheet* page, const std::string& stem, const std::string& title) {
  auto* banner = new TPanel(page, "Banner" + stem);
  banner->SetBounds(0, 0, kPageWidth, kBannerHeight);
  banner->SetColor(QColor(0x1f, 0x4e, 0x79));
  // The welcome page passes no title and gets the coloured bar alone.
  if (title.empty()) return;
  // The label is a child of the banner, so 12 and 14 count from the banner's corner and not from
  // the page's.
  TLabel* caption = AddLabel(banner, "Title" + stem, title, 12, 14, true);
  caption->SetFontColor(Qt::white);
}

// Puts the edit in the field column. The default width ends at 190 + 180 = 370; the 290 used for
// the pass phrase ends at 480, still inside the page.
TEdit* AddEdit(QWidget* parent, const std::string& name, int top, int width = 180) {
  auto* edit = new TEdit(parent, name);
  edit->SetBounds(kFieldLeft, top, width, 22);
  return edit;
}

TComboBox* AddCombo(QWidget* parent, const std::string& name, const std::vector<std::string>& items,
                    int top, int width = 100) {
  auto* box = new TComboBox(parent, name, csDropDownList);
  box->SetItems(items);
  box->SetBounds(kFieldLeft, top, width, 22);
  return box;
}

TRadioButton* AddRadio(QWidget* parent, const std::string& name, const std::string& caption,
                       int left, int top) {
  auto* radio = new TRadioButton(parent, name);
  radio->SetCaption(caption);
  radio->SetBounds(left, top, 130, 20);
  return radio;
}

}  // namespace

// Creates every control of the form that ConnectHandlers later dereferences, so it must run first.
// As the handlers are attached afterwards, the starting texts and items set here cannot call them.
void TWizardForm1930::BuildPages() {
  WizardControl = new TPageControl(this, "WizardControl");
  WizardControl->SetBounds(0, 0, kPageWidth + 8, 320);
  // The order of these calls fixes the page indexes, which do not follow the numbers in the names:
  // TabSheet6 is page 2 and TabSheet3 is page 4. CheckPage chooses its check by these indexes, so
  // moving or inserting a page means changing its cases too.
  TabSheet1 = WizardControl->AddPage("", "TabSheet1");
  TabSheet2 = WizardControl->AddPage("", "TabSheet2");
  TabSheet6 = WizardControl->AddPage("", "TabSheet6");
  TabSheet7 = WizardControl->AddPage("", "TabSheet7");
  TabSheet3 = WizardControl->AddPage("", "TabSheet3");
  TabSheet4 = WizardControl->AddPage("", "TabSheet4");
  TabSheet5 = WizardControl->AddPage("", "TabSheet5");
  // Pages change only through the buttons.
  for (int i = 0; i < WizardControl->PageCount(); ++i) WizardControl->SetTabVisible(i, false);

  // The name and pages of both bands must be set before the builders run: they put the letter into
  // control names and texts and use the pages as parents.
  a_.name = 'a';
  a_.ssidPage = TabSheet6;
  a_.securityPage = TabSheet7;
  g_.name = 'g';
  g_.ssidPage = TabSheet3;
  g_.securityPage = TabSheet4;
  BuildWelcomePage();
  BuildPasswordPage();
  BuildSsidPage(a_);
  BuildSecurityPage(a_);
  BuildSsidPage(g_);
  BuildSecurityPage(g_);
  BuildCompletePage();

  // The three buttons belong to the form, not to a page, so they stay in place when the page
  // changes. They sit at 330, below the page control, which ends at 320.
  btPrev = new TButton(this, "btPrev");
  btPrev->SetCaption("< &Prev");
  btPrev->SetBounds(240, 330, 80, 25);
  btNext = new TButton(this, "btNext");
  btNext->SetCaption("&Next >");
  btNext->SetBounds(325, 330, 80, 25);
  btExit = new TButton(this, "btExit");
  btExit->SetCaption("&Exit");
  btExit->SetBounds(410, 330, 80, 25);
}

void TWizardForm1930::BuildWelcomePage() {
  AddBanner(TabSheet1, "1", "");
  // The text starts at 46 + 16 = 62 and its three lines end at 116, so the list of steps starts at
  // 128.
  int top =
      AddTextLines(TabSheet1, "LbWelcome",
                   {{"Welcome to KXR-5640AP Setup Wizard.The Wizard will guide you     ", false},
                    {"through the four quick steps shown below. Begin by clicking  ", false},
                    {"Next .", true}},
                   kBannerHeight + 16);
  AddTextLines(TabSheet1, "LbStep",
               {{"Step 1.Set your new password ", false},
                {"Step 2.Set the SSID and Channel (802.11a)", false},
                {"Step 3.Set Encryption (802.11a)", false},
                {"Step 4.Set the SSID and Channel (802.11g)", false},
                {"Step 5.Set Encryption (802.11g)", false},
                {"Step 6.Restart ", false}},
               top + 12);
}

void TWizardForm1930::BuildPasswordPage() {
  AddBanner(TabSheet2, "2", "Set Password ");
  int top = AddTextLines(TabSheet2, "LbPassword",
                         {{"You may change the password by entering a new password .", false},
                          {"Verify the new password. ", false},
                          {"Click ", false},
                          {"Next ", true},
                          {"to continue ", false}},
                         kBannerHeight + 12);
  // Five lines from 58 end at 148, which puts the password at 158 and its repeat at 188. Labels
  // sit 3 pixels lower than their fields to line up with the text inside.
  top += 10;
  AddLabel(TabSheet2, "LbEdPassword", "Password ", kTextLeft, top + 3);
  EdPassword = AddEdit(TabSheet2, "EdPassword", top);
  EdPassword->SetPasswordChar('*');
  AddLabel(TabSheet2, "LbEdVfPassword", "Verify Password ", kTextLeft, top + 33);
  EdVfPassword = AddEdit(TabSheet2, "EdVfPassword", top + 30);
  EdVfPassword->SetPasswordChar('*');
  // A password of more than 12 characters cannot be repeated here, so PasswordsMatchRefusal turns
  // it down.
  EdVfPassword->SetMaxLength(12);
}

// Fills one band's page and leaves its controls in the band, where the page checks and
// OfferChannels find them. The same code serves both bands; the letter b keeps the names apart, as
// in EdSSID11a and EdSSID11g.
void TWizardForm1930::BuildSsidPage(Band& band) {
  const std::string b(1, band.name);
  TTabSheet* page = band.ssidPage;
  AddBanner(page, "Ssid11" + b, "Set Wireless LAN 802.11" + b + " Connection ");
  int top = AddTextLines(
      page, "LbSsid11" + b,
      {{band.name == 'a' ? "Enter the SSID and Channel to be used for the Wireless LAN 802.11a"
                         : "Enter the SSID and Channel to be used for the Wireless LAN 802.11g ",
        false},
       {"connection. Click ", false},
       {"Next ", true},
       {"to continue", false}},
      kBannerHeight + 12);
  top += 10;
  AddLabel(page, "LbEdSSID11" + b, "SSID:", kTextLeft, top + 3);
  band.ssid = AddEdit(page, "EdSSID11" + b, top);
  // The same text that CheckSsidPage puts back after refusing an SSID it cannot write.
  band.ssid->SetText("tarvel");
  band.channelLabel = AddLabel(page, "Lbchannel11" + b, "Channel:", kTextLeft, top + 33);
  // AddLabel made it 468 wide, which reaches across the field column; 190 - 16 = 174 ends it where
  // the combo box begins.
  band.channelLabel->SetWidth(kFieldLeft - kTextLeft);
  // These channels are a starting list for either band. OfferChannels replaces them when the
  // device's configuration yields a list, and keeps them otherwise.
  band.channel = AddCombo(page, "CBoxChannel11" + b,
                          {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}, top + 30);
}

// Lays out one band's encryption page in rows counted from top, which moves down twice: the radios
// are at 130, key size at 156, pass phrase at 208 and interval at 256.
void TWizardForm1930::BuildSecurityPage(Band& band) {
  const std::string b(1, band.name);
  TTabSheet* page = band.securityPage;
  AddBanner(page, "Security11" + b, "802.11" + b + " Secutiry Setting");
  int top = AddTextLines(page, "LbSecurity11" + b,
                         {{"If you wish to use encryption, enable it here and enter the  ", false},
                          {"encryption key values. Click ", false},
                          {"Next ", true},
                          {"to continue.", false}},
                         kBannerHeight + 8);
  band.noSecurity = AddRadio(page, "RB_nosecurity11" + b, "No Security", kTextLeft, top + 4);
  band.wep = AddRadio(page, "RB_wep11" + b, "WEP", kTextLeft + 140, top + 4);
  band.wpaPsk = AddRadio(page, "RB_wpapsk11" + b, "WPA-Personal", kTextLeft + 280, top + 4);
  top += 30;
  AddLabel(page, "LbKeySize11" + b, "Key Size:", kTextLeft, top + 3);
  band.keySize = AddCombo(page, "CBoxKeySize11" + b, {"64", "128", "152"}, top);
  AddLabel(page, "LbFirstKey11" + b, "First Key:", kTextLeft, top + 27);
  // No mask is set here, and KeyRefusal accepts a key field without one.
  band.key = new TMaskEdit(page, "EdFirstKey11" + b);
  band.key->SetBounds(kFieldLeft, top + 24, 290, 22);
  top += 52;
  AddLabel(page, "LbPassPhrase11" + b, "Pass Phrase:", kTextLeft, top + 3);
  band.passPhrase = AddEdit(page, "EdPassPhrase11" + b, top, 290);
  AddLabel(page, "LbCipher11" + b, "Cipher Type:", kTextLeft, top + 27);
  band.cipher = AddCombo(page, "CBciphertype11" + b, {"TKIP", "Auto", "AES"}, top + 24);
  AddLabel(page, "LbInterval11" + b, "Group Key Update Interval:", kTextLeft, top + 51);
  band.interval = AddEdit(page, "Edupdateinterval11" + b, top + 48, 100);
  // The starting value lies within the 300 to 9999999 that IntervalRefusal accepts, and seven
  // characters are just enough for the upper limit.
  band.interval->SetText("1800");
  band.interval->SetMaxLength(7);
  // Kept for the configuration text; the wizard always enters keys in hex.
  TLabel* wepLabel = AddLabel(page, "LbWepStatus11" + b, "WEP:", kTextLeft, top + 78);
  band.wepStatus = AddCombo(page, "CBoxWepStatus11" + b, {"Enable", "Disable"}, top + 75);
  TLabel* typeLabel = AddLabel(page, "LbKeyType11" + b, "Key Type:", kTextLeft, top + 102);
  band.keyType = AddCombo(page, "CBoxKeyType11" + b, {"HEX", "ASCII"}, top + 99);
  // The element type is spelled out because the list mixes labels and combo boxes. The controls
  // are hidden, not left out: ConnectBand still attaches a handler to keyType.
  for (TControl* hidden : std::vector<TControl*>{wepLabel, band.wepStatus, typeLabel, band.keyType})
    hidden->SetVisible(false);
  // The shared key handlers tell the radios apart by Tag: not 0 is 802.11a.
  band.keySize->Tag = band.name == 'a' ? 1 : 0;
  // Both boxes need the same mark, since either can be the sender its handler looks at.
  band.keyType->Tag = band.keySize->Tag;
}

void TWizardForm1930::BuildCompletePage() {
  AddBanner(TabSheet5, "5", "Setup Complete! ");
  AddTextLines(TabSheet5, "LbComplete",
               {{"The Setup Wizard is complete! Click ", false},
                {"Prev ", true},
                {"to modify the ", false},
                {"previous settings. Click ", false},
                {"Finish ", true},
                {" to save the current settings and ", false},
                {"restart the KXR-5640AP.", false}},
               kBannerHeight + 12);
  // Never shown: it holds the configuration lines. LoadWizardConfigFile reads the device's file
  // into it and scans its items, and WriteWizardConfigFile replaces them with the lines it writes.
  LBoxCfgFile = new TListBox(TabSheet5, "LBoxCfgFile");
  LBoxCfgFile->SetBounds(kTextLeft, 250, 100, 40);
  LBoxCfgFile->SetVisible(false);
}

// Attaches the form's methods to the controls, so it needs the pages and buttons already built.
// The lambdas drop the sender where the method serves one control only.
void TWizardForm1930::ConnectHandlers() {
  OnCreate = [this](TControl*) { FormCreate(); };
  OnShow = [this](TControl*) { FormShow(); };
  btNext->OnClick = [this](TControl*) { btNextClick(); };
  btPrev->OnClick = [this](TControl*) { btPrevClick(); };
  btExit->OnClick = [this](TControl*) { btExitClick(); };
  // The comparison of the two passwords hangs on the page. On EdPassword it would run before the
  // user had typed the second one, so that field's own exit checks only its characters and blanks.
  TabSheet2->OnExit = [this](TControl*) { TabSheet2Exit(); };
  EdPassword->OnExit = [this](TControl*) { EdPasswordExit(); };
  EdSSID11a->OnExit = [this](TControl*) { EdSSID11aExit(); };
  EdSSID11g->OnExit = [this](TControl*) { EdSSID11gExit(); };
  Edupdateinterval11a->OnExit = [this](TControl*) { Edupdateinterval11aExit(); };
  Edupdateinterval11g->OnExit = [this](TControl*) { Edupdateinterval11gExit(); };
  CBoxWepStatus11a->OnChange = [this](TControl*) { CBoxWepStatus11aChange(); };
  CBoxWepStatus11g->OnChange = [this](TControl*) { CBoxWepStatus11gChange(); };
  RB_nosecurity11a->OnClick = [this](TControl*) { RB_nosecurity11aClick(); };
  RB_wep11a->OnClick = [this](TControl*) { RB_wep11aClick(); };
  RB_wpapsk11a->OnClick = [this](TControl*) { RB_wpapsk11aClick(); };
  RB_nosecurity11g->OnClick = [this](TControl*) { RB_nosecurity11gClick(); };
  RB_wep11g->OnClick = [this](TControl*) { RB_wep11gClick(); };
  RB_wpapsk11g->OnClick = [this](TControl*) { RB_wpapsk11gClick(); };
  ConnectBand(a_);
  ConnectBand(g_);
}

// Attaches the handlers that both bands share, despite the 11g in their names. They are given the
// sender because the method alone does not tell the band: EdPassPhrase11gExit checks and stores
// whichever edit it receives.
void TWizardForm1930::ConnectBand(Band& band) {
  band.passPhrase->OnExit = [this](TControl* s) { EdPassPhrase11gExit(s); };
  band.keySize->OnChange = [this](TControl* s) { CBoxKeySize11gChange(s); };
  band.keyType->OnChange = [this](TControl* s) { CBoxKeyType11gChange(s); };
}
