// The "Site Survey" page: an empty page whose tab is hidden.
#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"

namespace {

// clang-format off
const ControlRow kControls[] = {
    {CONTROL(TabShtSiteSurvey), .parent = "PageConfig", .caption = "Site Survey"},
};
// clang-format on

}  // namespace

std::span<const ControlRow> SiteSurveyPageControls() { return kControls; }
