#!/usr/bin/env bash
# The morning meeting in the game's window on the OpenGL device under Xvfb, driven by the
# input injector (tests/e2e/dialog/*.steps) and judged on screenshots at the places the
# sample layouts give (data/init/menu/dialog*.txt, 800 x 600).
# "meeting": savegame.sh's saved free game started in the state "meeting" on "meetingroom",
# its data copy holding the empty quests "reaction<rating>_<preset>". The briefing
# "meetingstandard" is created; no report is pending, so its five rows show at once in
# "dialogentry"'s colour, each with letters; a press shows the row's "selectedentry"; a
# double click takes it: "dialogtextback" at its layout place, letters in "content"; the
# continues give the report's twelve "Created Quest [reaction...]" records, airline by
# airline in the order of the saved game's player numbers (image, maintenance, employees), and
# bring the rows back; the new name's row and a continue bring them back again; the goodbye
# and the text window's close lead to the state "airport_private", where F3, "talked" and
# Enter save the game: its player 0 avatar is named "Skyhigh Air" (as the save reader,
# SKYROUTE_SAVE_READER, lists it). The window's close button and "exit" end the program with
# exit code 0 and an empty error log.
# "won": mission.sh's sample mission, won at its first check, goes to the meeting with the
# manager's "gamewon": the report's opening shows; the text window's close keeps the meeting
# while the report holds its lock; a continue gives the outro's quest and shows the outro;
# the next gives the last line's "endmission", which ends the mission (the state "newgame").
# SIGTERM ends the program with exit code 0 and an empty error log.
# "banker": the saved free game continued into the public airport, whose location quest in
# the data copy gives the banker's conversation: "draw", "all of it", the three amounts in the
# text window, "yes"; F3 "borrowed": player 0's CREDIT is its CREDITLIMIT (the saved game had
# no loan) and the day's "misc" entry the same amount. The window's close and "exit" end it
# with exit code 0 and an empty error log.
# "agency": the same with the agency's conversation: the campaign for the own airline, the
# route step opening the rented-route list on player 0's four routes, "all my routes", "yes";
# F3 "campaigned": the day's "sabotage" entry is minus the campaign's PRICE times the passenger
# maximum of each rented route (from the ports' data). Exit code 0, an empty error log.
# "hall": the saved free game started in the dealer's hall (state "airplaneeditor"), whose
# location quest in the data copy opens the bar and the list of new airplanes and gives the
# dealer's conversation: the welcome's continue brings its three rows; the widebody's row of
# the list and a double click on the price row show the text window with "buy" in the place
# of continue (the button's colour there, the text window's at continue's place); "buy"; F3
# "bought": the widebody is player 0's and the day's "planepurchase" is minus its WORTH. The
# window's close and the quit box's yes: exit code 0, an empty error log.
# "cabin": the saved free game started in the cabin editor's room, whose location quest in the
# data copy opens the bar and the player's own airplanes and gives the outfitter's
# conversation: a double click on the start airplane's row takes it as "this airplane"; the
# refit row opens the cabin part list on the economy seats; the comfort row fits comfort seats
# (the room's middle seat changes colour); "done" names the price with "buy" in the place of
# continue; "buy"; F3 "refitted": the save holds one comfort seat more and the day's
# "planeupgrades" is minus the comfort seat's PRICE times the airplane's seats. Exit code 0,
# an empty error log.
# "questinfo": the test state "ombrix3test" on "perftest", whose location quest in the data copy
# (primary, one open objective, its text "questinfotest" with speech) opens the avatar status
# frame: a click on the quest's row shows the quest info window ("objectiveinfoback" at its
# place, letters in "text"); the instruction panel's close closes the panel the quest opened;
# the quest info's "continue" shows the panel's colour again; its "close" takes the window's
# colour away. Exit code 0, an empty error log.
#   dialog.sh EXE DATA INJECTOR SAVED                    every run (each inside in_xvfb.sh)
#   dialog.sh --run NAME EXE DATA INJECTOR TMP SAVED     one run
# SAVED is savegame.sh's results folder (its RESULTS argument).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
# Its scenes without grass and shadows (e2e_helpers.sh).
SETTINGS=$PLAIN_SETTINGS
MARKS='meeting|Usermanager: Created Quest [meetingstandard]!
private|Perform state change to state airport_private succeed
quitbox|captionexitgame: textquit
outro|Usermanager: Created Quest [reactiongamewon_default]!
newgame|Perform state change to state newgame succeed'

