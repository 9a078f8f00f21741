#!/usr/bin/env bash
# What a frame of the late-game scene costs in a real window: runs the game three times under
# Xvfb (Mesa's llvmpipe when there is no GPU) at 720x1280 on the demo save, with the
# autoplayer past the title into the game, and prints each run's --frame-stats and then the
# median of the three runs for every figure.
#
#   scripts/bench-render.sh [BUILD_DIR] [SECONDS]     (defaults: build, 25)
#
# llvmpipe draws with as many threads as LP_NUM_THREADS says (all the cores when unset): set
# it the same for every build compared. LP_NUM_THREADS=1 gives the whole work of a frame, the
# figure the machine's other work moves least.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
seconds=${2:-25}
game="$build/island_village"
[ -x "$game" ] || { echo "bench-render: no $game; build first" >&2; exit 1; }
# The runs start in a scratch folder: the game is named by its full path.
game="$(cd "$build" && pwd)/island_village"
command -v xvfb-run >/dev/null || { echo "bench-render: needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
work=$(mktemp -d)
# The autoplayer's photos land in the scratch folder, not in the pictures of whoever runs this.
export XDG_PICTURES_DIR="$work/pictures"
echo "llvmpipe threads (LP_NUM_THREADS): ${LP_NUM_THREADS:-unset, one a core}"
trap 'rm -rf "$work"' EXIT

for run in 1 2 3; do
  data="$work/data-$run"
  "$here/demo-save.sh" "$data" >/dev/null
  (cd "$work" && xvfb-run -a -s "-screen 0 720x1280x24" "$game" --width 720 --height 1280 \
     --data-dir "$data" --autoplay --seconds "$seconds" --seed 1 --frame-stats 2>/dev/null) > "$work/run-$run.txt"
  echo "run $run:"; cat "$work/run-$run.txt"
done

echo "median of the three runs:"
# Each figure line reads "  NAME median X ms   p95 Y ms"; the memory and start-up lines carry
# their own numbers. Take the middle of the three runs' values, field by field.
paste -d '\n' "$work"/run-1.txt "$work"/run-2.txt "$work"/run-3.txt | awk '
  function middle(a, b, c) { return a < b ? (b < c ? b : (a < c ? c : a)) : (a < c ? a : (b < c ? c : b)) }
  { line[NR % 3] = $0 }
  NR % 3 == 0 {
    n = split(line[1], f1, " "); split(line[2], f2, " "); split(line[0], f3, " ")
    out = ""
    for (i = 1; i <= n; i++) {
      v = f1[i]
      if (f1[i] ~ /^[0-9.]+$/ && f2[i] ~ /^[0-9.]+$/ && f3[i] ~ /^[0-9.]+$/) v = middle(f1[i] + 0, f2[i] + 0, f3[i] + 0)
      out = out (i > 1 ? " " : "") v
    }
    if (line[1] !~ /frames drawn/) print "  " out
  }'
