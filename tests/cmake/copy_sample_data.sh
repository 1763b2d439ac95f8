#!/usr/bin/env bash
# The build's copy of the sample data, as a reader copying the folder during a build sees it:
# a changed file is replaced by a rename (a hard link taken before keeps the old bytes), a
# location the generator already wrote is not put back to the plain source file, and the
# start-up definition appears with its digests.
#   copy_sample_data.sh CMAKE SCRIPT_FOLDER
set -euo pipefail
cmake=$1
scripts=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

src=$root/source
dst=$root/build
mkdir -p "$src/levels" "$src/init" "$dst/levels" "$dst/init"
printf 'plain location\n' >"$src/levels/test.loc"
printf 'plain new location\n' >"$src/levels/fresh.loc"
printf 'value = 2\n' >"$src/init/changed.ini"
printf 'same\n' >"$src/init/same.ini"
printf 'hkfiles = init\\same.ini\n' >"$src/skyroute.def"
printf 'generated location\n' >"$dst/levels/test.loc"
printf 'value = 1\n' >"$dst/init/changed.ini"
printf 'same\n' >"$dst/init/same.ini"
ln "$dst/init/changed.ini" "$root/reader_changed"
ln "$dst/init/same.ini" "$root/reader_same"

publish() {
  "$cmake" -DSOURCE="$src" -DTARGET="$dst" -DDIGESTS="$scripts/DataDigests.cmake" \
    -P "$scripts/CopySampleData.cmake" >/dev/null
}
publish
[ "$(cat "$dst/init/changed.ini")" = "value = 2" ] || fail "the changed file was not published"
[ "$(cat "$root/reader_changed")" = "value = 1" ] || fail "the changed file was rewritten in place"
[ "$dst/init/same.ini" -ef "$root/reader_same" ] || fail "an unchanged file was replaced"
[ "$(cat "$dst/levels/test.loc")" = "generated location" ] || fail "the generated location was put back to the plain file"
[ "$(cat "$dst/levels/fresh.loc")" = "plain new location" ] || fail "a location not yet generated is missing"
grep -q '^hk = "' "$dst/skyroute.def" || fail "the start-up definition has no digests"
[ -z "$(find "$dst" -name '*.publishing')" ] || fail "staged files left behind"

# A second run with nothing changed replaces nothing, the definition included.
ln "$dst/skyroute.def" "$root/reader_def"
publish
[ "$dst/skyroute.def" -ef "$root/reader_def" ] || fail "an unchanged start-up definition was replaced"
echo "sample data published by renames: ok"
