#pragma once
// The configuration form of the dual-band access points: fourteen pages of
// controls, each setting control tied to one key of the device's
// configuration text through the binding list of TConfig_Form.
//
// How it is made:
// - the controls come from tables, one per page (configform/pages/*.cpp,
//   FormLayout.h); each row names the control, its parent, geometry, design
//   state and its event handlers by name, and the handlers resolve through
//   the one name-to-member table (configform/Handlers.cpp) before any binding
//   is made, so a binding keeps a design exit handler;
// - FormCreate (KXR_3460.cpp) registers the 100 bindings and 30 check groups
//   from their tables, in the order the groups' initial states depend on;
// - each page's editing rules live with that page's table; a rule not built
//   yet is an empty stand-in in configform/Pending.cpp, as are the
//   operations other parts of the form provide (they record their calls in
//   Calls).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "config/CapturedConfigState.h"
#include "config/Config.h"
#include "platform/Timer.h"
#include "ui/Controls.h"

// What the form's Open and Save dialogs remember between uses.
struct TFileDialogState {
  std::string Title;
  std::string Filter;
  std::string InitialDir;
  std::string FileName;
};

class TConfig_KXR_3460 : public TConfig_Form {
 public:
  explicit TConfig_KXR_3460(QWidget* owner = nullptr);
  ~TConfig_KXR_3460() override;

  // Operations of TConfig_Form, in slot order.
  void ShowAsDeviceConfiguration() override;
  void ShowAsMultipleDeviceConfiguration() override;
  void ShowAsReadConfigurations() override;
  void ShowAsEditConfigurations() override;
  void RefreshFromDevice() override;
  int LoadConfigFile(const std::string& fileName) override;
  int WriteConfigFile(TListItem* deviceRow, const std::string& fileName) override;
  void CopyConfiguration(TListItem* sourceRow, TListItem* targetRow) override;
  int LoadSurveyFile(const std::string& fileName) override;
  int LoadLogFile(const std::string& fileName) override;
  int LoadClientInfoFile(const std::string& fileName) override;
  int LoadWdsClientInfoFile(const std::string& fileName) override;
  int LoadSntpZoneFile(const std::string& fileName) override;
  // The same load as LoadConfigFile, for a file the user picks.
  int OpenConfigFile(const std::string& fileName);
  // The configuration as a file the user keeps: the text WriteConfigFile
  // makes without a device row, always in the envelope (0600, replaced
  // atomically, an older file untouched on failure). 0 saved, -1 not.
  int SaveConfigFile(const std::string& fileName);
  // The writer's text for the device row (or none) in LBoxCfgFile, without
  // writing it anywhere.
  std::vector<std::string> BuildOutgoingText(TListItem* deviceRow);

  // Result files into their views (ResultViews.cpp): the file's lines into
  // the hidden list box, then one row per line that qualifies. 0 read, -1
  // missing or unreadable (the view is then empty).
  int LoadSiteSurveyList(TListBox* lines, TListView* view, const std::string& fileName);
  int LoadClientInfoList(TListBox* lines, TListView* view, const std::string& fileName);
  int LoadWdsList(TListBox* lines, TListView* view, const std::string& fileName);
  int LoadRogueApList(TListBox* lines, TListView* view, const std::string& fileName);
  int LoadApList(TListBox* lines, TListView* view, const std::string& fileName);
  // The time-zone list into zones (whole lines) and CBoxSNTPtimetoUser
  // (without the daylight saving flag); a missing file keeps the lines
  // loaded before.
  int FillSntpZoneLists(TListBox* lines, TComboBox* zones, const std::string& fileName);

  // Life of the form.
  void FormCreate(TControl* sender);
  void FormCloseQuery(TControl* sender, bool& canClose);
  void PageConfigChange(TControl* sender);
  // Re-runs the rules whose outcome depends on several loaded values: after
  // every load, at creation and from "Check All".
  void RefreshDependentControls();

  // The exit handler of bound controls. Beyond the base's, a key bound to
  // two controls ("auto_diversity", "80211g_account_server",
  // "80211g_account_port") gets the value in both of its lines, so the text
  // written for a device never carries two different values for one key.
  void ExitControl(TControl* sender);

