#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run, when
# some are missing. Used by ./play and ./run-tests. With arguments it
# installs those packages instead (tools/web-deps.sh passes its own list).
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri
  libbullet-dev librecast-dev libglm-dev
  libimgui-dev libstb-dev fonts-dejavu-core
  nlohmann-json3-dev libssl-dev libspdlog-dev libfmt-dev libcli11-dev libtweeny-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libboost-dev
  xvfb xauth
  # the browser tests (tests/web): headless Chromium; the web build itself
  # installs Emscripten (tools/web-deps.sh)
  chromium
  # the layering check (tools/check-layering)
  python3
  # the sanitizer build and the fuzz targets (libFuzzer)
  clang libclang-rt-14-dev openssl
)

missing=()
if [ $# -gt 0 ]; then
  PACKAGES=("$@")
else
  # node and npm may come from another source than Debian's (a newer Node.js
  # ships its own npm): asked for only when the commands are missing.
  command -v node >/dev/null 2>&1 || missing+=(nodejs)
  command -v npm >/dev/null 2>&1 || missing+=(npm)
fi
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "error: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# Waits for another apt run's lock instead of failing at once.
$SUDO apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
