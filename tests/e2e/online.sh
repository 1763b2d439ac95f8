#!/usr/bin/env bash
# The client's login against tools/objectservice, in the game's window under Xvfb, driven by
# the input injector: the game starts in client mode with "username" and "userpassword"
# preset and the service's OS-chosen port written into its data copy; each Return logs in
# once. Rounds: a service with no location (the transcript shows the hellos, 3 and an empty
# 9; the game shows "No LocationServices started"), a wrong password (4 with its reason),
# and a service that sends garbage, an oversize frame or stalls: each ends in the
# "LoginError" record, "Client shuts network down" and the login state, within 20 s. The
# password is in no log or transcript; the game ends with 0. The runs "location" and "chat"
# serve camp from a headless location service to two clients: the second, user "copilot",
# has a folder, home and Xvfb display of its own. The run "build": A places a planter from the
# build options bar and raises the ground with the terrain menu's "raise", and both travel
# through the location service to both clients.
#   online.sh EXE DATA INJECTOR SERVICE [RUNS]           the runs (default "login location"), each inside in_xvfb.sh
#   online.sh --run NAME EXE DATA INJECTOR TMP SERVICE   one run
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
PASSWORD=cleared-for-takeoff
DIGEST="F1 A1 B9 9F 45 E4 2A 72 40 27 1C 12 EF 0D BC DB D9 B2 4A 18"

# The service with the sample user and the game with "server" serving camp to it, headless;
# leaves the location service's pid in lpid and its log in slog.
serve_camp() {
  serve "$tmp/users.ini" plain
  local object sdata=$tmp/sdata shome=$tmp/shome
  object=$(sed -n 's/^object=//p' "$tmp/ports")
  cp -r "$data" "$sdata"
  sed -i "s/^netserverport = .*/netserverport = $object/" "$sdata/init/locationserviceconnection.ini"
  mkdir -p "$shome/Documents/Skyroute/Settings"
  printf 'gulf286=1\r\nAutoSave=none\r\nserver=1\r\n' >"$shome/Documents/Skyroute/Settings/config.ini"
  (cd "$sdata" && exec env HOME="$shome" SKYROUTE_HEADLESS=1 ALSOFT_DRIVERS=null "$exe" >"$tmp/service.out" 2>&1) &
  lpid=$!
  slog=$shome/Documents/Skyroute/Log/console.log
  local _
  for _ in $(seq 1 600); do
    holds_count 1 "LocationService connected to ObjectService" "$slog" && break
    kill -0 "$lpid" 2>/dev/null || fail "the location service ended: $(tail -5 "$tmp/service.out")"
    sleep 0.1
  done
  holds_count 1 "LocationService connected to ObjectService" "$slog" || fail "the location service did not connect"
  # The record comes as the link stands; the announcement that follows reaches the transcript
  # through the object service, a little later.
  for _ in $(seq 1 300); do
    holds_count 1 '24 location 1 "camp"' "$tmp/transcript.plain" && break
    sleep 0.1
  done
  holds_count 1 '24 location 1 "camp"' "$tmp/transcript.plain" || fail "no announcement of camp in the transcript"
}

# The client's data copy aimed at the service (and its chat port, once known), in client mode,
# with the user (the sample user by default) preset.
client_data() {
  copy_data
  sed -i "s/^netserverport = .*/netserverport = $port/" "$tmp/data/init/clientconnection.ini"
  sed -i '/^\[Client\]/,/^\[/ s/^Defaultvalue = 0/Defaultvalue = 1/' "$tmp/data/init/options.ini"
  [ -z "${chat:-}" ] || sed -i "s/^chatserverport = .*/chatserverport = $chat/" "$tmp/data/init/guichat.ini"
  SETTINGS=$'gulf286=1\r\nAutoSave=none\r\nusername='"${1:-pilot}"$'\r\nuserpassword='"$PASSWORD"$'\r\n'"${CLIENT_SETTINGS:-}"
}

stop_display_b() {
  kill "$xpid" 2>/dev/null || true
  wait "$xpid" 2>/dev/null || true
  xpid=
}

# Client B ended by SIGTERM, which it must leave with exit code 0.
stop_client_b() { stopped_by_sigterm bpid "client B's"; }