  // General, DHCP Server, Filters, SNTP pages.
  void CBoxDhcpCliStatusChange(TControl* sender);
  void CBoxLoadBalanceChange(TControl* sender);
  void EdUserLimitExit(TControl* sender);
  void ChkConsoleStatusClick(TControl* sender);
  void CBoxSNMPStatusChange(TControl* sender);
  void CBoxDHCPSvrControlChange(TControl* sender);
  void DynaPollExit(TControl* sender);
  void EdDynaRangeEnter(TControl* sender);
  void EdLeaseTimeEnter(TControl* sender);
  void BtnStaticPoolAddClick(TControl* sender);
  void BtnStaticPoolEditClick(TControl* sender);
  void BtnStaticPoolDelClick(TControl* sender);
  void Btn11aAclMacAddClick(TControl* sender);
  void Btn11bAclMacAddClick(TControl* sender);
  void Btn11aAclMacDelClick(TControl* sender);
  void Btn11bAclMacDelClick(TControl* sender);
  void Ed11aAclMacChange(TControl* sender);
  void Ed11bAclMacChange(TControl* sender);
  void LB11aAclMacClick(TControl* sender);
  void LB11bAclMacClick(TControl* sender);
  void CBox11aAclModeChange(TControl* sender);
  void CBox11bAclModeChange(TControl* sender);
  void CBoxSNTPtimeChange(TControl* sender);
  void CBoxSNTPtimetoUserChange(TControl* sender);

  // Wireless page: channels, Super mode, XR, B/G mode, field checks.
  void CBox11aSuperAChange(TControl* sender);
  void CBox11gSuperGChange(TControl* sender);
  void CBox11aXRChange(TControl* sender);
  void CBox11gXRChange(TControl* sender);
  void CBox11bChannelChange(TControl* sender);
  void CBox11aAutoChannelScanChange(TControl* sender);
  void CBox11gAutoChannelScanChange(TControl* sender);
  void CBoxbgMode11gChange(TControl* sender);
  void EdBconIntervalExit(TControl* sender);
  void EdDtimExit(TControl* sender);
  void EdThresholdExit(TControl* sender);
  void Ed11aSSidExit(TControl* sender);
  void Ed11bSSidExit(TControl* sender);
  void Chk11aWirelessMouseUp(TControl* sender);
  void Chk11gWirelessMouseUp(TControl* sender);
  void CBoxAutoDiver11aChange(TControl* sender);
  void CBoxAutoDiver11gChange(TControl* sender);
  void CBox11aRadioWaveChange(TControl* sender);
  void CBox11gRadioWaveChange(TControl* sender);
  // Rebuild the channel items (Super mode rules, AP mode rules).
  void LoadCountryChannelLists();
  void Fill11aChannelList();

  // AP Mode page.
  void CBox11aAPModeChange(TControl* sender);
  void CBox11gAPModeChange(TControl* sender);
  void Btn11aRemoteAPMacAddClick(TControl* sender);
  void Btn11gRemoteAPMacAddClick(TControl* sender);
  void Btn11aRemoteAPMacDelClick(TControl* sender);
  void Btn11gRemoteAPMacDelClick(TControl* sender);
  void Ed11aRemoteAPMacChange(TControl* sender);
  void Ed11gRemoteAPMacChange(TControl* sender);
  void LB11aRemoteAPMacClick(TControl* sender);
  void LB11gRemoteAPMacClick(TControl* sender);
  // Published with empty bodies; no control's event names them.
  void Chk11aRemoteAPMacMouseUp(TControl* sender);
  void Chk11gRemoteAPMacMouseUp(TControl* sender);
  void Btn11aSitesurveyClick(TControl* sender);
  void Btn11gSitesurveyClick(TControl* sender);
  void LVSiteSurvey11aSelectItem(TControl* sender, TListItem* item, bool selected);
  void LVSiteSurvey11gSelectItem(TControl* sender, TListItem* item, bool selected);

