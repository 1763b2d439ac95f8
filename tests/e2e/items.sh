#!/usr/bin/env bash
# The item grids in the game's window on the OpenGL device under Xvfb, driven by the input
# injector (tests/e2e/items/*.steps) and judged on screenshots at the places the sample
# layouts give (data/init/menu, 800 x 600):
#   - build: the start-up definition's test state "ombrix3test" on the level "perftest": the
#     build options bar shows; "decoration" opens the build menu with the three decorations'
#     icons in their build order (planter green, bench brown, fountain blue) and shows its
#     "_selected" form; the first icon grows 2 pixels or more at its right edge under the mouse; a
#     click shows its gold marker; "sort_attractiveness" puts the icons in their
#     attractiveness order (bench, planter, fountain); "exitbuildoptions" closes the menu and
#     "decoration" shows its plain form again. The radar's "mainmenu", "exitgame" and the quit
#     question's "exit" end the program with exit code 0 and an empty error log.
#   - inventory: savegame.sh's saved free game continued into the public airport, whose
#     location quest in the data copy gives the avatar the straw hat of its own folder
#     ("itemgive" user\human_strawhat: an avatar takes clothes of its own folder only) while it
#     wears the cap it is made with: the inventory bar shows; "clothes" opens the inventory with
#     the straw hat's icon in its cell; a click shows its gold marker; "use" shows the green
#     equipped mark; F3 saves "worn": the straw hat is in the avatar's inventory list and hangs
#     on it, the cap stays in the list taken off; "delete" and the question's "Yes" empty the
#     cell; F3 saves "deleted": the straw hat is gone from the save and from the list, and the
#     cap, the avatar's base hat, hangs on it again.
#     SIGTERM ends the program with exit code 0 and an empty error log. The save reader is
#     SKYROUTE_SAVE_READER.
#   items.sh EXE DATA INJECTOR SAVED                    every run (each inside in_xvfb.sh)
#   items.sh --run NAME EXE DATA INJECTOR TMP SAVED     one run
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"

# Colours of the sample (tools/menugen) and the places of the layouts.
DECORATION="176 96 48"
DECORATION_SELECTED="240 176 128"
PLANTER="64 160 64"
BENCH="144 96 48"
FOUNTAIN="48 128 224"
MARKER="224 176 48"
OPTIONS_BACK="40 56 72"
OPTIONS_PROBE="290 142"
BAR_PROBE="768 381"
# The first three item cells above their names, and a pixel of the first cell's left edge.
CELLS="p 170 340 p 228 340 p 285 340"
CLOTHES="232 200 96"
CELL="58 70 96"
EQUIPPED="48 208 80"
CLOTHES_PROBE="768 177"
# The straw hat's icon in the first cell: its straw yellow (tools/menugen) inside the cell.
STRAW_QUERY="f 378 158 422 202 232 200 96 16"
CELL_PROBE="400 180"
CELL_EDGE="377 180"
EQUIPPED_PROBE="417 163"
EDGE="145 340"

bar_shown() { near "${A[0]}" "$DECORATION" 10; }
bar_selected() { near "${A[0]}" "$DECORATION_SELECTED" 10; }
icons_in() {
  near "${A[1]}" "$1" 12 && near "${A[2]}" "$2" 12 && near "${A[3]}" "$3" 12
}
opened() { bar_selected && icons_in "$PLANTER" "$BENCH" "$FOUNTAIN"; }
sorted() { icons_in "$BENCH" "$PLANTER" "$FOUNTAIN"; }
clothes_shown() { near "${A[0]}" "$CLOTHES" 12; }
# The icon fills the cell.
hat_shown() { [ "${A[1]}" -ge 1000 ]; }
item_gone() { ! near "${A[0]}" "$CELL" 12 && [ "${A[1]}" -eq 0 ]; }
item_marked() { near "${A[0]}" "$MARKER" 16; }
item_worn() { near "${A[0]}" "$EQUIPPED" 16; }
options_shown() { near "${A[0]}" "$OPTIONS_BACK" 8; }
marked() { near "${A[0]}" "$MARKER" 16; }
closed() { bar_shown && ! near "${A[1]}" "$PLANTER" 12 && ! near "${A[2]}" "$BENCH" 12; }
# The rightmost pixel of the first cell's green (hovered it is brighter) on a row above its
# name: the list clips at its left, where the cell starts.
green_right_edge() {
  "$E2E_PYTHON" - "$tmp/shot.xwd" "$here" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from xwd_image import read
width, height, pixel = read(sys.argv[1])
for x in range(215, 160, -1):
    r, g, b = pixel(x, 340)
    if abs(r - 76) <= 24 and abs(g - 172) <= 24 and abs(b - 76) <= 24:
        print(x)
        break
else:
    print(0)
PY
}

