#!/usr/bin/env bash
# The fleet windows on savegame.sh's saved free game, in the game's window under Xvfb, driven
# by the input injector (tests/e2e/fleet/*.steps) and judged on screenshots at the places the
# sample layouts give (data/init/menu, 800 x 600), in developer mode. Runs:
#   - "worldmap": started straight into the world map as worldmap.sh starts it, where the data
#     copy's location quest location\worldmap opens the airplane list in mode 0: the start
#     airplane's row shows its condition bar's colour +- 12 over the part of the bar its
#     MAINTENANCECONDITION fills, and the airplane information window its performance page
#     (that tab on, the value backgrounds of rows 0 to 7, none in row 8). "rename", the
#     generated name cleared, a new one, Enter; Pause, F3 "fleet": the save holds the airplane
#     with that OBJECTNAME and OBJECTNAMEUSERDEFINED set. The close button and "exit": exit code 0, an
#     empty error log.
#   - "hall": started into the dealer's hall (state "airplaneeditor", level "airplaneconfigurator"),
#     whose location quest opens the configurator's bar and the airplane list on the new
#     airplanes: a row per preset (the row background in the list's first two cells, none in the
#     third); the widebody's row stands it in the hall, under the camera, and brings up the bar's
#     buy button, "buy" renews the offers (two rows
#     again); F3 "hall": the save holds the widebody as player 0's, among the user's objects, no
#     longer an offer, and its WORTH paid on the current day's "planepurchase".
#   - "sale": the hall with the data copy's quest opening the list on the airline's own airplanes:
#     the start airplane's row brings up "sell", Yes; F3 "sale": the start airplane is gone from
#     the save and the day's "planesale" holds its value. Each run: exit code 0, an empty error log.
#   fleet.sh EXE DATA INJECTOR SAVED                  every run (each inside in_xvfb.sh)
#   fleet.sh --run NAME EXE DATA INJECTOR TMP SAVED   one run
# SAVED is savegame.sh's results folder (its RESULTS argument); the save reader comes as
# SKYROUTE_SAVE_READER.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='worldmap|Perform state change to state worldmap succeed
hall|Perform state change to state airplaneeditor succeed
sellbox|captionsellairplane: textsellairplane
quitbox|captionexitgame: textquit'
# The event system keeps "<", "&" and the other punctuation the entries cannot take
# from text input; a name of them is the unit tests'.
NEW_NAME='Sky Queen 7'

# The saved free game as the profile that this start continues.
saved_free_game() {
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
}

# The test's own start-up definition: straight into the state "worldmap" on the world map.
start_on_the_world_map() {
  copy_data
  start_in worldmap worldmap
}

# The world map's location quest in the data copy: its post-commands run on arrival.
#   world_map_quest <COMMANDS
world_map_quest() {
  copy_data
  mkdir -p "$tmp/data/init/quest/location"
  {
    printf '<quest>\n<visible.b>0</visible.b>\n<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n'
    printf '<precommandlist>\n<count.ul>1</count.ul>\n'
    cat
    printf '</precommandlist>\n</quest>\n'
  } >"$tmp/data/init/quest/location/worldmap.qst"
}

# The start airplane of the profile (the one airplane of the player, with a crew list) and
# its condition, from the save reader's listing.
start_airplane_condition() {
  local profile
  profile=$(find "$tmp/home/Documents/Skyroute/Save" -maxdepth 1 -name "*.usr" | head -n 1)
  [ -n "$profile" ] || fail "no profile in the saved game"
  "$SKYROUTE_SAVE_READER" "$profile" | grep -F " pilotidlist=" | grep -oE 'maintenancecondition=[0-9.]+' |
    head -n 1 | cut -d= -f2
}