  // Security page: authentication, WEP keys, WPA, security server.
  void CBox11aAuthTypeChange(TControl* sender);
  void CBox11gAuthTypeChange(TControl* sender);
  void Chk11aAuthTypeClick(TControl* sender);
  void Chk11gAuthTypeClick(TControl* sender);
  void CBox11aKeyIdxChange(TControl* sender);
  void CBox11gKeyIdxChange(TControl* sender);
  void CBox11aWepStatusChange(TControl* sender);
  void CBox11gWepStatusChange(TControl* sender);
  void CBox11aWepKeyLenChange(TControl* sender);
  void CBox11gWepKeyLenChange(TControl* sender);
  void CBox11aWepKeyAH1Change(TControl* sender);
  void CBox11gWepKeyAH1Change(TControl* sender);
  void Ed11aWepKey1Change(TControl* sender);
  void Ed11gWepKey1Change(TControl* sender);
  void Ed11aWepKey1toUserKeyPress(TControl* sender, char& key);
  void Ed11gWepKey1toUserKeyPress(TControl* sender, char& key);
  void Ed11aWepKey1toUserExit(TControl* sender);
  void Ed11gWepKey1toUserExit(TControl* sender);
  void EdPassPhraseExit(TControl* sender);
  void EdGrpKeyUpdIntevalExit(TControl* sender);
  void EdRadiusPortExit(TControl* sender);
  void Ed11gAccModeChange(TControl* sender);
  void Ed11gAccPortExit(TControl* sender);
  void Ed11gRadiusSecretExit(TControl* sender);

  // Client Info and Log pages: device data operations.
  void BT_ClientClick(TControl* sender);
  void BT_LogClick(TControl* sender);
  void BT_LogClearClick(TControl* sender);
  // Timer2's tick (no sender).
  void Timer2Timer(TControl* sender);

  // Rogue AP page.
  void RBtnAPHocClick(TControl* sender);
  void RBtnAPBssClick(TControl* sender);
  void RBtnBothClick(TControl* sender);
  void BtnRogueAPDetectClick(TControl* sender);
  void BtnRogueAPAddClick(TControl* sender);
  void BtnRogueAPDelClick(TControl* sender);
  void LVRogueAPListExit(TControl* sender);
  // Puts the loaded rogue detection values on the page.
  void ShowRogueDetectSettings();
  // The eight rogue security boxes, bit 0 (OFF) first.
  std::array<TCheckBox*, 8> RogueSecurityBoxes() const;
  // Per security box its bit value when checked, else 0, bit 0 first: the
  // slots Apply keeps and the writer sums.
  std::array<int, 8> RogueSecurityBitsShown() const;
  // The sum of the band bits of the checked band boxes.
  int RogueBandBitsShown() const;

  // Buttons below the pages.
  void ConfigButtonsBtnOpenConfigClick(TControl* sender);
  void ConfigButtonsBtnSaveConfigClick(TControl* sender);
  void ConfigButtonsBtnExitClick(TControl* sender);
  void Button1Click(TControl* sender);
  void Button2Click(TControl* sender);
  void BtnReadConfigClick(TControl* sender);
  void BtnWriteConfigClick(TControl* sender);
  // Apply's Multi-SSID and band step: false stops Apply.
  bool ReconcileMultiSsid();
  // Apply's rewrite of the bound AP mode, Super mode, XR, 802.11a channel
  // and 802.11g pass phrase lines from their controls; the Multi-SSID step
  // runs it again after it changed the modes.
  void RewriteApplyBoundLines();
  // A WEP key field whose slot the device reported as "keep" or "empty"
  // (its binding's value) and into which no key was entered since: every
  // key position unfilled or showing the mask's '0'. Such a slot goes back
  // to the device as it came; Apply's key steps and the Multi-SSID
  // shared-key rule leave it alone.
  bool WepKeySlotKept(const TMaskEdit* keyField) const;

