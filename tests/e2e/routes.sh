#!/usr/bin/env bash
# The route windows on a saved free game, in the game's window under Xvfb: savegame.sh's
# profile continued as worldmap.sh does, straight into the state "worldmap" on the level
# "worldmap_routeplanning" (developer mode), where the data copy's location quest opens the
# windows; driven by the input injector (tests/e2e/routes/*.steps), judged on screenshots at the
# places of data/init/menu (800 x 600) and on the F3 saves as e2e_save_reader reads them.
#   - "rent": the layout "routelist" in its network type (0): rows for the home airport's pairs,
#     which the free game rents, show the "rentedroute" and "rentedroute_serveral" markers'
#     colours (tools/menugen) +- 12 on at least two rows' marks; the second row without a mark,
#     clicked and double-clicked, is rented: the selected row (its marker's colour) shows a
#     mark, wherever newly rentable rows moved it, the world map draws that pair's lines again,
#     the middle of the rented direction's line shows the player's colour beside the route
#     info, and the save "rent" holds its direction rented beside the home routes and the news
#     "newroute".
#   - "plan": "airplanelist" 0 (the start airplane's week plan) and "routelist" 1: the rows of
#     the two maintenances and the four home directions; the bkk-fra row and "assignroute":
#     bkk-fra is longer than the start airplane's range, and the refusal shows; the bkk-sin
#     row, the pricing tab, "increase" twice and "luxury", "assignroute"; a double click on the
#     30 minute row. The save "plan": bkk-sin's ticket price is the luxury preset (three quarters
#     of the highest price, the distance in km), and the start airplane's plan holds a bkk-sin
#     route flight leaving two game hours or more after the clicks (the clock paused) on the
#     half hour, behind it a maintenance of 30 minutes, and no bkk-fra flight.
#   - "quit": the plan run's save, "routelist" 0: a right click on bkk-sin's row, Yes on the
#     question: its mark goes, and the save "quit" holds bkk-sin no longer rented (sin-bkk still)
#     and no flight of it.
# Each run: the close button and "exit" end the program with exit code 0, an empty error log
# and no "Gui problem" record for the route windows' layouts.
#   routes.sh EXE DATA INJECTOR SAVED                 every run (each inside in_xvfb.sh)
#   routes.sh --run NAME EXE DATA INJECTOR TMP SAVED  one run
# SAVED is savegame.sh's results folder (its RESULTS argument); the save reader comes as
# SKYROUTE_SAVE_READER.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='worldmap|Perform state change to state worldmap succeed
cancelbox|captioncancelroute: textcancelroute
toofar|captionassignimpossible: textassignroutetoofar
quitbox|captionexitgame: textquit'

# The marks of a direction rented by the player alone and by several airlines.
RENTED_MARK="64 208 96"
SEVERAL_MARK="64 160 240"
# The list's row cells: from (536, 123), eight rows every 36.66 pixels; each row's mark 20 x 21
# at (200, 6) in it.
MARKS_RECT="730 123 760 420"
# "TYPE START TARGET DEPARTURE ARRIVAL" of each flight in a save's plans ("-" for a maintenance's
# ports), of one player's and one airplane's when named.
#   plan_rows SAVE [PLAYER [AIRPLANE]]
plan_rows() {
  awk -v n="${2:-}" -v p="${3:-}" '$1 == "flight" && (n == "" || $2 == n) {
    split("", v)
    for (i = 4; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
    if (p == "" || v["planeinstanceid"] == p)
      print v["type"] + 0, (v["startport"] == "" ? "-" : v["startport"]), (v["targetport"] == "" ? "-" : v["targetport"]), v["departure"], v["arrival"]
  }' "$1"
}
# A clock tick is a hundredth of a game minute.
HALF_HOUR=3000
TWO_HOURS=12000

# The saves and the profile of FOLDER (a results folder) as this run's.
#   saved_free_game [FOLDER]
saved_free_game() {
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "${1:-$saved}/Save" "$tmp/home/Documents/Skyroute/"
}

