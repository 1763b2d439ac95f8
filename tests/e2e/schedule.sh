#!/usr/bin/env bash
# The airplane's week plan on savegame.sh's saved free game, in the game's window under Xvfb,
# driven by the input injector (tests/e2e/schedule/toggle.steps) and judged on screenshots at
# the places the sample layouts give (data/init/menu, 800 x 600), in developer mode: started
# straight into the world map, where the data copy's location quest opens the airplane list in
# mode 0, whose selected start airplane opens the airplane information window and with it the
# week plan: its panel in its colour (tools/menugen) +- 12 beside the grid, the current week's
# mark shown and the first week's not. The information window's schedule toggle closes the
# plan (no panel left) and opens it again. The close button and "exit": exit code 0, an empty
# error log.
#   schedule.sh EXE DATA INJECTOR SAVED                 the run (inside xvfb-run)
#   schedule.sh --run NAME EXE DATA INJECTOR TMP SAVED  one run
# SAVED is savegame.sh's results folder (its RESULTS argument).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='worldmap|Perform state change to state worldmap succeed
quitbox|captionexitgame: textquit'

centre() { local -a b=($1); echo $(((b[0] + b[2]) / 2)) $(((b[1] + b[3]) / 2)); }

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=$7
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null || true' EXIT
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
  copy_data
  start_in worldmap worldmap
  mkdir -p "$tmp/data/init/quest/location"
  cat >"$tmp/data/init/quest/location/worldmap.qst" <<'QST'
<quest>
<visible.b>0</visible.b>
<objectivelist>
<count.ul>0</count.ul>
</objectivelist>
<precommandlist>
<count.ul>1</count.ul>
<pre0>
<type.st>openmenu</type.st>
<name.st>airplanelist</name.st>
<open.b>1</open.b>
<state.ul>0</state.ul>
</pre0>
</precommandlist>
</quest>
QST
  panel=$(texture_colour airplaneinfo_schedule/scheduleback)
  week=$(texture_colour airplaneinfo_schedule/week)
  # The panel below the grid's buttons, the current week's mark (index 2) and the first's.
  read -r bx0 _ bx1 by1 < <(layout_box airplaneinfo_schedule scheduleback)
  read -r px py < <(echo $(((bx0 + bx1) / 3)) $((by1 - 6)))
  read -r wx wy < <(centre "$(layout_box airplaneinfo_schedule week 2)")
  read -r fx fy < <(centre "$(layout_box airplaneinfo_schedule week 0)")
  queries=(p "$px" "$py" p "$wx" "$wy" p "$fx" "$fy")
  plan_shown() { near "${A[0]}" "$panel" 12 && near "${A[1]}" "$week" 12 && ! near "${A[2]}" "$week" 12; }
  plan_gone() { ! near "${A[0]}" "$panel" 12; }
  start_steps "$here/schedule/toggle.steps"
  at_mark worldmap
  shot_until shown plan_shown "${queries[@]}"
  plan_shown || fail "the week plan over the world map: the panel ${A[0]} (not $panel), the weeks' marks ${A[1]} and ${A[2]} (the current one $week)"
  centre "$(layout_box airplaneinfo schedule_on)" >"$tmp/toggle"
  shot_until closed plan_gone "${queries[@]}"
  plan_gone || fail "the schedule toggle leaves the week plan's panel: ${A[0]}"
  shot_until reopened plan_shown "${queries[@]}"
  plan_shown || fail "the schedule toggle does not open the week plan again: ${A[*]}"
  ended_cleanly "after the quit question's yes"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
  exit 0
fi

window_test "$@"
saved_game "${4:-}"
xvfb_runs "$0" "toggle" "$saved"
echo "the world map's airplane information window opens the start airplane's week plan, and its schedule toggle closes and opens it: ok"