# The queries of the list's first row and the information window's performance page, the
# answers in A: [0] the pixels of the bar's filled part in its colour, [1] the part's area,
# [2] the performance tab's pixels "on", [3] its area, [4..12] each row's short value
# background pixels (rows 0 to 8), [13] a row's area.
fleet_queries() {
  local condition=$1 green tab back x0 y0 x1 y1 filled
  green=$(texture_colour airplanelistentry/bargreen)
  tab=$(texture_colour airplaneinfo/tab_on)
  back=$(texture_colour airplaneinfo/valueback)
  read -r x0 y0 x1 y1 < <(layout_box airplanelistentry bargreen 0 airplanelist listentry)
  filled=$("$E2E_PYTHON" -c "print(int($x0 + ($x1 - $x0) * $condition))")
  # A pixel in from the edges of the part: its borders are filtered.
  echo f $((x0 + 1)) $((y0 + 1)) $((filled - 1)) $((y1 - 1)) $green 12
  echo "$(( (filled - x0 - 2) * (y1 - y0 - 2) ))" >"$tmp/bar.area"
  # The tab's top strip, above its caption.
  read -r x0 y0 x1 y1 < <(layout_box airplaneinfo performance_on)
  echo f $((x0 + 2)) $((y0 + 1)) $((x1 - 2)) $((y0 + 5)) $tab 12
  echo "$(( (x1 - x0 - 4) * 4 ))" >"$tmp/tab.area"
  local row
  for row in 0 1 2 3 4 5 6 7 8; do
    read -r x0 y0 x1 y1 < <(layout_box airplaneinfo valueback "$row")
    # The left margin, where the value's text does not reach.
    echo f $((x0 + 1)) $((y0 + 2)) $((x0 + 5)) $((y1 - 2)) $back 12
  done
  echo "$(( 4 * (y1 - y0 - 4) ))" >"$tmp/row.area"
}
bar_shown() { [ $((A[0] * 10)) -ge $(($(cat "$tmp/bar.area") * 8)) ]; }
performance_shown() {
  local row area
  area=$(cat "$tmp/row.area")
  [ $((A[1] * 10)) -ge $(($(cat "$tmp/tab.area") * 8)) ] || return 1
  for row in 0 1 2 3 4 5 6 7; do
    [ $((A[2 + row] * 10)) -ge $((area * 8)) ] || return 1
  done
  [ "${A[10]}" -eq 0 ]
}
list_and_info_shown() { bar_shown && performance_shown; }

# The dealer's hall as the start: the state "airplaneeditor" on its location, whose location
# quest (data/init/quest/location/airplaneconfigurator) opens the bar and the airplane list in
# the given list mode.
#   start_in_the_hall MODE
start_in_the_hall() {
  copy_data
  start_in airplaneeditor airplaneconfigurator
  sed -i "s|<state.ul>1</state.ul>|<state.ul>$1</state.ul>|" "$tmp/data/init/quest/location/airplaneconfigurator.qst"
}

