#!/usr/bin/env bash
# Installs what the browser build and its test need, apart from the desktop's packages:
# Debian's emscripten, Boost's headers (Amount's cpp_int), fonttools (the page's fallback face
# cut to what the main face lacks), Chromium for the end-to-end test,
# and from npm into web/node_modules: playwright-core and the navigation library (@recast-navigation/wasm). Safe to run again and again.
# Usage: scripts/web-setup.sh   (then scripts/web-build.sh, scripts/web-serve.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  emscripten nodejs npm libboost-dev
  nlohmann-json3-dev libstb-dev fonts-nanum fonts-dejavu-core fonttools
  cmake python3 chromium
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "web-setup: installing ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
  elif command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
  else
    echo "web-setup: install these Debian packages and run me again: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The test's browser driver, at the version package-lock.json names; it uses the system's
# Chromium and downloads no browser of its own.
(cd web && npm ci --no-audit --no-fund --silent)
echo "web-setup: ready (scripts/web-build.sh builds the page)"