# Two rows' marks or more (20 x 21 pixels each).
marks_shown() { [ $((A[0] + A[1])) -ge 600 ]; }
# The queries of each of the eight rows' mark in either colour: answers 2 i and 2 i + 1.
mark_queries() {
  local i y
  for i in 0 1 2 3 4 5 6 7; do
    y=$((123 + i * 3666 / 100 + 6))
    echo f 736 "$y" 756 $((y + 21)) $RENTED_MARK 12 f 736 "$y" 756 $((y + 21)) $SEVERAL_MARK 12
  done
}
row_marked() { [ $((A[2 * $1] + A[2 * $1 + 1])) -ge 300 ]; }
# The selected row's marker (6 x 33 at the row's left) on each of the eight rows: answers 16 + i.
SELECTED_MARKER="240 224 32"
selection_queries() {
  local i y
  for i in 0 1 2 3 4 5 6 7; do
    y=$((123 + i * 3666 / 100))
    echo f 536 "$y" 542 $((y + 33)) $SELECTED_MARKER 12
  done
}
# The selected row shows a rented mark: the rented row may have moved, rows of newly rentable
# pairs joining the list above it.
selected_marked() {
  local i
  for i in 0 1 2 3 4 5 6 7; do
    [ "${A[16 + i]}" -ge 100 ] && { row_marked "$i"; return; }
  done
  return 1
}
chosen_unmarked() { ! row_marked "$chosen"; }
# The centre of row I's cities, left of its mark.
row_point() { echo 640 $((123 + $1 * 3666 / 100 + 16)); }

ended_without_errors() {
  ended_cleanly "after the quit question's yes"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 5 "$logs/error.log")"
  ! grep -E "Gui problem.*(routelist|routelistentry|routeinfo)" "$log" >/dev/null ||
    fail "$(grep -E "Gui problem.*(routelist|routelistentry|routeinfo)" "$log" | head -n 3)"
}

# The F3 save NAME made, the program ended cleanly, the save read into $tmp/NAME.save.
#   saved_and_ended NAME
saved_and_ended() {
  saves=$tmp/home/Documents/Skyroute/Save/default
  at_file "$saves/lastsavedfile.ini" "lastsave=$1"
  touch "$tmp/saved"
  ended_without_errors
  "$SKYROUTE_SAVE_READER" "$saves/$1.qv2" >"$tmp/$1.save" || fail "the save reader cannot read $1.qv2"
}

