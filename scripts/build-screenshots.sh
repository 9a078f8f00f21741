#!/usr/bin/env bash
# Renews docs/screenshot-build-town.png and docs/screenshot-build-town-restart.png: a small town
# (a road, trees, lamps, a bench, a fence, flowers and a house) built in build mode on the home
# island by mouse presses and drags injected with xdotool into a 540x960 window under Xvfb, then
# the same save opened again. Needs xvfb, xdotool and python3-pil (to read the screen: whether
# an ad covers the window, whether it is day).
#
#   scripts/build-screenshots.sh [BUILD_DIR]     (default: build)
#   SHOTS=DIR scripts/build-screenshots.sh ...   also keeps a picture after every step in DIR
#
# The game runs on the wall clock (no --seconds), as a player's does: ads come every minute and
# are closed by their close button once their countdown ends, and the pictures wait for daylight.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game="$(cd "${1:-build}" && pwd)/island_village"
[ -x "$game" ] || { echo "build-screenshots: no $game; build first" >&2; exit 1; }
py=""
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import PIL.ImageGrab' 2>/dev/null; then py=$candidate; break; fi
done
[ -n "$py" ] || { echo "build-screenshots: needs python3 with PIL (python3-pil)" >&2; exit 1; }
command -v xdotool >/dev/null && command -v Xvfb >/dev/null ||
  { echo "build-screenshots: needs xdotool and Xvfb" >&2; exit 1; }

work=$(mktemp -d)
pid="" xvfb=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  [ -n "${SHOTS:-}" ] && cp "$work/game.log" "$data/Map_Load.json" "$SHOTS/" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
data="$work/data"
"$here/demo-save.sh" "$data" >/dev/null
sed -i 's/"format_gold": "650"/"format_gold": "3000000"/' "$data/Load.json"
export HOME="$work/home" XDG_PICTURES_DIR="$work/home/Pictures" LP_NUM_THREADS=${LP_NUM_THREADS:-4}
mkdir -p "$HOME"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 720x1280x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1

window=""
# The screen, as the game's window shows it: "look FILE" saves it, "look state" tells
# none / wait / close (an ad covers the window, its close button not yet / now shown) and day /
# night (the picture's brightness).
look() {
  "$py" - "$window" "$@" <<'PY'
import os, subprocess, sys
from PIL import ImageGrab, ImageStat
window, what = sys.argv[1], sys.argv[2]
geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                          capture_output=True, text=True, check=True).stdout
g = dict(line.split("=") for line in geometry.split())
x, y, w, h = (int(g[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
shot = ImageGrab.grab(bbox=(x, y, x + w, y + h), xdisplay=os.environ["DISPLAY"]).convert("RGB")
if what != "state":
    shot.save(what)
    sys.exit()
def near(p, colour, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(shot.getpixel(p), colour))
card = (255, 248, 236)  # the ad's card, round its picture
if not all(near(p, card, 6) for p in [(45, 300), (495, 300), (45, 600), (270, 600)]):
    ad = "none"
else:
    ad = "close" if near((462, 58), (255, 255, 255), 10) else "wait"
light = ImageStat.Stat(shot.convert("L").crop((0, 100, w, 720))).mean[0]
print(ad, "day" if light > 115 else "night")
PY
}
# Closes the ad that covers the window, if one does, after its countdown; says whether it did.
close_ad() {
  local closed=1 state
  for _ in $(seq 40); do
    state=$(look state)
    case $state in
      none*) return $closed ;;
      close*) xdotool mousemove --window "$window" 470 46; sleep 0.2; xdotool click 1; sleep 1; closed=0 ;;
      *) sleep 0.5 ;;
    esac
  done
  return $closed
}
shot() { if [ -n "${SHOTS:-}" ]; then mkdir -p "$SHOTS"; look "$SHOTS/$1.png"; fi; }

