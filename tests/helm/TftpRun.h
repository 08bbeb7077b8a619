#pragma once
// Runs a client program as a child process while the event loop keeps
// serving our sockets, with a deadline.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

#include "platform/Clock.h"
#include "platform/Wait.h"

struct ChildResult {
  int exitCode = -1;   // -1: did not start, crashed or ran past the deadline
  std::string output;  // stdout and stderr
};

inline ChildResult RunPumping(const std::string& program, const QStringList& args,
                              int64_t timeoutMs = 60000) {
  ChildResult r;
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QString::fromStdString(program), args);
  int64_t start = TickCount();
  while (p.state() != QProcess::NotRunning && TickCount() - start < timeoutMs) PumpFor(2);
  if (p.state() != QProcess::NotRunning) {
    p.kill();
    p.waitForFinished(5000);
    r.output = p.readAll().toStdString() + "\n[killed at the deadline]";
    return r;
  }
  r.output = p.readAll().toStdString();
  if (p.error() == QProcess::FailedToStart) return r;
  if (p.exitStatus() == QProcess::NormalExit) r.exitCode = p.exitCode();
  return r;
}

// Processes events until pred() holds or timeoutMs pass; returns pred().
template <class Pred>
bool PumpUntil(Pred pred, int64_t timeoutMs = 10000) {
  int64_t start = TickCount();
  while (!pred() && TickCount() - start < timeoutMs) PumpFor(2);
  return pred();
}