# The sample's colours (tools/menugen) and places: eight rows of 440 x 27 from (40, 264)
# every 33 pixels, the text window's background at (40, 36) 480 x 180.
ROW_BACK="40 80 160"
ROW_SELECTED="192 144 32"
TEXT_BACK="106 32 48"
# A point of the text window's background below its text, between its buttons.
TEXT_PROBE="200 195"
# A probe of each of the five rows left of its text, and one below the eighth.
row_queries() {
  local i
  for i in 0 1 2 3 4 7; do echo p 44 $((266 + 33 * i)); done
}
five_rows() {
  local i
  for i in 0 1 2 3 4; do near "${A[$i]}" "$ROW_BACK" 12 || return 1; done
  ! near "${A[5]}" "$ROW_BACK" 12
}
first_selected() { near "${A[0]}" "$ROW_SELECTED" 12; }
text_window() { near "${A[0]}" "$TEXT_BACK" 12; }

# Text on a flat colour: the pixels of the rectangle X0 Y0 X1 Y1 of the last screenshot that
# lie more than 24 off BACK ("r g b"), which only drawn letters make.
text_pixels() {
  local -a back
  read -r -a back <<<"$5"
  local within
  within=$(probe f "$1" "$2" "$3" "$4" "${back[@]}" 24)
  echo $((($3 - $1) * ($4 - $2) - within))
}
# The letters of each of the five rows' text ("dialogentry"'s "dialogtext": x 49 to 400, y 3
# to 24 of the row), one count a line.
row_text_counts() {
  local i y
  for i in 0 1 2 3 4; do
    y=$((264 + 33 * i))
    text_pixels 49 $((y + 3)) 400 $((y + 24)) "$ROW_BACK"
  done
}
rows_have_text() {
  local n
  for n in $(row_text_counts); do [ "$n" -ge 20 ] || return 1; done
}
five_rows_with_text() { five_rows && rows_have_text; }
# The first N of the five probed rows show, the rest not (the answers of row_queries).
rows_shown() {
  local i
  for i in 0 1 2 3 4; do
    if [ "$i" -lt "$1" ]; then near "${A[$i]}" "$ROW_BACK" 12 || return 1
    else ! near "${A[$i]}" "$ROW_BACK" 12 || return 1; fi
  done
}
four_rows() { rows_shown 4; }
three_rows() { rows_shown 3; }
two_rows() { rows_shown 2; }
one_row() { rows_shown 1; }
# The rented-route list beside the rows: its first four rows in the row colour, the fifth
# place empty (the answers after row_queries').
ROUTE_QUERIES="p 650 140 p 650 177 p 650 214 p 650 251 p 650 290"
ROUTE_ROW="52 80 92"
scopes_and_routes() {
  local i
  two_rows || return 1
  for i in 6 7 8 9; do near "${A[$i]}" "$ROUTE_ROW" 8 || return 1; done
  ! near "${A[10]}" "$ROUTE_ROW" 8
}
# Waits for the F3 save NAME of the user "default", lets the steps go on, and puts the save
# reader's listing of it into the file $listing.
saved_listing() {
  local saves=$tmp/home/Documents/Skyroute/Save/default
  at_file "$saves/lastsavedfile.ini" "lastsave=$1"
  touch "$tmp/saved"
  listing=$tmp/$1.objects
  "$SKYROUTE_SAVE_READER" "$saves/$1.qv2" >"$listing" || fail "the save reader cannot read $1.qv2"
}
# The close and "exit" ended the program with exit code 0 and an empty error log.
quit_cleanly() {
  ended_cleanly "$1"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
}
# The day's entry of account type N (from 1; 19 types a day) of player 0's avatar in the save
# reader's listing FILE.
day_account() {
  grep -m 1 '^object 0 user' "$1" | grep -oE ' account=[-0-9,]*' | cut -d= -f2 | tr ',' '\n' | tail -n 19 |
    sed -n "${2}p"
}
# The own campaign's price over player 0's rented routes: its PRICE times each route's
# passenger maximum, from the data's events and ports.
campaign_price() {
  "$E2E_PYTHON" - "$1" "$2" <<'PY'
import re, sys
listing, init = sys.argv[1:3]
def values(path):
    out = {}
    for line in open(path, encoding="latin-1"):
        line = line.split("//")[0]
        if "=" in line:
            key, value = line.split("=", 1)
            out[key.strip()] = [v.strip() for v in value.split(",")]
    return out
price = int(values(f"{init}/events/adcampaign.ini")["price"][0])
lines = open(listing, encoding="latin-1").read().splitlines()
avatar = re.search(r" id=(\d+)", next(l for l in lines if l.startswith("object 0 user"))).group(1)
total = 0
for line in lines:
    m = re.match(r"route (\d+) (\S+) (\S+) .*isrented=1", line)
    if m and m.group(1) == avatar:
        port = values(f"{init}/port/{m.group(2)}.ini")
        total += price * int(port["targetportmaxnumroutepassengerlist"][port["targetportnamelist"].index(m.group(3))])
print(total)
PY
}
# Three amounts in a sentence: more letters than a short line.
amounts_shown() { text_window && [ "$(content_text)" -ge 400 ]; }
# The letters in the text window's "content" (56, 54 to 472, 174).
content_text() { text_pixels 56 54 472 174 "$TEXT_BACK"; }
text_with_letters() { text_window && [ "$(content_text)" -ge 40 ]; }

