#!/bin/sh
# Compiler launcher of the house checks: the compile runs syntax-only, which writes no object,
# so the object named after -o is left empty as the build's record that the check passed (its
# dependency file, written by the compiler, says when to check again).
"$@" || exit $?
out=
prev=
for arg in "$@"; do
  if [ "$prev" = -o ]; then out=$arg; fi
  prev=$arg
done
if [ -n "$out" ]; then : >"$out"; fi
