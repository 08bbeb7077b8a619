/*
 * Keeps one borrowed host pointer; the two helpers work on the host passed in, not on that
 * pointer.
 */
#include "config/ConfigHost.h"

#include "config/CommandOps.h"

namespace {
TConfigHost* installedHost = nullptr;
}

TConfigHost* ConfigHost() { return installedHost; }

void SetConfigHost(TConfigHost* host) { installedHost = host; }

std::string WorkFile(const TConfigHost& host, const std::string& name) {
  // ExeDir ends with '/', so none is added here.
  return host.ExeDir() + "Config/Temp/" + name;
}

void EnqueueConfigRead(TConfigHost& host, TListItem* row, const std::string& file) {
  host.Enqueue(opReadConfig, row, host.ConfigUploadTime() + host.TimingTolerance(),
               {host.AccessPassword(), file});
}
