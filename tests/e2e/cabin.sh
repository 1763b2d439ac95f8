#!/usr/bin/env bash
# The cabin editor on savegame.sh's saved free game, in the game's window under Xvfb, driven by
# the input injector (tests/e2e/cabin/*.steps), judged on screenshots at the places the sample
# layouts give (data/init/menu, 800 x 600), in developer mode. Both runs start straight into
# the state "cabineditor" on its room, whose location quest opens the configurator's bar and
# the cabin part list; the room shows the start airplane's cabin with its economy seats.
#   - "cabin": a click on the seats in the middle of the room lists the seats (a row for each
#     quality: the first two cells hold a name, the third is empty); the comfort row turns the seats'
#     colour (the middle seat's pixel leaves its colour by more than 8, and the seat area keeps
#     under a tenth of its pixels of that colour) and brings up the bar's "buy"; "buy", F3
#     "bought": the player's planeupgrades of the day holds -(price x 150) and the save one
#     comfort seat more than the saved game.
#   - "revert": the same up to the comfort row; then the bar's airplane list button opens the
#     airplane list, which closes the part list and takes the refit back; F3 "kept": as many
#     comfort seats as the saved game and nothing booked on planeupgrades.
#   - "airplane": the dealer's hall with the list of new airplanes (fleet.sh's "hall" start); the
#     widebody's row stands it in the hall, a click on its left engine opens the airplane part
#     list on the engines, cheapest first (the rows' icons: the standard pair's, the uprated
#     pair's, none); the uprated row fits it; the widebody's row again closes the list, which
#     covers the airplane, and the engine's pixel has left its colour by more than 8; "buy",
#     F3 "fitted": the bought widebody holds the uprated engines and no others.
# Each run: exit code 0, an empty error log.
#   cabin.sh EXE DATA INJECTOR SAVED                  every run (each inside in_xvfb.sh)
#   cabin.sh --run NAME EXE DATA INJECTOR TMP SAVED   one run
# SAVED is savegame.sh's results folder (its RESULTS argument); the save reader comes as
# SKYROUTE_SAVE_READER.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='cabin|Perform state change to state cabineditor succeed
hall|Perform state change to state airplaneeditor succeed
quitbox|captionexitgame: textquit'
# The middle seat's pixel and the seats' area, in the room's camera view: the seat rows stand
# on the cabin's "Seats" anchor, on the floor, their pixels within 347-453 x 253-357.
SEAT='372 345'
SEATS='345 250 455 360'

# The saved free game as the profile that this start continues.
saved_free_game() {
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
}

# The queries of the part list's first three cells (each one's brightest pixel: a row's name
# and price, or the list's background), of the bar's buy button (its pixels) and of the middle
# seat, the answers in A; the button's area in $tmp/button.area.
list_queries() {
  local buy x0 y0 x1 y1 cell
  for cell in 0 1 2; do
    read -r x0 y0 x1 y1 < <(layout_box cabinepartlist listentry "$cell")
    echo b "$x0" "$y0" "$x1" "$y1"
  done
  buy=$(texture_colour airplaneconfigurator/buy)
  read -r x0 y0 x1 y1 < <(layout_box airplaneconfigurator buy)
  # The button's left strip, beside its caption.
  echo f $((x0 + 2)) $((y0 + 2)) $((x0 + 12)) $((y1 - 2)) $buy 12
  echo "$((10 * (y1 - y0 - 4)))" >"$tmp/button.area"
  echo p $SEAT
}
# A row per quality, then nothing.
# The sum of a pixel's channels.
brightness() { sum "$1"; }
two_rows() {
  local empty
  empty=$(brightness "${A[2]}")
  [ $(($(brightness "${A[0]}") - empty)) -ge 120 ] && [ $(($(brightness "${A[1]}") - empty)) -ge 120 ]
}
buy_up() { [ $((A[3] * 10)) -ge $(($(cat "$tmp/button.area") * 8)) ]; }
# The seats' pixels within 8 of the colour "r g b".
seats_of() { probe f $SEATS "$@" 8; }
# The middle seat's pixel now ("r g b" in A[4]) lies more than 8 off the colour before.
seat_changed() {
  local a b c
  read -r -a a <<<"${A[4]}"
  read -r -a b <<<"$before"
  for c in 0 1 2; do
    [ $((a[c] > b[c] ? a[c] - b[c] : b[c] - a[c])) -gt 8 ] && return 0
  done
  return 1
}
refitted() { buy_up && seat_changed; }
count_of() { grep -cF " cabin\\$1 " "$2" || true; }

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

