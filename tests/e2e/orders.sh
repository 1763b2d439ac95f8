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
# "signed": the airline path's "orders" save (day 3 at noon, paused, orders on the market;
# tests/e2e/airline_path) continued in the world map, its location quest opening the airplane
# list, the planning bar and the market's order list; the widebody's plan made ordinary, the
# first market order it can fly taken, the planning bar's order tab twice, a double click on
# that order's signed row: the save "assigned" holds its order flight on the widebody, leaving
# two game hours or more after the clicks; a right click on the row and Yes: the save
# "cancelled" no longer holds the order among the signed ones nor its flight, and today's
# "contractpenalty" holds its penalty once more than the "orders" save did.
#   orders.sh EXE DATA INJECTOR SAVED PATHTEST                 every run (each inside in_xvfb.sh)
#   orders.sh --run NAME EXE DATA INJECTOR TMP SAVED PATHTEST  one run
# PATHTEST is the airline path's test program; the save reader comes as SKYROUTE_SAVE_READER.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='worldmap|Perform state change to state worldmap succeed
cancelbox|captioncancelorder: textcancelorder
quitbox|captionexitgame: textquit'

# The list's cells from (536, 78), eight rows every 36.66 pixels; in a row "citynamea" at
# (32, 0) 120 x 17 and the marker "selected" at (0, 0) 6 x 33. The order info's prize line
# (the fifth of twelve from y 72 every 15 pixels) at (284, 132) 224 x 14.
CITY_RECT="568 78 688 95"
PRIZE_RECT="284 132 508 146"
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

# Waits for the save NAME that the steps make by F3, reads it and lets the steps go on.
at_save() {
  at_file "$saves/lastsavedfile.ini" "lastsave=$1"
  "$SKYROUTE_SAVE_READER" "$saves/$1.qv2" >"$tmp/$1.save" || fail "the save reader cannot read $1.qv2"
  touch "$tmp/saved_$1"
}
# The list's row I: its cities' middle.
row_point() { echo 648 $((78 + $1 * 3666 / 100 + 16)); }
# The user's avatar's line and the widebody's number in the listing FILE.
avatar_line() { grep -E '^object [0-9]+ user\\.* deposit=.* playernumber=0 ' "$1" | head -n 1; }
widebody_node() {
  grep -E '^object [0-9]+ airplane\\widebody\\.* playernumber=0 ' "$1" | grep -oE ' id=[0-9]+' | cut -d= -f2 | head -n 1
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=$7 pathtest=${8:-}
  trap 'end_left "${pid:-}"' EXIT
  case $name in
  market)
    saved_free_game
    open_menus_quest worldmap_routeplanning flightplanning "orderlist 0"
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
  signed)
    [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
    path_save orders AirlinePath.PassengersAndAnOrderFlyThreeDaysAndTheirSaveLoadsByteForByte orders
    profile=$(find "$tmp/home/Documents/Skyroute/Save" -maxdepth 1 -name "*.usr" | head -n 1)
    [ -n "$profile" ] || fail "the airline path left no profile"
    cp "$saves/orders.qv2" "$profile"
    "$SKYROUTE_SAVE_READER" "$saves/orders.qv2" >"$tmp/orders.save" || fail "the save reader cannot read orders.qv2"
    read -r market row number penalty < <("$E2E_PYTHON" "$here/orders/pick.py" "$tmp/orders.save" "$source_dir/data") ||
      fail "no market order in the first rows that the widebody can fly: $(grep '^order unsigned' "$tmp/orders.save")"
    [ "$row" -lt 8 ] || fail "the taken order would be signed row $row, out of sight"
    open_menus_quest worldmap "airplanelist 0" flightplanning "orderlist 0"
    start_in worldmap worldmap
    plane=$(widebody_node "$tmp/orders.save")
    [ -n "$plane" ] || fail "no widebody of the user's in orders.qv2"
    point widebody 128 $(((11250 + 3666 * $("$E2E_PYTHON" "$here/schedule/plan.py" list "$tmp/orders.save")) / 100))
    read -r px0 py0 px1 py1 < <(layout_box airplaneinfo_schedule periodic)
    point periodic $(((px0 + px1) / 2)) $(((py0 + py1) / 2))
    row_point "$market" >"$tmp/take"
    row_point "$row" >"$tmp/signed"
    start_steps "$here/orders/signed.steps"
    at_mark worldmap
    at_save assigned
    now=$(awk '$1 == "clock" { print $2 }' "$tmp/assigned.save")
    grep -qE "^order signed0 $number " "$tmp/assigned.save" || fail "order $number is not signed in assigned.qv2"
    awk -v o="$number" -v p="$plane" -v t="$now" '$1 == "flight" && / type=2 / && $0 ~ " orderid=" o "( |$)" &&
      $0 ~ " planeinstanceid=" p "( |$)" { split($0, a, " departure="); split(a[2], d, " "); if (d[1] >= t + 12000) f = 1 }
      END { exit !f }' "$tmp/assigned.save" ||
      fail "no order flight of order $number on the widebody two game hours after $now: $(grep -F " orderid=$number" "$tmp/assigned.save")"
    at_save cancelled
    ! grep -qE "^order signed0 $number " "$tmp/cancelled.save" || fail "order $number is still signed after its cancel"
    ! grep -qE "^flight .* orderid=$number( |$)" "$tmp/cancelled.save" || fail "order $number's flight is still planned"
    before=$(account_today "$(avatar_line "$tmp/orders.save")" contractpenalty)
    after=$(account_today "$(avatar_line "$tmp/cancelled.save")" contractpenalty)
    [ $((after - before)) -eq $((-penalty)) ] ||
      fail "today's contractpenalty went from $before to $after, not by the penalty -$penalty"
    ended_without_errors
    echo "took order $number from market row $market, planned and cancelled it from signed row $row"
    ;;
  esac
  exit 0
fi

window_test "$@"
saved_game "${4:-}"
xvfb_runs "$0" "market signed" "$saved" "$(realpath "${5:?names the airline path test program}")"
echo "the order list of a saved free game shows the market's orders and selects a clicked row, and the route tab swaps it for the flight route list;" \
  "on the airline path's orders save a taken order is planned by a double click and cancelled for its penalty: ok"
