#!/usr/bin/env bash
# The unattended stress test on the sample data, headless: "stresstest" as the start state
# of the test's own start-up definition, the special flag "nosync" and a "stresstest" entry
# of its own: every interval 500, the allocation test on. After 3,000 frame steps (one per
# timer event, about a minute) the console log holds the "FrameCounter: #" records and
# "Could allocate maximum # MB" with # at most 1024 and no broken flight plan, the error log
# is empty; SIGTERM ends the program with exit code 0.
#   stresstest.sh EXE DATA
set -euo pipefail

exe=$(realpath "$1")
data=$(realpath "$2")
tmp=$(mktemp -d)
name=stresstest
# shellcheck source=tests/e2e/e2e_helpers.sh
source "$(dirname "$0")/e2e_helpers.sh"
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT

unset DISPLAY WAYLAND_DISPLAY XDG_DOCUMENTS_DIR XDG_CONFIG_HOME XDG_DATA_HOME
export SKYROUTE_HEADLESS=1 ALSOFT_DRIVERS=null HOME=$tmp/home
logs=$HOME/Documents/Skyroute/Log
log=$logs/console.log

copy_data
grep -q '^startstate = mainmenu' "$tmp/data/skyroute.def" || fail "the sample start-up definition names no start state"
sed -i 's/^startstate = mainmenu/startstate = stresstest/' "$tmp/data/skyroute.def"
printf 'nosync\r\n' >"$tmp/data/settings/config.ini"
printf 'saveinterval = 500\r\nloadinterval = 500\r\nclickinterval = 500\r\ndoallocationtest = 1\r\n' \
  >"$tmp/data/init/stresstest.ini"
mkdir -p "$HOME/Documents/Skyroute/Settings"
printf 'AutoSave=none\r\n' >"$HOME/Documents/Skyroute/Settings/config.ini"

(cd "$tmp/data" && exec "$exe" >"$tmp/stdout" 2>"$tmp/stderr") &
pid=$!
# A slow (sanitized) build takes longer than the minute: the test's time limit ends a hang.
wait_for 4000 "3,000 frame steps" logged "FrameCounter: 3000"

grep -qF "FrameCounter: 60" "$log" || fail "no frame counter record"
grep -qF "Perform state change to state airport succeed" "$log" || fail "the airport was not reached"
sizes=$(sed -n 's/.*Could allocate maximum \([0-9]*\) MB.*/\1/p' "$log")
[ -n "$sizes" ] || fail "no allocation test"
for size in $sizes; do
  [ "$size" -le 1024 ] || fail "the allocation test went to $size MB"
done

# The airlines' airplanes fly their plans all along; nothing of it is an error, and every
# plan the random planning makes chains from airport to airport.
if grep -qF "Invalid Flightlist" "$log"; then
  fail "a flight plan does not chain: $(grep -m 1 -o 'Invalid Flightlist[^"]*' "$log" | cut -c 1-300)"
fi
[ ! -s "$logs/error.log" ] || fail "error records: $(head -n 5 "$logs/error.log")"

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "exit code $status after SIGTERM"
echo "stress test: 3,000 frame steps, allocations of at most $(sort -n <<<"$sizes" | tail -n 1) MB: ok"
