#!/usr/bin/env bash
# The order list on a saved free game, in the game's window under Xvfb: savegame.sh's profile
# continued as routes.sh does, straight into the state "worldmap" on the level
# "worldmap_routeplanning" (developer mode), where the data copy's location quest opens the
# layout "orderlist" on its market tab (0).
# "market": the list shows rows for the market's orders, the first row's start city drawn in
# white inside "citynamea" (data/init/menu/orderlistentry.txt in the first cell of
# orderlist.txt's grid, 800 x 600), and the order info beside it shows the first order's prize
# in its prize line; a click on the second row moves the "selected" marker (tools/menugen's
# colour +- 12) there; "takeorder" signs that order; the quest opened the flight planning tabs
# too, and their order tab clicked twice closes the market's list and opens the signed orders,
# whose first row shows the taken order's start city; the route tab then shows the flight route
# list (its maintenance rows first) in the order list's place; no "Gui problem" record for the order
# windows' layouts; the close button and "exit" end the program with exit code 0 and an empty
# error log. ORDERS_SHOTS, when set, names a folder that keeps the screenshots.
#   orders.sh EXE DATA INJECTOR SAVED                 every run (each inside xvfb-run)
#   orders.sh --run NAME EXE DATA INJECTOR TMP SAVED  one run
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='worldmap|Perform state change to state worldmap succeed
quitbox|captionexitgame: textquit'

# The list's cells from (536, 78), eight rows every 36.66 pixels; in a row "citynamea" at
# (32, 0) 120 x 17 and the marker "selected" at (0, 0) 6 x 33. The order info's prize line
# (the fifth of twelve from y 78 every 25.2 pixels) at (284, 204) 224 x 23.
CITY_RECT="568 78 688 95"
PRIZE_RECT="284 204 508 227"
SECOND_MARKER_RECT="536 115 542 148"
FIRST_MARKER_RECT="536 78 542 111"

saved_free_game() {
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
}
keep_shot() { [ -z "${ORDERS_SHOTS:-}" ] || { mkdir -p "$ORDERS_SHOTS" && cp "$tmp/shot.xwd" "$ORDERS_SHOTS/$1.xwd"; }; }

# White text (a channel sum above 600) in the city's and the prize's boxes.
# shellcheck disable=SC2086
rows_shown() { [ "$(sum "${A[0]}")" -gt 600 ] && [ "$(sum "${A[1]}")" -gt 600 ]; }
second_selected() { [ "${A[0]}" -ge 100 ] && [ "${A[1]}" -lt 100 ]; }

ended_without_errors() {
  ended_cleanly
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 5 "$logs/error.log")"
  ! grep -E "Gui problem.*(orderlist|orderlistentry|orderinfo)" "$log" >/dev/null ||
    fail "$(grep -E "Gui problem.*(orderlist|orderlistentry|orderinfo)" "$log" | head -n 3)"
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=$7
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null || true' EXIT
  case $name in
  market)
    saved_free_game
    post_quest worldmap_routeplanning 2 <<'QUEST'
<post0>
<type.st>openmenu</type.st>
<name.st>flightplanning</name.st>
<open.b>1</open.b>
</post0>
<post1>
<type.st>openmenu</type.st>
<name.st>orderlist</name.st>
<open.b>1</open.b>
<state.ul>0</state.ul>
</post1>
QUEST
    start_in worldmap worldmap_routeplanning
    start_steps "$here/orders/market.steps"
    at_mark worldmap
    # shellcheck disable=SC2086
    shot_until quest rows_shown b $CITY_RECT b $PRIZE_RECT
    keep_shot list
    rows_shown || fail "no city text (${A[0]}) on the first row or no prize (${A[1]}) in the order info"
    marker=$(texture_colour orderlistentry/selected)
    # shellcheck disable=SC2086
    shot_until pressed second_selected f $SECOND_MARKER_RECT $marker 12 f $FIRST_MARKER_RECT $marker 12
    keep_shot pressed
    second_selected || fail "the click left the marker at the first row (${A[1]}) and not the second (${A[0]})"
    # shellcheck disable=SC2086
    shot_until signed rows_shown b $CITY_RECT b $PRIZE_RECT
    keep_shot signed
    rows_shown || fail "the signed tab shows no taken order (${A[0]}) or the info no prize (${A[1]})"
    # The planning bar's route tab: the flight route list in the order list's place.
    # shellcheck disable=SC2046
    shot_until routes maintenances_first $(maintenance_queries)
    keep_shot routes
    maintenances_first || fail "the route tab shows no flight route list: ${A[0]} and ${A[1]} pixels of its maintenances' icons"
    ended_without_errors
    ;;
  esac
  exit 0
fi

window_test "$@"
saved_game "${4:-}"
xvfb_runs "$0" "market" "$saved"
echo "the order list of a saved free game shows the market's orders and selects a clicked row, and the route tab swaps it for the flight route list: ok"