# The airlines of the saved free game's profile by player number, the user's first (the rivals
# are drawn at the new game), each name followed by a space.
airlines_by_player() {
  local profile
  profile=$(find "$saved/Save" -maxdepth 1 -name "*.usr" | head -n 1)
  [ -n "$profile" ] || fail "the saved free game has no profile"
  "$SKYROUTE_SAVE_READER" "$profile" | grep -E '^object [0-9]+ user\\(morostin|brenwick|valdane|tarrabo) ' |
    sed -E 's/^object [0-9]+ user\\([a-z]+) .* playernumber=([0-9]+)( .*|$)/\2 \1/' | sort -n | cut -d' ' -f2 | tr '\n' ' '
}
# The saved free game, and the test's own start-up definition: straight into the meeting.
start_in_the_meeting() {
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
  copy_data
  local rating preset
  start_in meeting meetingroom
  for rating in bad ok good; do
    for preset in morostin brenwick valdane tarrabo; do
      printf '<quest>\n<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n</quest>\n' \
        >"$tmp/data/init/quest/dialog/reaction${rating}_$preset.qst"
    done
  done
  start_steps "$here/dialog/meeting.steps"
}

# The sample mission of mission.sh, won at its first check, and the meeting it goes to, its
# data copy holding the empty quest "reactiongamewon_default" (the mission's avatar is
# "user\default").
start_the_won_meeting() {
  copy_data
  start_in airport missiontest
  printf '<quest>\n<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n</quest>\n' \
    >"$tmp/data/init/quest/dialog/reactiongamewon_default.qst"
  start_steps "$here/dialog/won.steps"
}

