#pragma once
// Small pieces the measurement programs share.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/UdpSocket.h"

// User plus system CPU time of this process, in seconds.
inline double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A UDP port that was free on 127.0.0.1 a moment ago (0 when none could be had).
inline uint16_t FreeLoopbackUdpPort() {
  UdpSocket s;
  std::string error;
  if (!s.Open(0x7F000001, 0, false, &error)) return 0;
  return s.LocalPort();
}

// Prints "method: " and the measurement's method, one line, first.
inline void PrintMethod(const std::string& method) {
  std::printf("method: %s\n", method.c_str());
  std::fflush(stdout);
}

// The main of a measurement that needs the GUI event loop: its method line,
// a QApplication on the offscreen platform, then Google Benchmark.
inline int RunQtBenchmarks(int argc, char** argv, const std::string& method) {
  PrintMethod(method);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
