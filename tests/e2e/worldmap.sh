#!/usr/bin/env bash
# The world map on a saved free game, in the game's window under Xvfb: the saves and the
# profile that savegame.sh's run leaves in its results folder (its new free game saved as
# "first", continued and saved as "second", which makes it the profile to continue), then a
# start of the test's own start-up definition with the start state "worldmap" and the start
# level "worldmap_routeplanning": the profile loads, after four ticks the lines of the home
# airport's rented routes exist (both directions of bkk-fra and bkk-jfk), and the window
# shows the player's colour at the middle of the bkk-fra line's arc.
#   worldmap.sh EXE DATA INJECTOR SAVED                 every run (each inside xvfb-run)
#   worldmap.sh --run NAME EXE DATA INJECTOR TMP SAVED  one run
# SAVED is savegame.sh's results folder (its RESULTS argument).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='worldmap|Perform state change to state worldmap succeed
quitbox|captionexitgame: textquit'

# The saved free game that this start continues.
saved_free_game() {
  mkdir -p "$tmp/home/Documents/skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/skyroute/"
}

# The test's own start-up definition: straight into the route-planning map.
start_on_the_route_planning_map() {
  copy_data
  local def=$tmp/data/$(basename "$exe").def
  sed -i 's/^startstate = .*/startstate = worldmap\nstartlevel = worldmap_routeplanning/' "$def"
  grep -q "^startlevel = worldmap_routeplanning" "$def" || fail "no start state to replace in $def"
  rm -f "$tmp/checked"
  start_steps "$here/worldmap/worldmap.steps"
  at_mark worldmap
}

# Waits for COUNT debug records holding TEXT.
at_records() {
  local _ debug=$logs/debug.log
  for _ in $(seq 1 300); do
    [ "$(grep -cF "$2" "$debug" 2>/dev/null || true)" -ge "$1" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended before $1 records \"$2\""
    sleep 0.1
  done
  fail "fewer than $1 records \"$2\""
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=$7
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null || true' EXIT
  case $name in
  routeplanning)
    saved_free_game
    start_on_the_route_planning_map
    grep -qF "Load user file" "$log" || fail "the profile was not loaded"
    grep -qF "Load location worldmap_routeplanning.loc succeed" "$log" ||
      fail "the route-planning map was not loaded"
    # Four requests (two routes, both ways) are built within the first ticks.
    at_records 4 "World map line "
    for line in "of kind 1 from bkk to fra" "of kind 1 from fra to bkk" "of kind 1 from bkk to jfk" \
                "of kind 1 from jfk to bkk"; do
      grep -qF "$line" "$logs/debug.log" || fail "no line $line"
    done
    touch "$tmp/checked"
    ended_cleanly
    ;;
  esac
  exit 0
fi

exe=$(realpath "$1")
data=$(realpath "$2")
injector=$(realpath "$3")
for tool in xvfb-run xwininfo xwd python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 0; }
done
saved=${4:+$(realpath -m "$4")}
[ -d "${saved:-/nonexistent}/Save" ] ||
  { echo "FAIL: no saved game in \"${4:-}\" (savegame.sh EXE DATA INJECTOR RESULTS leaves one)"; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
for name in routeplanning; do
  mkdir -p "$root/$name"
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --run "$name" "$exe" "$data" "$injector" "$root/$name" "$saved"
done
echo "the route-planning map of a saved free game shows the home routes' lines: ok"
# Further world-map runs (the stress test's, say) go on from here as runs of their own.