# savegame.sh's saved free game continued from the main menu into the public airport, whose
# location quest in the data copy gives the conversation QUEST of the folder "dialog", after
# its own post-commands from standard input (COUNT of them, tags "post<N>" from 1 on).
#   continue_into_conversation QUEST STEPS [COUNT] <COMMANDS
continue_into_conversation() {
  local count=${3:-0}
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
  {
    cat
    printf '<post0>\n<type.st>systemgivequest</type.st>\n<questname.st>%s</questname.st>\n' "$1"
    printf '<folder.st>dialog</folder.st>\n</post0>\n'
  } | post_quest airport_public $((count + 1))
  start_steps "$here/dialog/$2.steps"
}

# The dealer's hall as the start, its location quest in the data copy also giving the
# conversation QUEST of the folder "dialog" after its own two commands.
#   start_in_the_hall QUEST STEPS
start_in_the_hall() {
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
  start_in airplaneeditor airplaneconfigurator
  local quest=$tmp/data/init/quest/location/airplaneconfigurator.qst
  "$E2E_PYTHON" - "$quest" "$1" <<'PY'
import sys
path, name = sys.argv[1:3]
text = open(path).read()
text = text.replace("<precommandlist>\n<count.ul>2</count.ul>", "<precommandlist>\n<count.ul>3</count.ul>")
give = ("<pre2>\n<type.st>systemgivequest</type.st>\n<questname.st>%s</questname.st>\n"
        "<folder.st>dialog</folder.st>\n</pre2>\n</precommandlist>" % name)
open(path, "w").write(text.replace("</precommandlist>", give))
PY
  grep -qF "<questname.st>$1</questname.st>" "$quest" || fail "the hall's quest gives no $1"
  start_steps "$here/dialog/$2.steps"
}
# The cabin editor's room as the start, its location quest in the data copy opening the bar
# and the player's own airplanes (the airplane list's state 0) and giving the conversation
# QUEST of the folder "dialog".
#   start_in_the_cabin QUEST STEPS
start_in_the_cabin() {
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
  start_in cabineditor cabineditor
  post_quest cabineditor 3 <<QUEST
<post0>
<type.st>openmenu</type.st>
<name.st>airplaneconfigurator</name.st>
<open.b>1</open.b>
</post0>
<post1>
<type.st>openmenu</type.st>
<name.st>airplanelist</name.st>
<open.b>1</open.b>
<state.ul>0</state.ul>
</post1>
<post2>
<type.st>systemgivequest</type.st>
<questname.st>$1</questname.st>
<folder.st>dialog</folder.st>
</post2>
QUEST
  start_steps "$here/dialog/$2.steps"
}
# The cabin part list's selection mark left of its first two rows (comfort, economy seats) and
# the middle seat of the room's cabin (the answers after row_queries', from A[6] on).
CABIN_QUERIES="p 18 125 p 18 175 p 372 345"
LIST_MARK="144 134 19"
seats_listed() { two_rows && near "${A[7]}" "$LIST_MARK" 12 && ! near "${A[6]}" "$LIST_MARK" 12; }
# The comfort row marked and the seat more than 8 off its colour before.
comfort_fitted() {
  near "${A[6]}" "$LIST_MARK" 12 || return 1
  ! near "${A[8]}" "$before" 8
}
# The text window's buttons: its "buy" (296 183 to 392 210) and "continue" (400 183 to 496
# 210), a strip of each left of its caption, in the buttons' colour (tools/menugen).
DEAL_QUERIES="f 300 186 310 207 64 112 192 12 f 404 186 414 207 64 112 192 12 f 404 186 414 207 106 32 48 12"
buy_in_place() { [ "${A[0]}" -ge 200 ] && [ "${A[1]}" -eq 0 ] && [ "${A[2]}" -ge 200 ]; }

