/*
 * Builds the settings dialog in code, fills it from the main window's settings in memory and, on
 * OK, saves it to system.ini. FormShow turns ticks into seconds for display; the file also holds
 * seconds, so saving converts nothing. OK runs in three steps: ValidateFields collects the
 * numbers, WriteSettings stores them, and the main window's LoadSettings reads the file back so
 * the running program uses what was saved. NumberFields gives the first two steps one shared field
 * order. The password is the exception, reaching the main window while it is being typed.
 */
#include "app/System.h"

#include "app/DeviceListLog.h"
#include "app/Main.h"
#include "app/SystemSettings.h"
#include "common/EditConstraint.h"
#include "common/FormTexts.h"
#include "common/Ini.h"
#include "common/InstallSettings.h"
#include "common/PasswordCipher.h"
#include "platform/Exception.h"
#include "ui/Prompter.h"

// SystemForm itself is defined with the other form pointers (Main.cpp).

namespace {

// Layout, in pixels.
constexpr int kClientWidth = 330;
constexpr int kLabelLeft = 16;
constexpr int kLabelWidth = 210;
constexpr int kEditLeft = 236;
constexpr int kEditWidth = 76;
constexpr int kRowTop = 14;
constexpr int kRowHeight = 26;
constexpr int kControlHeight = 21;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 25;

constexpr int kPasswordMaxLength = 12;  // characters
constexpr int kShortFieldLength = 2;    // characters of the GetTime and interval edits
constexpr int kIntervalMin = 1;         // minutes
constexpr int kIntervalMax = 10;        // minutes
// Spells out kIntervalMin and kIntervalMax as text, so it has to be changed together with them.
constexpr const char* kIntervalMessage = "Please input value between 1-10. ";
constexpr const char* kHintSameTolerance = "Norvane internal timing tolerance";

// Section "System Form" of system.ini, pictures from bmp/; a picture that
// cannot be loaded is reported in the action log.
void ApplySystemFormTexts(TSystemForm* form, TMainForm* mainForm) {
  std::vector<std::string> notes;
  LoadFormTexts(form, mainForm->ExeDir + "system.ini", "System Form", mainForm->ExeDir + "bmp",
                &notes);
  for (const std::string& note : notes) LogMessage(mainForm, note);
}

}  // namespace

// An edit whose text OK writes as a whole number under a key.
struct TSystemForm::NumberField {
  TEdit* edit;
  // Must be spelled exactly as ReadSystemSettings looks it up, "ClinetInfoTime" included;
  // otherwise the saved value is not found at the next load and the default is used.
  const char* key;
};

TSystemForm::TSystemForm(TMainForm* mainForm) : TForm(mainForm, "SystemForm"), main_(mainForm) {
  SetCaption("System setting");
  // A single-line border with only the system menu.
  SetBorderStyle(bsSingle);
  SetBorderIcons(true, false, false);
  // The controls have to exist before DoCreate, because FormCreate attaches its input rules to the
  // edits made here.
  BuildControls();
  OnCreate = [this](TControl* sender) { FormCreate(sender); };
  OnShow = [this](TControl* sender) { FormShow(sender); };
  DoCreate();
}

TSystemForm::~TSystemForm() {
  DoDestroy();
  // Clears the program-wide pointer so nobody reaches a destroyed dialog, but only when it points
  // at this one; a pointer to another instance is left alone.
  if (SystemForm == this) SystemForm = nullptr;
}

// Adds a label and an edit on one line of the grid and returns the edit. The label's name swaps
// the edit's two-letter prefix for "Lb", so "EdRebootTime" gets "LbRebootTime"; the name therefore
// needs at least two characters. Row 2 puts the edit at 14 + 2 * 26 = 66 pixels and the label 3
// pixels lower, at 69.
TEdit* TSystemForm::AddRow(int row, const std::string& name, const std::string& label,
                           const std::string& hint) {
  auto* caption = new TLabel(this, "Lb" + name.substr(2));
  caption->SetCaption(label);
  caption->SetBounds(kLabelLeft, kRowTop + row * kRowHeight + 3, kLabelWidth, kControlHeight);
  auto* edit = new TEdit(this, name);
  edit->SetBounds(kEditLeft, kRowTop + row * kRowHeight, kEditWidth, kControlHeight);
  edit->SetHint(hint);
  return edit;
}

