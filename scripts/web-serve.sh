#!/usr/bin/env bash
# Serves the browser build (scripts/web-build.sh) on this machine only:
#   scripts/web-serve.sh [port] [build-dir]   then open http://localhost:8080/
# .wasm goes out as application/wasm (streaming compile); compressed forms (.gz) are not made
# here: a real host compresses for itself.
set -euo pipefail
cd "$(dirname "$0")/.."
PORT=${1:-8080}
DIST=${2:-build-web}/dist
[ -f "$DIST/index.html" ] || { echo "web-serve: no page in $DIST; run scripts/web-build.sh first" >&2; exit 1; }
echo "web-serve: http://localhost:$PORT/ (Ctrl-C stops)"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$DIST"
