#pragma once
// The main window: the device list, the tool bar of device operations, the
// action-message log, and the fields that every device operation shares
// (timing settings, switches, the access password, the forms in use).
//
// Its handlers are defined in one file per concern (MainSettings.cpp,
// Discovery.cpp, ...); the ones not built yet have temporary empty
// definitions in MainPending.cpp.
#include <functional>
#include <memory>
#include <string>

#include "app/DeviceListLog.h"
#include "config/DeviceRows.h"
#include "ui/Controls.h"
#include "ui/Form.h"

class TConfig_Form;
class TWizardForm1930;
class TvHELMRequest2EditsRepeat;
class TvTFTPServer;
struct TvTFTPMsg;
class Timer;
class UdpSocket;
struct UdpDatagram;

// The caption of the main window; after start-up it is also the
// application title.
extern const char* const kMainFormCaption;
// The application title set by the program entry before the forms exist.
extern const char* const kApplicationTitle;

// The version texts shown by the About box; start-up ends by setting them to
// the program's own version.
extern std::string VersionText;
extern std::string ReleaseText;

class TMainForm : public TForm {
 public:
  explicit TMainForm(QWidget* owner = nullptr);
  ~TMainForm() override;

  // Controls, in the order the system's code knows them.
  TToolBar* ToolBar1;
  TToolButton* TB_Discover;
  TToolButton* TB_ConfigUpdate;
  TToolButton* TB_FWUpdate;
  TToolButton* TB_About;
  TListView* DeviceListView;
  TStatusBar* StatusBar;
  TPageControl* PageControl1;
  TTabSheet* TabActionMessage;
  TListBox* MO_ActionMessage;
  TToolButton* TB_System;
  TToolButton* TB_SetIP;
  TToolButton* TB_Wizard;   // hidden until start-up shows it
  TToolButton* TB_Refresh;  // hidden until start-up shows it
  TPopupMenu* PopupMenu1;   // opened by code only
  TMenuItem* CopyCFG1;
  TMenuItem* PasteCFG1;
  TMenuItem* N1;  // separator
  TMenuItem* Delete1;
  TImageList* ImageList1;  // 0: device present, 1: device absent
  TImageList* ImageListTools;
  TPanel* LogoPanel;
  TImage* LogoImage;
  TPanel* DeviceListCaption;  // "Device List:"
  // The presence-probe socket: remote port 64512, any local port; datagrams
  // reach NMUDP1DataReceived.
  std::unique_ptr<UdpSocket> NMUDP1;
  // The auto-refresh timer: 1000 ms and enabled until LoadSettings arms it.
  std::unique_ptr<Timer> Timer1;

  // Life (this window's own file, Main.cpp).
  void FormCreate();
  void FormClose(TCloseAction& action);
  void FormDestroy();
  void TB_AboutClick();

  // Steps of FormCreate that other units build; each is one call site.
  void LoadMainFormTexts();  // form texts of section "Main Form"
  void StartTftpServer();    // throws when the server cannot start
  // One line on standard error: the port and the system's reason the
  // server could not start.
  void ReportTftpStartFailure() const;
  void CreateCommandQueue();  // GlobalCommandQueue and its HELM client
  // A close while an operation runs aborts it and closes once it has ended;
  // a close while closing is ignored.
  void InstallCloseRules();
  void CreateDiscovery();       // the discovery HELM client
  void SetDefaultHELMDevice();  // MAC "FFFFFFFFFFFF", empty password
  void CreateDiscoveryTable();  // the discovery request bound to the list
  void LoadSettings();          // section "System" of system.ini
  void LoadDeviceList();        // deviceinfo.xml, then ping and probe
  void SaveDeviceList();        // deviceinfo.xml at close
  void StopTftpServer();        // waits for running transfers
  void LoadAboutFormTexts();    // form texts of section "About Form"

