#pragma once
// Every control of the widget layer.
#include "ui/ComboBox.h"
#include "ui/Control.h"
#include "ui/Edits.h"
#include "ui/ListView.h"
#include "ui/PageControl.h"
#include "ui/StdControls.h"
#include "ui/ToolBar.h"
