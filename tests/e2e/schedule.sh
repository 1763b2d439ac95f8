#!/usr/bin/env bash
# The widebody's week plan on the airline path's day-3 save (tests/e2e/airline_path: its
# periodic route plan with an order flight and a maintenance, one of its flights taken off that
# day, saved "orders" at noon), continued by the real program in its window under Xvfb, driven
# by the input injector (tests/e2e/schedule/plan.steps) and judged on screenshots at the places
# the sample layouts give (data/init/menu, 800 x 600) and on its saves (the save reader,
# SKYROUTE_SAVE_READER). The save is made the profile and the program starts straight into the
# state "worldmap" (developer mode), whose location quest in the data copy opens the airplane
# list on its first airplane; Pause stops the clock; the airplane info's schedule tab closes
# that airplane's plan and the flight info over the list, the widebody's row and the tab open
# the widebody's plan:
# - each planned flight's first cell shows its kind's embark colour (tools/menugen) +- 12 at
#   the cell its departure gives, the time marker stands at the day's fraction;
# - a click on the cell of its flight that took off today and "statistic": digits in the flight
#   info's revenue row;
#   a click on the maintenance's cell: the maintenance window; "increase" twice, F3: the save's
#   maintenance ends 60 minutes later;
# - "periodic" makes the plan ordinary; a route flight dragged two rows down (or more, until the
#   airplane can reach its start from the plan's end): the save's entry departs as many days
#   later on the half hour, the chain of ports and times unbroken; one dragged
#   and released beside the grid: the save's plan unchanged; Delete on a selected flight (and Yes
#   for a booked one): gone from the save; "periodic": the save's PERIODICSCHEDULE is the plan's
#   days;
# - the close button and "exit": exit code 0, an empty error log.
#   schedule.sh EXE DATA INJECTOR PATHTEST                the run (inside in_xvfb.sh)
#   schedule.sh --run NAME EXE DATA INJECTOR TMP PATHTEST one run
# PATHTEST is the airline path's test program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='worldmap|Perform state change to state worldmap succeed
quitbox|captionexitgame: textquit'

MINUTE=100
DAY=$((1440 * MINUTE))
HALF=$((30 * MINUTE))

# The grid's cells (scheduleentry, 48 x 7) and the time bar of the layout, in pixels as
# fractions of the window: cell (ROW, COLUMN) from x 56.25 + 9.375 COLUMN, y 356 + 18.75 ROW.
cell_x() { echo $(((5625 + 9375 * $1 / 10) / 100)); }
cell_y() { echo $(((35600 + 1875 * $1) / 100)); }
cell_centre() { echo $(($(cell_x "$2") + 4)) $(($(cell_y "$1") + 9)); }

saved_objects() {
  "$SKYROUTE_SAVE_READER" "$saves/$1.qv2" >"$tmp/$1.objects" || fail "the save reader cannot read $1.qv2"
}
plan() { "$E2E_PYTHON" "$here/schedule/plan.py" "$@"; }

# Waits for the save NAME that the steps make by F3, reads it and lets the steps go on.
at_save() {
  at_file "$saves/lastsavedfile.ini" "lastsave=$1"
  saved_objects "$1"
  touch "$tmp/saved_$1"
}

# The flights of a save as the arrays F_* by their index in the plan.
read_flights() {
  F_NUMBER=() F_TYPE=() F_ROW=() F_COL=() F_CELLS=() F_BOOKED=() F_LOCKED=() F_FLOWN=() F_DEP=() F_ARR=()
  F_FROM=() F_TO=()
  local n t r c k b l e d a s g
  while read -r n t r c k b l e d a s g; do
    F_NUMBER+=("$n") F_TYPE+=("$t") F_ROW+=("$r") F_COL+=("$c") F_CELLS+=("$k") F_BOOKED+=("$b")
    F_LOCKED+=("$l") F_FLOWN+=("$e") F_DEP+=("$d") F_ARR+=("$a") F_FROM+=("$s") F_TO+=("$g")
  done < <(plan flights "$tmp/$1.objects")
  [ "${#F_NUMBER[@]}" -gt 0 ] || fail "no widebody's plan in $1.qv2"
}
# The index of the first flight passing the test, "" for none.
#   pick TEST
pick() {
  local i
  for i in "${!F_NUMBER[@]}"; do
    "$1" "$i" && { echo "$i"; return 0; }
  done
  echo ""
}
# The flight's cells all in one row of the week.
in_one_row() { [ "${F_ROW[$1]}" -ge 0 ] && [ $((F_COL[$1] + F_CELLS[$1])) -le 48 ]; }