# The quest info window (tools/menugen): its dark teal back at (375, 70), left of its text
# area (384 90 to 672 204); the instruction panel's green back at (560, 310), above its text.
INFO_BACK="30 74 90"
PANEL_BACK="46 90 60"
INFO_QUERIES="p 375 70 p 560 310"
info_shown() { near "${A[0]}" "$INFO_BACK" 12 && [ "$(text_pixels 384 90 672 204 "$INFO_BACK")" -ge 40 ]; }
panel_gone() { ! near "${A[1]}" "$PANEL_BACK" 12; }
panel_back() { near "${A[1]}" "$PANEL_BACK" 12; }
info_gone() { ! near "${A[0]}" "$INFO_BACK" 12; }
# The test level's location quest: a primary quest whose objective stays open, which opens the
# avatar status frame; its text, spoken, in the data copy's language table.
questinfo_quest() {
  start_in ombrix3test perftest
  put_location_quest perftest <<'QUEST'
<quest>
<type.st>primary</type.st>
<text.st>questinfotest</text.st>
<precommandlist>
<count.ul>1</count.ul>
<pre0>
<type.st>openmenu</type.st>
<name.st>avatarstatus</name.st>
<open.b>1</open.b>
</pre0>
</precommandlist>
<objectivelist>
<count.ul>1</count.ul>
<obj0>
<type.st>guicontainerstate</type.st>
<text.st>objecttestwindow</text.st>
<containername.st>loadsavemenu</containername.st>
<containeropen.b>1</containeropen.b>
</obj0>
</objectivelist>
</quest>
QUEST
  "$E2E_PYTHON" - "$tmp/data/text/en.txt" <<'PY'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-16").read()
text += "\nquest\tquestinfotest\tFly your first route and bring the passengers home: the board watches.\t\t\tspeech\\quest\\hangar\t"
open(path, "w", encoding="utf-16", newline="").write(text)
PY
  start_steps "$here/dialog/questinfo.steps"
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=$7
  trap 'end_left "${pid:-}"' EXIT
  case $name in
  meeting)
    start_in_the_meeting
    mapfile -t queries < <(row_queries)
    # shellcheck disable=SC2086
    shot_until rows five_rows_with_text ${queries[*]}
    five_rows || fail "the meeting's five rows do not show: ${A[*]}"
    rows_have_text || fail "the rows' text pixels: $(row_text_counts | tr '\n' ' ')"
    shot_until pressed first_selected p 44 266
    first_selected || fail "the pressed row shows ${A[0]}, not $ROW_SELECTED"
    shot_until taken text_with_letters p $TEXT_PROBE
    text_window || fail "the double click shows ${A[0]} for the text window's background, not $TEXT_BACK"
    [ "$(content_text)" -ge 40 ] || fail "the text window's content shows $(content_text) text pixels"
    shot_until back five_rows ${queries[*]}
    five_rows || fail "the rows are not back after the report: ${A[*]}"
    at_count 12 "Usermanager: Created Quest [reaction"
    reactions=$(grep -oF "Created Quest [reaction" "$log" | wc -l)
    [ "$reactions" -eq 12 ] || fail "$reactions reactions, not 12"
    [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
    airlines=$(airlines_by_player)
    [ "$(wc -w <<<"$airlines")" -eq 4 ] || fail "the saved game's airlines by player number: $airlines"
    presets=$(grep -o "Created Quest \[reaction[a-z]*_[a-z]*\]" "$log" | sed 's/.*_\([a-z]*\)\]/\1/' | uniq | tr '\n' ' ')
    [ "$presets" = "$airlines" ] || fail "the report's airlines in the order: $presets, not by player number: $airlines"
    at_mark private
    saves=$tmp/home/Documents/Skyroute/Save/default
    at_file "$saves/lastsavedfile.ini" "lastsave=talked"
    touch "$tmp/saved"
    "$SKYROUTE_SAVE_READER" "$saves/talked.qv2" >"$tmp/talked.objects" || fail "the save reader cannot read talked.qv2"
    grep -q "^object 0 user\\\\morostin .* objectname=Skyhigh Air$" "$tmp/talked.objects" ||
      fail "player 0's avatar is not named Skyhigh Air: $(head -n 1 "$tmp/talked.objects")"
    ended_cleanly "after the meeting"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  won)
    start_the_won_meeting
    shot_until opening text_with_letters p $TEXT_PROBE
    text_with_letters || fail "the report's opening does not show: ${A[0]}, $(content_text) text pixels"
    shot_until closed text_with_letters p $TEXT_PROBE
    text_with_letters || fail "the text window's close under the report's lock left ${A[0]}, $(content_text) text pixels"
    ! logged "Perform state change to state airport_private" || fail "the close left the meeting before the report"
    shot_until outroshown text_with_letters p $TEXT_PROBE
    text_with_letters || fail "the outro does not show: ${A[0]}, $(content_text) text pixels"
    at_mark newgame
    in_order "Usermanager: Created Quest [meetingstandard]!" "Perform state change to state meeting succeed" \
             "Usermanager: Created Quest [managerstop]!" "Usermanager: Created Quest [reactiongamewon_default]!"
    first=$last_line
    # The outro's continue: the manager speaks again, the last line's quest ends the mission.
    tail -n +$((first + 1)) "$log" >"$tmp/after_outro.log"
    log=$tmp/after_outro.log in_order "Usermanager: Created Quest [managerstop]!" \
      "Usermanager: Created Quest [endmission]!" "Perform state change to state newgame succeed"
    terminated_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  banker)
    MARKS='menu|Perform state change to state mainmenu succeed
