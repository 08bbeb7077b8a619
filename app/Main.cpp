/*
 * Builds the main window, takes it through start-up and shuts it down again. The constructor
 * creates the controls and then binds their events to the window's handlers; start-up proper is
 * FormCreate, a fixed list of steps that share state through the window's fields and are guarded
 * one by one. FormClose stops the file server and saves the device list before asking the
 * application to quit, and the destructor releases what is left. An optional trace hook hears the
 * name of each step before its work begins.
 */
#include "app/Main.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <utility>

#include "app/About.h"
#include "app/AppTerminate.h"
#include "app/CmdQueue.h"
#include "common/ErrorTexts.h"
#include "config/Config.h"
#include "platform/Exception.h"
#include "platform/Guard.h"
#include "platform/Paths.h"
#include "platform/Timer.h"
#include "platform/UdpSocket.h"
#include "ui/Application.h"
#include "ui/Prompter.h"

const char* const kMainFormCaption = "Tarvel Skylark Twinwave Norvane";
const char* const kApplicationTitle = "Norvane";

std::string VersionText = "Version 1.0";
std::string ReleaseText = "(R03 2005/04/30)";

TMainForm* MainForm = nullptr;
TSetIPForm* SetIPForm = nullptr;
TAboutForm* AboutForm = nullptr;
TSystemForm* SystemForm = nullptr;
TProgressForm* ProgressForm = nullptr;

namespace {

// A function-local static is constructed on first use, so the hook can be set or called from other
// static initialisers too. The reference lets SetStartupTrace replace it in place.
StartupTrace& CurrentTrace() {
  static StartupTrace trace;
  return trace;
}

// Layout of the window, in pixels.
constexpr int kClientWidth = 860;  // the list shows all ten columns
constexpr int kClientHeight = 470;
constexpr int kLogoWidth = 96;
constexpr int kToolBarHeight = 58;
constexpr int kToolButtonSize = 38;
constexpr int kCaptionStripHeight = 20;
constexpr int kListHeight = 230;
constexpr int kStatusBarHeight = 20;

// A round marker for the "Exist" column: present or absent.
QPixmap PresenceImage(QColor color) {
  // A new pixmap has undefined contents, so it is made transparent first and the list background
  // shows around the disc. The 12-pixel circle at offset 2 leaves a 2-pixel margin on each side of
  // the 16-pixel square for the smoothed outline.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(color);
  painter.setPen(color.darker());
  painter.drawEllipse(2, 2, 12, 12);
  return pixmap;
}

}  // namespace

// Hands back the previous hook, so a caller can put it back when done.
StartupTrace SetStartupTrace(StartupTrace trace) {
  return std::exchange(CurrentTrace(), std::move(trace));
}

void TraceStartupStep(const std::string& step) {
  if (CurrentTrace()) CurrentTrace()(step);
}

