#!/usr/bin/env bash
# The airline path's saves continued by the real program in its window under Xvfb, each from
# the export its in-process case leaves (tests/e2e/airline_path): a free game with its routes and flights, a widebody bought,
# a rival's airplane from the variant catalogue, their names and crews) saves "first"; the
# program starts on that user's folders, pauses, continues it at the airport and saves it as
# "second" (savegame.sh's continue steps), the same file as "first", and ends cleanly. The
# path's flights save "midflight" a game minute before the start airplane touches down at sin;
# the program continues it, releases the pause and saves it again: the airplane is on the
# ground at sin, and no error is recorded. The path's passengers and order save "orders" on
# their third day, loaded and saved again as "orders_again" in a process of its own; the
# program continues it and saves "second", the same file. The path's forty game days save
# "fortydays"; the program continues it and saves it as "second", the same file, the
# airline's forty days of deposit entries and account blocks in it. The save reader comes as
# SKYROUTE_SAVE_READER.
#   airline_continue.sh EXE DATA INJECTOR PATHTEST                every run (inside in_xvfb.sh)
#   airline_continue.sh --run NAME EXE DATA INJECTOR TMP PATHTEST one run
# PATHTEST is the airline path's test program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='menu|Perform state change to state mainmenu succeed
airport|Perform state change to state airport succeed
quitbox|captionexitgame: textquit'

# The airline path's export NAME of its test FILTER holds SAVE and the profile naming it; the
# program continues it with the STEPS, which save it as NEW, and ends cleanly.
#   continue_path_save NAME FILTER SAVE STEPS NEW
continue_path_save() {
  local name=$1 filter=$2 save=$3 steps=$4 new=$5
  path_save "$name" "$filter" "$save"
  rm -f "$saves/$new.qv2"
  rm -f "$tmp/saved"
  start_steps "$here/savegame/$steps"
  at_file "$saves/lastsavedfile.ini" "lastsave=$new"
  grep -qF "Load user file" "$log" || fail "no profile loaded on continuing"
  [ -s "$saves/$new.qv2" ] || fail "no $new.qv2"
  touch "$tmp/saved"
  ended_cleanly
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 pathtest=$7
  trap 'end_left "${pid:-}"' EXIT
  case $name in
  continued)
    continue_path_save path \
      AirlinePath.AFreeGamesRoutesAndFlightsSurviveASaveAndALoadInANewProcess first continue.steps second
    cmp -s "$saves/first.qv2" "$saves/second.qv2" || fail "second.qv2 differs from the airline path's first.qv2"
    ;;
  landed)
    # The path's flights leave "midflight", the start airplane a game minute before it
    # touches down at sin; continued with the pause released, the F3 save some game minutes
    # later holds it on the ground at sin.
    [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
    continue_path_save flights \
      AirlinePath.TheStartAirplaneFliesItsRenewedPlanForThreeDaysAndLandsAfterALoad midflight landing.steps landed
    airplane() { "$SKYROUTE_SAVE_READER" "$1" | grep -F 'airplane\a486dx2\a486dx2 ' || fail "no start airplane in $1"; }
    before=$(airplane "$saves/midflight.qv2")
    after=$(airplane "$saves/landed.qv2")
    grep -qF " schedulestate=4 " <<<"$before " || fail "midflight.qv2 holds no airplane in flight: $before"
    grep -qF " lastportname=sin " <<<"$after " || fail "landed.qv2 holds the airplane not at sin: $after"
    grep -qE " schedulestate=[01] " <<<"$after " || fail "landed.qv2 holds the airplane not on the ground: $after"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 5 "$logs/error.log")"
    ;;
  economy)
    # Forty game days of the airline's money, continued and saved again.
    [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
    continue_path_save month \
      AirlinePath.AFreeGamesMonthKeepsItsAccountsAndRivalsAndItsSavesLoadByteForByte fortydays continue.steps second
    cmp -s "$saves/fortydays.qv2" "$saves/second.qv2" || fail "second.qv2 differs from the airline path's fortydays.qv2"
    # Read whole first: a grep that stops at its match would cut the reader off.
    "$SKYROUTE_SAVE_READER" "$saves/second.qv2" >"$tmp/second.objects" || fail "the save reader cannot read second.qv2"
    money=$(grep -m1 -F ' deposit=' "$tmp/second.objects") || fail "no airline's money in second.qv2"
    deposits=$(grep -oE ' deposit=[-0-9,]*' <<<"$money" | tr ',' '\n' | wc -l)
    accounts=$(grep -oE ' account=[-0-9,]*' <<<"$money" | tr ',' '\n' | wc -l)
    [ "$deposits" -eq 41 ] && [ "$accounts" -eq $((41 * 19)) ] ||
      fail "second.qv2 holds $deposits deposit entries and $accounts account entries, not 41 days of them"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 5 "$logs/error.log")"
    ;;
  orders)
    # The path's passengers and order leave "orders" on their third day, "orders_again" its
    # load saved again in a process of its own; the program continues it and saves the same.
    continue_path_save orders \
      AirlinePath.PassengersAndAnOrderFlyThreeDaysAndTheirSaveLoadsByteForByte orders continue.steps second
    [ -s "$saves/orders_again.qv2" ] || fail "the airline path left no orders_again.qv2"
    cmp -s "$saves/orders_again.qv2" "$saves/second.qv2" || fail "second.qv2 differs from the airline path's orders_again.qv2"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 5 "$logs/error.log")"
    ;;
  esac
  exit 0
fi

window_test "$@"
pathtest=$(realpath "$4")
xvfb_runs "$0" "continued landed orders economy" "$pathtest"
echo "the airline path's save, continued by the program and saved again, is the same file;" \
  "its save before a touch-down, continued, lands at sin; its day-3 save with passengers and orders," \
  "continued and saved again, is the same file; its forty days' save, continued, is saved alike: ok"
