# Every header of a library compiles on its own: one generated unit per header that includes
# it and nothing else, compiled with the library's own include folders and definitions, so
# that a header leaning on what its includer happened to include before it fails the build
# with its own name. The units emit no code; they are compiled without optimisation or debug
# information and never linked. They are out of the default build, so that the README's run
# command does not wait for them: the target "header_checks" builds them, and so does
# ./build.sh test. The sanitizer build leaves them out (one build checks).
option(SKYROUTE_HEADER_CHECK "Compile every header of the libraries on its own" ON)

function(skyroute_header_checks)
  add_custom_target(header_checks)
  if(NOT SKYROUTE_HEADER_CHECK)
    return()
  endif()
  get_property(_libraries GLOBAL PROPERTY SKYROUTE_LIBRARIES)
  foreach(_lib ${_libraries})
    get_property(_folders GLOBAL PROPERTY SKYROUTE_FOLDERS_${_lib})
    set(_units)
    foreach(_folder ${_folders})
      file(GLOB _headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${_folder}/*.h)
      foreach(_header ${_headers})
        set(_unit ${PROJECT_BINARY_DIR}/house/headers/${_header}.cpp)
        file(CONFIGURE OUTPUT ${_unit} CONTENT "#include \"${_header}\"\n" @ONLY)
        list(APPEND _units ${_unit})
      endforeach()
    endforeach()
    if(NOT _units)
      continue()
    endif()
    add_library(house_headers_${_lib} OBJECT EXCLUDE_FROM_ALL ${_units})
    # The library's users' view (system folders stay system ones), and its own folders.
    target_link_libraries(house_headers_${_lib} PRIVATE ${_lib})
    target_include_directories(house_headers_${_lib} PRIVATE $<TARGET_PROPERTY:${_lib},INCLUDE_DIRECTORIES>)
    target_compile_definitions(house_headers_${_lib} PRIVATE $<TARGET_PROPERTY:${_lib},COMPILE_DEFINITIONS>)
    target_compile_options(house_headers_${_lib} PRIVATE -O0 -g0 -fno-sanitize=all)
    set_target_properties(house_headers_${_lib} PROPERTIES UNITY_BUILD OFF)
    add_dependencies(header_checks house_headers_${_lib})
  endforeach()
endfunction()