# The end of a run with both clients in camp: B's error log empty, B and its display stopped,
# the location service ended with exit code 0, then A's error log empty and A ended cleanly.
end_both_clients() {
  [ ! -s "$blogs/error.log" ] || fail "client B's error log: $(head -5 "$blogs/error.log")"
  stop_client_b
  stop_display_b
  stopped_by_sigterm lpid "the location service's"
  [ ! -s "$logs/error.log" ] || fail "the client's error log: $(head -5 "$logs/error.log")"
  terminated_cleanly
}

# Client B, user "copilot", started with the steps file in a folder, home and Xvfb display of
# its own (so that each window is the only "Skyroute" of its display); leaves its pid in bpid,
# its folder in btmp and its log in blog. Client A's variables stand as they were.
start_client_b() {
  local steps=$1 a_tmp=$tmp a_pid=$pid a_log=$log a_logs=$logs a_display=$DISPLAY a_marks=$MARKS
  btmp=$tmp/b
  mkdir -p "$btmp"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$btmp/display" 2>/dev/null &
  xpid=$!
  local _
  for _ in $(seq 1 100); do
    [ -s "$btmp/display" ] && break
    sleep 0.1
  done
  [ -s "$btmp/display" ] || fail "no display for client B"
  tmp=$btmp
  export DISPLAY=:$(head -n 1 "$btmp/display")
  client_data copilot
  MARKS=$2
  start_steps "$steps"
  bpid=$pid blog=$log blogs=$logs bdisplay=$DISPLAY
  tmp=$a_tmp pid=$a_pid log=$a_log logs=$a_logs MARKS=$a_marks
  export DISPLAY=$a_display HOME=$tmp/home
}

# Camp as the clients' camera sees it (tools/locgen/LocationGround.h): a client's new terrain
# puts its camera at kCampView, looking along +x with its default view of 40 pixels per unit of
# width at a unit's distance, the middle (400, 300) of the 800 x 600 window on its axis; once
# the ground has arrived the camera stands on the lawn there (height 0) with its eye
# kViewEyeHeight over it, turned kViewPitchDegrees (game/terrain/AppTerrain.h). The markers'
# faces towards it show the colour they emit, 0.8 of their material's (tools/scenegen): red and
# gold; the avatars (the walker's orange, lit and shaded), 18 tall, stand at the entrance
# between them.
RED="204 0 0"
GOLD="204 163 20"
ORANGE="255 102 0"
camp_value() {
  grep -E "^inline constexpr (float|int) $1( =|\\[)" "$here/../../tools/locgen/LocationGround.h" |
    sed 's/.*= *//; s/[{}f;]//g; s/,/ /g'
}
view_value() {
  grep -E "^ *static constexpr float $1 =" "$here/../../game/terrain/AppTerrain.h" | sed 's/.*= *//; s/[f;]//g'
}
# The ground portions (14) that camp's transfer takes: its vertices in runs of 32.
camp_portions() {
  local tiles vertices
  tiles=$(camp_value kCampTiles) vertices=$(camp_value kCampTileVertices)
  local side=$(((vertices - 1) * tiles + 1))
  echo $(((side * side + 31) / 32))
}
# The pixel "X Y" of camp's point (X, Y, Z) in a client's picture: the point about the eye,
# in the turned view's depth and height.
camp_pixel() {
  local -a view
  read -r -a view < <(camp_value kCampView)
  awk -v x="$1" -v y="$2" -v z="$3" -v vx="${view[0]}" -v vy="${view[1]}" -v e="$(view_value kViewEyeHeight)" \
    -v p="$(view_value kViewPitchDegrees)" 'BEGIN {
      a = p * atan2(0, -1) / 180; dx = x - vx; dz = z - e
      depth = dx * cos(a) + dz * sin(a); up = dz * cos(a) - dx * sin(a)
      printf "%d %d\n", 400 - 40 * (y - vy) / depth + 0.5, 300 - 40 * up / depth + 0.5 }'
}
# The avatars' band: 100 pixels to either side of the entrance, from above their heads to
# below their feet.
avatar_band() {
  local -a e feet head
  read -r -a e < <(camp_value kCampEntrance)
  read -r -a feet < <(camp_pixel "${e[0]}" "${e[1]}" 0)
  read -r -a head < <(camp_pixel "${e[0]}" "${e[1]}" 18)
  echo $((feet[0] - 100)) $((head[1] - 5)) $((feet[0] + 100)) $((feet[1] + 5))
}
# The queries of a client's picture: the middle of each marker's face towards the camera (the
# cubes are 30 wide and stand on their points) and the avatars' pixels.
camp_queries() {
  local -a m
  read -r -a m < <(camp_value kCampMarkers)
  # shellcheck disable=SC2046
  echo p $(camp_pixel $((${m[0]%.*} - 15)) "${m[1]}" 15) p $(camp_pixel $((${m[2]%.*} - 15)) "${m[3]}" 15) \
    s $(avatar_band) $ORANGE 12
}
camp_shown() { near "${A[0]}" "$RED" 12 && near "${A[1]}" "$GOLD" 12 && [ "${A[2]}" -ge 300 ]; }
# A's picture shows both markers and its avatar; leaves the avatars' pixels in abefore.
camp_in_a() {
  # shellcheck disable=SC2046
  shoot_for 300 camp_shown $(camp_queries) ||
    fail "A's picture shows no camp: ${A[0]} and ${A[1]} at the markers ($RED, $GOLD), ${A[2]} avatar pixels"
  echo "A's picture: red marker ${A[0]}, gold marker ${A[1]}, ${A[2]} avatar pixels"
  abefore=${A[2]}
}
avatars_grew() { [ $((A[2] * 10)) -ge $((abefore * 16)) ]; }
avatars_back() { [ $((A[2] * 10)) -le $((abefore * 12)) ]; }

