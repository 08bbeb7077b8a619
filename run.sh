#!/usr/bin/env bash
# Installs what is missing (as root), builds, and starts the console.
set -euo pipefail
NORVANE_ROOT=$(cd "$(dirname "$0")" && pwd)
. "$NORVANE_ROOT/tools/setup.sh"
norvane_install_packages
norvane_build "$NORVANE_ROOT/build"
exec "$NORVANE_ROOT/build/app/norvane" "$@"
