#!/usr/bin/env bash
# The staff windows on the airline path's "first" save (its widebody bought with its least
# crew), continued by the real program in its window under Xvfb, started into the world map in
# developer mode and driven by the input injector (tests/e2e/staff/*.steps). The data copy's
# location quest puts the applicants pilot1 and steward1 on the market (the save's market may
# hold no staff) and opens the airplane list in mode 0, the crew tab and the staff list on the
# applications. Run "hire": two applicant rows or more (the save's market may hold staff of its
# own); the first pilot's row (found by its profession icon's colour) double-clicked, Pause, F3
# "hired": the save holds one more pilot of player 0 than "first", a first-level one (the
# applicants' level; the save reader shows no CARRIER or INVENTORYLIST); exit code 0, an empty
# error log. Run "crew": the hire, then "hired" made the profile (as the game's continue makes
# it: a start in the world map loads the profile, not the last save) and continued on the
# employees: with the pilot and unassigned filters the hired pilot's row alone; dragged onto
# the crew tab's background, the tab's next pilot picture shows it and the save "onit" has it
# in an airplane's PILOTIDLIST; a right click on that picture takes it off ("off"); a right
# click on its row and the question's yes dismiss it ("gone": no longer saved); an empty error
# log.
#   staff.sh EXE DATA INJECTOR PATHTEST                every run (each inside in_xvfb.sh)
#   staff.sh --run NAME EXE DATA INJECTOR TMP PATHTEST one run
# PATHTEST is the airline path's test program; the save reader comes as SKYROUTE_SAVE_READER.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='worldmap|Perform state change to state worldmap succeed
quitbox|captionexitgame: textquit'
FIRST=AirlinePath.AFreeGamesRoutesAndFlightsSurviveASaveAndALoadInANewProcess

# The world map's location quest of the data copy: the applicants, then the windows.
staff_quest() {
  copy_data
  mkdir -p "$tmp/data/init/quest/location"
  cat >"$tmp/data/init/quest/location/worldmap.qst" <<QST
<quest>
<visible.b>0</visible.b>
<objectivelist>
<count.ul>0</count.ul>
</objectivelist>
<precommandlist>
<count.ul>5</count.ul>
<pre0>
<type.st>marketaddobject</type.st>
<objectfolder.st>staff\\employees</objectfolder.st>
<objectname.st>pilot1</objectname.st>
<objectmarker.st>applicantpilot</objectmarker.st>
</pre0>
<pre1>
<type.st>marketaddobject</type.st>
<objectfolder.st>staff\\employees</objectfolder.st>
<objectname.st>steward1</objectname.st>
<objectmarker.st>applicantsteward</objectmarker.st>
</pre1>
<pre2>
<type.st>openmenu</type.st>
<name.st>airplanelist</name.st>
<open.b>1</open.b>
<state.ul>0</state.ul>
</pre2>
<pre3>
<type.st>openmenu</type.st>
<name.st>airplaneinfo_staff</name.st>
<open.b>1</open.b>
</pre3>
<pre4>
<type.st>openmenu</type.st>
<name.st>stafflist</name.st>
<open.b>1</open.b>
<state.ul>$1</state.ul>
</pre4>
</precommandlist>
</quest>
QST
}

# The queries of the list's first two cells (the row background's pixels) and of the pilot
# icon's place in each of its eight cells; the areas in $tmp/cell.area and $tmp/icon.area.
row_queries() {
  local back pilot x0 y0 x1 y1 cell top dy
  back=$(texture_colour stafflistentry/infoback)
  pilot=$(texture_colour stafflistentry/pilot)
  for cell in 0 1; do
    read -r x0 y0 x1 y1 < <(layout_box stafflist listentry "$cell")
    echo f "$x0" "$y0" "$x1" "$y1" $back 12
  done
  echo "$(((x1 - x0) * (y1 - y0)))" >"$tmp/cell.area"
  top=$(layout_box stafflist listentry 0 | cut -d' ' -f2)
  read -r x0 y0 x1 y1 < <(layout_box stafflistentry pilot 0 stafflist listentry)
  for cell in 0 1 2 3 4 5 6 7; do
    dy=$(($(layout_box stafflist listentry "$cell" | cut -d' ' -f2) - top))
    echo f $((x0 + 1)) $((y0 + dy + 1)) $((x1 - 1)) $((y1 + dy - 1)) $pilot 12
  done
  echo "$(((x1 - x0 - 2) * (y1 - y0 - 2)))" >"$tmp/icon.area"
}
two_rows() {
  local area
  area=$(cat "$tmp/cell.area")
  [ $((A[0] * 10)) -ge $((area * 3)) ] && [ $((A[1] * 10)) -ge $((area * 3)) ]
}
pilot_icon() { [ $((A[$1 + 2] * 10)) -ge $(($(cat "$tmp/icon.area") * 5)) ]; }
# The player's pilots in a save's objects listing (the save reader's).
#   pilots_of OBJECTS
pilots_of() { grep -aF 'staff\employees\pilot' "$1" | grep -acF ' playernumber=0 ' || true; }