# The run "location": the game with "server", headless, serves camp to the object service;
# the client logs in, enters it (the transcript's enter and avatar, then the scene, water,
# ground, every object created with its state and the end), reaches state "client" and sees
# camp's markers and its avatar; a second client enters beside it and quits
# (second_client_visits) while the first stays; the service stopped ends the stay with "Lost
# connection to LocationService" and the login state again; started anew it announces camp
# again, the first client logs in and enters again and sees camp's markers and its avatar
# again, and the service runs on when the object service goes. Both exit 0 on SIGTERM.
location_run() {
  local sdata=$tmp/sdata shome=$tmp/shome
  serve_camp
  # The grass would stand before the avatars' feet.
  CLIENT_SETTINGS=$'grass=0\r\n'
  client_data
  MARKS="login|Perform state change to state login succeed"
  start_steps "$here/online/location.steps"
  at_mark login
  wait_for 1800 "the client state" holds_count 1 "Perform state change to state client succeed" "$log"
  grep -qF "Client 1 enters as pilot" "$slog" || fail "no record of the client entering"
  entered_in_order
  camp_in_a
  second_client_visits

  stopped_by_sigterm lpid "the location service's"
  wait_for 300 "the end of the stay" holds_count 1 "LoginError: Lost connection to LocationService" "$log"
  wait_for 300 "the login state again" holds_count 2 "Perform state change to state login succeed" "$log"

  # Started again it announces camp again (its log begins anew) and A enters again; an
  # object service that goes leaves it running.
  rm -f "$slog"
  (cd "$sdata" && exec env HOME="$shome" SKYROUTE_HEADLESS=1 ALSOFT_DRIVERS=null "$exe" >"$tmp/service.out" 2>&1) &
  lpid=$!
  wait_for 600 "the service's second link" holds_count 1 "LocationService connected to ObjectService" "$slog"
  wait_for 300 "the second announcement of camp" holds_count 2 '24 location 1 "camp"' "$tmp/transcript.plain"
  touch "$tmp/relogin"
  wait_for 1800 "the client state again" holds_count 2 "Perform state change to state client succeed" "$log"
  grep -qF "Client 1 enters as pilot" "$slog" || fail "no record of the client entering again"
  # The new stay's objects stand where the old stay's did: its markers and avatar show again.
  camp_in_a
  unserve
  wait_for 300 "the service's record of the lost object service" holds_count 1 \
    "Connection to ObjectService lost, shutting down Network" "$slog"
  kill -0 "$lpid" 2>/dev/null || fail "the location service ended with its object service"
  stopped_by_sigterm lpid "the location service's"
  [ ! -s "$logs/error.log" ] || fail "the client's error log: $(head -5 "$logs/error.log")"
  terminated_cleanly
}