# The queries of the list's first three cells (the row background's pixels) and of the bar's
# buy and sell buttons (their pixels), the answers in A; the areas in $tmp/cell.area and
# $tmp/button.area.
hall_queries() {
  local back buy sell x0 y0 x1 y1 cell
  back=$(texture_colour airplanelistentry/infoback)
  for cell in 0 1 2; do
    read -r x0 y0 x1 y1 < <(layout_box airplanelist listentry "$cell")
    echo f "$x0" "$y0" "$x1" "$y1" $back 12
  done
  echo "$(((x1 - x0) * (y1 - y0)))" >"$tmp/cell.area"
  buy=$(texture_colour airplaneconfigurator/buy)
  sell=$(texture_colour airplaneconfigurator/sell)
  read -r x0 y0 x1 y1 < <(layout_box airplaneconfigurator buy)
  # The button's left strip, beside its caption.
  echo f $((x0 + 2)) $((y0 + 2)) $((x0 + 12)) $((y1 - 2)) $buy 12
  echo f $((x0 + 2)) $((y0 + 2)) $((x0 + 12)) $((y1 - 2)) $sell 12
  echo "$((10 * (y1 - y0 - 4)))" >"$tmp/button.area"
}
# Two rows, one per preset, then nothing; with the buy (or sell) button up.
two_rows() {
  local area
  area=$(cat "$tmp/cell.area")
  [ $((A[0] * 10)) -ge $((area * 3)) ] && [ $((A[1] * 10)) -ge $((area * 3)) ] && [ "${A[2]}" -eq 0 ]
}
button_up() { [ $((A[$1] * 10)) -ge $(($(cat "$tmp/button.area") * 8)) ]; }
buy_up() { button_up 3; }
sell_up() { button_up 4; }
rows_and_buy() { two_rows && buy_up; }
# The chosen airplane stands in the hall: the camera is over it, so the brightest pixel about
# the middle of the view (its fuselage) lies 40 or more off the brightest of the hall's floor,
# which fills the view below it ("r g b" of both in STOOD).
stands_in_the_hall() {
  local a f c d=0
  mapfile -t STOOD < <(probe b 370 230 430 330 b 360 400 440 440)
  read -r -a a <<<"${STOOD[0]}"
  read -r -a f <<<"${STOOD[1]}"
  for c in 0 1 2; do
    [ $((a[c] > f[c] ? a[c] - f[c] : f[c] - a[c])) -gt "$d" ] && d=$((a[c] > f[c] ? a[c] - f[c] : f[c] - a[c]))
  done
  [ "$d" -ge 40 ]
}

# The F3 save NAME made, the program ended by the quit question's yes with an empty error log,
# and the save's objects read into $tmp/NAME.objects.
#   saved_and_ended NAME
saved_and_ended() {
  saves=$tmp/home/Documents/Skyroute/Save/default
  at_file "$saves/lastsavedfile.ini" "lastsave=$1"
  touch "$tmp/saved"
  ended_cleanly "after the quit question's yes"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
  "$SKYROUTE_SAVE_READER" "$saves/$1.qv2" >"$tmp/$1.objects" || fail "the save reader cannot read $1.qv2"
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=$7
  trap 'end_left "${pid:-}"' EXIT
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  case $name in
  worldmap)
    saved_free_game
    start_on_the_world_map
    world_map_quest <<'QST'
