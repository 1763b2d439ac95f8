#!/bin/bash
# The README's pictures of the game, made again: the game started from a copy of the build's
# data straight into each scene, under an Xvfb of its own at 800 x 600, its window captured once
# the scene is entered and has settled, written as PNG into docs/pictures.
#
#   tools/readme_shots.sh [build folder] [picture folder]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
out=${2:-$here/docs/pictures}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# name | start state | start level (none: the state's own)
scenes="mainmenu|mainmenu|
airport|airport|airport_public
meetingroom|meeting|meetingroom"
display=":$((300 + $$ % 300))"
Xvfb "$display" -screen 0 1024x768x24 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
while IFS='|' read -r name state level; do
  run=$work/$name
  cp -r "$build/data" "$run"
  if [ -n "$level" ]; then
    sed -i "s/^startstate = .*/startstate = $state\nstartlevel = $level/" "$run/skyroute.def"
  else
    sed -i "s/^startstate = .*/startstate = $state/" "$run/skyroute.def"
  fi
  home=$work/home-$name
  mkdir -p "$home/Documents/Skyroute/Settings"
  printf 'AutoSave=none\r\n' >"$home/Documents/Skyroute/Settings/config.ini"
  (cd "$run" && HOME=$home DISPLAY=$display ALSOFT_DRIVERS=null exec "$build/skyroute" >/dev/null 2>&1) &
  game=$!
  log=$home/Documents/Skyroute/Log/console.log
  for _ in $(seq 1 600); do
    grep -q "state change to state $state succeed" "$log" 2>/dev/null && break
    kill -0 $game 2>/dev/null || { echo "readme_shots: the game ended before $name" >&2; exit 1; }
    sleep 0.1
  done
  # The first frames load the scene's models and start its people walking.
  sleep 6
  id=$(DISPLAY=$display xwininfo -name Skyroute | awk '/Window id:/ {print $4}')
  DISPLAY=$display xwd -silent -id "$id" -out "$work/$name.xwd"
  kill $game
  wait $game 2>/dev/null || true
  python3 - "$here/tests/e2e" "$work/$name.xwd" "$out/$name.png" <<'PY'
import sys, zlib, struct
sys.path.insert(0, sys.argv[1])
import xwd_image
width, height, at = xwd_image.read(sys.argv[2])
rows = b"".join(b"\0" + bytes(c for x in range(width) for c in at(x, y)) for y in range(height))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
open(sys.argv[3], "wb").write(png)
PY
  echo "readme_shots: $out/$name.png"
done <<<"$scenes"
