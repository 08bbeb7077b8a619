// Stand-ins: the form's handlers and operations whose rules are not built
// yet, so that every control is wired and every caller links from the
// start. Whoever builds one moves it into its page's file (pages/*.cpp) and
// deletes it here. The operations that other callers depend on record their
// calls in Calls; the handlers do
// nothing; ReconcileMultiSsid lets Apply go on.
#include "configform/KXR_3460.h"

using F = TConfig_KXR_3460;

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
void F::BtnWriteConfigClick(TControl*) {}
bool F::ReconcileMultiSsid() { return true; }
// clang-format on
