#!/usr/bin/env bash
# A VIP order offered in the game's box, in the window on the OpenGL device under Xvfb,
# driven by the input injector (tests/e2e/vipbox/answer.steps): a new free game from the main
# menu reaches the public airport, whose location quest in the data copy runs "vipname_start"
# for player 0. The box shows two buttons in the box-button colour, each with its label, in
# the first and third of the box's three places. Enter takes the first: the order is signed
# by player 0, its progress quest "vipname_inprogress" follows, and the F3 save's "orders"
# (read back through the game's XML reader) holds it among player 0's signed orders and no
# longer among the offers. A second run answers with Escape, the third ("No"): its save holds
# no signed order and no offer. The close button and "exit" end each run cleanly.
# The save reader comes as SKYROUTE_SAVE_READER.
#   vipbox.sh EXE DATA INJECTOR                  every run (each inside in_xvfb.sh)
#   vipbox.sh --run NAME EXE DATA INJECTOR TMP   one run
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"

# A text of the sample's language table (UTF-16LE): folder, key. The table is read to its
# end: a reader that stops at the match leaves the writers before it to die of a broken pipe,
# which the pipeline's status then reports.
text_of() {
  iconv -f UTF-16LE -t UTF-8 "$data/text/en.txt" | tr -d '\r' |
    awk -F'\t' -v f="$1" -v k="$2" '!found && $1 == f && $2 == k { print $3; found = 1 }'
}

# The public airport's location quest: no objectives, so its post-command, the VIP offer
# for player 0, runs at the quest's first update after the arrival. The progress quest that
# a signed order starts holds nothing more.
vip_quests() {
  location_quest_file 1 <<'QUEST'
<post0>
<type.st>vipname_start</type.st>
<playernumber.l>0</playernumber.l>
<notfromhomeport.b>0</notfromhomeport.b>
<prizefactor.f>2</prizefactor.f>
<penaltyfactor.f>1.5</penaltyfactor.f>
<mintimeframe.us>2</mintimeframe.us>
<maxtimeframe.us>4</maxtimeframe.us>
<maxdelaytime.us>60</maxdelaytime.us>
<passengerlist><size.ul>2</size.ul><vector><0.st>vip_a</0.st><1.st>vip_b</1.st></vector></passengerlist>
<name.st>vipname</name.st>
</post0>
QUEST
  printf '<quest>\n<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n</quest>\n' \
    >"$tmp/data/init/quest/vipname_inprogress.qst"
}

# The box is up once both its buttons show.
box_shown() { near "${A[0]}" "$BOX_BUTTON" 24 && near "${A[4]}" "$BOX_BUTTON" 24; }

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6
  trap 'end_left "${pid:-}"' EXIT
  caption=$(text_of messagebox captionordervipname)
  [ -n "$caption" ] || fail "no text messagebox captionordervipname in the sample"
  MARKS="menu|Perform state change to state mainmenu succeed
newgame|Perform state change to state newgame succeed
selection|Free play selection opened
vipbox|$caption: 
quitbox|captionexitgame: textquit"
  case $name in
  sign) key=Return ;;
  decline) key=Escape ;;
  esac
  vip_quests
  sed "s/ANSWER/$key/" "$here/vipbox/answer.steps" >"$tmp/answer.steps"
  start_steps "$tmp/answer.steps"
  # shellcheck disable=SC2046
  shot_until boxshown box_shown $(box_queries)
  two_button_box "the VIP box"
  saves=$HOME/Documents/Skyroute/Save/default
  at_file "$saves/lastsavedfile.ini" "lastsave=first"
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  "$SKYROUTE_SAVE_READER" "$saves/first.qv2" >"$tmp/first.objects" || fail "the save reader cannot read first.qv2"
  grep '^order ' "$tmp/first.objects" >"$tmp/orders" || true
  vip_offers=$(grep -c '^order vip ' "$tmp/orders" || true)
  signed=$(grep '^order signed' "$tmp/orders" || true)
  [ "$vip_offers" -eq 0 ] || fail "the answered offer is still offered: $(grep '^order vip ' "$tmp/orders")"
  case $name in
  sign)
    [ "$(grep -c . <<<"$signed")" -eq 1 ] || fail "not one signed order: ${signed:-none}"
    grep -qE '^order signed0 [0-9]+ vipname bookedplayer=0 isviporder=1 ' <<<"$signed" ||
      fail "the signed order is not player 0's VIP order: $signed"
    logged "Usermanager: Created Quest [vipname_inprogress]!" || fail "no progress quest for the signed order"
    ;;
  decline)
    [ -z "$signed" ] || fail "a declined offer was signed: $signed"
    ! logged "Usermanager: Created Quest [vipname_inprogress]!" || fail "a declined offer started its progress quest"
    ;;
  esac
  touch "$tmp/saved"
  ended_cleanly
  exit 0
fi

window_test "$@"
need_tools iconv
xvfb_runs "$0" "sign decline"
echo "a VIP order offered in its box at the public airport is signed by Enter and saved, refused by Escape and gone: ok"
