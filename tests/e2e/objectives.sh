#!/usr/bin/env bash
# The object objectives in the game's window on the OpenGL device under Xvfb, driven by the
# input injector (tests/e2e/objectives/cancel.steps), developer mode. The data copy's start-up
# definition enters the airport at objecttest.loc, where the avatar arrives beside the marked
# cube and the location quest "objecttest" is given. F3 opens the save window and a click
# closes it by its Cancel button: with the avatar near the cube, the window opened and the
# button pressed, the quest is fulfilled and its post-command gives the message quest, which
# posts its news. F3, "first", Enter: first.qv2 holds that message and no longer the quest.
# SIGTERM ends the program with exit code 0.
#   objectives.sh EXE DATA INJECTOR             the run (inside its own in_xvfb.sh)
#   objectives.sh --run NAME EXE DATA INJECTOR TMP
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='quest|Usermanager: Created Quest [objecttest]!
posted|Usermanager: Created Quest [objecttestdone]!'

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6
  trap 'end_left "${pid:-}"' EXIT
  copy_data
  sed -i 's/^startstate = mainmenu$/startstate = airport\nstartlevel = objecttest/' "$tmp/data/skyroute.def"
  grep -qx 'startlevel = objecttest' "$tmp/data/skyroute.def" || fail "the start-up definition could not be set"
  start_steps "$here/objectives/cancel.steps"
  at_mark quest
  in_order "Load location objecttest.loc succeed" "Usermanager: Created Quest [objecttest]!"
  at_mark posted
  in_order "Usermanager: Created Quest [objecttest]!" "Usermanager: Created Quest [objecttestdone]!"
  saves=$HOME/Documents/Skyroute/Save/default
  at_file "$saves/lastsavedfile.ini" "lastsave=first"
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  "$SKYROUTE_SAVE_READER" "$saves/first.qv2" >"$tmp/first.objects" || fail "the save reader cannot read first.qv2"
  grep -qx 'message objecttestdone' "$tmp/first.objects" || fail "the save holds no news objecttestdone"
  ! grep -qx 'quest objecttest' "$tmp/first.objects" || fail "the save still holds the quest objecttest"
  no_gl_error
  terminated_cleanly
  exit 0
fi

window_test "$@"
xvfb_runs "$0" objectives
echo "the object test's quest is fulfilled at its airport, its news posted and saved: ok"