ended_without_errors() {
  ended_cleanly
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 5 "$logs/error.log")"
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 pathtest=$7
  trap 'end_left "${pid:-}"' EXIT
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  path_save orders AirlinePath.PassengersAndAnOrderFlyThreeDaysAndTheirSaveLoadsByteForByte orders
  profile=$(find "$tmp/home/Documents/Skyroute/Save" -maxdepth 1 -name "*.usr" | head -n 1)
  [ -n "$profile" ] || fail "the airline path left no profile"
  cp "$saves/orders.qv2" "$profile"
  open_menu_quest worldmap airplanelist 0
  start_in worldmap worldmap
  saved_objects orders
  read_flights orders
  # The points of the controls that the layouts place: the flight info's "statistic", the
  # maintenance's duration's "increase" and the plan's "periodic".
  point statistic 132 90
  read -r ix0 iy0 ix1 iy1 < <(layout_box maintenanceinfo increase 1)
  point increase $(((ix0 + ix1) / 2)) $(((iy0 + iy1) / 2))
  read -r px0 py0 px1 py1 < <(layout_box airplaneinfo_schedule periodic)
  point periodic $(((px0 + px1) / 2)) $(((py0 + py1) / 2))
  read -r sx0 sy0 sx1 sy1 < <(layout_box airplaneinfo schedule_on)
  point scheduletab $(((sx0 + sx1) / 2)) $(((sy0 + sy1) / 2))
  start_steps "$here/schedule/plan.steps"
  at_mark worldmap
  # The list's rows (airplanelistentry) from (16, 96) 224 x 33, one every 36.66 pixels; the
  # first airplane's flight info lies over them until the schedule tab closes.
  list_row=$(plan list "$tmp/orders.objects")
  [ "$list_row" -lt 5 ] || fail "the widebody would be row $list_row of the airplane list, out of sight"
  ROW_BACK=$(texture_colour airplanelistentry/infoback)
  row_y=$((96 + 3666 * list_row / 100))
  listed() { [ "${A[0]}" -ge 2500 ]; }
  point widebody 128 $((row_y + 16))
  # shellcheck disable=SC2086
  shot_until listed listed f 16 $row_y 240 $((row_y + 33)) $ROW_BACK 8
  listed || fail "the widebody's row of the airplane list does not show once the schedule tab closed: ${A[0]} pixels"

  # 1. Each flight's first cell in its kind's embark colour (the selected one's beneath the
  # selection's overlay, which is clear at its top); the time marker (white) along the row above the time bar at the day's fraction.
  declare -A EMBARK
  for kind in route order maintenance auto; do
    case $kind in
    route) EMBARK[$kind]=$(texture_colour airplaneinfo_scheduleentry/routeflight_embark) ;;
    order) EMBARK[$kind]=$(texture_colour airplaneinfo_scheduleentry/order_embark) ;;
    maintenance) EMBARK[$kind]=$(texture_colour airplaneinfo_scheduleentry/maintainance_embark) ;;
    auto) EMBARK[$kind]=$(texture_colour airplaneinfo_scheduleentry/autofly_embark) ;;
    esac
  done
  queries=() judged=() kinds=()
  # A periodic plan draws the rows after its period as its repeats, dimmed: a flight there is
  # judged by the later steps, which make the plan ordinary.
  read -r saved_period _ < <(plan period "$tmp/orders.objects")
  case $saved_period in '' | none) saved_period=0 ;; esac
  for i in "${!F_NUMBER[@]}"; do
    [ "${F_ROW[$i]}" -ge 0 ] || continue
    [ "$saved_period" -le 0 ] || [ "${F_ROW[$i]}" -lt "$saved_period" ] || continue
    x=$(cell_x "${F_COL[$i]}") y=$(cell_y "${F_ROW[$i]}")
    queries+=(f "$x" "$y" $((x + 9)) $((y + 18)) ${EMBARK[${F_TYPE[$i]}]} 12)
    judged+=("$i")
  done
  [ "${#judged[@]}" -ge 5 ] || fail "only ${#judged[@]} of the widebody's flights start in the plan's days"
  for ((x = 40; x < 520; x++)); do queries+=(p "$x" 327); done
  minute=$(plan clock "$tmp/orders.objects")
  cells_shown() {
    local k
    for k in "${!judged[@]}"; do [ "${A[$k]}" -ge 8 ] || return 1; done
  }
  shot_until shown cells_shown "${queries[@]}"
  for k in "${!judged[@]}"; do
    i=${judged[$k]}
    [ "${A[$k]}" -ge 8 ] || fail "flight ${F_NUMBER[$i]} (${F_TYPE[$i]}) shows ${A[$k]} pixels of its embark colour at row ${F_ROW[$i]}, column ${F_COL[$i]}"
  done
  marker=$(for ((k = ${#judged[@]}; k < ${#A[@]}; k++)); do
    [ "$(sum "${A[$k]}")" -lt 720 ] || echo $((40 + k - ${#judged[@]}))
  done | awk '{ s += $1; n++ } END { if (n) printf "%d", s / n }')
  [ -n "$marker" ] || fail "no time marker above the time bar"
  expected=$(((5625 + 45000 * minute / 1440) / 100))
  [ "${marker#-}" -ge $((expected - 3)) ] && [ "$marker" -le $((expected + 3)) ] ||
    fail "the time marker stands at x $marker, not at $expected for minute $minute of the day"

  # 2. The flown flight's cell: the flight info; its "statistic" page: digits in the revenue row.
  flown_one() {
    [ "${F_TYPE[$1]}" = route ] && [ "${F_ROW[$1]}" = 0 ] && [ "${F_LOCKED[$1]}" = 1 ] && [ "${F_BOOKED[$1]}" -gt 0 ]
  }
  i=$(pick flown_one)
  [ -n "$i" ] || fail "no route flight of the widebody that took off today with passengers in orders.qv2"
  # shellcheck disable=SC2046
  point flown $(cell_centre 0 "${F_COL[$i]}")
  TAB_ON=$(texture_colour flightinfo/tab_on)
  info_up() { near "${A[0]}" "$TAB_ON" 12; }
  # The page tabs' corners, clear of their labels.
  shot_until flightinfo info_up p 20 81
  info_up || fail "no flight info on the flown flight: its page tab ${A[0]}"
  VALUE_BACK=$(texture_colour flightinfo/valueback)
  read -r vx0 vy0 vx1 vy1 < <(layout_box flightinfo valueentry 2)
  statistic_up() { near "${A[0]}" "$TAB_ON" 12; }
  # shellcheck disable=SC2086
  shot_until statistic statistic_up p 100 81 f $vx0 $vy0 $vx1 $vy1 $VALUE_BACK 40
  statistic_up || fail "no statistic page: its tab ${A[0]}"
  [ $(((vx1 - vx0) * (vy1 - vy0) - A[1])) -ge 30 ] || fail "the revenue row shows no digits"

  # "periodic" makes the plan ordinary, so that the days after the period show their own
  # flights (the maintenance may lie there). The grid follows the toggle at its next timed
  # update: until then the day covers lie over the later rows and take their clicks, so the
  # maintenance's own first cell is awaited too.
  maintenance_one() { [ "${F_TYPE[$1]}" = maintenance ] && in_one_row "$1"; }
  m=$(pick maintenance_one)
  [ -n "$m" ] || fail "no maintenance of the widebody within a day of the week"
  PERIODIC_OFF=$(texture_colour airplaneinfo_schedule/periodic)
  ordinary() { near "${A[0]}" "$PERIODIC_OFF" 12 && [ "${A[1]}" -ge 8 ]; }
  mx=$(cell_x "${F_COL[$m]}") my=$(cell_y "${F_ROW[$m]}")
  # shellcheck disable=SC2086
  shot_until ordinary ordinary p $((px0 + 3)) $((py0 + 3)) \
    f "$mx" "$my" $((mx + 9)) $((my + 18)) ${EMBARK[maintenance]} 12
  ordinary || fail "\"periodic\" leaves the plan periodic: ${A[0]}; the maintenance's cell shows ${A[1]} pixels of its colour"

  # 3. The maintenance's cell: the maintenance window, its duration's "increase" twice.
  # shellcheck disable=SC2046
  point maintenance $(cell_centre "${F_ROW[$m]}" "${F_COL[$m]}")
  MAINTENANCE_BACK=$(texture_colour maintenanceinfo/maintenanceinfoback)
  INCREASE=$(texture_colour maintenanceinfo/increase)
  maintenance_up() { near "${A[0]}" "$MAINTENANCE_BACK" 12 && near "${A[1]}" "$INCREASE" 12; }
  shot_until maintenanceinfo maintenance_up p 250 196 p $(((ix0 + ix1) / 2)) $(((iy0 + iy1) / 2))
  maintenance_up || fail "no maintenance window with its duration's increase: ${A[*]}"
  at_save increased
  arrival=$(plan flights "$tmp/increased.objects" | awk -v n="${F_NUMBER[$m]}" '$1 == n { print $10 }')
  [ "$arrival" = $((F_ARR[m] + 60 * MINUTE)) ] ||
    fail "the maintenance ends at ${arrival:-none} in increased.qv2, not 60 minutes after ${F_ARR[m]}"

  # 4. A route flight two rows down, or more: as many days later on the half hour.
  read_flights increased
  movable() {
    [ "${F_TYPE[$1]}" = route ] && [ "${F_FLOWN[$1]}" = 0 ] && [ "${F_LOCKED[$1]}" = 0 ] &&
      [ "${F_BOOKED[$1]}" = 0 ] && [ "${F_ROW[$1]}" -le 4 ] && in_one_row "$1"
  }
  # Pressed where the entry's left edge lands on the flight's first cell once the drag lifts
  # it centred under the pointer.
  drag_points() {
    local i=$1 name=$2 x y w
    x=$(cell_x "${F_COL[$i]}") y=$(($(cell_y "${F_ROW[$i]}") + 9)) w=$((F_CELLS[i] * 9375 / 1000))
    point "${name}_1" $((x + w / 2 + 1)) "$y"
    point "${name}_2" $((x + w / 2)) "$y"
    point "${name}_to" $((x + w / 2 + $3)) $((y + $4))
    # Last: the steps wait for it.
    point "$name" $((x + w / 2 + 2)) "$y"
  }
  d=$(pick movable)
  [ -n "$d" ] || fail "no unbooked route flight of the widebody to drag"
  # Dropped behind the plan's end, the flight waits for the transfer that brings the airplane to
  # its start, which the plan's last flights decide; a day behind the end holds any transfer
  # of the sample world (the longest, jfk to sin, takes the widebody under 19 hours).
  end=0
  for i in "${!F_NUMBER[@]}"; do
    [ "$i" = "$d" ] || [ "${F_ARR[$i]}" -le "$end" ] || end=${F_ARR[$i]}
  done
  days=2
  while [ $((F_DEP[d] + days * DAY)) -lt $((end + DAY)) ]; do days=$((days + 1)); done
  [ $((F_ROW[d] + days)) -le 6 ] ||
    fail "flight ${F_NUMBER[$d]} of row ${F_ROW[$d]} has no row of the week $days days later, a day behind the plan's end $end"
  drag_points "$d" moved 0 $(($(cell_y $((F_ROW[d] + days))) - $(cell_y "${F_ROW[$d]}")))
  at_save moved
  moved=$(plan flights "$tmp/moved.objects" |
    awk -v dep=$((F_DEP[d] + days * DAY)) -v s="${F_FROM[$d]}" -v t="${F_TO[$d]}" \
      '$2 == "route" && $9 == dep && $11 == s && $12 == t { print $1 }')
  [ -n "$moved" ] || fail "no ${F_FROM[$d]}->${F_TO[$d]} $days days after ${F_DEP[$d]} in moved.qv2"
  [ $(((F_DEP[d] + days * DAY) % HALF)) -eq 0 ] || fail "the moved flight departs off the half hour"
  plan flights "$tmp/moved.objects" | awk -v n="${F_NUMBER[$d]}" '$1 == n { exit 1 }' ||
    fail "the dragged flight ${F_NUMBER[$d]} stays in its place too"
  chain=$(plan chain "$tmp/moved.objects")
  [ "$chain" = ok ] || fail "the plan's chain breaks after the drag: $chain"

  # 5. One released beside the grid: the plan unchanged.
  read_flights moved
  besides() { movable "$1" && [ "${F_NUMBER[$1]}" != "$moved" ]; }
  b=$(pick besides)
  [ -n "$b" ] || fail "no second unbooked route flight to drag"
  # Pressed on its last cell (the airplane list may lie over the grid's left part by now) and
  # released far right of the grid, below the airplane information.
  x=$(($(cell_x $((F_COL[b] + F_CELLS[b] - 1))) + 6)) y=$(($(cell_y "${F_ROW[$b]}") + 9))
  point beside_1 $((x - 1)) "$y"
  point beside_2 $((x - 2)) "$y"
  point beside_to 700 560
  point beside "$x" "$y"
  at_save beside
  same=$(plan same "$tmp/moved.objects" "$tmp/beside.objects")
  [ "$same" = ok ] || fail "the flight released beside the grid changed the plan: $same"
  # Lifted and planned again: under a new number.
  plan flights "$tmp/beside.objects" | awk -v n="${F_NUMBER[$b]}" '$1 == n { exit 1 }' ||
    fail "the flight ${F_NUMBER[$b]} was not lifted from the plan"

  # 6. Delete on a selected flight, for a booked one Yes on the question: gone; "periodic": the
  # plan's days as its period. The day-3 save books no flight that is not yet locked (bookings
  # begin 240 minutes before take-off, locks 120): an unbooked one goes without the question.
  read_flights beside
  deletable() {
    [ "${F_FLOWN[$1]}" = 0 ] && [ "${F_LOCKED[$1]}" = 0 ] && [ "${F_TYPE[$1]}" != auto ] && [ "${F_ROW[$1]}" -ge 0 ]
  }
  booked_one() { deletable "$1" && [ "${F_BOOKED[$1]}" -gt 0 ]; }
  k=$(pick booked_one)
  [ -n "$k" ] || k=$(pick deletable)
  [ -n "$k" ] || fail "no unflown flight of the widebody to delete in beside.qv2"
  mapfile -t box < <(box_queries)
  if [ "${F_BOOKED[$k]}" -gt 0 ]; then
    point yes 272 375
    yes_no() { near "${A[0]}" "$BOX_BUTTON" 24 && near "${A[4]}" "$BOX_BUTTON" 24; }
  else
    point yes 790 590
    yes_no() { ! near "${A[0]}" "$BOX_BUTTON" 24; }
  fi
  # shellcheck disable=SC2046
  point booked $(cell_centre "${F_ROW[$k]}" "${F_COL[$k]}")
  # shellcheck disable=SC2068
  shot_until deletebox yes_no ${box[@]}
  if [ "${F_BOOKED[$k]}" -gt 0 ]; then
    two_button_box "the question on deleting a booked flight"
  else
    yes_no || fail "a question on deleting the unbooked flight ${F_NUMBER[$k]}"
  fi
  at_save periodic
  plan flights "$tmp/periodic.objects" | awk -v n="${F_NUMBER[$k]}" '$1 == n { exit 1 }' ||
    fail "the flight ${F_NUMBER[$k]} stays after Delete"
  read -r period days < <(plan period "$tmp/periodic.objects")
  [ "$days" -ge 1 ] || fail "the plan spans more than a week"
  [ "$period" = "$days" ] || fail "the save's PERIODICSCHEDULE is $period, not the plan's $days days"
  ended_without_errors
  exit 0
fi

window_test "$@"
pathtest=$(realpath "$4")
xvfb_runs "$0" "plan" "$pathtest"
echo "the widebody's week plan: its flights' cells and the time marker, its flight of the day's revenue," \
  "the maintenance lengthened, a drag two days on, a drop beside the grid, a flight deleted," \
  "the plan periodic again: ok"
