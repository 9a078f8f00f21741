#!/usr/bin/env bash
# Builds the game for the browser with Debian's emscripten into build-web/dist (the page,
# island_village.js, .wasm and .data). Usage: scripts/web-build.sh [build-dir]
# Needs scripts/web-setup.sh once.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build-web}
# Debian's emscripten finds its node modules here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
command -v emcmake >/dev/null || { echo "web-build: no emscripten; run scripts/web-setup.sh" >&2; exit 1; }
# Recast and Detour for the page come from npm (web/package.json, at the lock file's version).
[ -d web/node_modules/@recast-navigation/wasm ] || (cd web && npm ci --no-audit --no-fund --silent) ||
  echo "web-build: npm could not fetch the navigation library; the page's villagers and workers will stand still" >&2
emcmake cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j"${JOBS:-$(nproc 2>/dev/null || echo 3)}"
echo "web-build: the page is in $BUILD_DIR/dist (scripts/web-serve.sh serves it)"
