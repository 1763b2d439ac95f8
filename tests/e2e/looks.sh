#!/usr/bin/env bash
# The designer agency on savegame.sh's saved free game, in the game's window under Xvfb, driven
# by the input injector (tests/e2e/looks/*.steps), judged on screenshots of the room's camera
# view (data/levels/designeragency.loc, 800 x 600), in developer mode. Runs:
#   - "texture": started straight into the state "designeragency" on its room, whose location
#     quest opens the airplane list: its first row lists the start airplane (the row's name
#     brighter than the empty third row by 120 at least), and the list stands the airplane on
#     the agency's stand, white as delivered: the fuselage's probe within 12 of the sample's
#     white and a tenth at least of the fuselage's left half that white (before, the agency's
#     scale sank it out of sight into the stand). The quit question's yes: exit code 0, an empty
#     error log.
#   looks.sh EXE DATA INJECTOR SAVED                  every run (each inside in_xvfb.sh)
#   looks.sh --run NAME EXE DATA INJECTOR TMP SAVED   one run
# SAVED is savegame.sh's results folder (its RESULTS argument).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='agency|Perform state change to state designeragency succeed
quitbox|captionexitgame: textquit'
# The airliner's white as the room's light shows it, a point on the fuselage beside its red
# cheat line, and the fuselage's left half (the selection's light ray runs up its middle).
WHITE='255 255 246'
FUSELAGE='395 270'
FUSELAGE_LEFT='380 225 398 300'

# The saved free game as the profile that this start continues.
saved_free_game() {
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
}

# The queries of the airplane list's first and third rows (each one's brightest pixel), of
# the fuselage's probe and of its left half's white pixels, the answers in A.
texture_queries() {
  local x0 y0 x1 y1 row
  for row in 0 2; do
    read -r x0 y0 x1 y1 < <(layout_box airplanelist listentry "$row")
    echo b "$x0" "$y0" "$x1" "$y1"
  done
  echo p $FUSELAGE
  echo f $FUSELAGE_LEFT $WHITE 12
}
listed() { [ $(($(sum "${A[0]}") - $(sum "${A[1]}"))) -ge 120 ]; }
white_on_stand() { near "${A[2]}" "$WHITE" 12 && [ "${A[3]}" -ge 130 ]; }
shown() { listed && white_on_stand; }

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=$7
  trap 'end_left "${pid:-}"' EXIT
  case $name in
  texture)
    saved_free_game
    copy_data
    start_in designeragency designeragency
    mapfile -t queries < <(texture_queries)
    start_steps "$here/looks/texture.steps"
    at_mark agency
    grep -qF "Load location designeragency.loc succeed" "$log" || fail "the designer agency's room was not loaded"
    # shellcheck disable=SC2086
    shot_until shown shown ${queries[*]}
    listed || fail "the airplane list's first row is brightest at ${A[0]}, no brighter than its empty third row (${A[1]})"
    white_on_stand ||
      fail "the stand shows ${A[2]} at the fuselage's probe and ${A[3]} white pixels of its left half, not the start airplane"
    ended_cleanly "after the quit question's yes"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  esac
  exit 0
fi

window_test "$@"
saved_game "${4:-}"
xvfb_runs "$0" "texture" "$saved"
echo "the designer agency lists the start airplane and stands it on its stand, white as delivered: ok"