# Up to the comfort row, in either run: the listed seats, then the refit shown.
pick_and_change() {
  saved_free_game
  copy_data
  start_in cabineditor cabineditor
  mapfile -t queries < <(list_queries)
  start_steps "$here/cabin/$1.steps"
  at_mark cabin
  grep -qF "Load location cabineditor.loc succeed" "$log" || fail "the cabin editor's room was not loaded"
  # shellcheck disable=SC2086
  shot_until picked two_rows ${queries[*]}
  two_rows || fail "the part list's first three cells are brightest at ${A[0]}, ${A[1]} and ${A[2]}, not a row per seat quality"
  before=${A[4]}
  local seats_before
  seats_before=$(seats_of $before)
  [ "$seats_before" -ge 500 ] || fail "the room shows $seats_before pixels of the seats' colour ($before), not the start airplane's seats"
  # shellcheck disable=SC2086
  shot_until changed refitted ${queries[*]}
  seat_changed || fail "the comfort row leaves the middle seat at ${A[4]} (before: $before)"
  buy_up || fail "the comfort row leaves the bar's buy button down (${A[3]} of $(cat "$tmp/button.area") pixels)"
  local seats_after
  seats_after=$(seats_of $before)
  [ $((seats_after * 10)) -lt "$seats_before" ] ||
    fail "after the comfort row $seats_after of the seats' $seats_before pixels keep their colour ($before)"
}