tap() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.3; xdotool mousedown 1; sleep 0.4; xdotool mouseup 1; sleep "${3:-1}"; }
# A drag in ten steps, held still before the release so that a scrolled list keeps no speed.
drag() {
  xdotool mousemove --window "$window" "$1" "$2"; sleep 0.15; xdotool mousedown 1; sleep 0.2
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "$window" $(($1 + ($3 - $1) * i / 10)) $(($2 + ($4 - $2) * i / 10)); sleep 0.06
  done
  sleep "${5:-0.3}"; xdotool mouseup 1; sleep 0.8
}

# Window places of the build panel's controls (the HUD's 1080x1920 at half size).
build=(467 620) close=(487 55) houses=(100 776) decorations=(260 776) roads=(422 776) place=(422 675)
# An item: its card (at x in the list), then its handle from the middle of the view, where it
# comes out, to (x, y), then Place, as often as asked (each press lays one more beside the
# last). An ad that came meanwhile ate the drag: closed, the item is brought out and dragged
# again.
put() {  # card-x x y [presses]
  for _ in 1 2 3; do
    close_ad || true
    tap "$1" 870 1.2
    drag 270 480 "$2" "$3"; sleep 0.5
    close_ad || break
  done
  for _ in $(seq "${4:-1}"); do tap "${place[@]}" 1.2; done
  shot "put-$1-$2-$3"
}
card() { echo $((100 + 146 * $1)); }  # the list's card i, unscrolled

start() {  # the game on a fresh window, past its title
  "$game" --width 540 --height 960 --data-dir "$data" >>"$work/game.log" 2>&1 &
  pid=$!
  window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)
  sleep 8
  for _ in 1 2 3; do tap 270 480 1.5; done
}
# Waits for a clear daylit view, keeps it in FILE, and ends the game (which saves on quitting).
finish() {
  local state
  for _ in $(seq 120); do
    close_ad || true
    state=$(look state)
    if [ "$state" = "none day" ]; then
      sleep 4
      state=$(look state)
      [ "$state" = "none day" ] && break
    fi
    sleep 1
  done
  look "$1"
  kill -TERM "$pid"
  wait "$pid" || { echo "build-screenshots: the game failed; its log:" >&2; cat "$work/game.log" >&2; exit 1; }
  pid=""
}

zoom_in() {
  xdotool mousemove --window "$window" 270 300
  for _ in 1 2 3 4 5; do xdotool click 4; sleep 0.1; done; sleep 1
}

start
zoom_in
drag 270 250 300 520; sleep 2            # the home island to the middle
shot view
close_ad || true
tap "${build[@]}" 1.5
tap "${roads[@]}" 1                      # a road: the view steps along with it
put "$(card 0)" 170 400 3
tap "${houses[@]}" 1                     # a wood house: the camera flies to it
put "$(card 0)" 120 330
sleep 4
close_ad || true
tap "${build[@]}" 1.5
tap "${decorations[@]}" 1
put "$(card 0)" 210 615                  # a round tree, two street lamps and a bench
put "$(card 2)" 350 565
put "$(card 1)" 320 660
put "$(card 2)" 300 565
close_ad || true
drag 510 870 30 870 1.2                  # the list on by three cards
put 254 420 605                          # a pine tree
put 400 480 600 2                        # two pieces of picket fence
put 108 480 410                          # a flower bed
close_ad || true
tap "${close[@]}" 2
xdotool mousemove --window "$window" 270 480; xdotool click 5; sleep 1.5  # a step back: all of the town
shot town
finish "$here/../docs/screenshot-build-town.png"

start                                    # the same town, the view taken as close again
zoom_in
drag 270 250 300 520
drag 170 330 290 470; sleep 2
finish "$here/../docs/screenshot-build-town-restart.png"
# What the save holds after the restart: the town as it was built.
"$py" - "$data/Map_Load.json" <<'PY'
import collections, json, sys
placed = json.load(open(sys.argv[1])).get("placed_Object", [])
kinds = collections.Counter(entry["type"].split("/")[-1] for entry in placed)
print("placed:", ", ".join(f"{n} {kind}" for kind, n in sorted(kinds.items())) or "nothing")
PY
echo "docs/screenshot-build-town.png docs/screenshot-build-town-restart.png"
