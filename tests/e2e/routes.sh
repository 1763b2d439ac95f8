#!/usr/bin/env bash
# The route list on a saved free game, in the game's window under Xvfb: savegame.sh's profile
# continued as worldmap.sh does, straight into the state "worldmap" on the level
# "worldmap_routeplanning" (developer mode), where the data copy's location quest opens the
# layout "routelist" in its network type (0).
# "rent": the list shows its rows with the home airport's pairs, which the free game rents (the
# rivals rent some of them too): the "rentedroute" and "rentedroute_serveral" markers' colours
# (tools/menugen) +- 12 on at least two rows' marks where
# the row cells of data/init/menu/routelist.txt and the marks of routelistentry.txt put them
# (800 x 600); no "Gui problem" record for the route windows' layouts; the close button and
# "exit" end the program with exit code 0 and an empty error log.
#   routes.sh EXE DATA INJECTOR SAVED                 every run (each inside xvfb-run)
#   routes.sh --run NAME EXE DATA INJECTOR TMP SAVED  one run
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='worldmap|Perform state change to state worldmap succeed
quitbox|captionexitgame: textquit'

# The marks of a direction rented by the player alone and by several airlines.
RENTED_MARK="64 208 96"
SEVERAL_MARK="64 160 240"
# The list's row cells: from (536, 123), eight rows every 36.66 pixels; each row's mark 20 x 21
# at (200, 6) in it.
MARKS_RECT="730 123 760 420"

saved_free_game() {
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
}

# The location quest of the route-planning map opening LAYOUT in STATE.
#   route_quest LAYOUT STATE
route_quest() { open_menu_quest worldmap_routeplanning "$1" "$2"; }

# Two rows' marks or more (20 x 21 pixels each).
marks_shown() { [ $((A[0] + A[1])) -ge 600 ]; }

ended_without_errors() {
  ended_cleanly
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 5 "$logs/error.log")"
  ! grep -E "Gui problem.*(routelist|routelistentry|routeinfo)" "$log" >/dev/null ||
    fail "$(grep -E "Gui problem.*(routelist|routelistentry|routeinfo)" "$log" | head -n 3)"
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=$7
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null || true' EXIT
  case $name in
  rent)
    saved_free_game
    route_quest routelist 0
    start_in worldmap worldmap_routeplanning
    start_steps "$here/routes/rent.steps"
    at_mark worldmap
    # shellcheck disable=SC2086
    shot_until quest marks_shown f $MARKS_RECT $RENTED_MARK 12 f $MARKS_RECT $SEVERAL_MARK 12
    marks_shown || fail "only ${A[0]} and ${A[1]} pixels of the rented marks' colours on the list's rows"
    ended_without_errors
    ;;
  esac
  exit 0
fi

window_test "$@"
saved_game "${4:-}"
xvfb_runs "$0" "rent" "$saved"
echo "the route list of a saved free game shows the home airport's rented pairs: ok"
