#!/usr/bin/env bash
# run.sh's capability step, run in a scratch copy whose set-up and build are
# stand-ins: as root the built program gets the capabilities it needs; a
# normal user is shown the one line to run, and the console starts either way.
set -euo pipefail
src=${NORVANE_SOURCE_DIR:?NORVANE_SOURCE_DIR must name the source tree}
skip() { echo "SKIP: $*"; exit 77; }
PATH=$PATH:/usr/sbin:/sbin
for tool in setcap getcap setpriv; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ "$(id -u)" = 0 ] || skip "needs root to set capabilities and to run as another user"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
cp "$src/run.sh" "$scratch/"
mkdir "$scratch/tools"
cat > "$scratch/tools/setup.sh" <<'STUB'
norvane_install_packages() { :; }
norvane_build() {
  mkdir -p "$1/app"
  [ -e "$1/app/norvane" ] || { printf '#!/bin/sh\necho "started $*"\n' > "$1/app/norvane"; chmod 755 "$1/app/norvane"; }
}
STUB
exe="$scratch/build/app/norvane"
caps="cap_net_bind_service,cap_net_raw+ep"
fail() { echo "FAIL: $*"; exit 1; }

# As root: the capabilities are set, nothing is asked of the user.
out=$(bash "$scratch/run.sh" one two 2>&1) || fail "run.sh as root: $out"
held=$(getcap "$exe")
case "$held" in
  *cap_net_bind_service,cap_net_raw=ep*) ;;
  *) fail "as root the program holds '$held'" ;;
esac
[ "$out" = "started one two" ] || fail "as root run.sh printed: $out"

# As a normal user on a program without them: the one line, then the start.
setcap -r "$exe"
out=$(setpriv --reuid=65534 --regid=65534 --clear-groups env PATH=/usr/bin:/bin \
  bash "$scratch/run.sh" three 2>&1) || fail "run.sh as a user: $out"
want="To bind port 69 and ping, run as root once after each build: setcap $caps $exe
started three"
[ "$out" = "$want" ] || fail "as a user run.sh printed:
$out"
[ -z "$(getcap "$exe")" ] || fail "a normal user's run changed the capabilities"

# A normal user on a program that holds them already is not asked again.
setcap "$caps" "$exe"
out=$(setpriv --reuid=65534 --regid=65534 --clear-groups env PATH=/usr/bin:/bin \
  bash "$scratch/run.sh" 2>&1) || fail "run.sh as a user: $out"
[ "$out" = "started " ] || fail "with the capabilities held run.sh printed: $out"
echo "PASS"
