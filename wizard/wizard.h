#pragma once
// The setup wizard of the managed dual-band model: seven pages without tabs
// (welcome, password, 802.11a SSID and channel, 802.11a security, 802.11g
// SSID and channel, 802.11g security, complete), moved through with Prev and
// Next, that give the selected access points a new access password, an SSID
// and a channel per radio and each radio's security. Before it is shown it
// reads the first selected device's configuration (StartWizard), so that
// its channel boxes offer that device's lists; Finish hands the settings to
// the main window's write driver, which asks WriteWizardConfigFile for each
// device's file.
//
// Fifteen configuration keys are bound to its controls; the wizard reads
// and writes its own small subset of the configuration text
// (wizard/WizardText.h). It reaches the main window only through
// ConfigHost().
#include <string>

#include "config/Config.h"
#include "config/DeviceRows.h"
#include "ui/Controls.h"
#include "wizard/WizardText.h"

class TWizardForm1930 : public TConfig_Form {
 public:
  explicit TWizardForm1930(QWidget* owner = nullptr);

  // Reads a configuration file that the device sent: 0 read, -1 missing or
  // unreadable (then nothing in the wizard changes). Takes the country
  // (Country "GB" hides the 802.11a channel), the USEASCII form, and for
  // each radio the channel list its AP mode and Super mode call for and
  // whether the device scans for its channel itself (the box is disabled).
  virtual int LoadWizardConfigFile(const std::string& fileName);
  // Writes the wizard's settings as a plain configuration file for the
  // device row (its model name first; null: none), lines ended by CR LF:
  // 0 written, -1 failed.
  virtual int WriteWizardConfigFile(TListItem* deviceRow, const std::string& fileName);

  // Handlers, by the control and event they serve.
  void FormCreate();
  void FormShow();
  void btNextClick();
  void btPrevClick();
  void btExitClick();
  void TabSheet2Exit();
  void EdPasswordExit();
  void EdSSID11aExit();
  void EdSSID11gExit();
  void EdPassPhrase11gExit(TControl* sender);  // both pass phrase edits
  void Edupdateinterval11aExit();
  void Edupdateinterval11gExit();
  void CBoxKeySize11gChange(TControl* sender);  // both key size boxes, band by Tag
  void CBoxKeyType11gChange(TControl* sender);  // both key type boxes, band by Tag
  void CBoxWepStatus11aChange();
  void CBoxWepStatus11gChange();
  void RB_nosecurity11aClick();
  void RB_wep11aClick();
  void RB_wpapsk11aClick();
  void RB_nosecurity11gClick();
  void RB_wep11gClick();
  void RB_wpapsk11gClick();

  TPageControl* WizardControl;
  TTabSheet* TabSheet1;  // 0 welcome
  TTabSheet* TabSheet2;  // 1 password
  TTabSheet* TabSheet6;  // 2 802.11a SSID and channel
  TTabSheet* TabSheet7;  // 3 802.11a security
  TTabSheet* TabSheet3;  // 4 802.11g SSID and channel
  TTabSheet* TabSheet4;  // 5 802.11g security
  TTabSheet* TabSheet5;  // 6 complete
  TButton* btPrev;
  TButton* btNext;
  TButton* btExit;

  TEdit* EdPassword;
  TEdit* EdVfPassword;

  TEdit* EdSSID11a;
  TLabel* Lbchannel11a;
  TComboBox* CBoxChannel11a;
  TRadioButton* RB_nosecurity11a;
  TRadioButton* RB_wep11a;
  TRadioButton* RB_wpapsk11a;
  TComboBox* CBoxKeySize11a;
  TMaskEdit* EdFirstKey11a;
  TEdit* EdPassPhrase11a;
  TComboBox* CBciphertype11a;
  TEdit* Edupdateinterval11a;
  TComboBox* CBoxWepStatus11a;  // hidden
  TComboBox* CBoxKeyType11a;    // hidden