// The handlers are connected only after BuildControls, because ConnectHandlers dereferences every
// control it binds, as well as the socket and the timer. No start-up step runs here; those belong
// to FormCreate.
TMainForm::TMainForm(QWidget* owner) : TForm(owner, "MainForm") {
  ProgressForm = nullptr;
  SetIPForm = nullptr;
  AboutForm = nullptr;
  SystemForm = nullptr;
  ConfigForm = nullptr;
  SetCaption(kMainFormCaption);
  BuildControls();
  ConnectHandlers();
  // There may be no primary screen, and then the default position stays. With an available area of
  // 1920 by 1040 at the origin, the centres are (959, 519) and (429, 234), which puts the window
  // at (530, 285).
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TMainForm::~TMainForm() {
  DoDestroy();
  // The controls outlive this part of the object (the widget base destroys
  // them): a last layout pass while they are hidden must not call back in.
  if (DeviceListView) {
    DeviceListView->OnCustomDrawItem = nullptr;
    DeviceListView->OnSelectItem = nullptr;
    DeviceListView->OnDblClick = nullptr;
    DeviceListView->OnMouseDown = nullptr;
  }
  // The callbacks of the timer and the socket capture this window, so both objects go before the
  // server and the form pointers they might lead to.
  Timer1.reset();
  NMUDP1.reset();
  DeleteTftpServer(TftpServer);
  TftpServer = nullptr;
  // The About box and the System dialog go with this window, their owner.
  AboutForm = nullptr;
  SystemForm = nullptr;
  // Cleared only when it refers to this object, so destroying another instance leaves the
  // program's main window pointer intact.
  if (MainForm == this) MainForm = nullptr;
}

// The logo takes the left 96 pixels, and the remaining 764 hold the tool bar, the list caption,
// the list and the log from top to bottom. Their heights must fill the window above the status
// bar: 58 + 20 + 230 + 142 = 450, and 20 more make 470.
void TMainForm::BuildControls() {
  SetClientSize(kClientWidth, kClientHeight);
  setFixedSize(kClientWidth, kClientHeight);
  LogoPanel = new TPanel(this, "LogoPanel");
  LogoPanel->SetBounds(0, 0, kLogoWidth, kClientHeight - kStatusBarHeight);
  LogoImage = new TImage(LogoPanel, "LogoImage");
  LogoImage->SetBounds(0, 0, kLogoWidth, kClientHeight - kStatusBarHeight);
  BuildToolBar();
  BuildDeviceList();
  BuildLogArea();
  BuildPopupMenu();
  StatusBar = new TStatusBar(this, "StatusBar");
  StatusBar->SetSimplePanel(true);
  StatusBar->SetBounds(0, kClientHeight - kStatusBarHeight, kClientWidth, kStatusBarHeight);
  NMUDP1 = std::make_unique<UdpSocket>();
  std::string error;
  NMUDP1->Open(0, 0, false, &error);  // a closed socket makes each probe send fail visibly
  Timer1 = std::make_unique<Timer>();
  Timer1->SetInterval(1000);
  Timer1->SetEnabled(true);
}

void TMainForm::BuildToolBar() {
  ToolBar1 = new TToolBar(this, "ToolBar1");
  ToolBar1->SetBounds(kLogoWidth, 0, kClientWidth - kLogoWidth, kToolBarHeight);
  // Buttons are 68 by 54 pixels, so they fit the 58-pixel bar, and all eight need 544 of its 764
  // pixels.
  ToolBar1->SetButtonSize(kToolButtonSize + 30, kToolButtonSize + 16);
  ImageListTools = new TImageList(this, "ImageListTools");
  auto add = [this](const char* name, const char* caption, const char* hint) {
    TToolButton* b = ToolBar1->AddButton(caption, name);
    b->SetHint(hint);
    return b;
  };
  TB_Discover = add("TB_Discover", "Discover", "Discover devices");
  TB_ConfigUpdate = add("TB_ConfigUpdate", "Configuration", "Devices configure");
  TB_FWUpdate = add("TB_FWUpdate", "Upgrade", "Upgrade firmware");
  TB_SetIP = add("TB_SetIP", "Set IP", "Set IP");
  TB_System = add("TB_System", "System", "System setting");
  TB_Wizard = add("TB_Wizard", "Wizard", "Setup wizard");
  TB_Refresh = add("TB_Refresh", "Refresh", "Refresh devices");
  TB_About = add("TB_About", "About", "About");
  TB_Wizard->SetVisible(false);
  TB_Refresh->SetVisible(false);
}

void TMainForm::BuildDeviceList() {
  int left = kLogoWidth, width = kClientWidth - kLogoWidth;
  DeviceListCaption = new TPanel(this, "DeviceListCaption");
  DeviceListCaption->SetCaption("Device List:");
  DeviceListCaption->SetBounds(left, kToolBarHeight, width, kCaptionStripHeight);
  DeviceListView = new TListView(this, "DeviceListView");
  DeviceListView->SetBounds(left, kToolBarHeight + kCaptionStripHeight, width, kListHeight);
  DeviceListView->SetMultiSelect(true);
  DeviceListView->SetRowSelect(true);
  DeviceListView->SetReadOnly(true);
  // Other code asks for cells by these captions, as in GetRowField(row, "Mac Address"), so a
  // renamed column needs the same change there. "Exist" has to stay first, since the custom
  // drawing and StepExistColumn address it as column 0. "Retry" has width 0: it holds data without
  // being seen.
  static const struct {
    const char* caption;
    int width;
  } kColumns[] = {{"Exist", 1},    {"Model Name", 87},  {"Mac Address", 90}, {"IP Address", 100},
                  {"Netmask", 80}, {"F/W Version", 80}, {"Device Name", 80}, {"Action", 80},
                  {"Status", 85},  {"Retry", 0}};
  for (const auto& c : kColumns) DeviceListView->AddColumn(c.caption, c.width);
  ImageList1 = new TImageList(this, "ImageList1");
  // The order of the two calls fixes the image indexes: green becomes 0 and red becomes 1.
  ImageList1->Add(PresenceImage(QColor(0, 160, 0)));
  ImageList1->Add(PresenceImage(QColor(200, 0, 0)));
  DeviceListView->SetSmallImages(ImageList1);
}

void TMainForm::BuildLogArea() {
  // The log gets whatever height the parts above leave over: top is 58 + 20 + 230 = 308, so the
  // page control is 470 - 20 - 308 = 142 pixels high. A taller list therefore shrinks the log and
  // not the window.
  int top = kToolBarHeight + kCaptionStripHeight + kListHeight;
  PageControl1 = new TPageControl(this, "PageControl1");
  PageControl1->SetBounds(kLogoWidth, top, kClientWidth - kLogoWidth,
                          kClientHeight - kStatusBarHeight - top);
  TabActionMessage = PageControl1->AddPage("Action Message", "TabActionMessage");
  MO_ActionMessage = new TListBox(TabActionMessage, "MO_ActionMessage");
  MO_ActionMessage->SetBounds(0, 0, PageControl1->Width() - 8, PageControl1->Height() - 28);
}

void TMainForm::BuildPopupMenu() {
  PopupMenu1 = new TPopupMenu(this, "PopupMenu1");
  CopyCFG1 = PopupMenu1->AddItem("CopyCFG", "CopyCFG1");
  PasteCFG1 = PopupMenu1->AddItem("PasteCFG", "PasteCFG1");
  // There is no copied row to paste from yet.
  PasteCFG1->SetEnabled(false);
  N1 = PopupMenu1->AddItem("-", "N1");
  Delete1 = PopupMenu1->AddItem("Delete ", "Delete1");
}

// Every lambda captures this window without owning it, so none may be called once the window is
// gone; the destructor detaches the list's callbacks for that reason.
void TMainForm::ConnectHandlers() {
  TB_Discover->OnClick = [this](TControl*) { TB_DiscoverClick(); };
  TB_ConfigUpdate->OnClick = [this](TControl*) { TB_ConfigUpdateClick(); };
  TB_FWUpdate->OnClick = [this](TControl*) { TB_FWUpdateClick(); };
  TB_About->OnClick = [this](TControl*) { TB_AboutClick(); };
  TB_System->OnClick = [this](TControl*) { TB_SystemClick(); };
  TB_SetIP->OnClick = [this](TControl*) { TB_SetIPClick(); };
  TB_Wizard->OnClick = [this](TControl*) { TB_WizardClick(); };
  TB_Refresh->OnClick = [this](TControl*) { TB_RefreshClick(); };
  DeviceListView->OnSelectItem = [this](TControl*, TListItem* item, bool selected) {
    DeviceListViewSelectItem(item, selected);
  };
  DeviceListView->OnCustomDrawItem = [this](TControl*, TListItem* item, int column,
                                            TCustomDraw& draw) {
    // Only the "Exist" cell is drawn by the window; the other columns keep the list's own drawing.
    if (column == 0) DeviceListViewCustomDrawItem(item, draw);
  };
  DeviceListView->OnDblClick = [this](TControl*) { DeviceListViewDblClick(); };
  DeviceListView->OnMouseDown = [this](TControl*, TMouseButton button, int x, int y) {
    DeviceListViewMouseDown(button, x, y);
  };
  CopyCFG1->OnClick = [this](TMenuItem*) { CopyCFG1Click(); };
  PasteCFG1->OnClick = [this](TMenuItem*) { PasteCFG1Click(); };
  Delete1->OnClick = [this](TMenuItem*) { Delete1Click(); };
  NMUDP1->OnDatagram = [this](const UdpDatagram& d) { NMUDP1DataReceived(d); };
  Timer1->OnTimer = [this] { Timer1Timer(); };
  OnClose = [this](TControl*, TCloseAction& action) { FormClose(action); };
  OnDestroy = [this](TControl*) { FormDestroy(); };
}

// One step of FormCreate. A step that fails is shown like any other
// exception and start-up goes on with the next step: a half-built window
// with the saved list unread would help nobody.
void TMainForm::RunStartupStep(const char* name, void (TMainForm::*step)()) {
  // The trace call sits inside the guard and ahead of the step, so a hook that throws is handled
  // like a failing step and the step itself does not run.
  GuardedCall([&] {
    TraceStartupStep(name);
    (this->*step)();
  });
}

// The order matters. ProgramFolder sets ExeDir, which ErrorTexts and later users of program files
// build their paths from. ClearPassword comes before Settings, so it cannot wipe anything loaded
// there. A failed step does not hold back the ones after it, so each must cope with an earlier one
// not having done its work.
void TMainForm::FormCreate() {
  RunStartupStep("Title", &TMainForm::StepTitle);
  RunStartupStep("ProgramFolder", &TMainForm::StepProgramFolder);
  RunStartupStep("FormTexts", &TMainForm::LoadMainFormTexts);
  RunStartupStep("ErrorTexts", &TMainForm::StepErrorTexts);
  RunStartupStep("TftpServer", &TMainForm::StepTftpServer);
  RunStartupStep("CommandQueue", &TMainForm::CreateCommandQueue);
  RunStartupStep("DiscoveryClient", &TMainForm::CreateDiscovery);
  RunStartupStep("DefaultDevice", &TMainForm::SetDefaultHELMDevice);
  RunStartupStep("DiscoveryTable", &TMainForm::CreateDiscoveryTable);
  RunStartupStep("ClearPassword", &TMainForm::StepClearPassword);
  RunStartupStep("Settings", &TMainForm::LoadSettings);
  RunStartupStep("ShowButtons", &TMainForm::StepShowButtons);
  RunStartupStep("ExistColumn", &TMainForm::StepExistColumn);
  RunStartupStep("DeviceList", &TMainForm::LoadDeviceList);
  RunStartupStep("VersionTexts", &TMainForm::StepVersionTexts);
}

void TMainForm::StepTitle() { Application().SetTitle(Caption()); }

void TMainForm::StepProgramFolder() {
  // ExeDir ends in '/', so paths are made by plain concatenation. A folder that cannot be created
  // is only logged, and the step still counts as done.
  ExeDir = ProgramDir();
  // Files exchanged with devices live in Config/Temp; a fresh installation
  // has no such folder yet, and every transfer would fail without it.
  if (!MakeDirs(ExeDir + "Config/Temp/"))
    LogMessage(this, "Cannot create the folder " + ExeDir + "Config/Temp/");
}

void TMainForm::StepErrorTexts() { LoadErrorTexts(ExeDir + "errMSg/common.err"); }

// A server that cannot start (port 69 taken, no permission) ends the program
// once start-up is complete; the rest of start-up still runs first.
void TMainForm::StepTftpServer() {
  // Caught here and not left to the guard of RunStartupStep, which would show the error and let
  // the program carry on without its server.
  try {
    StartTftpServer();
  } catch (const Exception& e) {
    ShowMessage("[Tftp Server]Init Error:" + e.Message());
    // The message box names no cause; a user who started the program from a
    // shell reads it there.
    ReportTftpStartFailure();
    TerminateApplication();
  }
}

void TMainForm::StepClearPassword() { AccessPassword.clear(); }

void TMainForm::StepShowButtons() {
  TB_Wizard->SetVisible(true);
  TB_Refresh->SetVisible(true);
}

// Widens the column from its initial 1 pixel so that the 16-pixel marker fits. The column widths
// then add up to 722, within the list's 764 pixels.
void TMainForm::StepExistColumn() { DeviceListView->SetColumnWidth(0, 40); }

void TMainForm::StepVersionTexts() {
  VersionText = "Version 1.21";
  ReleaseText = "(R03 2006/11/10)";
}

// Each stage has its own guard, so a failure in one does not keep the later ones from running. The
// list is saved after the server has stopped, so row changes made by events during that wait are
// saved as well.
void TMainForm::FormClose(TCloseAction&) {
  if (Closing) return;
  Closing = true;
  // Closing is one operation: while the TFTP server winds down (events are
  // processed for up to 10 s) nothing else may start, and no second close.
  OperationScope operation;
  GuardedCall([&] {
    TraceStartupStep("Close:ProgressForm");
    // Only the global pointer is dropped; the dialog is not deleted here.
    ProgressForm = nullptr;
  });
  GuardedCall([&] {
    TraceStartupStep("Close:DeleteIpConfig");
    // The name is relative, so it is looked up in the current directory and not in ExeDir.
    std::remove("ipconfig.tmp");  // a missing file is fine
  });
  GuardedCall([&] {
    TraceStartupStep("Close:StopTftpServer");
    // Stops the server but leaves the object alive; the destructor frees it through
    // DeleteTftpServer.
    if (TftpServer) StopTftpServer();
  });
  GuardedCall([&] {
    TraceStartupStep("Close:SaveDeviceList");
    SaveDeviceList();
  });
  // Closing the main window ends the program.
  if (QCoreApplication* app = QCoreApplication::instance()) app->quit();
}

void TMainForm::FormDestroy() {
  TraceStartupStep("Destroy:FreeConfigForms");
  FreeConfigForms();
}

// The box is created on the first click and reused afterwards. The version texts are copied on
// every click, so it shows their current values, and any caption LoadAboutFormTexts sets replaces
// one set before it.
void TMainForm::TB_AboutClick() {
  if (!AboutForm) AboutForm = new TAboutForm(this);
  AboutForm->LB_Version->SetCaption(VersionText);
  AboutForm->LB_SVersion->SetCaption(ReleaseText);
  LoadAboutFormTexts();
  AboutForm->ShowModal();
}