  // Multi-SSID page.
  void RbothClick(TControl* sender);
  void R11aClick(TControl* sender);
  void R11gClick(TControl* sender);
  void BtnDeleteMSSIDClick(TControl* sender);
  void CBoxMIndexChange(TControl* sender);
  void CBoxBandChange(TControl* sender);
  void CBoxMSecruChange(TControl* sender);
  // Published, named by no event, without effect.
  void LVMultiSSIDSelectItem(TControl* sender, TListItem* item, bool selected);
  void BtnAddMSSIDClick(TControl* sender);
  void ChkMultiSSIDverClick(TControl* sender);
  void ChkVLANStateClick(TControl* sender);
  void EdSSIDChange(TControl* sender);
  void EdSSIDExit(TControl* sender);
  void EdGroupIDExit(TControl* sender);
  void Ed11gMGrpKeyUpdIntevalExit(TControl* sender);
  void Ed11gMRadiusPortExit(TControl* sender);
  void CBoxKeySizeChange(TControl* sender);
  void CBoxKeyTypeChange(TControl* sender);
  void EdWepKeyChange(TControl* sender);
  void EdWepKeyExit(TControl* sender);
  void EdWepKeytoUserKeyPress(TControl* sender, char& key);
  void EdWepKeytoUserExit(TControl* sender);
  // Published; no control's event names them and nothing calls them.
  void CBoxSecurityChange(TControl* sender);
  void CBoxKeyIndexChange(TControl* sender);
  void ChkMultiSSIDClick(TControl* sender);
  // Operations of the Multi-SSID page that other rules run.
  void Refresh11aMultiSSIDRows();
  void Refresh11gMultiSSIDRows();
  void RestrictWepKeyIndexes();
  std::string BuildMSSIDValue();
  void LoadMSSIDEditor();
  void AppendMSSIDLines();
  void FillMSSIDSecurityChoices();
  void FillMSSIDEthernetChoices();
  void ShowPrimarySecurityInEditor();
  void ShowBandWepKeyInEditor();
  void CheckMSSIDModes();

