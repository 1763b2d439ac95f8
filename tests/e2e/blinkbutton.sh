#!/usr/bin/env bash
# A quest that opens the settings window and makes a button of it blink, in the game's window
# on the OpenGL device under Xvfb, driven by the input injector (tests/e2e/blinkbutton/): a new
# free game reaches the public airport, whose location quest in the data copy opens "settings"
# and highlights its "ok" in the window's blink colour ("color": between white and the style's
# colour, black while the data sets none), then waits for a day change. The window shows as
# it does over the main menu; two pictures 0.15 s or more apart differ at the centre of "ok" and
# not at the centre of "cancel" beside it. The close button and "exit" end the run cleanly.
#   blinkbutton.sh EXE DATA INJECTOR                  every run (each inside in_xvfb.sh)
#   blinkbutton.sh --run NAME EXE DATA INJECTOR TMP   one run
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
# The settings window's panel (tools/menugen), and the centres of its "ok" and "cancel".
SETTINGS_BACK="42 58 78"
OK="476 510" CANCEL="596 510"

# The public airport's location quest: its pre-commands open the window and start the blink,
# and its day-change objective keeps it running meanwhile.
blink_quest() {
  airport_quest <<'QUEST'
<quest>
<objectivelist>
<count.ul>1</count.ul>
<obj0>
<type.st>daychange</type.st>
</obj0>
</objectivelist>
<precommandlist>
<count.ul>2</count.ul>
<pre0>
<type.st>openmenu</type.st>
<name.st>settings</name.st>
<open.b>1</open.b>
</pre0>
<pre1>
<type.st>guihighlightbutton</type.st>
<buttonname.st>ok</buttonname.st>
<buttonfolder.st>settings</buttonfolder.st>
<color.b>1</color.b>
</pre1>
</precommandlist>
</quest>
QUEST
}

# The window's picture into FILE, bracketed by the clock in nanoseconds: "before after".
timed_shot() {
  local before
  before=$(date +%s%N)
  xwd -silent -id "$window" -out "$1" || fail "no screenshot"
  echo "$before $(date +%s%N)"
}
# The pixels "r g b" of a picture FILE at the centres of "ok" and "cancel", into A.
buttons_of() { mv "$1" "$tmp/shot.xwd"; ask p $OK p $CANCEL; }

# The window is up over the airport once its panel shows at two points.
settings_shown() { near "${A[0]}" "$SETTINGS_BACK" 8 && near "${A[1]}" "$SETTINGS_BACK" 8; }

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6
  trap 'end_left "${pid:-}"' EXIT
  MARKS="menu|Perform state change to state mainmenu succeed
newgame|Perform state change to state newgame succeed
selection|Free play selection opened
quest|Usermanager: Created Quest [airport_public]!
quitbox|captionexitgame: textquit"
  blink_quest
  start_steps "$here/blinkbutton/settings.steps"
  # As over the main menu: the panel opaque, the graphics tab brighter and bluer than the
  # audio tab beside it.
  shot_until quest settings_shown p 150 500 p 400 474 p 290 112 p 140 112
  settings_shown || fail "the settings window does not show over the airport (${A[0]}, ${A[1]})"
  graphics=(${A[2]}) audio=(${A[3]})
  [ "${graphics[2]}" -gt $((audio[2] + 15)) ] ||
    fail "the graphics tab (${A[2]}) is not the chosen one (audio ${A[3]})"
  ! grep -qF "Init GUISETTINGS failed!" "$logs"/*.log || fail "the settings window did not load"
  # The pairs of pictures whose capture times lie at least 0.15 s apart, whatever the lag of
  # one capture: the first pair whose "ok" changed by 20 is the blink's (a pair may straddle
  # the blink's turn, or fall on one frame when a loaded machine draws a frame in more than
  # the gap). "cancel" stays as it was in every such pair.
  window=$(xwininfo -name Skyroute | awk '/Window id:/ {print $4}')
  [ -n "$window" ] || fail "no window named Skyroute"
  blinked= pairs=0
  for _ in $(seq 40); do
    read -r a0 a1 < <(timed_shot "$tmp/a.xwd")
    while [ $(($(date +%s%N) - a1)) -lt 170000000 ]; do sleep 0.01; done
    read -r b0 b1 < <(timed_shot "$tmp/b.xwd")
    [ $((b0 - a1)) -ge 150000000 ] || continue
    pairs=$((pairs + 1))
    buttons_of "$tmp/a.xwd"
    ok_a=${A[0]} cancel_a=${A[1]}
    buttons_of "$tmp/b.xwd"
    ok_b=${A[0]} cancel_b=${A[1]}
    near "$cancel_a" "$cancel_b" 8 || fail "\"cancel\" changed from $cancel_a to $cancel_b in 0.2 s"
    if [ "$(distance "$ok_a" "$ok_b")" -ge 20 ]; then
      blinked="$ok_a -> $ok_b"
      break
    fi
  done
  [ "$pairs" -gt 0 ] || fail "no two pictures 0.15 s apart"
  [ -n "$blinked" ] || fail "\"ok\" does not blink: $ok_a and $ok_b in $pairs pairs 0.15 s or more apart"
  echo "ok blinks: $blinked; cancel $cancel_a"
  touch "$tmp/checked"
  ended_cleanly
  exit 0
fi

window_test "$@"
xvfb_runs "$0" blink
echo "a quest opens the settings window over the public airport and its \"ok\" blinks beside a steady \"cancel\": ok"
