#!/usr/bin/env bash
# Where the windowed game's resident memory goes: runs the demo save in a 720x1280 window
# under Xvfb (as scripts/bench-render.sh does), reads /proc/PID/smaps once the game has run
# SAMPLE seconds, and prints the resident megabytes by kind of mapping (LLVM, Mesa's driver,
# the other shared libraries, the X server's shared image, the heap and anonymous memory) and
# the process's peak. Three runs, then the median of each figure.
#
#   bench/memory-breakdown.sh [BUILD_DIR] [SECONDS] [SAMPLE]     (defaults: build, 25, 20)
#
# With SMAPS_DIR set, each run's smaps is kept there (smaps-1.txt...), to look up a mapping.
# With MEMORY_OF=floor, bench's gl_memory_floor runs in the game's place: the same window and
# the renderer's programs over an empty world, what the driver takes whatever the game holds.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
seconds=${2:-25}
sample=${3:-20}
game="$(cd "$build" && pwd)/island_village"
[ "${MEMORY_OF:-game}" = floor ] && game="$(cd "$build" && pwd)/bench/gl_memory_floor"
[ -x "$game" ] || { echo "memory-breakdown: no $game; build first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "memory-breakdown: needs xvfb-run" >&2; exit 1; }
work=$(mktemp -d)
# The autoplayer's photos land in the scratch folder, not in the pictures of whoever runs this.
export XDG_PICTURES_DIR="$work/pictures"
trap 'rm -rf "$work"' EXIT

# Sums Rss by kind of mapping; the kinds print in a fixed order so that runs line up.
breakdown() {
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / {
      path = $6; kind = "anonymous (heap, driver buffers, stacks)"
      if (path ~ /libLLVM/) kind = "libLLVM (llvmpipe compiler)"
      else if (path ~ /dri|gallium|libglapi|libGLX_mesa|libEGL_mesa/) kind = "Mesa driver"
      else if (path ~ /SYSV|\/dev\/shm|memfd/) kind = "shared image with the X server"
      else if (path ~ /island_village|gl_memory_floor/) kind = "the game binary"
      else if (path ~ /\.so/) kind = "other shared libraries"
      else if (path ~ /\.ttf|\.otf|\.ttc/) kind = "fonts (mapped)"
      else if (path == "[heap]") kind = "heap (main arena)"
      else if (path ~ /^\//) kind = "other files"
      next
    }
    $1 == "Rss:" { mb[kind] += $2 / 1024; total += $2 / 1024 }
    END {
      n = split("libLLVM (llvmpipe compiler)|Mesa driver|other shared libraries|the game binary|shared image with the X server|fonts (mapped)|other files|heap (main arena)|anonymous (heap, driver buffers, stacks)", order, "|")
      for (i = 1; i <= n; i++) printf "  %s: %.1f MB\n", order[i], mb[order[i]]
      printf "  resident in all: %.1f MB\n", total
    }' "$1"
}

for run in 1 2 3; do
  data="$work/data-$run"
  "$here/scripts/demo-save.sh" "$data" >/dev/null
  (cd "$work" && xvfb-run -a -s "-screen 0 720x1280x24" sh -c '
     "$1" --width 720 --height 1280 --data-dir "$2" --autoplay --seconds "$3" --seed 1 --frame-stats \
       >"$5/stats-$6.txt" 2>/dev/null &
     game=$!
     sleep "$4"
     # A run with a time limit is not held to 60 frames a second, so on a quiet machine its
     # game seconds pass faster than the clock: it may be over before the sample.
     { cp "/proc/$game/smaps" "$5/smaps-$6.txt" && grep VmHWM "/proc/$game/status" >"$5/peak-$6.txt"; } 2>/dev/null ||
       { echo "memory-breakdown: the run ended before $4 s; give more SECONDS or a smaller SAMPLE" >&2; exit 1; }
     wait $game' sh "$game" "$data" "$seconds" "$sample" "$work" "$run")
  { breakdown "$work/smaps-$run.txt"
    awk '{ printf "  peak so far: %.1f MB\n", $2 / 1024 }' "$work/peak-$run.txt"
    awk '/memory:/ { printf "  resident at the end: %s MB\n  peak at the end: %s MB\n", $2, $6 }' "$work/stats-$run.txt"
  } >"$work/run-$run.txt"
  echo "run $run:"; cat "$work/run-$run.txt"
  [ -n "${SMAPS_DIR:-}" ] && mkdir -p "$SMAPS_DIR" && cp "$work/smaps-$run.txt" "$SMAPS_DIR/"
done

echo "median of the three runs:"
# Every line reads "  LABEL: N MB ..."; the middle of the three runs' first number, by label.
cat "$work"/run-1.txt "$work"/run-2.txt "$work"/run-3.txt | awk -F': ' '
  { label = $1; split($2, words, " "); value[label, ++seen[label]] = words[1] + 0
    if (seen[label] == 1) order[++labels] = label }
  END {
    for (i = 1; i <= labels; i++) {
      l = order[i]; a = value[l, 1]; b = value[l, 2]; c = value[l, 3]
      mid = a + b + c - (a < b ? (a < c ? a : c) : (b < c ? b : c)) - (a > b ? (a > c ? a : c) : (b > c ? b : c))
      printf "%s: %.1f MB\n", l, mid
    }
  }'
