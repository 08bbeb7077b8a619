#!/usr/bin/env bash
# Installs what is missing (as root), builds, and runs every test: the normal
# build, the AddressSanitizer/UndefinedBehaviorSanitizer build, and the fuzz
# targets for a bounded number of runs. Exits non-zero on any failure.
set -euo pipefail
NORVANE_ROOT=$(cd "$(dirname "$0")" && pwd)
. "$NORVANE_ROOT/tools/setup.sh"
norvane_install_packages
jobs=$(nproc)
status=0

echo "== build"
norvane_build "$NORVANE_ROOT/build" -DNORVANE_WERROR=ON
echo "== tests"
(cd "$NORVANE_ROOT/build" && ctest --output-on-failure -j"$jobs") || status=1

echo "== sanitizer build"
norvane_build "$NORVANE_ROOT/build-asan" -DNORVANE_WERROR=ON -DNORVANE_SANITIZE=ON -DNORVANE_BENCH=OFF
echo "== sanitizer tests"
(cd "$NORVANE_ROOT/build-asan" && \
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j"$jobs" -LE slow) || status=1

echo "== fuzz targets"
CC=clang CXX=clang++ norvane_build "$NORVANE_ROOT/build-fuzz" -DNORVANE_FUZZ=ON -DNORVANE_TESTS=ON -DNORVANE_BENCH=OFF
(cd "$NORVANE_ROOT/build-fuzz" && ctest --output-on-failure -j"$jobs" -L fuzz) || status=1

exit $status