# The airplane run. The widebody stands in the hall under its camera (data/levels, the station
# of tools/locgen), its left engine's nacelle (under the wing, ahead of its leading edge) at
# this point of the view, lit and in the selection's glow.
ENGINE='360 276'
# An icon's flat colour "r g b" as tools/menugen makes it.
icon_colour() {
  local hex
  hex=$(grep -F "\"airplane/$1.tga\"" "$source_dir/tools/menugen/menugen.cpp" | grep -oE '0x[0-9A-F]{8}' | head -n 1)
  [ -n "$hex" ] || fail "no icon airplane/$1 in tools/menugen"
  echo $((hex >> 24 & 255)) $((hex >> 16 & 255)) $((hex >> 8 & 255))
}
# The queries of the part list's first three rows' icons (each one's brightest pixel) and of
# the engine's pixel, the answers in A; the uprated row's middle in $tmp/uprated.row.
part_queries() {
  local x0 y0 x1 y1 cx0 cy0 cx1 cy1 step row
  read -r x0 y0 x1 y1 < <(layout_box airplanepartlistentry icon 0 airplanepartlist listentry)
  read -r cx0 cy0 cx1 cy1 < <(layout_box airplanepartlist listentry 0)
  read -r _ step _ _ < <(layout_box airplanepartlist listentry 1)
  step=$((step - cy0))
  for row in 0 1 2; do
    echo b $((x0 + 2)) $((y0 + 2 + row * step)) $((x1 - 2)) $((y1 - 2 + row * step))
  done
  echo $(((cx0 + cx1) / 2)) $(((cy0 + cy1) / 2 + step)) >"$tmp/uprated.row"
  echo p $ENGINE
}
# The list shows its rows' icons dimmed by one factor: the first row is the standard pair's
# icon, the second the uprated pair's, each channel within 10 of the icon's colour times the
# factor that the first row's red gives (0.4 to 1.05); the third cell shows no icon (the
# list's background, dark).
engines_listed() {
  local -a standard=($STANDARD_ICON) uprated=($UPRATED_ICON) first second
  local k c
  read -r -a first <<<"${A[0]}"
  read -r -a second <<<"${A[1]}"
  k=$((first[0] * 1000 / standard[0]))
  [ "$k" -ge 400 ] && [ "$k" -le 1050 ] || return 1
  for c in 0 1 2; do
    near "${first[c]} 0 0" "$((standard[c] * k / 1000)) 0 0" 10 || return 1
    near "${second[c]} 0 0" "$((uprated[c] * k / 1000)) 0 0" 10 || return 1
  done
  [ "$(sum "${A[2]}")" -lt 250 ]
}
# The engine stands in the hall: its pixel far brighter than the hall's grey floor (about 90 a
# channel).
engine_shown() { [ "$(sum "${A[3]}")" -ge 400 ]; }
# The engine's pixel now ("r g b" in A[3]) lies more than 8 off the colour before.
engine_changed() { ! near "${A[3]}" "$before" 8; }

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=$7
  trap 'end_left "${pid:-}"' EXIT
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  "$SKYROUTE_SAVE_READER" "$saved/Save/default/second.qv2" >"$tmp/second.objects" ||
    fail "the save reader cannot read the saved game"
  comfort=$(count_of seat_comfort "$tmp/second.objects")
  price=$(grep -E '^price' "$data/init/cabin/seat_comfort.ini" | grep -oE '[0-9]+')
  seats=$(grep -E '^maxnumbookedseat' "$data/init/airplane/a486dx2/a486dx2.ini" | grep -oE '[0-9]+')
  case $name in
  cabin)
    pick_and_change cabin
    at_mark bought
    touch "$tmp/bought.shot"
    saved_and_ended bought
    [ "$(count_of seat_comfort "$tmp/bought.objects")" -eq $((comfort + 1)) ] ||
      fail "bought.qv2 holds $(count_of seat_comfort "$tmp/bought.objects") comfort seats, not $((comfort + 1))"
    avatar=$(grep -E ' deposit=' "$tmp/bought.objects" | head -n 1)
    paid=$(account_today "$avatar" planeupgrades)
    [ "$paid" = "-$((price * seats))" ] || fail "planeupgrades holds $paid, not -$((price * seats))"
    ;;
  revert)
    pick_and_change revert
    at_mark listed
    touch "$tmp/listed.shot"
    saved_and_ended kept
    [ "$(count_of seat_comfort "$tmp/kept.objects")" -eq "$comfort" ] ||
      fail "kept.qv2 holds $(count_of seat_comfort "$tmp/kept.objects") comfort seats, not the saved game's $comfort"
    avatar=$(grep -E ' deposit=' "$tmp/kept.objects" | head -n 1)
    paid=$(account_today "$avatar" planeupgrades)
    [ "${paid:-0}" = "0" ] || fail "planeupgrades holds $paid after the refit was taken back"
    ;;
  airplane)
    saved_free_game
    copy_data
    start_in airplaneeditor airplaneconfigurator
    mapfile -t queries < <(part_queries)
    STANDARD_ICON=$(icon_colour widebody/widebody_engine)
    UPRATED_ICON=$(icon_colour widebody/widebody_engineplus)
    start_steps "$here/cabin/airplane.steps"
    at_mark hall
    grep -qF "Load location airplaneconfigurator.loc succeed" "$log" || fail "the dealer's hall was not loaded"
    at_mark listed
    touch "$tmp/listed.shot"
    # shellcheck disable=SC2086
    shot_until row1 engine_shown ${queries[*]}
    engine_shown || fail "the widebody's left engine does not show at $ENGINE: ${A[3]}"
    engine_before=${A[3]}
    echo "$ENGINE" >"$tmp/engine"
    # shellcheck disable=SC2086
    shot_until parts engines_listed ${queries[*]}
    engines_listed ||
      fail "the part list's first three icons are ${A[0]}, ${A[1]} and ${A[2]}: not the standard pair, then the uprated, then none"
    before=$engine_before
    cp "$tmp/uprated.row" "$tmp/uprated"
    at_mark fitted
    touch "$tmp/fitted.shot"
    # shellcheck disable=SC2086
    shot_until placed engine_changed ${queries[*]}
    engine_changed || fail "with the uprated pair fitted the engine shows ${A[3]} (the standard pair: $before)"
    at_mark bought
    touch "$tmp/bought.shot"
    saved_and_ended fitted
    widebody=$(grep -F ' airplane\widebody\widebody ' "$tmp/fitted.objects" | grep -F ' playernumber=0 ' | head -n 1)
    id=$(grep -oE ' id=[0-9]+' <<<"$widebody" | cut -d= -f2)
    [ -n "$id" ] || fail "fitted.qv2 holds no widebody of player 0"
    engines=$(grep -E ' airplane\\widebody\\widebody_engine(plus)? ' "$tmp/fitted.objects" | grep -E " parentid=$id( |$)" |
      grep -oE 'widebody_engine(plus)?' | sort | tr '\n' ' ')
    [ "$engines" = "widebody_engineplus " ] || fail "the widebody (id $id) holds the engines \"$engines\", not the uprated pair alone"
    ;;
  esac
  exit 0
fi

window_test "$@"
saved_game "${4:-}"
xvfb_runs "$0" "cabin revert airplane" "$saved"
echo "the cabin editor shows the start airplane's seats, lists them on a click, refits them and books the refit, and takes a refit back; the dealer's hall lists the widebody's engines on a click and fits the uprated pair: ok"
