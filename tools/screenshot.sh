#!/usr/bin/env bash
# Makes the README's picture of the console: the main window after Discover
# has found a handful of simulated access points (tools/apsim), drawn on a
# virtual X display (Xvfb) in the real X11 platform, not Qt's offscreen one.
# Rerun it whenever a form changes:
#
#     tools/screenshot.sh [output.png]      (default docs/main-window.png)
#
# Everything runs on loopback: the devices sit on 127.0.0.2 to 127.0.0.6, the
# console sends its discovery to the simulator's hub on 127.0.0.1, and both
# use free high ports, so nothing reaches a real network and no root is
# needed. As root it installs what is missing (the build's packages and
# xvfb, xauth, xdotool, imagemagick); otherwise it prints the apt-get line.
set -euo pipefail
NORVANE_ROOT=$(cd "$(dirname "$0")/.." && pwd)
CAPTION="Tarvel Skylark Twinwave Norvane"
SHOT_PACKAGES="xvfb xauth xdotool imagemagick"

if [ "${1:-}" != "--inside-display" ]; then
  OUT=$(realpath -m -- "${1:-$NORVANE_ROOT/docs/main-window.png}")
  BUILD=${NORVANE_BUILD_DIR:-$NORVANE_ROOT/build}
  . "$NORVANE_ROOT/tools/setup.sh"
  norvane_install_packages
  NORVANE_PACKAGES=$SHOT_PACKAGES norvane_install_packages
  [ -f "$BUILD/build.ninja" ] ||
    cmake -S "$NORVANE_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BUILD" -j"$(nproc)" --target norvane
  mkdir -p "$(dirname "$OUT")"
  # A display of its own; 24-bit colour as on a desktop.
  exec xvfb-run -a -s "-screen 0 1024x640x24 -nolisten tcp" "$0" --inside-display "$OUT" "$BUILD"
fi

# ---- On the virtual display
OUT=$2
BUILD=$3
WORK=$(mktemp -d)
SIM_PID="" APP_PID=""
cleanup() {
  # Both end on SIGTERM, which their exit status reports; that is no failure.
  if [ -n "$APP_PID" ]; then kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null || true; fi
  if [ -n "$SIM_PID" ]; then kill "$SIM_PID" 2>/dev/null; wait "$SIM_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

free_udp_port() {
  python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
HELM_PORT=$(free_udp_port)
TFTP_PORT=$(free_udp_port)

# A small site: every model the discovery filter keeps, a few firmware
# versions, and one device name longer than its column (shown shortened,
# whole as a tip).
cat >"$WORK/devices.json" <<'EOF'
{"devices": [
  {"mac": "00A0C5120001", "ip": "127.0.0.2", "netmask": "255.255.255.0", "model": "KXR-5640AP",
   "firmware": "2.0.1", "name": "Lobby", "password": ""},
  {"mac": "00A0C5120002", "ip": "127.0.0.3", "netmask": "255.255.255.0", "model": "KXR-5640AP",
   "firmware": "2.0.1", "name": "Meeting room", "password": ""},
  {"mac": "00A0C5120003", "ip": "127.0.0.4", "netmask": "255.255.255.0", "model": "KXR-5640AP",
   "firmware": "1.21.08", "name": "Warehouse", "password": ""},
  {"mac": "00A0C5120004", "ip": "127.0.0.5", "netmask": "255.255.255.0", "model": "KXR-5640AP",
   "firmware": "2.0.2", "name": "Reception, second floor", "password": ""},
  {"mac": "00A0C5120005", "ip": "127.0.0.6", "netmask": "255.255.255.0", "model": "KXR-5640AP",
   "firmware": "2.0.2", "name": "Canteen", "password": ""}
]}
EOF

python3 "$NORVANE_ROOT/tools/apsim/apsim.py" --devices "$WORK/devices.json" \
  --control "$WORK/apsim.sock" --helm-port "$HELM_PORT" --tftp-port "$TFTP_PORT" \
  >"$WORK/apsim.out" 2>&1 &
SIM_PID=$!
for _ in $(seq 100); do grep -q READY "$WORK/apsim.out" && break; sleep 0.1; done
grep -q READY "$WORK/apsim.out" || { cat "$WORK/apsim.out" >&2; echo "apsim did not start" >&2; exit 1; }

# The console with an empty program folder of its own (default settings, no
# saved device list), its HELM requests going to the simulator's hub.
mkdir -p "$WORK/exe"
env QT_QPA_PLATFORM=xcb NORVANE_EXE_DIR="$WORK/exe/" NORVANE_LOCK_DIR="$WORK" \
  NORVANE_HELM_ADDRESS=127.0.0.1 NORVANE_HELM_PORT="$HELM_PORT" NORVANE_TFTP_PORT="$TFTP_PORT" \
  "$BUILD/app/norvane" >"$WORK/norvane.out" 2>&1 &
APP_PID=$!
WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name "^$CAPTION\$" | head -n1) || true
[ -n "$WINDOW" ] || { cat "$WORK/norvane.out" >&2; echo "the main window did not appear" >&2; exit 1; }

# Discover: the first tool button, right of the 96-pixel logo panel; then
# the pointer rests on the logo, which has no tip.
xdotool mousemove --window "$WINDOW" 130 27 click 1
xdotool mousemove --window "$WINDOW" 40 300
# Discovery runs for the default DiscoveryTimeout (5 s); the rows and their
# presence follow at once.
sleep 7
import -window "$WINDOW" "$OUT"
echo "wrote $OUT"
