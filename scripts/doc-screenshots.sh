#!/usr/bin/env bash
# Renews docs/screenshot-day.png and docs/screenshot-night.png: the demo save in a 540x960
# window under Xvfb, 11 seconds in (past the title, the HUD up, a first collect flying), by day and with the
# night start. The clock steps by 1/60 s, so the same build gives the same pictures.
#
#   scripts/doc-screenshots.sh [BUILD_DIR]     (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game="${1:-build}/island_village"
[ -x "$game" ] || { echo "doc-screenshots: no $game; build first" >&2; exit 1; }
# The runs start in a scratch folder: the game is named by its full path.
game="$(cd "$(dirname "$game")" && pwd)/island_village"
work=$(mktemp -d)
# The autoplayer's photos land in the scratch folder, not in the pictures of whoever runs this.
export XDG_PICTURES_DIR="$work/pictures"
trap 'rm -rf "$work"' EXIT
for look in day night; do
  data="$work/$look"
  "$here/demo-save.sh" "$data" >/dev/null
  [ "$look" = night ] && echo '{"Debug_StartAtNight": 1, "Tutorial_Clear": 1, "Tutorial_Level": 4}' > "$data/settings.json"
  (cd "$work" && xvfb-run -a -s "-screen 0 720x1280x24" "$game" --width 540 --height 960 --data-dir "$data" \
     --autoplay --seconds 11 --seed 7 --screenshot "$here/../docs/screenshot-$look.png" >/dev/null 2>&1)
  echo "docs/screenshot-$look.png"
done