# Waits for the F3 save NAME of the user "default", reads it into $tmp/NAME.objects and lets
# the steps go on (saved_NAME).
read_save() {
  local saves=$tmp/home/Documents/Skyroute/Save/default
  at_file "$saves/lastsavedfile.ini" "lastsave=$1"
  "$SKYROUTE_SAVE_READER" "$saves/$1.qv2" >"$tmp/$1.objects" || fail "the save reader cannot read $1.qv2"
  touch "$tmp/saved_$1"
}
# A value KEY of the save reader's line LINE ("" when the line lacks it).
value_of() { grep -oE " $2=[^ ]*" <<<"$1" | head -n 1 | cut -d= -f2; }
# Whether the comma-separated LIST holds ID.
listed() { tr ',' '\n' <<<"$1" | grep -qx -- "$2"; }

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=$7
  trap 'end_left "${pid:-}"' EXIT
  case $name in
  build)
    MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
    SETTINGS=$'gulf286=1\r\nAutoSave=none\r\ngrass=0\r\n'
    start_in ombrix3test perftest
    start_steps "$here/items/build.steps"
    shot_until bar bar_shown p $BAR_PROBE
    bar_shown || fail "the build options bar shows ${A[0]} at ($BAR_PROBE), not \"decoration\" ($DECORATION)"
    # shellcheck disable=SC2086
    shot_until opened opened p $BAR_PROBE $CELLS
    opened || fail "the build menu shows ${A[*]}: not \"decoration_selected\" and the icons in build order"
    rest=$(green_right_edge)
    at_mark hovered
    for _ in $(seq 60); do
      shot
      [ "$(green_right_edge)" -ge $((rest + 2)) ] && break
      sleep 0.1
    done
    grown=$(green_right_edge)
    [ "$grown" -ge $((rest + 2)) ] || fail "under the mouse the first icon's right edge went from x $rest to $grown only"
    touch "$tmp/hovered.shot"
    shot_until selected marked p $EDGE
    marked || fail "the clicked item shows ${A[0]} at its edge, not its gold marker"
    # shellcheck disable=SC2086
    shot_until sorted sorted p $BAR_PROBE $CELLS
    sorted || fail "sorted by attractiveness the cells show ${A[*]}"
    shot_until closed closed p $BAR_PROBE $CELLS
    closed || fail "after \"exitbuildoptions\" the bar and cells show ${A[*]}"
    shot_until options options_shown p $OPTIONS_PROBE
    options_shown || fail "the radar's \"mainmenu\" did not open the options: ${A[0]}"
    ended_cleanly "after the quit question's yes"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  inventory)
    [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
    MARKS='menu|Perform state change to state mainmenu succeed
airport|Perform state change to state airport succeed
deletebox|Throw away: Throw the Straw hat away for good?'
    post_quest airport_public 1 <<'QUEST'
<post0>
<type.st>itemgive</type.st>
<objectname.st>human_strawhat</objectname.st>
<objectfolder.st>user</objectfolder.st>
<objectnumber.l>1</objectnumber.l>
</post0>
QUEST
    mkdir -p "$tmp/home/Documents/Skyroute"
    cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
    start_steps "$here/items/inventory.steps"
    shot_until arrived clothes_shown p $CLOTHES_PROBE
    clothes_shown || fail "the inventory bar shows ${A[0]} at ($CLOTHES_PROBE), not \"clothes\" ($CLOTHES)"
    # shellcheck disable=SC2086
    shot_until opened hat_shown p $CELL_PROBE $STRAW_QUERY
    hat_shown || fail "the inventory's first cell shows ${A[1]} straw pixels, not the straw hat's icon"
    shot_until selected item_marked p $CELL_EDGE
    item_marked || fail "the clicked straw hat shows ${A[0]} at its edge, not its gold marker"
    shot_until worn item_worn p $EQUIPPED_PROBE
    item_worn || fail "after \"use\" the straw hat shows ${A[0]}, not the green equipped mark"
    read_save worn
    avatar=$(grep -m 1 '^object 0 user' "$tmp/worn.objects") || fail "the save \"worn\" has no avatar first"
    straw=$(grep -m 1 -F ' user\human_strawhat ' "$tmp/worn.objects") || fail "the save \"worn\" holds no straw hat"
    cap=$(grep -m 1 -F ' user\human_cap ' "$tmp/worn.objects") || fail "the save \"worn\" holds no cap"
    avatar_id=$(value_of "$avatar" id) straw_id=$(value_of "$straw" id) cap_id=$(value_of "$cap" id)
    [ -n "$avatar_id" ] && [ -n "$straw_id" ] && [ -n "$cap_id" ] ||
      fail "no ids in the save \"worn\": $avatar / $straw / $cap"
    for held in "$straw_id" "$cap_id"; do
      listed "$(value_of "$avatar" inventorylist)" "$held" ||
        fail "the hat $held is not in the avatar's inventory list: $(value_of "$avatar" inventorylist)"
    done
    [ "$(value_of "$straw" parentid)" = "$avatar_id" ] ||
      fail "the worn straw hat hangs on \"$(value_of "$straw" parentid)\", not on the avatar $avatar_id"
    [ "$(value_of "$cap" parentid)" != "$avatar_id" ] || fail "the cap $cap_id still hangs on the avatar beside the straw hat"
    # shellcheck disable=SC2086
    shot_until deleted item_gone p $CELL_PROBE $STRAW_QUERY
    item_gone || fail "after \"delete\" and \"Yes\" the first cell still shows the straw hat"
    read_save deleted
    avatar=$(grep -m 1 '^object 0 user' "$tmp/deleted.objects") || fail "the save \"deleted\" has no avatar first"
    [ "$(value_of "$avatar" id)" = "$avatar_id" ] || fail "the avatar is $(value_of "$avatar" id) in \"deleted\""
    ! grep -F ' user\human_strawhat ' "$tmp/deleted.objects" | grep -qE " id=$straw_id( |$)" ||
      fail "the deleted straw hat $straw_id is still saved"
    ! listed "$(value_of "$avatar" inventorylist)" "$straw_id" ||
      fail "the deleted straw hat $straw_id stays in the inventory list: $(value_of "$avatar" inventorylist)"
    cap=$(grep -F ' user\human_cap ' "$tmp/deleted.objects" | grep -E " id=$cap_id( |$)") ||
      fail "the cap $cap_id is gone from the save \"deleted\""
    [ "$(value_of "$cap" parentid)" = "$avatar_id" ] ||
      fail "after the straw hat went the cap hangs on \"$(value_of "$cap" parentid)\", not on the avatar $avatar_id"
    terminated_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  *) fail "no run $name" ;;
  esac
  exit 0
fi

window_test "$@"
saved_game "${4:-}"
xvfb_runs "$0" "build inventory" "$saved"
echo "PASS: items${skipped:+ (skipped:$skipped)}"