banker|Usermanager: Created Quest [banker]!
quitbox|captionexitgame: textquit'
    continue_into_conversation banker banker </dev/null
    shot_until welcome text_with_letters p $TEXT_PROBE
    text_with_letters || fail "the banker's welcome does not show: ${A[0]}, $(content_text) text pixels"
    mapfile -t queries < <(row_queries)
    # shellcheck disable=SC2086
    shot_until rows four_rows ${queries[*]}
    rows_shown 4 || fail "the banker's four rows do not show: ${A[*]}"
    shot_until creditline text_with_letters p $TEXT_PROBE
    text_with_letters || fail "the credit line's text does not show: ${A[0]}"
    # shellcheck disable=SC2086
    shot_until shares three_rows ${queries[*]}
    rows_shown 3 || fail "the three shares do not show: ${A[*]}"
    shot_until amounts amounts_shown p $TEXT_PROBE
    amounts_shown || fail "the draw's amounts show $(content_text) text pixels"
    # shellcheck disable=SC2086
    shot_until yesno two_rows ${queries[*]}
    rows_shown 2 || fail "yes and no do not show: ${A[*]}"
    shot_until done text_with_letters p $TEXT_PROBE
    saved_listing borrowed
    avatar=$(grep -m 1 '^object 0 user\\morostin ' "$listing") || fail "no player 0 avatar in the save"
    credit=$(grep -oE ' credit=[-0-9]+' <<<"$avatar" | cut -d= -f2)
    limit=$(grep -oE ' creditlimit=[-0-9]+' <<<"$avatar" | cut -d= -f2)
    misc=$(day_account "$listing" 17)
    [ -n "$credit" ] && [ "$credit" -gt 0 ] && [ "$credit" = "$limit" ] ||
      fail "player 0's loan $credit is not its credit line $limit"
    [ "$misc" = "$credit" ] || fail "the day's misc entry $misc is not the loan $credit"
    quit_cleanly "after the banker"
    ;;
  agency)
    MARKS='menu|Perform state change to state mainmenu succeed
