#!/usr/bin/env bash
# Renews docs/screenshot-build-town.png and docs/screenshot-build-town-restart.png: a small town
# built in build mode on the home island by mouse presses and drags injected with xdotool into a
# 540x960 window under Xvfb, then the same save opened again. Needs xvfb, xdotool.
#
#   scripts/build-screenshots.sh [BUILD_DIR]     (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game="$(cd "${1:-build}" && pwd)/island_village"
[ -x "$game" ] || { echo "build-screenshots: no $game; build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
"$here/demo-save.sh" "$data" >/dev/null
sed -i 's/"format_gold": "650"/"format_gold": "3000000"/' "$data/Load.json"
echo '{"Tutorial_Clear": 1}' > "$data/settings.json"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 720x1280x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
sleep 1

window=""
tap() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.3; xdotool mousedown 1; sleep 0.5; xdotool mouseup 1; sleep "${3:-1}"; }
drag() {
  xdotool mousemove --window "$window" "$1" "$2"; sleep 0.15; xdotool mousedown 1; sleep 0.2
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "$window" $(( $1 + ($3 - $1) * i / 10 )) $(( $2 + ($4 - $2) * i / 10 )); sleep 0.06
  done
  sleep 0.3; xdotool mouseup 1; sleep 0.8
}
# Window places of the build panel's controls (the HUD's 1080x1920 at half size).
place=(465 633); decorations=(260 776); roads=(422 776); close=(487 55); build=(467 620)
card() { tap $(( 100 + 146 * $1 )) 870; }
# A decoration: its card, then its handle from the middle of the view to (x, y), then Place.
put() { card "$1"; sleep 1.2; drag 270 480 "$2" "$3"; sleep 1.5; tap "${place[@]}" 1.5; }

start() {  # seconds, screenshot
  "$game" --width 540 --height 960 --data-dir "$data" --seconds "$1" --screenshot "$2" >"$work/game.log" 2>&1 &
  pid=$!
  sleep 10
  window=$(xdotool search --sync --onlyvisible --name . | head -1)
}

start 90 "$here/../docs/screenshot-build-town.png"
for i in 1 2 3; do tap 270 480 2; done          # the title, whenever it takes the tap
xdotool mousemove --window "$window" 270 300
for i in 1 2 3 4 5; do xdotool click 4; sleep 0.1; done; sleep 1
drag 270 250 300 520; sleep 2                   # the home island to the middle
tap "${build[@]}" 1.5
tap "${roads[@]}" 1                            # a road first: the view follows it
card 0; sleep 0.4; drag 270 480 150 470; sleep 0.6
for i in 1 2 3; do tap "${place[@]}" 0.8; done
tap "${decorations[@]}" 1
put 0 230 300; put 1 330 380; put 2 400 260; put 0 180 220
tap "${close[@]}" 2
tap "${close[@]}" 2                             # the ad's close, if one came meanwhile
wait "$pid"

start 16 "$here/../docs/screenshot-build-town-restart.png"
for i in 1 2 3; do tap 270 480 1.5; done
wait "$pid"
echo "docs/screenshot-build-town.png docs/screenshot-build-town-restart.png"
