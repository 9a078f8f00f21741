#!/usr/bin/env bash
# The browser build's end-to-end test: builds the page (incrementally), checks its compiled
# meshes under node (web/checks/MeshColors.cpp) and plays it in headless Chromium
# (tests/web/e2e.mjs). Exits 77, saying why, when emscripten, Chromium, node or playwright-core
# are not installed (scripts/web-setup.sh installs them).
# Usage: scripts/web-test.sh [build-dir]
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${ISLAND_WEB_BUILD:-build-web}}
SKIP=77
for tool in emcmake node; do
  command -v "$tool" >/dev/null || { echo "web e2e skipped: no $tool (scripts/web-setup.sh)"; exit $SKIP; }
done
command -v chromium >/dev/null || [ -n "${CHROMIUM:-}" ] ||
  { echo "web e2e skipped: no chromium (scripts/web-setup.sh)"; exit $SKIP; }
# The test's driver comes from npm at the version the lock file names (no browser download).
[ -d web/node_modules/playwright-core ] || (cd web && npm ci --no-audit --no-fund --silent) >/dev/null 2>&1 ||
  { echo "web e2e skipped: no playwright-core in web/node_modules and npm could not fetch it (scripts/web-setup.sh)"; exit $SKIP; }
mkdir -p "$BUILD_DIR"
scripts/web-build.sh "$BUILD_DIR" >"$BUILD_DIR/web-build.log" 2>&1 || {
  tail -30 "$BUILD_DIR/web-build.log"; echo "web e2e: the browser build failed (all of it in $BUILD_DIR/web-build.log)"; exit 1; }
# The compiled content first (node runs it as the browser would): the meshes keep their colours.
node --no-experimental-fetch "$BUILD_DIR/checks/web_mesh_colors.js" || { echo "web e2e: the browser build's meshes lost their colours"; exit 1; }
# Its navigation with the npm library (node needs a flag for the tail calls of this build).
node --no-experimental-fetch --experimental-wasm-return-call "$BUILD_DIR/checks/web_navigation.js" ||
  { echo "web e2e: the browser build's navigation failed its checks"; exit 1; }
exec node tests/web/e2e.mjs "$BUILD_DIR/dist" "$BUILD_DIR/e2e-phone.png"