agency|Usermanager: Created Quest [adagency]!
quitbox|captionexitgame: textquit'
    continue_into_conversation adagency agency </dev/null
    mapfile -t queries < <(row_queries)
    shot_until welcome text_with_letters p $TEXT_PROBE
    # shellcheck disable=SC2086
    shot_until rows three_rows ${queries[*]}
    three_rows || fail "the agency's three rows do not show: ${A[*]}"
    shot_until offerstext text_with_letters p $TEXT_PROBE
    # shellcheck disable=SC2086
    shot_until offers one_row ${queries[*]}
    one_row || fail "the one campaign for the own airline does not show: ${A[*]}"
    shot_until routestep text_with_letters p $TEXT_PROBE
    # shellcheck disable=SC2086
    shot_until scopes scopes_and_routes ${queries[*]} $ROUTE_QUERIES
    scopes_and_routes || fail "this route and all routes, and the route list's four rows, do not show: ${A[*]}"
    shot_until price amounts_shown p $TEXT_PROBE
    # shellcheck disable=SC2086
    shot_until yesno two_rows ${queries[*]}
    shot_until done text_with_letters p $TEXT_PROBE
    saved_listing campaigned
    sabotage=$(day_account "$listing" 15)
    expected=$(campaign_price "$listing" "$tmp/data/init")
    [ "$sabotage" = "-$expected" ] || fail "the day's sabotage entry $sabotage, not -$expected"
    quit_cleanly "after the agency"
    ;;
  hall)
    MARKS='hall|Perform state change to state airplaneeditor succeed
dealer|Usermanager: Created Quest [dealer]!
quitbox|captionexitgame: textquit'
    [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
    start_in_the_hall dealer hall
    at_mark dealer
    shot_until welcome text_with_letters p $TEXT_PROBE
    text_with_letters || fail "the dealer's welcome does not show: ${A[0]}, $(content_text) text pixels"
    mapfile -t queries < <(row_queries)
    # shellcheck disable=SC2086
    shot_until rows three_rows ${queries[*]}
    three_rows || fail "the dealer's three rows do not show: ${A[*]}"
    # shellcheck disable=SC2086
    shot_until price buy_in_place $DEAL_QUERIES
    buy_in_place || fail "the price shows ${A[0]} pixels of the button at buy's place, ${A[1]} at continue's (${A[2]} of the window)"
    text_window_shown=$(probe p $TEXT_PROBE)
    near "$text_window_shown" "$TEXT_BACK" 12 || fail "the price's text window shows $text_window_shown"
    at_mark bought
    touch "$tmp/bought.shot"
    saves=$tmp/home/Documents/Skyroute/Save/default
    at_file "$saves/lastsavedfile.ini" "lastsave=bought"
    touch "$tmp/saved"
    ended_cleanly "after the dealer"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    "$SKYROUTE_SAVE_READER" "$saves/bought.qv2" >"$tmp/bought.objects" || fail "the save reader cannot read bought.qv2"
    widebody=$(grep -F ' airplane\widebody\widebody ' "$tmp/bought.objects" | grep -F " playernumber=0 " | head -n 1)
    [ -n "$widebody" ] || fail "bought.qv2 holds no widebody of player 0: $(grep -F widebody "$tmp/bought.objects" | head -n 2)"
    worth=$(grep -oE ' worth=[0-9]+' <<<"$widebody" | cut -d= -f2)
    [ "${worth:-0}" -gt 0 ] || fail "the widebody has no worth: $widebody"
    avatar=$(grep -E ' deposit=' "$tmp/bought.objects" | head -n 1)
    paid=$(account_today "$avatar" planepurchase)
    [ "$paid" = "-$worth" ] || fail "planepurchase holds $paid, not -$worth"
    ;;
  cabin)
    MARKS='cabin|Perform state change to state cabineditor succeed
