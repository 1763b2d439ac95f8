#!/usr/bin/env bash
# The balance windows on the airline path's forty game days (tests/e2e/airline_path: a free
# game without a loan and three computer airlines booking, saved as "fortydays"), continued by the
# real program in its window under Xvfb, driven by the input injector (tests/e2e/balance/) and
# judged on screenshots at the places the sample layouts give (data/init/menu/statistic*.txt,
# 800 x 600). The save is made the profile and the program starts straight into the state
# "worldmap" (developer mode), where the data copy's location quest opens the window by its
# layout's name.
# "table": "statistic" shows the profit and loss table on the current day: each airline's
# boss's portrait in its colour (tools/menugen) +- 12 in its column, as the save orders the
# airlines, and letters in the player's "routeincome" and "sum" cells; ten presses of
# "zoomout" change the header's pixels and hide the day buttons.
# "chart": "chart" shows the chart with no line, only its white zero line (+- 8) along the
# canvas's middle row; "salary"'s line switch draws salary's line, its "graphcolors" colour
# +- 12 at each of its seven points where the player's last seven days of salaries map; player
# 1's marker changes the deposit's pixels, and "zoomout" the point labels' (weeks).
# "compare": "statistic_compare" shows four cards, each with its boss's portrait and letters in
# its three ratings; its "exit" closes it (no portrait left).
# Each run ends by the window's close button and "exit" with exit code 0 and an empty error log.
#   balance.sh EXE DATA INJECTOR PATHTEST                every run (each inside in_xvfb.sh)
#   balance.sh --run NAME EXE DATA INJECTOR TMP PATHTEST one run
# PATHTEST is the airline path's test program; the save reader comes as SKYROUTE_SAVE_READER.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='worldmap|Perform state change to state worldmap succeed
quest|Usermanager: Created Quest [worldmap]!
quitbox|captionexitgame: textquit'

# The bosses' portrait colours (tools/menugen) by the avatar presets' names.
declare -A PORTRAIT=([brenwick]="200 60 60" [valdane]="60 110 200" [tarrabo]="60 170 80" [morostin]="210 170 40")
# The table's background and a day button's picture.
TABLE_BACK="34 44 56"
DAY_BUTTON="48 112 176"
# The table (statistic_profitloss): portraits centred at x 300 + 128 d, y 126; cells of column
# 0 from x 240 to 360, row r from y 168 + 13.5 r, 13 high; the header from (360, 63) to
# (600, 87); "start"'s picture from (464, 516).
portrait_queries() {
  local d
  for d in 0 1 2 3; do echo p $((300 + 128 * d)) 126; done
}
cell_rect() { echo 242 $((169 + 27 * $1 / 2)) 358 $((180 + 27 * $1 / 2)); }
# The comparison (statistic_compare): card k = 2 x + y, its portrait centred at
# (104 + 352 x, 117 + 228 y), its three rating values from (296 + 352 x, 108 + 24 i + 228 y),
# 80 x 21.
card_portrait() { echo $((104 + 352 * ($1 / 2))) $((117 + 228 * ($1 % 2))); }
rating_rect() {
  local x=$(($1 / 2)) y=$(($1 % 2))
  echo $((296 + 352 * x)) $((108 + 24 * $2 + 228 * y)) $((376 + 352 * x)) $((129 + 24 * $2 + 228 * y))
}

# The airlines' bosses in player order: the save holds the avatars ("user\<boss>") in it, the
# player's first and the computer airlines' after it as the new game made them.
bosses_in_player_order() {
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  "$SKYROUTE_SAVE_READER" "$saves/fortydays.qv2" >"$tmp/fortydays.objects" ||
    fail "the save reader cannot read fortydays.qv2"
  grep -oE '^object [0-9]+ user\\(brenwick|valdane|tarrabo|morostin) ' "$tmp/fortydays.objects" |
    sed -E 's/^object [0-9]+ user\\([a-z]+) $/\1/'
}

# The path's forty days as the profile, the location quest of the world map opening LAYOUT in
# the data copy, and the test's own start-up definition: straight into the state "worldmap".
#   start_on_the_balance LAYOUT STEPS
start_on_the_balance() {
  path_save month AirlinePath.AFreeGamesMonthKeepsItsAccountsAndRivalsAndItsSavesLoadByteForByte fortydays
  local profile
  profile=$(find "$tmp/home/Documents/Skyroute/Save" -maxdepth 1 -name "*.usr" | head -n 1)
  [ -n "$profile" ] || fail "the airline path left no profile"
  cp "$saves/fortydays.qv2" "$profile"
  open_menu_quest worldmap "$1"
  start_in worldmap worldmap
  start_steps "$here/balance/$2"
  at_mark worldmap
}

