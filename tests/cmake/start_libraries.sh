#!/usr/bin/env bash
# The game starts without the libraries it opens only when they are first used (OpenGL and
# EGL for the OpenGL device, libsquish and its OpenMP runtime for block-compressed textures,
# libjpeg for JPG screenshots): none of them may come back as a link-time dependency, which
# would have the loader map and bind them at every start. The loader lists what it would map
# without running the program.
#   start_libraries.sh PROGRAM
set -euo pipefail
listed=$(LD_TRACE_LOADED_OBJECTS=1 "$1")
echo "$listed" | grep -q 'libc\.so' || { echo "FAIL: the loader listed nothing for $1"; exit 1; }
late=$(echo "$listed" | grep -E 'lib(OpenGL|GLdispatch|EGL|GL|squish|gomp|jpeg)\.so' || true)
if [ -n "$late" ]; then
  echo "FAIL: loaded at start:"
  echo "$late"
  exit 1
fi
