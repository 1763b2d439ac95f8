#!/usr/bin/env bash
# The README's run command as a player types it, under Xvfb: "./build.sh run" in the source
# folder finds the build up to date, starts the game in the build's data folder and shows the
# main menu; a picture of the window finds the menu's backdrop and a button, and an interrupt
# ends the game cleanly with its shutdown records.
#   readme_run.sh ROOT BUILD_DIR                  (runs itself inside in_xvfb.sh)
#   readme_run.sh --run ROOT BUILD_DIR TMP
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
name=readme_run

if [ "${1:-}" != "--run" ]; then
  need_tools Xvfb xauth mcookie xwininfo xwd
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  exec bash "$here/in_xvfb.sh" bash "$0" --run "$(realpath "$1")" "$(realpath "$2")" "$tmp"
fi
root=$2 build=$3 tmp=$4
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT

export HOME=$tmp/home
unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME XDG_DATA_HOME SKYROUTE_HEADLESS
export ALSOFT_DRIVERS=null
logs=$HOME/Documents/Skyroute/Log
log=$logs/console.log
mkdir -p "$HOME"

# build.sh's "run" replaces itself with the game once the build is checked, so the process
# started here is the game.
(cd "$root" && SKYROUTE_BUILD_DIR=$build exec ./build.sh run >"$tmp/stdout" 2>"$tmp/stderr") &
pid=$!
wait_for 3000 "the main menu" logged "Perform state change to state mainmenu succeed"
! grep -qF "Could not get [" "$log" || fail "the menu's layout was not found: $(grep -F "Could not get [" "$log" | head -n 2)"

# The sample menu (800 x 600): its dark blue backdrop left of the buttons and the "exitgame"
# button's blue at the middle of its left half (x 280, width 240, y 450, height 48), once
# the menu has faded in.
menu_shown() {
  shot
  mapfile -t A < <(probe p 100 300 p 330 474)
  [ "$(distance "${A[0]}" "28 44 72")" -le 24 ] && [ "$(distance "${A[1]}" "28 44 72")" -ge 60 ]
}
wait_for 1800 "the main menu's picture" menu_shown

kill -INT "$pid"
ended_cleanly "after an interrupt"
in_order "Shutdown" "Shutdown finished"
echo "./build.sh run shows the main menu on the build's data: ok"