# Whether the ground portions relayed to A (where the scene went) number at least N.
a_has_portions() {
  transcript_after 'user "pilot" client 1' | awk -v want="$1" '
    / relayed to / { if ($4 == 10 && a == "") a = $NF; if ($4 == 14 && $NF == a) n++ }
    END { exit !(n >= want) }'
}

# After A's hello at the object service, in order: its enter (28), the avatar's arrival at
# the location service (42), the scene (10), the water (15), the first ground portion (14)
# and the end (11); before the end every object's creation (17) with its state (19) right
# after it; and every portion of camp's ground (its vertices in runs of 32) reaches A. Not
# all before the first end: the job the service queued at its load for every client may
# still be under way when A enters, and its end then comes to A before the end of A's own.
entered_in_order() {
  local order
  order=$(transcript_after 'user "pilot" client 1' | awk '
    / 28 enter 1$/ && !e28 { e28 = NR } / 42 MID_LOCATIONSERVICE_ENTERAVATAR$/ && !e42 { e42 = NR }
    / relayed to / { id = $4
      if (id == 10 && !e10) e10 = NR; if (id == 15 && !e15) e15 = NR; if (id == 14 && !e14) e14 = NR
      if (id == 11 && !e11) e11 = NR
      if (!e11) { if (last == 17 && id != 19) bad = NR; if (id == 17) creates++; last = id } }
    END { printf "%d %d %d %d %d %d %d %d\n", e28, e42, e10, e15, e14, e11, creates, bad }')
  local -a n
  read -r -a n <<<"$order"
  [ "${n[0]}" -gt 0 ] && [ "${n[0]}" -lt "${n[1]}" ] && [ "${n[1]}" -lt "${n[2]}" ] && [ "${n[2]}" -lt "${n[3]}" ] &&
    [ "${n[3]}" -lt "${n[4]}" ] && [ "${n[4]}" -lt "${n[5]}" ] ||
    fail "the entry is out of order (lines of 28, 42, 10, 15, 14, 11 after A's hello: ${n[*]:0:6})"
  [ "${n[6]}" -gt 0 ] && [ "${n[7]}" -eq 0 ] || fail "${n[6]} creations before the end, one without its state at ${n[7]}"
  local portions
  portions=$(camp_portions)
  # The service's own ground changes (14 to every client) may come between the runs.
  wait_for 600 "camp's $portions ground portions at A" a_has_portions "$portions"
  echo "A's entry: 28, 42, 10, 15, 14 and 11 in order; $portions ground portions; ${n[6]} objects created with their states"
}

# A's peer at the object service, as the transcript names it.
peer_of_a() { grep -m 1 -F 'user "pilot" client 1' "$tmp/transcript.plain" | awk '{print $3}'; }
# The transcript's lines after the last one that holds TEXT.
transcript_after() { awk -v text="$1" 'index($0, text) { n = NR } { line[NR] = $0 } END { for (i = n + 1; i <= NR; ++i) print line[i] }' "$tmp/transcript.plain"; }
# Client B in its state "client".
b_entered() { holds_count 1 "Perform state change to state client succeed" "$blog"; }

# The white text pixels of a client's chat history box (the layout's "texthistory" at
# 800 x 600) on display DISPLAY, in A[0]; settled once two pictures running count the same.
#   history_on DISPLAY          history_settled DISPLAY
history_on() {
  DISPLAY=$1 shot
  ask f 256 330 528 474 255 255 255 40
}
history_settled() {
  local previous=${A[0]:--1}
  history_on "$1"
  [ "${A[0]}" -eq "$previous" ]
}
b_history_grew() {
  history_on "$bdisplay"
  [ "${A[0]}" -ge $((bbefore + 30)) ]
}
a_history_changed() {
  history_on "$DISPLAY"
  local d=$((A[0] - abefore))
  [ "${d#-}" -ge 30 ]
}

# Client B enters camp beside A: A gets B's avatar (17) and both stay; B quits: the object
# service takes its avatar (43) and A hears the avatar go (18), still in the location.
second_client_visits() {
  local apeer
  apeer=$(peer_of_a)
  [ -n "$apeer" ] || fail "no peer of client A in the transcript"
  start_client_b "$here/online/location.steps" "login|Perform state change to state login succeed"
  wait_for 1800 "B's client state" b_entered
  # The service writes its record and relays B's avatar after B's own state change.
  wait_for 300 "the service's record of client B entering" grep -qF "Client 2 enters as copilot" "$slog"
  wait_for 300 "the creation of B's avatar relayed to A" eval \
    'transcript_after "user \"copilot\" client 2" | grep -qE "^object in .* 17 relayed to $apeer\$"'
  # shellcheck disable=SC2046
  shoot_for 300 avatars_grew $(camp_queries) ||
    fail "B's avatar does not show in A's picture (${A[2]} avatar pixels, $abefore before)"
  echo "A's picture with B: ${A[2]} avatar pixels ($abefore before)"
  ! grep -qF "LoginError" "$log" || fail "A left the location when B entered: $(grep -F LoginError "$log")"
  ! grep -qF "LoginError" "$blog" || fail "B left the location: $(grep -F LoginError "$blog")"
  grep -qF "Connection to ObjectService lost" "$slog" && fail "the service lost its object service when B entered"
  stop_client_b
  wait_for 300 "B's avatar taken" holds_count 1 "43 MID_LOCATIONSERVICE_LEAVEAVATAR" "$tmp/transcript.plain"
  wait_for 300 "the removal of B's avatar at A" eval \
    'transcript_after "43 MID_LOCATIONSERVICE_LEAVEAVATAR" | grep -qE "^object in .* 18 relayed to $apeer\$"'
  # shellcheck disable=SC2046
  shoot_for 300 avatars_back $(camp_queries) ||
    fail "B's avatar stays in A's picture (${A[2]} avatar pixels, $abefore before B came)"
  echo "A's picture after B: ${A[2]} avatar pixels"
  ! grep -qF "LoginError" "$log" || fail "A left the location when B quit"
  [ ! -s "$blogs/error.log" ] || fail "client B's error log: $(head -5 "$blogs/error.log")"
  stop_display_b
}

# The run "chat": the client in camp opens the chat from the online bar (the service's
# transcript holds the join and the own name); a second client in camp opens its chat too;
# the first types "/showlocations" (its own history box shows the list, the second's stays,
# and the session never hears it), then says "hello" (the transcript holds it under the
# user's name, and the second's history box gains its text) and closes the chat with its
# exit button (the transcript holds the leave, and the second client's session hears it).
chat_run() {
  serve_camp
  local chat ctrans=$tmp/chat.plain
  chat=$(sed -n 's/^chat=//p' "$tmp/ports")
  client_data
  grep -qx "chatserverport = $chat" "$tmp/data/init/guichat.ini" || fail "no chat port to replace"
  local both=$'login|Perform state change to state login succeed\nclient|Perform state change to state client succeed'
  MARKS=$both
  start_steps "$here/online/chat.steps"
  wait_for 1800 "the client state" holds_count 1 "Perform state change to state client succeed" "$log"
  wait_for 300 "the join" holds_count 1 "testchat join 1" "$ctrans"
  wait_for 300 "the own name" holds_count 1 "testchat name 1 pilot: pilot" "$ctrans"
  # Client B, in camp too, joins the session before A speaks.
  start_client_b "$here/online/chat_b.steps" "$both"
  wait_for 1800 "B's client state" b_entered
  wait_for 300 "B's join" holds_count 1 "testchat name 2 copilot: copilot" "$ctrans"
  wait_for 300 "A's name at B" holds_count 1 "1  changed name to pilot" "$blog"
  wait_for 300 "B's settled history" history_settled "$bdisplay"
  bbefore=${A[0]}
  A=()
  wait_for 300 "A's settled history" history_settled "$DISPLAY"
  abefore=${A[0]}
  touch "$tmp/bjoined"
  wait_for 300 "the locations in A's history (from $abefore text pixels)" a_history_changed
  # A line at B would add at least 30 text pixels, as the hello does.
  history_on "$bdisplay"
  [ "${A[0]}" -lt $((bbefore + 30)) ] || fail "B's history grew with A's command (${A[0]} text pixels, $bbefore before)"
  touch "$tmp/listed"
  wait_for 300 "hello in the transcript" holds_count 1 "testchat message 1 pilot: hello" "$ctrans"
  # The command went out before the message, over the same link.
  ! grep -qF "showlocations" "$ctrans" || fail "the command reached the session: $(grep -F showlocations "$ctrans")"
  wait_for 300 "A's line in B's history (from $bbefore text pixels)" b_history_grew
  at_mark typed
  wait_for 300 "the leave" holds_count 1 "testchat leave 1 pilot: left" "$ctrans"
  wait_for 300 "A's leave at B" holds_count 1 "1 pilot left" "$blog"
  grep -qF "User with sessionId 1 joined" "$log" || fail "no record of the own join"
  ! grep -qF "LoginError" "$log" "$blog" || fail "a client left camp: $(grep -hF LoginError "$log" "$blog")"
  end_both_clients
}

# The planter A's click sets down on the lawn, right of the build menu in A's picture: before
# the gold marker, clear of it and of the avatars at the entrance (the same picture for both
# clients, whose cameras stand alike). Its tub is 12
# wide and 5 tall (tools/scenegen), turned to face the camera: whatever its turn, its lit top
# holds the circle of radius 6 about its middle. The box is that circle's bounding box in the
# picture; the top's white fills at least 6 in 10 of the circle's pixels. Its white under
# the sun (light/master: ambient 0.35, diffuse 0.8, 0.8, 0.75 from 50 degrees up) is
# 255 x (0.35 + 0.8 sin 50) and 255 x (0.35 + 0.75 sin 50) in blue.
PLANTER="246 246 236"
PLANTER_AT="521 476"
planter_click() {
  # shellcheck disable=SC2086
  camp_pixel $PLANTER_AT 0
}
# "X0 Y0 X1 Y1 AREA": the top circle's box in the picture and its pixels.
planter_top() {
  local -a at
  read -r -a at <<<"$PLANTER_AT"
  local i
  for i in $(seq 0 71); do
    awk -v i="$i" -v x="${at[0]}" -v y="${at[1]}" \
      'BEGIN { t = i * atan2(0, -1) / 36; printf "%f %f\n", x + 6 * cos(t), y + 6 * sin(t) }' |
      { read -r px py; camp_pixel "$px" "$py" 5; }
  done | awk '{ x[NR] = $1; y[NR] = $2 } END {
    x0 = x1 = x[1]; y0 = y1 = y[1]; s = 0
    for (i = 1; i <= NR; i++) {
      j = i % NR + 1; s += x[i] * y[j] - x[j] * y[i]
      if (x[i] < x0) x0 = x[i]; if (x[i] > x1) x1 = x[i]; if (y[i] < y0) y0 = y[i]; if (y[i] > y1) y1 = y[i]
    }
    printf "%d %d %d %d %d\n", x0, y0, x1 + 1, y1 + 1, (s < 0 ? -s : s) / 2 }'
}
planter_at_b() {
  DISPLAY=$bdisplay shot
  # shellcheck disable=SC2086
  ask f $PLANTER_BOX $PLANTER 6
  [ "${A[0]}" -ge $((bplanter + PLANTER_AREA * 6 / 10)) ]
}
# The transcript's relays of message ID from the location service to client PEER after the
# line that holds TEXT.
relayed_after() { transcript_after "$1" | grep -qE "^object in .* $2 relayed to $3\$"; }
# The evening sky's blue in the box ahead of the clients' camera, which raised ground before
# it hides.
SKY="10 88 174"
SKY_BOX="300 100 500 250"
sky_at_b() {
  DISPLAY=$bdisplay shot
  # shellcheck disable=SC2086
  ask f $SKY_BOX $SKY 30
}
sky_hidden_at_b() {
  sky_at_b
  [ "${A[0]}" -lt $((bsky / 2)) ]
}

