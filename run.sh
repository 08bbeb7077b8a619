#!/usr/bin/env bash
# Installs what is missing (as root), builds, and starts the console.
set -euo pipefail
NORVANE_ROOT=$(cd "$(dirname "$0")" && pwd)
. "$NORVANE_ROOT/tools/setup.sh"
norvane_install_packages
norvane_build "$NORVANE_ROOT/build"
exe="$NORVANE_ROOT/build/app/norvane"

# The console binds the TFTP port 69 and sends ICMP echo requests on a raw
# socket; both need a privilege that the program file can carry.
caps="cap_net_bind_service,cap_net_raw+ep"
if [ "$(id -u)" = 0 ]; then
  setcap "$caps" "$exe" || echo "run.sh: setcap $caps failed on $exe" >&2
else
  # Normal users' PATH on Debian lacks /usr/sbin.
  held=$("$(command -v getcap || echo /usr/sbin/getcap)" "$exe" 2>/dev/null || true)
  case "$held" in
    *cap_net_bind_service*) ;;
    *) echo "To bind port 69 and ping, run as root once after each build: setcap $caps $exe" ;;
  esac
fi
exec "$exe" "$@"
