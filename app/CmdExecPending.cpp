// Temporary definition of the extended requests and result loads (29 to 49)
// until their own unit exists; whoever defines ExecuteExtendedOperation in
// its own file deletes this one.
#include "app/CmdExec.h"

void ExecuteExtendedOperation(Command&, TListItem*) {}