  // Controls, by page (every control the rules name; objectName = name).
  TPageControl* PageConfig{};
  // General
  TTabSheet* TabShtComm{};
  TCheckBox *ChkDeviceName{}, *ChkIP{}, *CheIPMask{}, *ChkGateway{}, *ChkDhcpCliStatus{},
      *Chk11a11bConnection{}, *ChkLoadBalance{}, *ChkUserLimit{}, *ChkLinkIntegrity{},
      *ChkConsoleStatus{};
  TEdit *EdDeviceName{}, *EdUserLimit{}, *EdPublicstream{}, *EdPivatestream{};
  TPanel *PanelIP{}, *PanelMask{}, *PanelGateway{};
  TComboBox *CBoxDhcpCliStatus{}, *CBox11a11bConnection{}, *CBoxLoadBalance{}, *CBoxLinkIntegrity{},
      *CBoxConsoleProtocol{}, *CBoxTelnetTimeout{}, *CBoxSNMPStatus{};
  // View File
  TTabSheet* TabFileView{};
  TListBox* LBoxCfgFile{};
  // Wireless
  TTabSheet* TabShtWireless{};
  TGroupBox *GBox11aWireless{}, *GBox11gWireless{};
  TCheckBox *Chk11aWireless{}, *CheaSSID{}, *CheaChannel{}, *Chk11gWireless{}, *ChegSSID{},
      *ChegChannel{};
  TEdit *Ed11aSSid{}, *Ed11aBconInterval{}, *Ed11aDtim{}, *Ed11aFragThreshold{},
      *Ed11aRtsThreshold{}, *Ed11bSSid{}, *Ed11bBconInterval{}, *Ed11bDtim{}, *Ed11bFragThreshold{},
      *Ed11bRtsThreshold{};
  TComboBox *CBox11aChannel{}, *CBox11aRate{}, *CBox11aTxPower{}, *CBox11aSSIDSuppress{},
      *CBox11aSuperA{}, *CBox11aRadioWave{}, *CBox11aXR{}, *CBox11aAutoChannelScan{}, *CBoxWMM11a{},
      *CBoxAutoDiver11a{}, *CBox11bChannel{}, *CBox11bRate{}, *CBox11bTxPower{},
      *CBox11gSSIDSuppress{}, *CBox11gSuperG{}, *CBox11gRadioWave{}, *CBox11gXR{},
      *CBox11gAutoChannelScan{}, *CBoxbgMode11g{}, *CBoxpreamble11g{}, *CBoxWMM11g{},
      *CBoxAutoDiver11g{};
  TLabel *LbaXR{}, *LbgXR{};
  // Security
  TTabSheet *TabShtSecurity{}, *TabShtWPA11a{}, *TabShtWPA11g{}, *TabSecServer{};
  TPageControl* PageControl1{};
  TCheckBox *Chk11aAuthType{}, *Chk11gAuthType{}, *Chk11aWPA{}, *Chk11gWPA{};
  TComboBox *CBox11aAuthType{}, *CBox11aWepStatus{}, *CBox11aKeyIdx{}, *CBox11aWepKeyLen1{},
      *CBox11aWepKeyAH1{}, *CBox11aWepKeyLen2{}, *CBox11aWepKeyAH2{}, *CBox11aWepKeyLen3{},
      *CBox11aWepKeyAH3{}, *CBox11aWepKeyLen4{}, *CBox11aWepKeyAH4{}, *CBox11gAuthType{},
      *CBox11gWepStatus{}, *CBox11gKeyIdx{}, *CBox11gWepKeyLen1{}, *CBox11gWepKeyAH1{},
      *CBox11gWepKeyLen2{}, *CBox11gWepKeyAH2{}, *CBox11gWepKeyLen3{}, *CBox11gWepKeyAH3{},
      *CBox11gWepKeyLen4{}, *CBox11gWepKeyAH4{}, *CBox11aCipherType{}, *CBox11gCipherType{},
      *Ed11gAccMode{};
  TMaskEdit *Ed11aWepKey1{}, *Ed11aWepKey2{}, *Ed11aWepKey3{}, *Ed11aWepKey4{}, *Ed11gWepKey1{},
      *Ed11gWepKey2{}, *Ed11gWepKey3{}, *Ed11gWepKey4{};
  TEdit *Ed11aWepKey1toUser{}, *Ed11aWepKey2toUser{}, *Ed11aWepKey3toUser{}, *Ed11aWepKey4toUser{},
      *Ed11gWepKey1toUser{}, *Ed11gWepKey2toUser{}, *Ed11gWepKey3toUser{}, *Ed11gWepKey4toUser{},
      *Ed11aPassPhrase{}, *Ed11aGrpKeyUpdInteval{}, *Ed11gPassPhrase{}, *Ed11gGrpKeyUpdInteval{},
      *Ed11gRadiusPort{}, *Ed11gRadiusSecret{}, *Ed11gAccPort{}, *Ed11gDNS{};
  TLabel *Label11aPassPhrase{}, *Label11gPassPhrase{};
  TGroupBox* GBox11gSecurityServer{};
  TPanel *Ed11gRadiusServer{}, *PL_Account{}, *Ed11gAccServer{}, *Panel11gDNSIP{};
  // Filters
  TTabSheet* TabShtFilters{};
  TCheckBox *Chk11aUnipkt_sta2sta{}, *Chk11aBroadpkt_ap2sta{}, *Chk11bUnipkt_sta2sta{},
      *Chk11bBroadpkt_ap2sta{}, *Chk11aAclMode{}, *Chk11bAclMode{};
  TComboBox *CBox11aUnipkt_sta2sta{}, *CBox11aBroadpkt_ap2sta{}, *CBox11bUnipkt_sta2sta{},
      *CBox11bBroadpkt_ap2sta{}, *CBox11aAclMode{}, *CBox11bAclMode{};
  TPanel *Panel11aAclMac{}, *Panel11gAclMac{};
  TMaskEdit *Ed11aAclMac{}, *Ed11bAclMac{};
  TButton *Btn11aAclMacAdd{}, *Btn11aAclMacDel{}, *Btn11bAclMacAdd{}, *Btn11bAclMacDel{};
  TListBox *LB11aAclMac{}, *LB11bAclMac{};
  // AP Mode
  TTabSheet* TabShtAPMode{};
  TCheckBox *Chk11aAPMode{}, *Chk11gAPMode{};
  TComboBox *CBox11aAPMode{}, *CBox11gAPMode{};
  TLabel *Label11aAPModeMacAddress{}, *Label11gAPModeMacAddress{};
  TPanel *RemoteAPMacPanel11a{}, *RemoteAPMacPanel11g{};
  TMaskEdit *Ed11aRemoteAPMac{}, *Ed11aRootMac{}, *Ed11gRemoteAPMac{}, *Ed11gRootMac{};
  TButton *Btn11aRemoteAPMacAdd{}, *Btn11aRemoteAPMacDel{}, *Btn11aSitesurvey{},
      *Btn11gRemoteAPMacAdd{}, *Btn11gRemoteAPMacDel{}, *Btn11gSitesurvey{};
  TListBox *LB11aRemoteAPMac{}, *LBSiteSurey11a{}, *LB11gRemoteAPMac{}, *LBSiteSurey11g{};
  TEdit *Ed11aRootSSID{}, *Ed11gRootSSID{};
  TGroupBox *GBox11aSiteSurvey{}, *GBox11gSiteSurvey{};
  TListView *LVSiteSurvey11a{}, *LVSiteSurvey11g{};
  // DHCP Server
  TTabSheet* TabShtDHCP{};
  TCheckBox *ChkDHCPSvrControl{}, *ChkDynaPool{}, *ChkStaticPool{};
  TComboBox *CBoxDHCPSvrControl{}, *CBoxDynaStatus{};
  TPanel *DynaIP{}, *DynaSubMask{}, *DynaGateway{}, *DynaWins{}, *DynaDNS{}, *StaticPoolPanel{};
  TEdit *EdDynaRange{}, *EdDynaDomainName{}, *EdLeaseTime{}, *EdDynaPool{};
  TButton *BtnStaticPoolAdd{}, *BtnStaticPoolEdit{}, *BtnStaticPoolDel{};
  TListView* LVStaticPool{};
  // TabShtConst
  TTabSheet* TabShtConst{};
  // Client Info
  TTabSheet* TabShtClientInfo{};
  TListBox *LBClientInfo{}, *LBWDS{};
  TListView *LVClientInfo{}, *LVWDS{};
  TLabel* LabelWDSClient{};
  TButton* BT_Client{};
  // Site Survey
  TTabSheet* TabShtSiteSurvey{};
  // Rogue AP
  TTabSheet* TabShtRogueAP{};
  TRadioButton *RBtnAPBss{}, *RBtnAPHoc{}, *RBtnBoth{};
  TCheckBox *ChkBand11a{}, *ChkBand11b{}, *ChkBand11g{}, *ChkSecurityOff{}, *ChkSecurityWep{},
      *ChkSecurityWPAenter{}, *ChkSecurityWPAperson{}, *ChkSecuritywpa2eap{}, *ChkSecuritywpa2psk{},
      *ChkSecuritywpaautoeap{}, *ChkSecuritywpaautopsk{};
  TButton *BtnRogueAPDetect{}, *BtnRogueAPAdd{}, *BtnRogueAPDel{};
  TListBox *LBRogueAPList{}, *LBAPList{};
  TListView *LVRogueAPList{}, *LVAPList{};
  // Log
  TTabSheet* TabShtLog{};
  TComboBox *CBoxSystem{}, *CBoxWireless{}, *CBoxNotice{};
  TCheckBox *ChkRemoteSyslogStatus{}, *ChkSMTPstatus{};
  TPanel *PSyslogIP{}, *PSMTPserverIP{};
  TEdit *EdtSMTPsender{}, *EdtSMTPrecipient{};
  TListBox* LBLog{};
  TListView* LVLog{};
  TButton *BT_Log{}, *BT_LogClear{};
  // SNTP
  TTabSheet* TabShtSNTP{};
  TPanel* PanelSNTPip{};
  TEdit *EdSNTPip{}, *EdSNTPtzone{}, *EdSNTPltime{};
  TComboBox *CBoxSNTPtime{}, *CBoxSNTPtimetoUser{}, *CBoxDaySave{};
  TListBox* LBSntpList{};
  // Multi-SSID
  TTabSheet* TabShtMultiSSID{};
  TCheckBox *ChkMultiSSIDver{}, *ChkVLANState{};
  TRadioButton *Rboth{}, *R11a{}, *R11g{};
  TListView *LVMultiSSID11a{}, *LVMultiSSID11g{}, *LVMultiSSID{};
  TButton *BtnDeleteMSSID{}, *BtnAddMSSID{};
  TComboBox *CBoxBand{}, *CBoxMIndex{}, *CBoxMSecru{}, *CBoxEthernet{}, *CBSSIDbroadcast{},
      *CBoxKeyIndex{}, *CBoxKeyType{}, *CBoxKeySize{}, *CBox11gMCipherType{}, *Ed11gMAccMode{},
      *CBWMM{};
  TEdit *EdSSID{}, *EdGroupID{}, *EdWepKeytoUser{}, *Ed11gMGrpKeyUpdInteval{}, *Ed11gMPassPhrase{},
      *Ed11gMRadiusPort{}, *Ed11gMRadiusSecret{}, *Ed11gMAccPort{};
  TGroupBox *GBkeysetting{}, *GBWPA11g{};
  TMaskEdit* EdWepKey{};
  TPanel *Ed11gMRadiusServer{}, *PL_MAccount{}, *Ed11gMAccServer{};
  TLabel* LbWMM{};
  // Buttons below the pages.
  TButton *Button1{}, *Button2{}, *BtnReadConfig{}, *BtnWriteConfig{}, *BtnOpenConfig{},
      *BtnSaveConfig{}, *BtnExit{};
  // Non-visual parts.
  TFileDialogState OpenDialog{"Open configurations file", "*.*", "", ""};
  TFileDialogState SaveDialog{"Save configurations file", "*.*", "", ""};
  // Repeats the client-list fetch every 20 s while the "Client Info" page is
  // active; off at start.
  std::unique_ptr<Timer> Timer2;