# The user's airline's saved number (player 0's avatar) and the start airplane's (the one with
# a crew) in the save's listing FILE.
player_node() { grep -E '^object [0-9]+ user\\.* deposit=.* playernumber=0 ' "$1" | grep -oE ' id=[0-9]+' | cut -d= -f2 | head -n 1; }
start_airplane() { grep -E '^object [0-9]+ airplane\\.* pilotidlist=[0-9]' "$1" | grep -oE ' id=[0-9]+' | cut -d= -f2 | head -n 1; }
# The user's rented directions in FILE, "start target" a line, sorted.
rented_routes() {
  local node
  node=$(player_node "$1")
  awk -v n="$node" '$1 == "route" && $2 == n && / isrented=1/ { print $3, $4 }' "$1" | sort
}
# The highest ticket price of a pair, its great-circle distance in km (globe positions of
# data/init/port, a 6370 km earth) with a ticket price factor of 1, and its luxury preset.
luxury_price() {
  "$E2E_PYTHON" - "$data/init/port" "$1" "$2" <<'PY'
import math, sys
def globe(port):
    for line in open(f"{sys.argv[1]}/{port}.ini"):
        if line.startswith("globeposition"):
            return [float(v) for v in line.split("=")[1].split(",")[:2]]
(a, b), (c, d) = (map(math.radians, globe(p)) for p in sys.argv[2:4])
cosine = math.sin(a) * math.sin(c) + math.cos(a) * math.cos(c) * math.cos(b - d)
print(int(int(6370 * math.acos(max(-1.0, min(1.0, cosine)))) * 0.75))
PY
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=$7
  trap 'end_left "${pid:-}"' EXIT
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  mapfile -t queries < <(mark_queries)
  mapfile -t selections < <(selection_queries)
  case $name in
  rent)
    saved_free_game
    "$SKYROUTE_SAVE_READER" "$saved/Save/default/second.qv2" >"$tmp/before.save"
    open_menus_quest worldmap_routeplanning "routelist 0"
    start_in worldmap worldmap_routeplanning
    start_steps "$here/routes/rent.steps"
    at_mark worldmap
    # shellcheck disable=SC2086
    shot_until quest marks_shown f $MARKS_RECT $RENTED_MARK 12 f $MARKS_RECT $SEVERAL_MARK 12
    marks_shown || fail "only ${A[0]} and ${A[1]} pixels of the rented marks' colours on the list's rows"
    shot
    ask ${queries[*]}
    # The second: the first one's pair (fra-lhr) has its line under the route info, and the
    # rows that renting a later one makes rentable push it out of sight.
    chosen='' unmarked=0
    for i in 0 1 2 3 4 5 6 7; do
      row_marked "$i" || { unmarked=$((unmarked + 1)); [ "$unmarked" -eq 2 ] && { chosen=$i; break; }; }
    done
    [ -n "$chosen" ] || fail "fewer than two rows of the network show no rented mark"
    lines=$(grep -cF "World map line " "$log" || true)
    row_point "$chosen" >"$tmp/row"
    # Both directions' lines of the pair are drawn again, the rented one in the player's colour
    # (the free game's avatar, init\user\default.ini: 0.8, 0.2, 0.1) within two pixels of its
    # middle: answers 24 and 25.
    at_count $((lines + 2)) "World map line "
    line_queries=()
    while read -r start target; do
      read -r x y < <("$E2E_PYTHON" "$here/routes/arc.py" "$source_dir/data" "$start" "$target")
      line_queries+=(f $((x - 2)) $((y - 2)) $((x + 3)) $((y + 3)) 204 51 26 12)
    done < <(grep -F "World map line " "$log" | tail -n 2 | sed -E 's/.* from ([a-z]+) to ([a-z]+)"?$/\1 \2/')
    line_shown() { [ $((A[24] + A[25])) -ge 1 ]; }
    rented_shown() { selected_marked && line_shown; }
    # shellcheck disable=SC2086
    shot_until rented rented_shown ${queries[*]} ${selections[*]} "${line_queries[@]}"
    selected_marked || fail "the selected row shows no rented mark after row $chosen's double click"
    line_shown || fail "no pixel of the player's colour at the middle of the rented pair's line: ${A[24]} and ${A[25]}"
    saved_and_ended rent
    rented_routes "$tmp/before.save" >"$tmp/before.routes"
    rented_routes "$tmp/rent.save" >"$tmp/rent.routes"
    added=$(comm -13 "$tmp/before.routes" "$tmp/rent.routes")
    [ "$(comm -23 "$tmp/before.routes" "$tmp/rent.routes" | wc -l)" -eq 0 ] || fail "a home route was lost: $(cat "$tmp/rent.routes")"
    [ "$(wc -l <<<"$added")" -eq 1 ] && [ -n "$added" ] || fail "not one direction more rented: $(cat "$tmp/rent.routes")"
    read -r start target <<<"$added"
    tail -n 2 <(grep -F "World map line " "$log") | grep -qE "from ($start to $target|$target to $start)\"" ||
      fail "the map's last lines are not the rented pair $start-$target: $(grep -F "World map line " "$log" | tail -n 2)"
    grep -qx "message newroute" "$tmp/rent.save" || fail "rent.qv2 holds no news \"newroute\""
    echo "rented $start-$target from row $chosen"
    ;;
  plan)
    saved_free_game
    open_menus_quest worldmap_routeplanning "airplanelist 0" "routelist 1"
    start_in worldmap worldmap_routeplanning
    start_steps "$here/routes/plan.steps"
    at_mark worldmap
    # shellcheck disable=SC2046
    shot_until shown maintenances_first $(maintenance_queries)
    maintenances_first || fail "the flight route list's first rows show ${A[0]} and ${A[1]} pixels of the maintenances' icons"
    at_mark planned
    touch "$tmp/planned.shot"
    saved_and_ended plan
    node=$(player_node "$tmp/plan.save")
    plane=$(start_airplane "$tmp/plan.save")
    now=$(awk '$1 == "clock" { print $2 }' "$tmp/plan.save")
    price=$(awk -v n="$node" '$1 == "route" && $2 == n && $3 == "bkk" && $4 == "sin" { sub("ticketprice=", "", $5); print $5 }' "$tmp/plan.save")
    luxury=$(luxury_price bkk sin)
    [ "${price:-0}" -ge $((luxury - 1)) ] && [ "${price:-0}" -le $((luxury + 1)) ] ||
      fail "bkk-sin's ticket price is ${price:-none}, not the luxury preset $luxury"
    flights=$(plan_rows "$tmp/plan.save" "$node" "$plane")
    awk -v t="$now" -v h=$HALF_HOUR -v w=$TWO_HOURS '$1 == 1 && $2 == "bkk" && $3 == "sin" && $4 >= t + w && $4 % h == 0 { f = 1 }
      END { exit !f }' <<<"$flights" || fail "no bkk-sin route flight two game hours after $now on the half hour: $flights"
    ! grep -qE '^1 bkk fra ' <<<"$flights" || fail "bkk-fra, beyond the start airplane's range, was planned: $flights"
    awk '$1 == 1 { arrival = $5 } $1 == 4 && $5 - $4 == 3000 && $4 >= arrival && arrival { f = 1 } END { exit !f }' <<<"$flights" ||
      fail "no maintenance of 30 minutes behind the route flight in the start airplane's plan: $flights"
    ;;
  quit)
    # The plan run's save, with its bkk-sin flight, as the profile.
    saved_free_game "$tmp/../plan/home/Documents/Skyroute"
    plan_rows "$tmp/../plan/plan.save" | grep -qE '^1 bkk sin ' || fail "the plan run left no bkk-sin flight"
    open_menus_quest worldmap_routeplanning "routelist 0"
    start_in worldmap worldmap_routeplanning
    start_steps "$here/routes/quit.steps"
    at_mark worldmap
    # shellcheck disable=SC2086
    shot_until quest marks_shown f $MARKS_RECT $RENTED_MARK 12 f $MARKS_RECT $SEVERAL_MARK 12
    chosen=1
    # shellcheck disable=SC2086
    shot_until quitted chosen_unmarked ${queries[*]}
    chosen_unmarked || fail "the given-up second row still shows a rented mark"
    saved_and_ended quit
    rented_routes "$tmp/quit.save" >"$tmp/quit.routes"
    ! grep -qx "bkk sin" "$tmp/quit.routes" || fail "bkk-sin is still rented: $(cat "$tmp/quit.routes")"
    grep -qx "sin bkk" "$tmp/quit.routes" || fail "sin-bkk was given up too: $(cat "$tmp/quit.routes")"
    ! plan_rows "$tmp/quit.save" | grep -qE '^1 bkk sin ' || fail "bkk-sin's flight is still planned: $(plan_rows "$tmp/quit.save")"
    ;;
  esac
  exit 0
fi

window_test "$@"
saved_game "${4:-}"
xvfb_runs "$0" "rent plan quit" "$saved"
echo "the route list rents a direction by a double click, the route info prices and assigns a home route, a double click on the flight route list plans a maintenance, and a right click gives a route up: ok"
