# Writes the data-file test's expected text into a start-up definition of the build's data
# folder: "hk" becomes the SHA-1 digests of the files its "hkfiles" lists, each as 20
# upper-case hex pairs separated by single blanks, joined in list order. The listed paths
# are relative to the definition's folder, with "\" or "/" as separators.
#   cmake -DDEFINITION=<path of the .def> -P DataDigests.cmake
if(NOT DEFINITION OR NOT EXISTS "${DEFINITION}")
  message(FATAL_ERROR "DataDigests: no start-up definition at '${DEFINITION}'")
endif()
get_filename_component(_root "${DEFINITION}" DIRECTORY)
file(READ "${DEFINITION}" _text)

if(NOT _text MATCHES "(^|\n)[ \t]*hkfiles[ \t]*=([^\r\n]*)")
  message(FATAL_ERROR "DataDigests: ${DEFINITION} lists no \"hkfiles\"")
endif()
string(REPLACE "," ";" _files "${CMAKE_MATCH_2}")

set(_expected "")
foreach(_file IN LISTS _files)
  string(STRIP "${_file}" _file)
  string(REPLACE "\\" "/" _file "${_file}")
  if(NOT EXISTS "${_root}/${_file}")
    message(FATAL_ERROR "DataDigests: \"hkfiles\" of ${DEFINITION} names ${_file}, which is missing")
  endif()
  file(SHA1 "${_root}/${_file}" _digest)
  string(TOUPPER "${_digest}" _digest)
  string(REGEX REPLACE "(..)" "\\1 " _digest "${_digest}")
  string(STRIP "${_digest}" _digest)
  string(APPEND _expected "${_digest}")
endforeach()

# Every other line stays as it is; the value is quoted, as its blanks must survive.
string(REGEX REPLACE "(^|\n)[ \t]*hk[ \t]*=[^\n]*" "\\1" _text "${_text}")
if(NOT _text MATCHES "\n$")
  string(APPEND _text "\n")
endif()
string(APPEND _text "hk = \"${_expected}\"\n")
file(WRITE "${DEFINITION}" "${_text}")
