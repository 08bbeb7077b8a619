// The "View File" page: the configuration text for the reader and writer (tab hidden).
#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"

namespace {

// clang-format off
const ControlRow kControls[] = {
    {CONTROL(TabFileView), .parent = "PageConfig", .caption = "View File"},
    {CONTROL(LBoxCfgFile), .parent = "TabFileView", .bounds = {5, 5, 538, 420}},
};
// clang-format on

}  // namespace

std::span<const ControlRow> FileViewPageControls() { return kControls; }