  // Counts the queue clears of "Exit": a device read that sees it change
  // while its queue runs stops there.
  unsigned QueueClears = 0;

  // Set by the XR rules while they run a band's AP mode rule.
  unsigned char InXRChange = 0;
  // Set while a configuration text is being loaded. A load sets the
  // Multi-SSID boxes only at its end, so the Super mode and AP mode rules it
  // runs before would warn about the previous device's Multi-SSID state:
  // their warnings stay silent meanwhile.
  bool LoadInProgress = false;

  // Helpers the pages' rules share.
  // The exit check of a bound number edit: an empty text (blanks aside)
  // shows emptyMessage, a value outside minimum to maximum (text that is no
  // whole number counts as -1) the range warning and empties the edit; both
  // give the focus back and leave the binding as it was. Any other value is
  // stored by ExitControl.
  void NumberFieldExit(TControl* sender, int minimum, int maximum, const char* emptyMessage);
  // Shows the Multi-SSID warning of a rule when Multi-SSID or VLAN is on for
  // the band (its own radio button or "Both"), unless a load runs.
  void WarnMultiSsidBand(TRadioButton* bandRadio, const char* message);

  // The values of the last loaded configuration that have no control.
  CapturedConfigState Captured;

  // The form modes and the operations the main window and the command queue
  // call that are not built yet record their calls here, each as its name
  // and its text arguments joined by blanks, so that the callers' order can
  // be checked.
  std::vector<std::string> Calls;