# On the answers A: each column's portrait in its boss's colour.
portraits_shown() {
  local d
  for d in 0 1 2 3; do near "${A[$d]}" "${PORTRAIT[${boss[$d]}]}" 12 || return 1; done
}
# Letters on the table's background in the rectangle X0 Y0 X1 Y1: the pixels far from it.
letters() {
  local -a back
  read -r -a back <<<"$TABLE_BACK"
  echo $((($3 - $1) * ($4 - $2) - $(probe f "$1" "$2" "$3" "$4" "${back[@]}" 40)))
}
# The header's pixels, one "r g b" a line.
header_pixels() {
  local x y points=()
  for ((y = 63; y < 87; y += 2)); do
    for ((x = 360; x < 600; x += 2)); do points+=(p "$x" "$y"); done
  done
  probe "${points[@]}"
}
whole_game() { ! near "${A[0]}" "$DAY_BUTTON" 12; }
cards_shown() {
  local k
  for k in 0 1 2 3; do near "${A[$k]}" "${PORTRAIT[${boss[$k]}]}" 12 || return 1; done
}
# None of the portraits shows: the window closed.
cards_gone() {
  local k
  for k in 0 1 2 3; do near "${A[$k]}" "${PORTRAIT[${boss[$k]}]}" 12 && return 1; done
  return 0
}
# The chart (statistic_profitloss_chartmode): the canvas's top-left pixel and size, the frame's
# "chart" toggle, salary's line switch in the legend's first row, player 1's marker and
# "zoomout"; salary's line colour (init/menucontrollers, the first of "graphcolors"), the
# deposit's text and the point labels under the canvas.
CANVAS_X=64 CANVAS_Y=128 CANVAS=256
SALARY_COLOUR="255 96 64"
DEPOSIT_RECT="176 516 336 540"
LABELS_RECT="42 417 320 453"
# The canvas pixels of the player's salaries at the chart's seven points, from the save: the
# last seven whole days of its ACCOUNT (19 types a day, salary the first), scaled as the chart
# scales a single line.
salary_points() {
  "$E2E_PYTHON" - "$tmp/fortydays.objects" <<'PY'
import re, sys
line = next(l for l in open(sys.argv[1], encoding="latin-1") if " account=" in l)
account = [int(v) for v in re.search(r" account=([-0-9,]*)", line).group(1).split(",")]
days = len(account) // 19 - 1
values = [account[k * 19] for k in range(days - 7, days)]
low, high = min(values), max(values)
margin = max(abs(0.1 * high), abs(0.1 * low), 0.05)
bottom = low - margin
scale = 255.0 / (high - low + 2 * margin)
for p, v in enumerate(values):
    print(int(0.5 + p * 255.0 / 6), 256 - int(0.5 + (v - bottom) * scale))
PY
}
# White along the canvas's middle row (+- 8), and on the whole canvas.
zero_line_queries() {
  echo f $CANVAS_X $((CANVAS_Y + 120)) $((CANVAS_X + CANVAS)) $((CANVAS_Y + 137)) 255 255 255 8
  echo f $CANVAS_X $CANVAS_Y $((CANVAS_X + CANVAS)) $((CANVAS_Y + CANVAS)) 255 255 255 8
}
only_zero_line() { [ "${A[0]}" -ge 240 ] && [ "${A[0]}" -eq "${A[1]}" ]; }
# Salary's colour about each of its points.
salary_queries() {
  local x y
  while read -r x y; do
    echo f $((CANVAS_X + x - 2)) $((CANVAS_Y + y - 2)) $((CANVAS_X + x + 3)) $((CANVAS_Y + y + 3)) $SALARY_COLOUR 12
  done <"$tmp/salary.points"
}
salary_drawn() { local a; for a in "${A[@]}"; do [ "$a" -ge 1 ] || return 1; done; }
# A text's look: its light pixels in strips of 16 columns.
strips() {
  local -a r=($1)
  local x
  for ((x = r[0]; x < r[2]; x += 16)); do echo f $x ${r[1]} $((x + 16)) ${r[3]} 255 255 255 60; done
}
changed_from() { [ "${A[*]}" != "$1" ]; }
deposit_changed() { changed_from "$deposit_before"; }
labels_changed() { changed_from "$labels_before"; }

