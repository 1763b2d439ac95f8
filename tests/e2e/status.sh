#!/usr/bin/env bash
# The avatar status frame in the game's window on the OpenGL device under Xvfb, driven by the
# input injector (tests/e2e/status/frame.steps) and judged on screenshots at the places the
# sample layouts give (data/init/menu, 800 x 600) and on the console log. The data copy's
# start-up definition enters the test state "ombrix3test" on the level "perftest", whose
# location quest (in the data copy: primary, two objectives, the second's text "[]") opens
# the frame with "openmenu" "avatarstatus" (developer mode: the copy's language table gains
# their texts):
#   - the frame opens on its quest list with one row: its background and its "unsolved"
#     marker show, the second place stays empty;
#   - a click on the row shows its selection marker and the quest info on the quest's text;
#   - "experience" shows three bars, the first as long as the walker's (the avatar's)
#     "satemergency" of perftest.loc says;
#   - the frame's "exit" closes it with its page; the window's close button and the quit
#     question's "exit" end the program with exit code 0 and an empty error log.
#   status.sh EXE DATA INJECTOR                    the run (inside its own in_xvfb.sh)
#   status.sh --run NAME EXE DATA INJECTOR TMP     one run
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"

QUEST_TEXT=perftestquest
# The avatar's first experience value in perftest.loc (tools/locgen keeps it).
EMERGENCY=0.75

# The test level's location quest: a primary quest of two objectives that stay open while
# the frame is looked at (no save window opens here); the second's text is "[]", which the
# quest list leaves out.
status_quest() {
  put_location_quest perftest <<QUEST
<quest>
<type.st>primary</type.st>
<text.st>$QUEST_TEXT</text.st>
<precommandlist>
<count.ul>1</count.ul>
<pre0>
<type.st>openmenu</type.st>
<name.st>avatarstatus</name.st>
<open.b>1</open.b>
</pre0>
</precommandlist>
<objectivelist>
<count.ul>2</count.ul>
<obj0>
<type.st>guicontainerstate</type.st>
<text.st>objecttestwindow</text.st>
<containername.st>loadsavemenu</containername.st>
<containeropen.b>1</containeropen.b>
</obj0>
<obj1>
<type.st>guicontainerstate</type.st>
<text.st>perftesthidden</text.st>
<containername.st>loadsavemenu</containername.st>
<containeropen.b>1</containeropen.b>
</obj1>
</objectivelist>
</quest>
QUEST
  # Their texts in the data copy's language table: the second objective's is "[]".
  "$E2E_PYTHON" - "$tmp/data/text/en.txt" <<'PY'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-16").read()
text += "quest\tperftestquest\tThe avatar's quests and experience.\t\t\t\t\r\n"
text += "quest\tperftesthidden\t[]\t\t\t\t\r\n"
open(path, "w", encoding="utf-16", newline="").write(text)
PY
}