// Lays the rows out from a running counter, so a row added or removed moves all that follows, down
// to the buttons and the window height.
void TSystemForm::BuildControls() {
  int row = 0;
  EdHelmPassword = AddRow(row++, "EdHelmPassword", "Access Password", "Password to access devices");
  // AddRow returns only the edit, so its label is fetched by the derived name; this works only
  // after the row has been added.
  LbHelmPassword = Find<TLabel>("LbHelmPassword");
  EdHelmPassword->SetMaxLength(kPasswordMaxLength);
  EdHelmPassword->SetPasswordChar('*');
  EdHelmSetTimeout = AddRow(row++, "EdHelmSetTimeout", "Setting Timeout (s)",
                            "Helm set timeout ( IP setting timeout... )");
  EdRebootTime = AddRow(row++, "EdRebootTime", "Reboot Time (s)", "Device reboot time");
  EdConfigUploadTime = AddRow(row++, "EdConfigUploadTime", "Configuration Upload Time (s)",
                              "Transmission time for reading configuration");
  EdConfigDownloadTime = AddRow(row++, "EdConfigDownloadTime", "Configuration Download Time (s)",
                                "Transmisson time for setting configuration");
  EdConfigFlashUpdateTime =
      AddRow(row++, "EdConfigFlashUpdateTime", "Configuration Flash Update Time (s)",
             "Update time for setting configuration");
  EdFactoryResetTime =
      AddRow(row++, "EdFactoryResetTime", "Factory Reset Time (s)", "Device factory reset time");
  EdFWDownloadTime = AddRow(row++, "EdFWDownloadTime", "F/W Download Time (s)",
                            "Transmission time for firmware upgrade");
  EdFWFlashUpdateTime = AddRow(row++, "EdFWFlashUpdateTime", "F/W Flash Update Time (s)",
                               "Update time for firmware upgrade");
  EdTimingTolerance =
      AddRow(row++, "EdTimingTolerance", "Timing Tolerance (s) ", kHintSameTolerance);
  EdDiscoveryTimeout =
      AddRow(row++, "EdDiscoveryTimeout", "Discovery Timeout (s) ", kHintSameTolerance);
  EdDiscoveryRetry =
      AddRow(row++, "EdDiscoveryRetry", "Discovery Packets Number", kHintSameTolerance);
  EdClientInfoGetTime =
      AddRow(row++, "EdClientInfoGetTime", "ClientInfo GetTime(s)", kHintSameTolerance);
  EdClientInfoGetTime->SetMaxLength(kShortFieldLength);
  EdSiteSurveyGetTime =
      AddRow(row++, "EdSiteSurveyGetTime", "SiteSurvey GetTime(s)", kHintSameTolerance);
  EdSiteSurveyGetTime->SetMaxLength(kShortFieldLength);

  // Fourteen rows come before this one, so it sits at 14 + 14 * 26 = 378 pixels. The check box
  // takes the place of a label, which is why AddRow is not used.
  const int autoTop = kRowTop + row++ * kRowHeight;
  CheBoxAutoReresh = new TCheckBox(this, "CheBoxAutoReresh");
  CheBoxAutoReresh->SetCaption("Auto Reresh  (minutes)");
  CheBoxAutoReresh->SetBounds(kLabelLeft, autoTop, kLabelWidth, kControlHeight);
  EdInterval = new TEdit(this, "EdInterval");
  EdInterval->SetBounds(kEditLeft, autoTop, kEditWidth, kControlHeight);
  EdInterval->SetMaxLength(kShortFieldLength);

  // The counter is now 15, which gives 14 + 15 * 26 + 10 = 414 pixels; the client height below
  // becomes 414 + 25 + 14 = 453.
  const int buttonTop = kRowTop + row * kRowHeight + 10;
  auto button = [&](const char* name, const char* caption, int index) {
    auto* b = new TButton(this, name);
    b->SetCaption(caption);
    b->SetBounds(kLabelLeft + index * (kButtonWidth + 13), buttonTop, kButtonWidth, kButtonHeight);
    return b;
  };
  BtnParamDefault = button("BtnParamDefault", "Default", 0);
  BtnParamDefault->SetHint("Set parameters to default values");
  // Unlike Cancel, OK gets no ModalResult here: BtnParamOKClick sets it only after the save has
  // succeeded, so a refused input keeps the dialog open.
  BtnParamOK = button("BtnParamOK", "OK", 1);
  BtnParamOK->Default = true;
  BtnParamCancel = button("BtnParamCancel", "Cancel", 2);
  BtnParamCancel->ModalResult = mrCancel;
  BtnParamCancel->Cancel = true;
  SetClientSize(kClientWidth, buttonTop + kButtonHeight + 14);
  setFixedSize(size());

  EdHelmPassword->OnChange = [this](TControl* sender) { EdHelmPasswordChange(sender); };
  CheBoxAutoReresh->OnClick = [this](TControl* sender) { CheBoxAutoRereshClick(sender); };
  BtnParamDefault->OnClick = [this](TControl* sender) { BtnParamDefaultClick(sender); };
  BtnParamOK->OnClick = [this](TControl* sender) { BtnParamOKClick(sender); };
}