ended_without_errors() {
  ended_cleanly
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 5 "$logs/error.log")"
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 pathtest=$7
  trap 'end_left "${pid:-}"' EXIT
  case $name in
  table)
    start_on_the_balance statistic table.steps
    mapfile -t boss < <(bosses_in_player_order)
    [ "${#boss[@]}" -eq 4 ] || fail "the save holds ${#boss[@]} airlines' avatars, not 4: ${boss[*]}"
    mapfile -t queries < <(portrait_queries)
    # shellcheck disable=SC2086
    shot_until quest portraits_shown ${queries[*]} p 467 519
    portraits_shown || fail "the columns' portraits show ${A[*]:0:4}, not those of ${boss[*]}"
    near "${A[4]}" "$DAY_BUTTON" 12 || fail "no day button on the current day: ${A[4]}"
    # shellcheck disable=SC2046
    for row in 1 21; do
      [ "$(letters $(cell_rect $row))" -ge 8 ] || fail "the player's cell in row $row shows no letters"
    done
    header_pixels >"$tmp/header.current"
    shot_until zoomed whole_game p 467 519
    whole_game || fail "the day buttons show for the whole game: ${A[0]}"
    header_pixels >"$tmp/header.total"
    changed=$(paste -d ' ' "$tmp/header.current" "$tmp/header.total" |
      awk '{ m = 0; for (c = 1; c <= 3; c++) { d = $c - $(c + 3); if (d < 0) d = -d; if (d > m) m = d }
             if (m >= 40) n++ } END { print n + 0 }')
    [ "$changed" -ge 10 ] || fail "only $changed of the header's pixels changed for the whole game"
    ended_without_errors
    ;;
  chart)
    start_on_the_balance statistic chart.steps
    mapfile -t boss < <(bosses_in_player_order)
    salary_points >"$tmp/salary.points"
    [ "$(wc -l <"$tmp/salary.points")" -eq 7 ] || fail "no seven days of salaries in fortydays.qv2"
    table_up() { near "${A[0]}" "$DAY_BUTTON" 12; }
    shot_until quest table_up p 467 519
    table_up || fail "no balance table: ${A[0]}"
    mapfile -t queries < <(zero_line_queries)
    # shellcheck disable=SC2086
    shot_until chart only_zero_line ${queries[*]}
    only_zero_line || fail "the empty chart shows ${A[0]} white pixels along its middle row of ${A[1]} on it"
    mapfile -t queries < <(salary_queries)
    # shellcheck disable=SC2086
    shot_until salary salary_drawn ${queries[*]}
    salary_drawn || fail "salary's line at its points $(tr '\n' ' ' <"$tmp/salary.points"): ${A[*]} pixels"
    mapfile -t deposit < <(strips "$DEPOSIT_RECT")
    mapfile -t labels < <(strips "$LABELS_RECT")
    # shellcheck disable=SC2086
    ask ${deposit[*]}
    deposit_before="${A[*]}"
    # shellcheck disable=SC2086
    ask ${labels[*]}
    labels_before="${A[*]}"
    # shellcheck disable=SC2086
    shot_until rival deposit_changed ${deposit[*]}
    deposit_changed || fail "player 1's marker leaves the deposit as it was: ${A[*]}"
    # shellcheck disable=SC2086
    shot_until weeks labels_changed ${labels[*]}
    labels_changed || fail "\"zoomout\" leaves the point labels as they were: ${A[*]}"
    ended_without_errors
    ;;
  compare)
    start_on_the_balance statistic_compare compare.steps
    mapfile -t boss < <(bosses_in_player_order)
    [ "${#boss[@]}" -eq 4 ] || fail "the save holds ${#boss[@]} airlines' avatars, not 4: ${boss[*]}"
    queries=()
    for k in 0 1 2 3; do queries+=(p $(card_portrait $k)); done
    shot_until quest cards_shown "${queries[@]}"
    cards_shown || fail "the cards' portraits show ${A[*]}, not those of ${boss[*]}"
    back=(42 54 70)
    for k in 0 1 2 3; do
      for i in 0 1 2; do
        # shellcheck disable=SC2046
        set -- $(rating_rect $k $i)
        within=$(probe f "$1" "$2" "$3" "$4" "${back[@]}" 40)
        [ $((($3 - $1) * ($4 - $2) - within)) -ge 8 ] || fail "card $k shows no letters in its rating $((i + 1))"
      done
    done
    # shellcheck disable=SC2086
    shot_until exited cards_gone "${queries[@]}"
    cards_gone || fail "\"exit\" leaves the cards' portraits: ${A[*]}"
    ended_without_errors
    ;;
  esac
  exit 0
fi

window_test "$@"
[ -x "${4:-}" ] || { echo "FAIL: no airline path test program \"${4:-}\""; exit 1; }
pathtest=$(realpath "$4")
xvfb_runs "$0" "table chart compare" "$pathtest"
echo "the airline path's forty days in the balance table (the bosses' portraits, the player's figures, the" \
  "whole game's period), in its chart (the zero line, salary's line at its days, a rival's deposit, weeks)" \
  "and in the airline comparison (four cards and their ratings): ok"