# The hire: "first" continued, the pilot applicant double-clicked and saved as "hired".
hire_run() {
  path_save path "$FIRST" first
  copy_data
  start_in worldmap worldmap
  staff_quest 0
  mapfile -t queries < <(row_queries)
  start_steps "$here/staff/hire.steps"
  at_mark worldmap
  # shellcheck disable=SC2086
  shot_until listed two_rows ${queries[*]}
  two_rows || fail "the applications show ${A[0]} and ${A[1]} pixels of rows in their first two cells, not two applicants or more"
  row=-1
  for cell in 7 6 5 4 3 2 1 0; do
    pilot_icon "$cell" && row=$cell
  done
  [ "$row" -ge 0 ] || fail "no applicant row shows the pilot icon (${A[*]:2} of $(cat "$tmp/icon.area") pixels)"
  read -r x0 y0 x1 y1 < <(layout_box stafflist listentry "$row")
  echo $(((x0 + x1) / 2)) $(((y0 + y1) / 2)) >"$tmp/pilotrow"
  at_mark hired
  touch "$tmp/hired.shot"
  saves=$tmp/home/Documents/Skyroute/Save/default
  at_file "$saves/lastsavedfile.ini" "lastsave=hired"
  touch "$tmp/saved"
  ended_cleanly "after the quit question's yes"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
  "$SKYROUTE_SAVE_READER" "$saves/hired.qv2" >"$tmp/hired.objects" || fail "the save reader cannot read hired.qv2"
  "$SKYROUTE_SAVE_READER" "$saves/first.qv2" >"$tmp/first.objects" || fail "the save reader cannot read first.qv2"
  before=$(pilots_of "$tmp/first.objects")
  after=$(pilots_of "$tmp/hired.objects")
  [ "$after" -eq $((before + 1)) ] || fail "hired.qv2 holds $after pilots of player 0, not one more than first.qv2's $before"
  # The applicant is a first-level pilot; the market's stock keeps the others (player -1).
  grep -aF 'staff\employees\pilot1 ' "$tmp/hired.objects" | grep -aqF ' playernumber=0 ' ||
    fail "hired.qv2 holds no first-level pilot of player 0: $(grep -F 'staff\employees\pilot1 ' "$tmp/hired.objects")"
}

