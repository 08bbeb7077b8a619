#include "config/ConfigHost.h"

namespace {
TConfigHost* installedHost = nullptr;
}

TConfigHost* ConfigHost() { return installedHost; }

void SetConfigHost(TConfigHost* host) { installedHost = host; }