void TSystemForm::FormCreate(TControl*) {
  ApplySystemFormTexts(this, main_);
  constraint_ = std::make_unique<TvEditConstraint>(this, true);
  // The interval, client info and site survey edits have no entry here; BuildControls limits them
  // to two characters, and ValidateFields examines their text on OK.
  const std::pair<TEdit*, const char*> rules[] = {
      {EdHelmSetTimeout, "%i{n1x10}"},         {EdRebootTime, "%i{n5x180}"},
      {EdConfigUploadTime, "%i{n5x300}"},      {EdConfigDownloadTime, "%i{n5x300}"},
      {EdConfigFlashUpdateTime, "%i{n5x300}"}, {EdFactoryResetTime, "%i{n5x300}"},
      {EdFWDownloadTime, "%i{n5x300}"},        {EdFWFlashUpdateTime, "%i{n5x300}"},
      {EdTimingTolerance, "%i{n1x10}"},        {EdDiscoveryTimeout, "%i{n3x30}"},
      {EdDiscoveryRetry, "%i{n1x3}"},
  };
  for (const auto& [edit, format] : rules) constraint_->AddConstraint(format, edit);
}

// Refills every edit from the main window at each showing, so numbers typed before an earlier
// Cancel do not come back.
void TSystemForm::FormShow(TControl*) {
  CenterOver(parentWidget());
  const TMainForm& m = *main_;
  // Settings in memory are ticks: a RebootTime of 5000 is shown as 5000 / 100 = "50". The retry
  // count and the refresh interval are not ticks and bypass this.
  auto seconds = [](float ticks) { return FormatNumber(ticks / kTicksPerSecond); };
  EdHelmSetTimeout->SetText(seconds(m.HelmSetTimeout));
  EdRebootTime->SetText(seconds(m.RebootTime));
  EdConfigUploadTime->SetText(seconds(m.ConfigUploadTime));
  EdConfigDownloadTime->SetText(seconds(m.ConfigDownloadTime));
  EdConfigFlashUpdateTime->SetText(seconds(m.ConfigFlashUpdateTime));
  EdFactoryResetTime->SetText(seconds(m.FactoryResetTime));
  EdFWDownloadTime->SetText(seconds(m.FWDownloadTime));
  EdFWFlashUpdateTime->SetText(seconds(m.FWFlashUpdateTime));
  EdTimingTolerance->SetText(seconds(m.TimingTolerance));
  EdDiscoveryTimeout->SetText(seconds(m.DiscoveryTimeout));
  EdDiscoveryRetry->SetText(std::to_string(m.DiscoveryRetry));
  EdClientInfoGetTime->SetText(seconds(m.ClinetInfoTime));
  EdSiteSurveyGetTime->SetText(seconds(m.SiteSurveyTime));
  EdInterval->SetText(std::to_string(m.RefreshInterval));
  EdHelmPassword->SetText(m.AccessPassword);
  // Any value other than 0 shows as checked, so a stored 2 is written back as 1 when the user
  // presses OK.
  CheBoxAutoReresh->SetChecked(m.AutoRefresh != 0);
  // Called directly so that the interval edit matches the box from the start, without relying on
  // SetChecked to report a click.
  CheBoxAutoRereshClick(CheBoxAutoReresh);
}

// The enabled state set here also steers ValidateFields, which skips the interval's range check
// while the edit is disabled.
void TSystemForm::CheBoxAutoRereshClick(TControl*) {
  EdInterval->SetEnabled(CheBoxAutoReresh->Checked());
}

// The new password is used by the next device request at once, even if the
// dialog is then cancelled; only OK stores it.
void TSystemForm::EdHelmPasswordChange(TControl*) {
  main_->AccessPassword = EdHelmPassword->Text();
}

// Only fills in the edits; nothing is stored until OK. The reboot and factory reset defaults come
// from the main window because they depend on the country, and they are already in seconds, so
// they are not divided like the values in FormShow.
void TSystemForm::BtnParamDefaultClick(TControl*) {
  EdHelmSetTimeout->SetText("5");
  EdRebootTime->SetText(FormatNumber(main_->DefRebootTime));
  EdConfigUploadTime->SetText("30");
  EdConfigDownloadTime->SetText("30");
  EdConfigFlashUpdateTime->SetText("60");
  EdFactoryResetTime->SetText(FormatNumber(main_->DefFactoryResetTime));
  EdFWDownloadTime->SetText("60");
  EdFWFlashUpdateTime->SetText("70");
  EdTimingTolerance->SetText("5");
  EdDiscoveryTimeout->SetText("5");
  EdDiscoveryRetry->SetText("1");
  EdInterval->SetText("5");
}