# The run "build": clients A and B in camp, the grass off so that the ground holds still; A
# takes the planter from the build options bar and places it: A sends the creation (36) and
# the update (39) under one id, the location service makes the object and sends it (17) with
# its state (19) to both clients, and B's picture shows the planter where the build started
# it. A makes its own placement too: no refusal of an id in use. Then A raises the ground
# before the camera for a second: its ground updates (41) reach the service, which passes the
# cells (14) to both clients, and the raised ground hides most of the sky in B's picture.
build_run() {
  local -a top
  read -r -a top < <(planter_top)
  PLANTER_BOX="${top[*]:0:4}" PLANTER_AREA=${top[4]}
  grep -qxF "300 down left $(planter_click)" "$here/online/build.steps" ||
    fail "build.steps does not click the planter's point $(planter_click)"
  echo "the planter at $(planter_click), its top in $PLANTER_BOX, $PLANTER_AREA pixels"
  serve_camp
  CLIENT_SETTINGS=$'grass=0\r\n'
  client_data
  MARKS=$'login|Perform state change to state login succeed\nclient|Perform state change to state client succeed'
  start_steps "$here/online/build.steps"
  wait_for 1800 "the client state" holds_count 1 "Perform state change to state client succeed" "$log"
  local apeer bpeer t=$tmp/transcript.plain
  apeer=$(peer_of_a)
  start_client_b "$here/online/location.steps" "login|Perform state change to state login succeed"
  wait_for 1800 "B's client state" b_entered
  wait_for 300 "the service's record of client B entering" grep -qF "Client 2 enters as copilot" "$slog"
  bpeer=$(grep -m 1 -F 'user "copilot" client 2' "$t" | awk '{print $3}')
  wait_for 300 "the creation of B's avatar relayed to A" relayed_after 'user "copilot" client 2' 17 "$apeer"
  DISPLAY=$bdisplay shot
  # shellcheck disable=SC2086
  ask f $PLANTER_BOX $PLANTER 6
  bplanter=${A[0]}
  touch "$tmp/bin"
  wait_for 600 "A's creation at the location service" grep -qE "^object in $apeer 36 relayed to " "$t"
  transcript_after "$apeer 36 relayed" | head -n 1 | grep -qE "^object in $apeer 39 relayed to " ||
    fail "A's update does not follow its creation: $(transcript_after "$apeer 36 relayed" | head -n 1)"
  local peer id
  for peer in "$apeer" "$bpeer"; do
    for id in 17 19; do
      wait_for 300 "message $id to $peer after A's placement" relayed_after "$apeer 39 relayed" "$id" "$peer"
    done
  done
  wait_for 300 "the planter in B's picture (from $bplanter pixels of its white)" planter_at_b
  at_mark placed
  sky_at_b
  bsky=${A[0]}
  [ "$bsky" -ge 5000 ] || fail "only $bsky pixels of sky in B's picture before the raise"
  touch "$tmp/raise"
  wait_for 600 "A's ground update at the location service" grep -qE "^object in $apeer 41 relayed to " "$t"
  for peer in "$apeer" "$bpeer"; do
    wait_for 300 "the ground to $peer after A's raise" relayed_after "$apeer 41 relayed" 14 "$peer"
  done
  wait_for 300 "the raised ground in B's picture (from $bsky pixels of sky)" sky_hidden_at_b
  at_mark raised
  ! grep -qF "refused" "$log" || fail "A refused an object: $(grep -F refused "$log")"
  ! grep -qF "refused" "$slog" || fail "the location service refused: $(grep -F refused "$slog")"
  ! grep -qF "LoginError" "$log" "$blog" || fail "a client left camp: $(grep -hF LoginError "$log" "$blog")"
  end_both_clients
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 service=$(realpath "$7")
  spid=
  lpid=
  trap 'end_left "${pid:-}" "${bpid:-}" "${xpid:-}" "${spid:-}" "${lpid:-}"' EXIT
  # The service on a port of the system's choice; later rounds take the same one again.
  printf 'pilot = %s\ncopilot = %s\n' "$DIGEST" "$DIGEST" >"$tmp/users.ini"
  printf 'pilot = %s\n' "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00" >"$tmp/wrong.ini"
  # Starts the service with USERS in MODE (plain, wrong, garbage, oversize, stall) on PORT
  # (0: the system chooses) and leaves its login port in $port.
  serve() {
    local users=$1 mode=$2 extra=()
    case $mode in garbage | oversize | stall) extra=(--mode "$mode") ;; esac
    rm -f "$tmp/ports"
    "$service" --users "$users" --ports "$tmp/ports" --transcript "$tmp/transcript.$mode" --login-port "${3:-0}" \
      --chat-transcript "$tmp/chat.$mode" "${extra[@]}" >/dev/null 2>>"$tmp/service.err" &
    spid=$!
    local _
    for _ in $(seq 1 100); do
      [ -s "$tmp/ports" ] && break
      kill -0 "$spid" 2>/dev/null || fail "the service did not start: $(cat "$tmp/service.err")"
      sleep 0.1
    done
    [ -s "$tmp/ports" ] || fail "the service wrote no ports within 10 seconds"
    port=$(sed -n 's/^login=//p' "$tmp/ports")
  }
  unserve() { kill -TERM "$spid"; wait "$spid" || true; spid=; }
  if [ "$name" = location ]; then
    location_run
    exit 0
  fi
  if [ "$name" = build ]; then
    build_run
    exit 0
  fi
  if [ "$name" = chat ]; then
    chat_run
    exit 0
  fi
  serve "$tmp/users.ini" plain
  copy_data
  sed -i "s/^netserverport = .*/netserverport = $port/" "$tmp/data/init/clientconnection.ini"
  grep -qx "netserverport = $port" "$tmp/data/init/clientconnection.ini" || fail "no port to replace"
  # Client mode by the option's default in the data copy: the mode is chosen before the
  # user's settings are read.
  sed -i '/^\[Client\]/,/^\[/ s/^Defaultvalue = 0/Defaultvalue = 1/' "$tmp/data/init/options.ini"
  grep -A2 -x '\[Client\]' "$tmp/data/init/options.ini" | grep -qx 'Defaultvalue = 1' || fail "no client option to set"
  SETTINGS=$'gulf286=1\r\nAutoSave=none\r\nusername=pilot\r\nuserpassword='"$PASSWORD"$'\r\n'
  MARKS="login|Perform state change to state login succeed"
  start_steps "$here/online/login.steps"
  at_mark login

  # One round: Return, then the error's record, the shutdown and the login state again.
  round() {
    local number=$1 text=$2
    touch "$tmp/round$number"
    wait_for 200 "the network shut down (round $number)" holds_count "$number" "Client shuts network down" "$log"
    grep -qF "LoginError: $text" "$log" || fail "no login error \"$text\" (round $number)"
  }
  round 1 "No LocationServices started"
  # The box's one button, in its third place.
  for _ in $(seq 100); do
    shot
    ask p 480 375
    near "${A[0]}" "$BOX_BUTTON" 24 && break
    sleep 0.1
  done
  near "${A[0]}" "$BOX_BUTTON" 24 || fail "no \"LoginError\" box over the login (${A[0]} at its button)"
  t=$tmp/transcript.plain
  grep -qF 'hello version 1 role 1 user "pilot"' "$t" || fail "no client hello in the transcript"
  grep -qF 'login out' "$t" && grep -qF '3 MID_CLIENT_LOGINDATA' "$t" || fail "no login data in the transcript"
  grep -E '^object in .* user "pilot" client 1' "$t" >/dev/null || fail "no object service hello in the transcript"
  grep -qF '9 MID_CLIENT_UPDATELOCATIONLIST (empty)' "$t" || fail "no empty location list in the transcript"
  unserve

  serve "$tmp/wrong.ini" wrong "$port"
  round 2 "Login failed because: unknown user or wrong password"
  grep -qF '4 MID_CLIENT_LOGINFAILED "unknown user or wrong password"' "$tmp/transcript.wrong" ||
    fail "no refusal in the transcript"
  unserve

  number=3
  for mode in garbage oversize stall; do
    serve "$tmp/users.ini" "$mode" "$port"
    round "$number" "Network connectivity lost"
    grep -qF "Net link to 127.0.0.1:$port ended" "$log" || fail "no record of the ended link ($mode)"
    unserve
    number=$((number + 1))
  done
  ! grep -rqF "$PASSWORD" "$logs" "$tmp"/transcript.* "$tmp/service.err" || fail "the password reached a log"
  terminated_cleanly
  exit 0
fi

window_test "$1" "$2" "$3"
runs=${5:-login location}
xvfb_runs "$0" "$runs" "$(realpath "$4")"
case " $runs " in *" login "*) echo "the client logs in at tools/objectservice and every refusal ends in the login error: ok" ;; esac
case " $runs " in *" location "*) echo "a client enters the location a location service serves and leaves it when the service stops: ok" ;; esac
case " $runs " in *" build "*) echo "a decoration a client places and the ground it raises reach both clients in the location: ok" ;; esac
case " $runs " in *" chat "*) echo "the client in a location chats through the session service and leaves it with the window: ok" ;; esac