# A point inside a box "x0 y0 x1 y1", at the fractions FX FY of its size.
inside() {
  local -a box=($1)
  echo $((box[0] + (box[2] - box[0]) * $2 / 100)) $((box[1] + (box[3] - box[1]) * $3 / 100))
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6
  trap 'end_left "${pid:-}"' EXIT
  MARKS='frame|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
  start_in ombrix3test perftest
  status_quest
  # The places and colours of the sample layouts and textures.
  row0=$(layout_box objectivelist objectivelistentry 0)
  row1=$(layout_box objectivelist objectivelistentry 1)
  unsolved=$(layout_box objectivelistentry unsolved 0 objectivelist objectivelistentry)
  marker=$(layout_box objectivelistentry selecteditem 0 objectivelist objectivelistentry)
  frame=$(layout_box avatarstatus avatarstatusback)
  tab=$(layout_box avatarstatus experience)
  ROW_BACK=$(texture_colour objectivelistentry/objectivelistentry)
  UNSOLVED=$(texture_colour objectivelistentry/unsolved)
  SELECTED=$(texture_colour objectivelistentry/selecteditem)
  FRAME_BACK=$(texture_colour avatarstatus/avatarstatusback)
  TAB=$(texture_colour avatarstatus/tab)
  GREEN=$(texture_colour avatarstatus_experience/bargreen)
  RED=$(texture_colour avatarstatus_experience/barred)
  # The row's background left of its texts, right of the selection strip; the second place.
  read -r back_x back_y < <(inside "$row0" 3 85)
  read -r empty_x empty_y < <(inside "$row1" 3 85)
  read -r unsolved_x unsolved_y < <(inside "$unsolved" 50 50)
  read -r marker_x marker_y < <(inside "$marker" 50 50)
  # The frame's background between its tabs and its exit; its tab "experience" beside its label.
  read -r frame_x frame_y < <(inside "$frame" 82 60)
  read -r tab_x tab_y < <(inside "$tab" 10 50)
  start_steps "$here/status/frame.steps"

  list_shown() { near "${A[0]}" "$ROW_BACK" 8 && near "${A[1]}" "$UNSOLVED" 8 && near "${A[3]}" "$TAB" 8; }
  shot_until opened list_shown p $back_x $back_y p $unsolved_x $unsolved_y p $empty_x $empty_y p $tab_x $tab_y
  list_shown || fail "no frame with a quest row: its background shows ${A[0]} (not $ROW_BACK), its marker ${A[1]} (not $UNSOLVED), the frame's tab ${A[3]} (not $TAB)"
  near "${A[2]}" "$ROW_BACK" 8 && fail "a second row shows: the objective \"[]\" is listed"
  opened=$(grep -cF "Quest info: $QUEST_TEXT" "$log" || true)
  [ "$opened" -ge 1 ] || fail "the quest list opened without the quest info on \"$QUEST_TEXT\""
  # Each row loads the row layout anew: its controls have their texts in the language table.
  ! grep -q "No entry.*available in language file for:.objectivelistentry" "$log" ||
    fail "the quest row's layout found no language rows: $(grep -m 3 "No entry.*objectivelistentry" "$log")"

  marked() { near "${A[0]}" "$SELECTED" 8; }
  shot_until clicked marked p $marker_x $marker_y
  marked || fail "the clicked row shows ${A[0]}, not its selection marker $SELECTED"
  at_count $((opened + 1)) "Quest info: $QUEST_TEXT"

  # The experience page's three bars: green up to the value, red after it, on each bar's
  # middle line.
  bar_queries=()
  for bar in 0 1 2; do
    read -r x0 y0 x1 y1 < <(layout_box avatarstatus_experience bargreen $bar)
    middle=$(((y0 + y1) / 2))
    bar_queries+=(f "$x0" "$middle" "$x1" $((middle + 1)) $GREEN 24 f "$x0" "$middle" "$x1" $((middle + 1)) $RED 24)
  done
  read -r bar_x0 _ bar_x1 _ < <(layout_box avatarstatus_experience bargreen 0)
  bar_width=$((bar_x1 - bar_x0))
  bars_shown() { [ $((A[0] + A[1])) -gt 0 ] && [ $((A[2] + A[3])) -gt 0 ] && [ $((A[4] + A[5])) -gt 0 ]; }
  shot_until experience bars_shown "${bar_queries[@]}"
  bars_shown || fail "the experience page shows no three bars: ${A[*]}"
  want=$("$E2E_PYTHON" -c "print(round($EMERGENCY * $bar_width))")
  [ "${A[0]}" -ge $((want - 2)) ] && [ "${A[0]}" -le $((want + 2)) ] ||
    fail "the first bar is ${A[0]} green pixels of $bar_width, the avatar's $EMERGENCY is $want"

  closed() { ! near "${A[0]}" "$FRAME_BACK" 12 && ! near "${A[1]}" "$TAB" 8 && [ "${A[2]}" -eq 0 ]; }
  shot_until closed closed p $frame_x $frame_y p $tab_x $tab_y "${bar_queries[@]:0:9}"
  closed || fail "\"exit\" left the frame or its page: ${A[*]}"
  ended_cleanly "after the quit question's exit"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
  exit 0
fi

window_test "$@"
xvfb_runs "$0" frame
echo "the avatar status frame: its quest list's row, its marker and quest info, the experience bars and exit: ok"