// The position in this list links the two halves of a save: ValidateFields pushes one value per
// entry and WriteSettings reads it back by the same index. The EdConfigFlashUpdateTime entry also
// triggers the writing of the password, so without it the password would not be saved.
std::vector<TSystemForm::NumberField> TSystemForm::NumberFields() const {
  return {{EdHelmSetTimeout, "HelmSetTimeout"},
          {EdRebootTime, "RebootTime"},
          {EdConfigUploadTime, "ConfigUploadTime"},
          {EdConfigDownloadTime, "ConfigDownloadTime"},
          {EdConfigFlashUpdateTime, "ConfigFlashUpdateTime"},
          {EdFactoryResetTime, "FactoryResetTime"},
          {EdFWDownloadTime, "FWDownloadTime"},
          {EdFWFlashUpdateTime, "FWFlashUpdateTime"},
          {EdTimingTolerance, "TimingTolerance"},
          {EdDiscoveryTimeout, "DiscoveryTimeout"},
          {EdDiscoveryRetry, "DiscoveryRetry"},
          {EdClientInfoGetTime, "ClinetInfoTime"},
          {EdSiteSurveyGetTime, "SiteSurveyTime"}};
}

// Appends to *values, so the caller must pass an empty vector for the indexes to agree with
// NumberFields.
bool TSystemForm::ValidateFields(std::vector<int>* values) {
  if (EdInterval->Enabled()) {
    int minutes = -1;  // a text that is no number counts as -1
    if (!ParseWholeNumber(EdInterval->Text(), &minutes)) minutes = -1;
    // The -1 for unreadable text falls below the minimum, so this one test refuses "abc", "0" and
    // "11" alike.
    if (minutes < kIntervalMin || minutes > kIntervalMax) {
      ShowMessage(kIntervalMessage);
      EdInterval->SetFocus();
      return false;
    }
  }
  // Every field is read before any key is written, so a bad field leaves the
  // file as it was.
  for (const NumberField& f : NumberFields()) {
    int value = 0;
    if (!ParseWholeNumber(f.edit->Text(), &value)) {
      AppMessageBox(NotWholeNumberMessage(f.edit->Text()), "Error", MB_OK | MB_ICONERROR);
      f.edit->SetFocus();
      return false;
    }
    values->push_back(value);
  }
  return true;
}

// Needs exactly the values a successful ValidateFields collected: values[1], for example, is
// stored under "RebootTime", the second entry of NumberFields.
void TSystemForm::WriteSettings(const std::vector<int>& values) {
  TvIni ini(main_->ExeDir + "system.ini");
  const std::vector<NumberField> fields = NumberFields();
  for (size_t i = 0; i < fields.size(); ++i) {
    ini.WriteString(kSystemSection, fields[i].key, std::to_string(values[i]));
    // The password goes between the configuration times and the firmware
    // times, as it always has in this file.
    if (fields[i].edit == EdConfigFlashUpdateTime)
      ini.WriteString(kSystemSection, "HelmWirelessAP",
                      EncryptToHex(EdHelmPassword->Text(), LoadInstallKeys().passwordKeyTable));
  }
  // With refresh off, RefreshInterval is not written, so the interval already in the file survives
  // until refresh is switched on again.
  if (!CheBoxAutoReresh->Checked()) {
    ini.WriteString(kSystemSection, "AutoRefresh", "0");
    return;
  }
  int minutes = 0;
  ParseWholeNumber(EdInterval->Text(), &minutes);  // checked by ValidateFields
  ini.WriteString(kSystemSection, "AutoRefresh", "1");
  ini.WriteString(kSystemSection, "RefreshInterval", std::to_string(minutes));
}

// The modal result is set last: after a bad field or an Exception from saving or reloading, the
// dialog stays open with the user's input intact.
void TSystemForm::BtnParamOKClick(TControl*) {
  std::vector<int> values;
  if (!ValidateFields(&values)) return;
  try {
    WriteSettings(values);
    // Has to follow the write, since it takes the settings from the file; this also turns the
    // seconds back into ticks.
    main_->LoadSettings();
  } catch (const Exception& e) {
    AppMessageBox(e.Message(), "Error", MB_OK | MB_ICONERROR);
    return;
  }
  SetModalResult(mrOk);
}
