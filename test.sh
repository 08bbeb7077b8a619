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
passed=0
failed=0
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# run_ctest NAME DIR [ctest args...]: runs ctest, keeps the counts.
run_ctest() {
  local name=$1 dir=$2; shift 2
  local rc=0
  (cd "$dir" && ctest --output-on-failure -j"$jobs" "$@") 2>&1 | tee "$logs/$name.log" || rc=1
  [ "${PIPESTATUS[0]}" = 0 ] || rc=1
  local line total bad
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$logs/$name.log" | tail -n 1 || true)
  if [ -n "$line" ]; then
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
    bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  fi
  [ "$rc" = 0 ] || status=1
}

echo "== build"
norvane_build "$NORVANE_ROOT/build" -DNORVANE_WERROR=ON
echo "== tests"
run_ctest normal "$NORVANE_ROOT/build"

echo "== sanitizer build"
norvane_build "$NORVANE_ROOT/build-asan" -DNORVANE_WERROR=ON -DNORVANE_SANITIZE=ON -DNORVANE_BENCH=OFF
echo "== sanitizer tests"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_ctest asan "$NORVANE_ROOT/build-asan"

echo "== fuzz targets"
CC=clang CXX=clang++ norvane_build "$NORVANE_ROOT/build-fuzz" -DNORVANE_FUZZ=ON -DNORVANE_BENCH=OFF
if [ -n "$(cd "$NORVANE_ROOT/build-fuzz" && ctest -N -L fuzz | grep -E '^ +Test +#')" ]; then
  run_ctest fuzz "$NORVANE_ROOT/build-fuzz" -L fuzz
fi

echo
echo "total: $passed passed, $failed failed"
exit $status
