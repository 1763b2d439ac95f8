#!/usr/bin/env bash
# A new free game from the main menu on the sample data, in the game's window under Xvfb,
# driven by the input injector (tests/e2e/savegame/*.steps): "freeplay", Enter on the
# avatar creation, "continue" on the free-play selection; the game starts at the first airport
# and enters the public airport (airport_public.loc), where the user's objects are placed
# and the window shows the apron. The start airplane has its minimum crew, named from the
# chosen airline's texts and paid (savegame/crew.py on the save as e2e_save_reader reads it). Then pause, F3, "first", Enter: Save/default/first.qv2 and
# "lastsave=first", nothing else beside them; the close button and "exit": exit code 0.
# A second start continues it at the airport and saves it as "second", the same file as
# "first". A third one is refused damaged copies of "first", by continue and by F2 (load),
# with the box "textloadfailed", opaque over the scene; the saves and the profile stay as
# they were.
# A temporary HOME, autosave off ("AutoSave" none), developer mode (the pause key).
# Given a RESULTS folder, the saves and the profile as they stand after "second" are copied
# into RESULTS/Save there (made anew each run, left out when the run fails): the world map's
# test continues that game instead of playing these steps again.
# The save reader comes as SKYROUTE_SAVE_READER.
# The run "day" plays a new free game through its first day, as a player without the developer
# key: the public airport's quest speeds the day up to a game minute a timer event (as the
# airline path plays it), the closing-time box shows its OK in the middle and is answered, the
# night runs to the meeting; the day's records come in order, and the console log, start-up
# included, stays under 100 KB. A game day's AI takes minutes under the sanitizers (given as
# SKYROUTE_E2E_SLOWDOWN above 1): the main build plays it.
#   savegame.sh EXE DATA INJECTOR [RESULTS]               every run (each inside in_xvfb.sh)
#   savegame.sh --run NAME EXE DATA INJECTOR TMP [RESULTS] one run
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# The main menu's backdrop (tools/menugen); the airport's scene is not it. The message box's
# background (tools/menugen).
BACKDROP="28 44 72"
BOX_BACK="48 72 96"

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='menu|Perform state change to state mainmenu succeed
newgame|Perform state change to state newgame succeed
selection|Free play selection opened
airport|Perform state change to state airport succeed
quitbox|captionexitgame: textquit
closing|captionendofday: textendofday
meeting|Perform state change to state meeting succeed'
start() {
  rm -f "$tmp"/{failed1,failed2,failed3,relast,arrived3,hashed}
  start_steps "$here/savegame/$1.steps"
}

# The public airport's location quest in the data copy: no objectives, so the quest update
# after its arrival runs its post-command, which raises the avatar's (the first preset's)
# QUESTLEVEL; a continued game enters and runs it alike. (A weather import would draw from
# the shared generator again on continuing, and the saves would part.)
location_quest() {
  location_quest_file 1 <<'QUEST'
<post0>
<type.st>objectsetparameter</type.st>
<objectname.st>morostin</objectname.st>
<objectfolder.st>user</objectfolder.st>
<hashkey.st>QUESTLEVEL</hashkey.st>
<datatype.st>ulong</datatype.st>
<value.st>3</value.st>
</post0>
QUEST
}
location_quest_ran() {
  wait_for 600 "the location quest in $1" grep -qF "Usermanager: Created Quest [airport_public]!" "$log"
  in_order "Load location airport_public.loc succeed" "USERMANAGER::CreateQuestForActiveUser location\\airport_public" \
           "Usermanager: Created Quest [airport_public]!"
}

# The public airport's quest of the run "day": its time acceleration, 100 AI steps a timer
# event for the nine hours to closing time (the night sets its own speed).
day_quest() {
  printf '<quest>\n<objectivelist>\n<count.ul>1</count.ul>\n<obj0>\n%s\n</obj0>\n</objectivelist>\n</quest>\n' \
    $'<type.st>timeacceleration</type.st>\n<value.l>100</value.l>\n<time.ll>54000</time.ll>' | airport_quest
}
# The closing-time box of a player: its one button, OK, in the middle place.
ok_box() { near "${A[2]}" "$BOX_BUTTON" 24; }
# A game day's console log, start-up included; a record per booking made it 5 MB.
DAY_LOG_BYTES=$((100 * 1024))

