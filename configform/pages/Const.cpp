// The "TabShtConst" page: a hidden page kept so that the later pages keep their indexes.
#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"

namespace {

// clang-format off
const ControlRow kControls[] = {
    {CONTROL(TabShtConst), .parent = "PageConfig", .caption = "TabShtConst"},
};
// clang-format on

}  // namespace

std::span<const ControlRow> ConstPageControls() { return kControls; }
