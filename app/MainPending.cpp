// Temporary empty definitions of the main window's operations that other
// units build. Whoever defines one in its own file deletes its stub here.
#include "app/Main.h"

