// Stand-ins: the form's handlers and operations whose rules are not built
// yet, so that every control is wired and every caller links from the
// start. Whoever builds one moves it into its page's file (pages/*.cpp) and
// deletes it here. The operations that other callers depend on record their
// calls in Calls (the loads take any file that can be read); the handlers do
// nothing; ReconcileMultiSsid lets Apply go on.
#include "configform/KXR_3460.h"
#include "platform/Paths.h"

using F = TConfig_KXR_3460;

namespace {

// A stand-in load: the file is taken when it can be read.
int Readable(const std::string& fileName) {
  std::string bytes;
  return ReadFile(fileName, &bytes) ? 0 : -1;
}

}  // namespace

// Operations of TConfig_Form (saving and the result loads).
int F::SaveConfigFile(const std::string& fileName) {
  Record("SaveConfigFile " + fileName);
  return -1;
}

int F::LoadSurveyFile(const std::string& fileName) {
  Record("LoadSurveyFile " + fileName);
  return Readable(fileName);
}

int F::LoadLogFile(const std::string& fileName) {
  Record("LoadLogFile " + fileName);
  return Readable(fileName);
}

int F::LoadClientInfoFile(const std::string& fileName) {
  Record("LoadClientInfoFile " + fileName);
  return Readable(fileName);
}

int F::LoadWdsClientInfoFile(const std::string& fileName) {
  Record("LoadWdsClientInfoFile " + fileName);
  return Readable(fileName);
}

int F::LoadSntpZoneFile(const std::string& fileName) {
  Record("LoadSntpZoneFile " + fileName);
  return Readable(fileName);
}

// Handlers and rule operations.
// clang-format off
void F::CBoxDhcpCliStatusChange(TControl*) {}
void F::CBoxLoadBalanceChange(TControl*) {}
void F::ChkConsoleStatusClick(TControl*) {}
void F::CBoxSNMPStatusChange(TControl*) {}
void F::CBoxDHCPSvrControlChange(TControl*) {}
void F::DynaPollExit(TControl*) {}
void F::EdDynaRangeEnter(TControl*) {}
void F::EdLeaseTimeEnter(TControl*) {}
void F::BtnStaticPoolAddClick(TControl*) {}
void F::BtnStaticPoolEditClick(TControl*) {}
void F::BtnStaticPoolDelClick(TControl*) {}
void F::Btn11aAclMacAddClick(TControl*) {}
void F::Btn11bAclMacAddClick(TControl*) {}
void F::Btn11aAclMacDelClick(TControl*) {}
void F::Btn11bAclMacDelClick(TControl*) {}
void F::Ed11aAclMacChange(TControl*) {}
void F::Ed11bAclMacChange(TControl*) {}
void F::LB11aAclMacClick(TControl*) {}
void F::LB11bAclMacClick(TControl*) {}
void F::CBox11aAclModeChange(TControl*) {}
void F::CBox11bAclModeChange(TControl*) {}
void F::CBoxSNTPtimeChange(TControl*) {}
void F::CBoxSNTPtimetoUserChange(TControl*) {}
void F::Btn11aSitesurveyClick(TControl*) {}
void F::Btn11gSitesurveyClick(TControl*) {}
void F::LVSiteSurvey11aSelectItem(TControl*, TListItem*, bool) {}
void F::LVSiteSurvey11gSelectItem(TControl*, TListItem*, bool) {}
void F::BT_ClientClick(TControl*) {}
void F::BT_LogClick(TControl*) {}
void F::BT_LogClearClick(TControl*) {}
void F::Timer2Timer(TControl*) {}
void F::BtnRogueAPDetectClick(TControl*) {}
void F::BtnRogueAPAddClick(TControl*) {}
void F::BtnRogueAPDelClick(TControl*) {}
void F::LVRogueAPListExit(TControl*) {}
void F::ConfigButtonsBtnOpenConfigClick(TControl*) {}
void F::ConfigButtonsBtnSaveConfigClick(TControl*) {}
void F::ConfigButtonsBtnExitClick(TControl*) {}
void F::Button1Click(TControl*) {}
void F::Button2Click(TControl*) {}
void F::BtnReadConfigClick(TControl*) {}
void F::BtnWriteConfigClick(TControl*) {}
bool F::ReconcileMultiSsid() { return true; }
// clang-format on