<pre0>
<type.st>openmenu</type.st>
<name.st>airplanelist</name.st>
<open.b>1</open.b>
<state.ul>0</state.ul>
</pre0>
QST
    condition=$(start_airplane_condition)
    [ -n "$condition" ] || fail "the saved game's start airplane has no maintenance condition"
    mapfile -t queries < <(fleet_queries "$condition")
    read -r x0 y0 x1 y1 < <(layout_box airplaneinfo rename)
    start_steps "$here/fleet/worldmap.steps"
    at_mark worldmap
    grep -qF "Load location worldmap.loc succeed" "$log" || fail "the world map was not loaded"
    # shellcheck disable=SC2086
    shot_until list list_and_info_shown ${queries[*]}
    bar_shown || fail "the start airplane's row shows ${A[0]} of $(cat "$tmp/bar.area") pixels of its bar's colour over the part its condition $condition fills"
    performance_shown || fail "the information window's performance page: its tab ${A[1]} of $(cat "$tmp/tab.area") pixels on, the rows' backgrounds ${A[*]:2:9}"
    echo $(((x0 + x1) / 2)) $(((y0 + y1) / 2)) >"$tmp/rename"
    at_mark renamed
    touch "$tmp/renamed.shot"
    saves=$tmp/home/Documents/Skyroute/Save/default
    at_file "$saves/lastsavedfile.ini" "lastsave=fleet"
    touch "$tmp/saved"
    ended_cleanly "after the quit question's yes"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    "$SKYROUTE_SAVE_READER" "$saves/fleet.qv2" >"$tmp/fleet.objects" || fail "the save reader cannot read fleet.qv2"
    grep -F " objectnameuserdefined=1" "$tmp/fleet.objects" | grep -qF " objectname=$NEW_NAME" ||
      fail "fleet.qv2 holds no airplane named \"$NEW_NAME\" by the user: $(grep -F " pilotidlist=" "$tmp/fleet.objects" | head -n 2)"
    ;;
  hall)
    saved_free_game
    start_in_the_hall 1
    mapfile -t queries < <(hall_queries)
    start_steps "$here/fleet/hall.steps"
    at_mark hall
    grep -qF "Load location airplaneconfigurator.loc succeed" "$log" || fail "the dealer's hall was not loaded"
    # shellcheck disable=SC2086
    shot_until listed two_rows ${queries[*]}
    two_rows || fail "the list of new airplanes shows ${A[0]}, ${A[1]} and ${A[2]} pixels of its rows' background in its first three cells, not a row per preset"
    # shellcheck disable=SC2086
    shot_until row1 rows_and_buy ${queries[*]}
    buy_up || fail "the widebody's row leaves the bar's buy button down (${A[3]} of $(cat "$tmp/button.area") pixels)"
    stands_in_the_hall || fail "no airplane stands in the hall: the middle's brightest ${STOOD[0]}, the floor ${STOOD[1]}"
    # Bought, the offers are made anew: two rows again, none selected.
    # shellcheck disable=SC2086
    shot_until bought two_rows ${queries[*]}
    two_rows || fail "after the purchase the list shows ${A[0]}, ${A[1]} and ${A[2]} pixels of rows, not the renewed offers"
    saved_and_ended hall
    widebody=$(grep -F ' airplane\widebody\widebody ' "$tmp/hall.objects" | head -n 1)
    [ -n "$widebody" ] || fail "hall.qv2 holds no widebody"
    grep -qF " playernumber=0 " <<<"$widebody" || fail "the widebody is not player 0's: $widebody"
    ! grep -qF " newplane=1" <<<"$widebody" || fail "the bought widebody is still an offer: $widebody"
    worth=$(grep -oE ' worth=[0-9]+' <<<"$widebody" | cut -d= -f2)
    [ "${worth:-0}" -gt 0 ] || fail "the widebody has no worth: $widebody"
    id=$(grep -oE ' id=[0-9]+' <<<"$widebody" | cut -d= -f2)
    avatar=$(grep -E ' deposit=' "$tmp/hall.objects" | head -n 1)
    grep -qE " useractorlist=([0-9]+,)*$id(,| )" <<<"$avatar" ||
      fail "the widebody (id $id) is not among the user's objects: $avatar"
    paid=$(account_today "$avatar" planepurchase)
    [ "$paid" = "-$worth" ] || fail "planepurchase holds $paid, not -$worth"
    ;;
  sale)
    saved_free_game
    start_in_the_hall 0
    mapfile -t queries < <(hall_queries)
    start_steps "$here/fleet/sale.steps"
    at_mark hall
    # shellcheck disable=SC2086
    shot_until row0 sell_up ${queries[*]}
    sell_up || fail "the start airplane's row leaves the bar's sell button down (${A[4]} of $(cat "$tmp/button.area") pixels)"
    at_mark sold
    touch "$tmp/sold.shot"
    saved_and_ended sale
    # The start airplane is the one with a crew.
    ! grep -F ' airplane\a486dx2\a486dx2 ' "$tmp/sale.objects" | grep -qE ' pilotidlist=[0-9]' ||
      fail "sale.qv2 still holds the start airplane"
    avatar=$(grep -E ' deposit=' "$tmp/sale.objects" | head -n 1)
    sold=$(account_today "$avatar" planesale)
    [ "${sold:-0}" -gt 0 ] || fail "nothing was booked on planesale: $avatar"
    ;;
  esac
  exit 0
fi

window_test "$@"
saved_game "${4:-}"
xvfb_runs "$0" "worldmap hall sale" "$saved"
echo "the world map's airplane list shows the start airplane's condition, its information window the performance page, and a new name is saved; the dealer's hall sells the widebody, and the start airplane is sold: ok"