# The crew: "hired" continued on the employees with the pilot and unassigned filters; the
# hired pilot dragged onto the crew tab, taken off by a right click there, and dismissed by a
# right click on its row; a save after each (crew.steps).
# The hired pilot's saved number in a save's objects listing (none when it holds none).
hired_id() { grep -aF 'staff\employees\pilot1 ' "$1" | grep -aF ' playernumber=0 ' | grep -oE ' id=[0-9]+' | cut -d= -f2 || true; }
# The pilots of player 0's airplanes in a save's objects listing, "," around each (the crew
# tab shows the airplane list's selection, whichever of them it is).
crew_of() {
  echo ",$(grep -a '^object [0-9]* airplane[\]' "$1" | grep -aF ' playernumber=0 ' | grep -oE ' pilotidlist=[0-9,]*' |
    cut -d= -f2 | grep . | paste -sd,),"
}
# The crew tab's third pilot picture (the widebody's two pilots hold the first two), then
# box_queries' first place.
slot_queries() {
  local x0 y0 x1 y1
  read -r x0 y0 x1 y1 < <(layout_box airplaneinfo_staff pilot 2)
  echo f $((x0 + 1)) $((y0 + 1)) $((x1 - 1)) $((y1 - 1)) "$(texture_colour airplaneinfo_staff/pilot)" 12
  echo "$(((x1 - x0 - 2) * (y1 - y0 - 2)))" >"$tmp/slot.area"
}
# On the answers (A) to row_queries then slot_queries: how many rows the first two cells
# show, and whether the pilot picture fills the slot.
row_count() {
  local area=$(($(cat "$tmp/cell.area") * 3 / 10)) n=0
  [ "${A[0]}" -ge "$area" ] && n=1
  [ "${A[1]}" -ge "$area" ] && n=$((n + 1))
  echo "$n"
}
slot_filled() { [ $((A[10] * 10)) -ge $(($(cat "$tmp/slot.area") * 5)) ]; }
slot_empty() { [ $((A[10] * 10)) -lt "$(cat "$tmp/slot.area")" ]; }
one_row() { [ "$(row_count)" -eq 1 ] && pilot_icon 0 && slot_empty; }
on_crew() { slot_filled; }
off_crew() { slot_empty && [ "$(row_count)" -eq 1 ]; }
asked() { near "${A[11]}" "$BOX_BUTTON" 24; }
no_row() { [ "$(row_count)" -eq 0 ]; }
# Waits for the steps' save NAME, then lets them go on.
saved_as() {
  at_file "$saves/lastsavedfile.ini" "lastsave=$1"
  touch "$tmp/$1.saved"
}
crew_run() {
  local profile queries id
  hire_run
  # The game's continue makes the save the profile, which a start in the world map loads.
  profile=$(find "$tmp/home/Documents/Skyroute/Save" -maxdepth 1 -name '*.usr' | head -n 1)
  [ -n "$profile" ] || fail "no profile beside the saves"
  cp "$saves/hired.qv2" "$profile"
  # The first start's records would mark the second's states at once.
  rm -f "$logs"/*.log
  staff_quest 1
  mapfile -t queries < <(row_queries; slot_queries; box_queries | cut -d' ' -f1-3)
  start_steps "$here/staff/crew.steps"
  at_mark worldmap
  # shellcheck disable=SC2086
  shot_until filtered one_row ${queries[*]}
  one_row || fail "the pilot and unassigned filters show $(row_count) rows (${A[0]}, ${A[1]} pixels), pilot icon ${A[2]}, slot ${A[10]}, not the hired pilot's row alone"
  # shellcheck disable=SC2086
  shot_until dropped on_crew ${queries[*]}
  on_crew || fail "the crew tab's third pilot picture shows ${A[10]} of $(cat "$tmp/slot.area") pixels of the pilot's colour after the drop"
  saved_as onit
  # shellcheck disable=SC2086
  shot_until freed off_crew ${queries[*]}
  off_crew || fail "after the right click on the crew picture: slot ${A[10]} pixels, $(row_count) rows"
  saved_as off
  # shellcheck disable=SC2086
  shot_until asked asked ${queries[*]}
  asked || fail "no question after the right click on the row: ${A[11]}"
  # shellcheck disable=SC2086
  shot_until dismissed no_row ${queries[*]}
  no_row || fail "the dismissed pilot's row stays: ${A[0]} pixels"
  saved_as gone
  ended_cleanly "after the quit question's yes"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
  for save in onit off gone; do
    "$SKYROUTE_SAVE_READER" "$saves/$save.qv2" >"$tmp/$save.objects" || fail "the save reader cannot read $save.qv2"
  done
  id=$(hired_id "$tmp/onit.objects")
  [ -n "$id" ] || fail "onit.qv2 holds no hired pilot"
  grep -qF ",$id," <<<"$(crew_of "$tmp/onit.objects")" || fail "onit.qv2's airplanes' pilots $(crew_of "$tmp/onit.objects") lack the hired pilot $id"
  before=$(crew_of "$tmp/hired.objects" | tr ',' '\n' | grep -c .)
  id=$(hired_id "$tmp/off.objects")
  [ -n "$id" ] || fail "off.qv2 holds no hired pilot"
  grep -qF ",$id," <<<"$(crew_of "$tmp/off.objects")" && fail "off.qv2's airplanes still have the hired pilot $id"
  [ "$(crew_of "$tmp/off.objects" | tr ',' '\n' | grep -c .)" -eq "$before" ] ||
    fail "off.qv2's airplanes have the pilots $(crew_of "$tmp/off.objects"), not hired.qv2's $(crew_of "$tmp/hired.objects")"
  [ -z "$(hired_id "$tmp/gone.objects")" ] || fail "gone.qv2 still holds the hired pilot"
  [ "$(pilots_of "$tmp/gone.objects")" -eq "$(pilots_of "$tmp/first.objects")" ] || fail "gone.qv2 holds $(pilots_of "$tmp/gone.objects") pilots of player 0, not first.qv2's"
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 pathtest=$7
  trap 'end_left "${pid:-}"' EXIT
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  case $name in
  hire) hire_run ;;
  crew) crew_run ;;
  *) fail "no run $name" ;;
  esac
  exit 0
fi

window_test "$@"
pathtest=$(realpath "$4")
xvfb_runs "$0" "hire crew" "$pathtest"
echo "staff: every run passed"