# The SHA-1 of both saves and the profile, one line.
hashes() {
  sha1sum "$saves/first.qv2" "$saves/second.qv2" "$profile" | cut -d' ' -f1 | tr '\n' ' '
}

# The refused load left the saves, the profile and the running game as they were.
unchanged() {
  [ "$(hashes)" = "$before" ] || fail "$1 changed a save or the profile"
  [ "$(grep -cF "Release current user" "$log")" -eq "$releases" ] || fail "$1 released the game"
  [ "$(grep -cF "Perform state change to state airport" "$log")" -eq "$entries" ] || fail "$1 entered the airport"
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 results=${7:-}
  # The program and the record watcher are gone before the folder is removed.
  trap 'end_left "${pid:-}"' EXIT
  case $name in
  newgame)
    location_quest
    start newgame
    at_mark arrived
    in_order "Perform state change to state newgame succeed" "Free play selection opened at bkk" \
             "Start game at bkk" "Perform state change to state airport" \
             "Load location airport_public.loc succeed" "USERMANAGER::OnLocationChanged succeed" \
             "Perform state change to state airport succeed"
    location_quest_ran "the new game"
    # One Enter goes on once, though the key handler and the button's hot key both see it.
    [ "$(grep -cF "Free play selection opened" "$log")" -eq 1 ] || fail "the free-play selection opened more than once"
    # The new game does not load the user's stored game over itself.
    ! grep -qF "Load user file" "$log" || fail "the new game loaded a stored profile"
    # The lower half shows the flat apron: two points of one row alike, and not the menu
    # (below the entrances, where the avatar and the passengers come in).
    mapfile -t A < <(pixels 450 560 350 560)
    [ "$(distance "${A[0]}" "${A[1]}")" -le 24 ] || fail "the apron is not even: ${A[0]} and ${A[1]}"
    [ "$(distance "${A[0]}" "$BACKDROP")" -gt 24 ] || fail "the window still shows the menu's backdrop"
    touch "$tmp/checked"
    # Saved as "first": the save game, the name to continue, and no temporary file beside them.
    saves=$HOME/Documents/Skyroute/Save/default
    at_file "$saves/lastsavedfile.ini" "lastsave=first"
    [ -s "$saves/first.qv2" ] || fail "no first.qv2"
    leftover=$(find "$saves" -type f ! -name first.qv2 ! -name lastsavedfile.ini)
    [ -z "$leftover" ] || fail "files left beside the save game: $leftover"
    # The start airplane's crew in it, read back through the game's XML reader.
    [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
    "$SKYROUTE_SAVE_READER" "$saves/first.qv2" >"$tmp/first.objects" || fail "the save reader cannot read first.qv2"
    "$E2E_PYTHON" "$here/savegame/crew.py" "$data" <"$tmp/first.objects" || fail "first.qv2 lacks the start airplane's crew"
    # The airlines' money as the balance keeps it on their avatars: one day, its deposit entry
    # the same start money for every airline plus the bookings of its block of 19 account types.
    "$E2E_PYTHON" -c '
import re, sys
starts = set()
for line in sys.stdin:
    deposit, account = re.search(r" deposit=(\S*)", line), re.search(r" account=(\S*)", line)
    if not deposit:
        continue
    deposits = [int(v) for v in deposit.group(1).split(",") if v]
    accounts = [int(v) for v in account.group(1).split(",") if v] if account else []
    if len(deposits) != 1 or len(accounts) != 19:
        sys.exit("%d deposit and %d account entries: %s" % (len(deposits), len(accounts), line[:80]))
    starts.add(deposits[0] - sum(accounts))
if len(starts) != 1 or min(starts) <= 0:
    sys.exit("start money %s" % sorted(starts))' <"$tmp/first.objects" || fail "first.qv2 lacks the airlines' accounts"
    touch "$tmp/saved"
    # The close button and "exit" end the program cleanly.
    ended_cleanly
    # A second start continues "first" at the airport and saves it again as "second".
    start continue
    at_file "$saves/lastsavedfile.ini" "lastsave=second"
    grep -qF "Load user file" "$log" || fail "no profile loaded on continuing"
    grep -qF "Perform state change to state airport succeed" "$log" || fail "continuing did not reach the airport"
    location_quest_ran "the continued game"
    [ -s "$saves/second.qv2" ] || fail "no second.qv2"
    touch "$tmp/saved"
    ended_cleanly
    # The continued game's clock stood while paused: the same game saved twice is one file.
    cmp -s "$saves/first.qv2" "$saves/second.qv2" || fail "second.qv2 differs from first.qv2"
    if [ -n "$results" ]; then
      mkdir -p "$results.part"
      cp -r "$HOME/Documents/Skyroute/Save" "$results.part/"
    fi
    # A third start on damaged copies of "first": one cut short, one with a changed byte in
    # its first tag. Continuing the cut one and loading either shows "textloadfailed" and
    # changes nothing; the game goes on.
    profile=$HOME/Documents/Skyroute/Save/default-1.usr
    [ -s "$profile" ] || fail "no profile $profile"
    size=$(stat -c %s "$saves/first.qv2")
    head -c $((size / 2)) "$saves/first.qv2" >"$saves/trunc.qv2"
    "$E2E_PYTHON" -c 'import sys; d = bytearray(open(sys.argv[1], "rb").read()); d[d.index(b"<") + 1] ^= 1; open(sys.argv[2], "wb").write(d)' \
      "$saves/first.qv2" "$saves/flip.qv2"
    printf 'lastsave=trunc\r\n' >"$saves/lastsavedfile.ini"
    before=$(hashes) releases=0 entries=0
    start damaged
    at_count 1 "captionloadfailed: textloadfailed"
    unchanged "continuing the cut save"
    touch "$tmp/failed1"
    printf 'lastsave=second\r\n' >"$saves/lastsavedfile.ini"
    touch "$tmp/relast"
    at_mark arrived3
    before=$(hashes)
    releases=$(grep -cF "Release current user" "$log")
    entries=$(grep -cF "Perform state change to state airport" "$log")
    touch "$tmp/hashed"
    at_count 2 "captionloadfailed: textloadfailed"
    # The box stands opaque over the airport, the mouse beside it: between its text and its
    # buttons it shows its background's own colour, whatever the scene behind.
    for _ in $(seq 100); do
      shot
      ask p 300 335
      near "${A[0]}" "$BOX_BACK" 3 && break
      sleep 0.1
    done
    near "${A[0]}" "$BOX_BACK" 3 || fail "the damaged-save box lets the scene through: ${A[0]}, not $BOX_BACK"
    unchanged "loading the cut save"
    touch "$tmp/failed2"
    at_count 3 "captionloadfailed: textloadfailed"
    unchanged "loading the changed save"
    touch "$tmp/failed3"
    ended_cleanly
    unchanged "closing after the refused loads"
    ;;
  day)
    SETTINGS=$'AutoSave=none\r\n'
    day_quest
    start day
    shot_until closing ok_box $(box_queries)
    ok_box || fail "no closing-time box with its OK in the middle: ${A[*]}"
    at_mark meeting
    in_order "Start game at bkk" "captionendofday: textendofday" "Load location office.loc succeed" "Day end: " \
             "Perform state change to state meeting succeed"
    size=$(stat -c %s "$log")
    [ "$size" -lt "$DAY_LOG_BYTES" ] ||
      fail "a game day's console log of $size bytes; its most frequent records:
$(sed -E 's/[0-9]+/N/g' "$log" | sort | uniq -c | sort -rn | head -n 8)"
    terminated_cleanly
    ;;
  esac
  exit 0
fi

window_test "$@"
results=${4:+$(realpath -m "$4")}
# A failed run leaves no results behind for the tests that continue its game.
[ -z "$results" ] || rm -rf "$results" "$results.part"
need_tools sha1sum
runs="newgame day"
[ "${SKYROUTE_E2E_SLOWDOWN:-1}" -eq 1 ] || { runs=newgame; echo "skipped: the game day, played by the main build"; }
xvfb_runs "$0" "$runs" "$results"
[ -z "$results" ] || mv "$results.part" "$results"
echo "a new free game from the main menu reaches the public airport, is saved, closed, continued and saved alike; damaged saves are refused;" \
  "a new game's first day in the window writes its records and a console log under 100 KB: ok"