  // Handlers of the controls, built with their operations.
  void TB_DiscoverClick();
  void TB_ConfigUpdateClick();
  void TB_FWUpdateClick();
  void TB_SystemClick();
  void TB_SetIPClick();
  void TB_WizardClick();
  void TB_RefreshClick();
  void DeviceListViewSelectItem(TListItem* item, bool selected);
  void DeviceListViewCustomDrawItem(TListItem* item, TCustomDraw& draw);
  void DeviceListViewDblClick();
  void DeviceListViewMouseDown(TMouseButton button, int x, int y);
  void CopyCFG1Click();
  void PasteCFG1Click();
  void Delete1Click();
  void NMUDP1DataReceived(const UdpDatagram& datagram);
  void Timer1Timer();
  // The write driver: a configuration file per selected row, written by the
  // configuration form ("upconfig") or the wizard ("wizard"), then fetched
  // and flashed by the devices.
  void WriteConfigToDevices(const std::string& mode);
  // The configuration form for the first selected row's model: 0 chosen,
  // -1 nothing selected or the model refused (with its message).
  int SelectConfigForm();
  // The read driver: the first selected device's configuration into the
  // chosen form, which then shows modally.
  void ReadConfigFromDevices();
  // The TFTP server's status callback.
  void OnTftpEvent(const TvTFTPMsg* msg, bool* cancel);

  // Shared state. Times are 10 ms ticks (system.ini gives seconds, times
  // 100) except where noted.
  RowHandle CopySourceRow;             // row chosen by CopyCFG
  RowHandle PasteTargetRow;            // row chosen by PasteCFG
  // The "ip" and "mask" values of the configuration read last from a
  // device; written to other devices, they are replaced by each one's own.
  std::string ConfigReadAddress;
  std::string ConfigReadNetmask;
  TConfig_Form* ConfigForm = nullptr;  // the configuration form in use
  float HelmSetTimeout = 0;
  float DefRebootTime = 0;  // seconds
  float RebootTime = 0;
  float ConfigUploadTime = 0;
  float ConfigDownloadTime = 0;
  float ConfigFlashUpdateTime = 0;
  float DefFactoryResetTime = 0;  // seconds
  float FactoryResetTime = 0;
  float FWDownloadTime = 0;
  float FWFlashUpdateTime = 0;
  float TimingTolerance = 0;
  float DiscoveryTimeout = 0;
  int DiscoveryRetry = 0;   // discovery requests per time slice
  int AutoRefresh = 0;      // 1: Timer1 refreshes presence
  int RefreshInterval = 0;  // minutes
  bool DebugMode = false;
  bool Filter = false;
  bool ApplyReset = false;
  bool Verify = false;
  float ClinetInfoTime = 0;
  float SiteSurveyTime = 0;
  std::string ExeDir;  // program folder with its trailing '/'
  TWizardForm1930* WizardForm = nullptr;
  TvHELMRequest2EditsRepeat* DiscoveryTable = nullptr;
  TvTFTPServer* TftpServer = nullptr;  // owned by this window
  bool Closing = false;        // FormClose has begun: every further close request is ignored
  std::string AccessPassword;  // clear text; never logged or shown

 private:
  void BuildControls();
  void BuildToolBar();
  void BuildDeviceList();
  void BuildLogArea();
  void BuildPopupMenu();
  void ConnectHandlers();
  void RunStartupStep(const char* name, void (TMainForm::*step)());
  void StepTitle();
  void StepProgramFolder();
  void StepErrorTexts();
  void StepTftpServer();
  void StepClearPassword();
  void StepShowButtons();
  void StepExistColumn();
  void StepVersionTexts();
};

// Frees the TFTP server (the TFTP unit of this window defines it).
void DeleteTftpServer(TvTFTPServer* server);

// Program-wide form pointers, each the single instance of its class (null
// until created). MainForm, CheckForm (CheckFormUnit.h), SetIPForm,
// Config_KXR_3460 (configform/KXR_3460.h) and WizardForm1930
// (wizard/wizard.h) are made at start-up; AboutForm and SystemForm on first
// use; ProgressForm is the one live progress dialog. The pointers declared
// here are defined in Main.cpp.
class TSetIPForm;
class TAboutForm;
class TSystemForm;
class TProgressForm;
extern TMainForm* MainForm;
extern TSetIPForm* SetIPForm;
extern TAboutForm* AboutForm;
extern TSystemForm* SystemForm;
extern TProgressForm* ProgressForm;

// Creates the Set IP dialog as SetIPForm, and frees it (the Set IP unit
// defines both).
void CreateSetIPForm();
void DestroySetIPForm();

// Names each step of start-up and shutdown as it begins, for tests of their
// order; a hook that throws makes that step fail. Empty by default.
using StartupTrace = std::function<void(const std::string& step)>;
StartupTrace SetStartupTrace(StartupTrace trace);
void TraceStartupStep(const std::string& step);
