// The one dispatch point of the executor for the device operations: the
// requests and transfers, the loads and completions, and the extended
// requests of the configuration form's data pages.
#include "app/CmdExec.h"

void ExecuteDeviceOperation(Command& command, TListItem* row) {
  if (IsDeviceRequestOp(command.Op)) {
    ExecuteDeviceRequest(command, row);
  } else if (IsLoadOp(command.Op)) {
    ExecuteLoad(command, row);
  } else {
    ExecuteExtendedOperation(command, row);
  }
}
