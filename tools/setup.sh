# Sourced by run.sh and test.sh: makes sure the Debian packages the build and
# the tests need are installed, then configures and builds into $1.
NORVANE_PACKAGES="cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev libssl-dev \
libgtest-dev libgmock-dev libbenchmark-dev openssl python3 curl tftp-hpa atftp tftpd-hpa \
libxml2-utils iproute2 iputils-ping libcap2-bin"
# The forms' font (Liberation Sans Narrow), which their pixel layout is made for.
NORVANE_PACKAGES="$NORVANE_PACKAGES fonts-liberation"

norvane_missing_packages() {
  local missing="" p
  for p in $NORVANE_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
  done
  echo "$missing"
}

norvane_install_packages() {
  local missing
  missing=$(norvane_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || return 1
    # tftpd-hpa is only run by hand for the measurements; keep its service off.
    local policy=""
    if [ ! -e /usr/sbin/policy-rc.d ]; then
      printf '#!/bin/sh\nexit 101\n' > /usr/sbin/policy-rc.d && chmod +x /usr/sbin/policy-rc.d
      policy=/usr/sbin/policy-rc.d
    fi
    local rc=0
    apt-get install -y -qq --no-install-recommends $missing || rc=1
    [ -n "$policy" ] && rm -f "$policy"
    return $rc
  else
    echo "Missing packages. Run as root:"
    echo "  sudo apt-get install -y$missing"
    return 1
  fi
}

# norvane_build DIR [cmake options...]
norvane_build() {
  local dir=$1; shift
  cmake -S "$NORVANE_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null || return 1
  cmake --build "$dir" -j"$(nproc)" || return 1
}
