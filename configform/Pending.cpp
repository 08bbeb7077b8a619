// Stand-ins: the form's handlers and operations whose rules are not built
// yet, so that every control is wired and every caller links from the
// start. Whoever builds one moves it into its page's file (pages/*.cpp) and
// deletes it here. The operations that other callers depend on record their
// calls in Calls; the handlers do
// nothing.
#include "configform/KXR_3460.h"

using F = TConfig_KXR_3460;

// Handlers and rule operations.
// clang-format off
// clang-format on
