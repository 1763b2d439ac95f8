#!/usr/bin/env bash
# Records a short session of the real program, headless, with keys and mouse input handed
# in through the window layer by a test-only injector, then replays the record in a second
# run and compares the two event logs: the replay logs the same events, less the
# screenshot key F12, which a replay skips. The second run names the replay file as its
# record file too, which must leave the record untouched.
#   replay.sh EXE DATA GENERATED_DATA INJECTOR
set -euo pipefail

exe=$(realpath "$1")
data=$(realpath "$2")
generated=$(realpath "$3")
injector=$(realpath "$4")
root=$(mktemp -d)
pid=
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$root"' EXIT

unset DISPLAY WAYLAND_DISPLAY XDG_DOCUMENTS_DIR XDG_CONFIG_HOME XDG_DATA_HOME
export SKYROUTE_HEADLESS=1
export HOME=$root/home
logs=$HOME/Documents/Skyroute/Log
mkdir -p "$HOME"
# The sample data with the generated cursors, as the game runs on it, and the build's
# start-up definition, which carries the digests of the data-file test.
cp -r "$data" "$root/data"
cp -r "$generated/cast" "$root/data/"
cp "$generated/skyroute.def" "$root/data/"

fail() {
  echo "FAIL: $*"
  for f in console.log error.log record.log replay.log; do
    echo "--- $f"
    tail -n 30 "$logs/$f" 2>/dev/null || true
  done
  echo "--- stderr"
  cat "$root/stderr" 2>/dev/null || true
  exit 1
}

# Starts the program with the given environment and waits for the start state.
start() {
  (cd "$root/data" && exec env "$@" "$exe" >"$root/stdout" 2>"$root/stderr") &
  pid=$!
  for _ in $(seq 1 1200); do
    grep -qF "Perform state change to state mainmenu succeed" "$logs/console.log" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "the start state was not entered"
}

stop() {
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "exit code $status after SIGTERM"
}

# Run 1: record while the injector plays its session.
go=$root/go
# Under the address sanitizer its runtime is not the first library loaded, the injector
# is; that is this test's doing and is allowed here.
start LD_PRELOAD="$injector" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" SKYROUTE_INJECT_GO="$go" SKYROUTE_EVENTLOG=record.log SKYROUTE_RECORD=session.rec
touch "$go"
for _ in $(seq 1 600); do
  [ -e "$go.done" ] && break
  sleep 0.1
done
[ -e "$go.done" ] || fail "the injected session did not finish"
sleep 0.5
stop

record=$logs/record.log
grep -q "evtChar            ,key=         0     ,modifier=         0,value=        97" "$record" ||
  fail "the typed a is not in the record log"
for want in "evtMouseMove       ,.*value=  10485980" "evtKeyPress        ,key=       256" \
  "evtKeyPress        ,key=       258" "evtMouseWheel      ,.*value=      -120" \
  "evtKeyRepeat       ,key=        66" "evtKeyPress        ,key=       123" "evtTimer"; do
  grep -q "$want" "$record" || fail "no line matching '$want' in the record log"
done
# Action lines are the log's own; the record holds the events only.
lines=$(grep -vc '^action:' "$record")
size=$(stat -c %s "$logs/session.rec")
[ "$size" -eq $((lines * 24)) ] || fail "$size record bytes for $lines log lines"
# At normal speed every timer event runs one AI step, and every step writes its action line.
timers=$(grep -c ',evtTimer ' "$record" || true)
steps=$(grep -cxF 'action:AITIME().IncCount' "$record" || true)
[ "$steps" -eq "$timers" ] || fail "$steps AI steps for $timers timer events"
before=$(md5sum <"$logs/session.rec")
echo "recorded $lines events"

# Run 2: replay; the live timer goes on after the replay, so the log grows past the record.
: >"$logs/console.log"
start SKYROUTE_EVENTLOG=replay.log SKYROUTE_REPLAY=session.rec SKYROUTE_RECORD=session.rec
expected=$root/expected.log
grep -v "key=       123     ," "$record" >"$expected"
want=$(wc -l <"$expected")
for _ in $(seq 1 600); do
  [ "$(wc -l <"$logs/replay.log")" -gt "$want" ] && break
  sleep 0.1
done
stop
head -n "$want" "$logs/replay.log" | cmp -s - "$expected" ||
  fail "the replay log differs: $(head -n "$want" "$logs/replay.log" | diff - "$expected" | head -n 10)"
[ "$(md5sum <"$logs/session.rec")" = "$before" ] || fail "the replay was recorded over its own file"
if grep -q "InitializeRenderCursor() failed" "$logs/error.log" 2>/dev/null; then
  fail "no render cursor for the replay"
fi
echo "replayed $want events with the same log: ok"