outfitter|Usermanager: Created Quest [outfitter]!
quitbox|captionexitgame: textquit'
    [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
    "$SKYROUTE_SAVE_READER" "$saved/Save/default/second.qv2" >"$tmp/second.objects" ||
      fail "the save reader cannot read the saved game"
    comfort=$(grep -cF ' cabin\seat_comfort ' "$tmp/second.objects" || true)
    start_in_the_cabin outfitter cabin
    at_mark outfitter
    shot_until welcome text_with_letters p $TEXT_PROBE
    text_with_letters || fail "the outfitter's welcome does not show: ${A[0]}, $(content_text) text pixels"
    mapfile -t queries < <(row_queries)
    # shellcheck disable=SC2086
    shot_until rows two_rows ${queries[*]}
    two_rows || fail "the outfitter's two rows do not show: ${A[*]}"
    shot_until picked text_with_letters p $TEXT_PROBE
    text_with_letters || fail "the airplane's double click did not take the plane choice: ${A[0]}"
    # shellcheck disable=SC2086
    shot_until todo three_rows ${queries[*]}
    three_rows || fail "the outfitter's three things to do do not show: ${A[*]}"
    shot_until refit text_with_letters p $TEXT_PROBE $CABIN_QUERIES
    text_with_letters || fail "the refit's text does not show: ${A[0]}"
    # shellcheck disable=SC2086
    shot_until done seats_listed ${queries[*]} $CABIN_QUERIES
    seats_listed || fail "the refit's part list is not on the economy seats, or its rows are missing: ${A[*]}"
    before=${A[8]}
    # shellcheck disable=SC2086
    shot_until changed comfort_fitted ${queries[*]} $CABIN_QUERIES
    comfort_fitted || fail "the comfort row left the seats at ${A[8]} (before: $before), the list's mark at ${A[6]}"
    # shellcheck disable=SC2086
    shot_until price buy_in_place $DEAL_QUERIES
    buy_in_place || fail "the price shows ${A[0]} pixels of the button at buy's place, ${A[1]} at continue's (${A[2]} of the window)"
    at_mark bought
    touch "$tmp/bought.shot"
    saves=$tmp/home/Documents/Skyroute/Save/default
    at_file "$saves/lastsavedfile.ini" "lastsave=refitted"
    touch "$tmp/saved"
    ended_cleanly "after the outfitter"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    "$SKYROUTE_SAVE_READER" "$saves/refitted.qv2" >"$tmp/refitted.objects" || fail "the save reader cannot read refitted.qv2"
    now=$(grep -cF ' cabin\seat_comfort ' "$tmp/refitted.objects" || true)
    [ "$now" -eq $((comfort + 1)) ] || fail "refitted.qv2 holds $now comfort seats, not $((comfort + 1))"
    price=$(grep -E '^price' "$data/init/cabin/seat_comfort.ini" | grep -oE '[0-9]+')
    seats=$(grep -E '^maxnumbookedseat' "$data/init/airplane/a486dx2/a486dx2.ini" | grep -oE '[0-9]+')
    avatar=$(grep -E ' deposit=' "$tmp/refitted.objects" | head -n 1)
    paid=$(account_today "$avatar" planeupgrades)
    [ "$paid" = "-$((price * seats))" ] || fail "planeupgrades holds $paid, not -$((price * seats))"
    ;;
  questinfo)
    MARKS='frame|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
    questinfo_quest
    # shellcheck disable=SC2086
    shot_until opened info_shown $INFO_QUERIES
    info_shown || fail "the quest row shows ${A[0]} for the quest info's back (not $INFO_BACK), $(text_pixels 384 90 672 204 "$INFO_BACK") text pixels"
    logged "Quest info: questinfotest" || fail "the quest list did not open the quest info on its quest"
    # shellcheck disable=SC2086
    shot_until panelclosed panel_gone $INFO_QUERIES
    panel_gone || fail "the instruction panel's close left ${A[1]}"
    # shellcheck disable=SC2086
    shot_until continued panel_back $INFO_QUERIES
    panel_back || fail "the quest info's continue shows ${A[1]}, not the instruction panel's $PANEL_BACK"
    info_shown || fail "the quest info went with its continue: ${A[0]}"
    # shellcheck disable=SC2086
    shot_until closed info_gone $INFO_QUERIES
    info_gone || fail "the quest info's close left its back ${A[0]}"
    ended_cleanly "after the quest info"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  esac
  exit 0
fi

window_test "$@"
saved_game "${4:-}"
xvfb_runs "$0" "meeting won banker agency hall cabin questinfo" "$saved"
echo "the morning meeting shows its rows, the report and the way out; a won mission's report ends it: ok"
