#!/usr/bin/env bash
# The sample mission in the game's window on the OpenGL device, under Xvfb. The data copy's
# start-up definition enters the airport at missiontest.loc, whose location quest starts a
# mission game and gives each airline its deposit target; the player's is its start money, so
# the first check wins the mission and the game goes to the meeting room. The window then
# shows it: a chair stands out from the floor beside it, and the picture is not the airport's
# (its sky at the top, an airliner on the apron). The OpenGL device reports no error, and
# SIGTERM ends the program with exit code 0.
#   mission.sh EXE DATA INJECTOR             the run (inside its own in_xvfb.sh)
#   mission.sh --run NAME EXE DATA INJECTOR TMP
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# The public airport's picture at the top of the window (its sky) and on the apron (the
# right airliner's wing); the meeting room shows its floor in both places.
AIRPORT_SKY="129 129 149"
AIRPORT_AIRLINER="203 203 195"

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='meeting|Perform state change to state meeting succeed'

# The meeting room drawn: the back of the front left chair, a shade of its navy cloth
# (tools/scenegen's chair, 0.14 0.2 0.42 of white) all over, stands out from the floor beside it.
SEAT_CLOTH="36 51 107"
meeting_shown() {
  [ "${A[0]}" -ge 360 ] && [ "$(distance "${A[1]}" "${A[2]}")" -ge 40 ]
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6
  trap 'end_left "${pid:-}"' EXIT
  copy_data
  sed -i 's/^startstate = mainmenu$/startstate = airport\nstartlevel = missiontest/' "$tmp/data/skyroute.def"
  grep -qx 'startlevel = missiontest' "$tmp/data/skyroute.def" || fail "the start-up definition could not be set"
  : >"$tmp/none.steps"
  start_steps "$tmp/none.steps"
  wait_for 1800 "the mission's quest" logged "Usermanager: Created Quest [missiontest]!"
  # The location quest's pre-commands give the mission quests before it is itself created.
  at_mark meeting
  in_order "Load location missiontest.loc succeed" "Start game at bkk" "Usermanager: Created Quest [missiontest0]!" \
           "Usermanager: Created Quest [missiontest3]!" "Usermanager: Created Quest [missiontest]!" \
           "Perform state change to state meeting succeed"
  shot_until meeting meeting_shown s 275 262 295 282 $SEAT_CLOTH 12 p 285 272 p 250 305 p 400 5 p 600 130
  meeting_shown || fail "no seat stands out from the floor: ${A[0]} of 400 cloth pixels, ${A[1]} and ${A[2]}"
  [ "$(distance "${A[3]}" "$AIRPORT_SKY")" -gt 24 ] || fail "the window shows the airport's sky: ${A[3]}"
  [ "$(distance "${A[4]}" "$AIRPORT_AIRLINER")" -gt 24 ] || fail "the window shows the airport's airliner: ${A[4]}"
  no_gl_error
  terminated_cleanly
  exit 0
fi

window_test "$@"
xvfb_runs "$0" mission
echo "the sample mission is won and the meeting room shown: ok"