 private:
  // Makes the controls of the form's own table and of every page, and wires
  // their handlers; throws on a handler name the table lacks.
  void BuildControls();
  void Record(const std::string& call) { Calls.push_back(call); }
  // The form's own buttons, and the three check boxes the modes touch.
  void ShowModeButtons(bool apply, bool refresh, bool open);
  void BindRows(int first, int last);
  void AddGroups(int first, int last);
  void MacMask(TMaskEdit* edit);

  // Security page (pages/Security.cpp): one radio's controls, and the rules
  // each pair of twin handlers runs on them.
  struct SecurityRadio;
  SecurityRadio SecurityRadio11a();
  SecurityRadio SecurityRadio11g();
  void AuthTypeRule(const SecurityRadio& r);
  void AuthBoxRule(const SecurityRadio& r);
  void ShowSecurityServer(bool shown);
  void CopyBackMultiSsidRows();
  // Returns the number of rows rewritten.
  int DowngradeEnterpriseSecondaries(const SecurityRadio& r);
  void KeyIndexRule(const SecurityRadio& r);
  void WepStatusRule(const SecurityRadio& r);
  // The key (0 to 3) a key size or key type box stands for, by its Tag;
  // another Tag is a wiring fault.
  static int KeySlot(const SecurityRadio& r, const TControl* sender);
  void SetVisibleKeyLength(const SecurityRadio& r, int k);
  void KeyLengthRule(const SecurityRadio& r, TControl* sender);
  void KeyTypeRule(const SecurityRadio& r, TControl* sender);
  void KeyFieldRule(const SecurityRadio& r);
  void VisibleKeyPressRule(const SecurityRadio& r, char& key);
  void VisibleKeyExitRule(const SecurityRadio& r);
  void NumberExit(TEdit* edit, int minimum, int maximum, const char* reset);
};

// The single instance; null until the program entry creates it.
extern TConfig_KXR_3460* Config_KXR_3460;

// The rogue page's list that the user left last with a row selected: 0 none,
// 1 the rogue AP list, 2 the AP list. Set only when a list loses the focus;
// it lasts for the whole run of the program, across openings of the form.
extern int LastRogueListUsed;
