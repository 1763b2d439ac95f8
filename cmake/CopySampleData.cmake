# Publishes the source tree's sample data into the build folder's data folder, which tests
# and benchmarks copy while a build may run. A reader must never see a file half written,
# nor a plain file that a later build step rewrites: each changed file is written beside
# its place and renamed over it; the start-up definition gets its digests ("hk") before it
# is renamed; a location the location generator has already written stays until that
# generator writes it again (it writes by renaming too).
#   cmake -DSOURCE=<data> -DTARGET=<build data> -DDIGESTS=<DataDigests.cmake> -P CopySampleData.cmake
foreach(_variable SOURCE TARGET DIGESTS)
  if(NOT ${_variable})
    message(FATAL_ERROR "CopySampleData: ${_variable} is not set")
  endif()
endforeach()

set(_suffix ".publishing")

# The staged file renamed over _to, unless _to already holds the same bytes.
function(replace_if_changed _staged _to)
  if(EXISTS "${_to}")
    file(SHA1 "${_staged}" _new)
    file(SHA1 "${_to}" _old)
    if(_new STREQUAL _old)
      file(REMOVE "${_staged}")
      return()
    endif()
  endif()
  file(RENAME "${_staged}" "${_to}")
endfunction()

function(publish _from _to)
  get_filename_component(_folder "${_to}" DIRECTORY)
  file(MAKE_DIRECTORY "${_folder}")
  file(COPY_FILE "${_from}" "${_to}${_suffix}")
  replace_if_changed("${_to}${_suffix}" "${_to}")
endfunction()

file(GLOB_RECURSE _files RELATIVE "${SOURCE}" "${SOURCE}/*")
list(SORT _files)
foreach(_file IN LISTS _files)
  if(_file STREQUAL "skyroute.def")
    continue()
  endif()
  if(_file MATCHES "^levels/[^/]*\\.loc$" AND EXISTS "${TARGET}/${_file}")
    continue()
  endif()
  publish("${SOURCE}/${_file}" "${TARGET}/${_file}")
endforeach()

# Last, as its digests are of the files published above. The copy with digests lies in the
# definition's own folder, where the listed paths resolve.
set(_definition "${TARGET}/skyroute.def")
file(COPY_FILE "${SOURCE}/skyroute.def" "${_definition}${_suffix}")
set(DEFINITION "${_definition}${_suffix}")
include("${DIGESTS}")
replace_if_changed("${_definition}${_suffix}" "${_definition}")