  TEdit* EdSSID11g;
  TLabel* Lbchannel11g;
  TComboBox* CBoxChannel11g;
  TRadioButton* RB_nosecurity11g;
  TRadioButton* RB_wep11g;
  TRadioButton* RB_wpapsk11g;
  TComboBox* CBoxKeySize11g;
  TMaskEdit* EdFirstKey11g;
  TEdit* EdPassPhrase11g;
  TComboBox* CBciphertype11g;
  TEdit* Edupdateinterval11g;
  TComboBox* CBoxWepStatus11g;  // hidden
  TComboBox* CBoxKeyType11g;    // hidden

  TListBox* LBoxCfgFile;  // hidden; the configuration text read or written last

  // The device whose configuration StartWizard read last; Finish writes
  // only while it is still the first selected row, so that one device's
  // channel lists never go to another.
  RowHandle WizardRow;

 private:
  // The controls of one radio.
  struct Band {
    char name;  // 'a' or 'g'
    TTabSheet* ssidPage;
    TTabSheet* securityPage;
    TEdit* ssid;
    TLabel* channelLabel;
    TComboBox* channel;
    TRadioButton* noSecurity;
    TRadioButton* wep;
    TRadioButton* wpaPsk;
    TComboBox* keySize;
    TMaskEdit* key;
    TEdit* passPhrase;
    TComboBox* cipher;
    TEdit* interval;
    TComboBox* wepStatus;
    TComboBox* keyType;
  };
  enum class Security { kNone, kWep, kWpaPsk };

  // Construction (wizard/WizardPages.cpp).
  void BuildPages();
  void BuildWelcomePage();
  void BuildPasswordPage();
  void BuildSsidPage(Band& band);
  void BuildSecurityPage(Band& band);
  void BuildCompletePage();
  void ConnectHandlers();
  void ConnectBand(Band& band);

  // Navigation and Finish (wizard/wizard.cpp).
  void GoToPage(int index);
  void Finish();
  bool FinishRowsStillRead();

  // Checks (wizard/WizardChecks.cpp). Each shows its message, puts the
  // focus back where a field is refused, and gives false when it refuses.
  bool CheckPage(int index);
  bool CheckPasswordPage();
  bool CheckSsidPage(Band& band);
  bool CheckSecurityPage(Band& band);
  // The field rules shared by the exit handlers and Next: the message of a
  // refused value, "" when it is accepted.
  std::string PasswordRefusal() const;
  std::string PasswordsMatchRefusal() const;
  static std::string SsidRefusal(const TEdit* ssid);
  static std::string PassPhraseRefusal(const TEdit* passPhrase);
  static std::string IntervalRefusal(const TEdit* interval);
  std::string KeyRefusal(const Band& band) const;
  // Shows the message and, when refocus, takes the focus back to the field.
  void Refuse(TControl* field, const std::string& message, bool refocus);
  // The exit handlers of a field: accepted values are stored, refused ones
  // are not and the click that moved the focus goes no further.
  void FieldExit(TControl* field, const std::string& refusal, bool refocus, bool store);
  void IntervalExit(TEdit* interval);

  // Security handlers (wizard/WizardSecurity.cpp).
  Band& BandOf(const TControl* sender);
  void SecurityClick(Band& band, TRadioButton* radio, Security security);
  void WepStatusChange(Band& band);
  static int KeyBytes(const TComboBox* keySize);

  // The loader's and writer's steps on the controls (wizard/WizardFile.cpp).
  void OfferChannels(Band& band, const WizardBandScan& scan, const std::string& remembered);

  Band a_{};
  Band g_{};
  // Set while an exit handler's refusal is on its way back to the field: a
  // click that took the focus away then goes no further and shows nothing
  // twice.
  bool refusalPending_ = false;
};

// Reads the first selected device's configuration into the wizard through
// the command queue (read, a 1 s pause, load), without a progress form;
// returns when the queue is empty. The row reads "OK" when the wizard took
// the device's lists.
void StartWizard(TWizardForm1930* form);

// The pages as a new start leaves them before the read: the first page, no
// way back, "&Next".
void RewindWizard(TWizardForm1930* form);

// Shows the wizard after a read that succeeded: no security chosen on
// either radio and both password fields empty.
void ShowStartedWizard(TWizardForm1930* form);

// The single instance; null until the program entry creates it.
extern TWizardForm1930* WizardForm1930;
