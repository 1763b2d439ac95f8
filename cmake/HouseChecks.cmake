# Every header of a library compiles on its own: one generated unit per header that includes
# it and nothing else, compiled with the library's own include folders and definitions, so
# that a header leaning on what its includer happened to include before it fails the build
# with its own name. The units emit no code: they are compiled syntax-only and never linked.
# They are out of the default build, so that the README's run command does not wait for them:
# the target "header_checks" builds them, and so does ./build.sh test.
option(SKYROUTE_HEADER_CHECK "Compile every header of the libraries on its own" ON)

# One check of the sources given, built by the target aggregate: compiled with the include
# folders and definitions of the target whose view it takes, syntax-only through a launcher
# that leaves the object it names empty, so that the build knows the check passed.
function(_skyroute_check check view aggregate)
  add_library(${check} OBJECT EXCLUDE_FROM_ALL ${ARGN})
  target_include_directories(${check} PRIVATE $<TARGET_PROPERTY:${view},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${check} PRIVATE $<TARGET_PROPERTY:${view},COMPILE_DEFINITIONS>)
  target_compile_options(${check} PRIVATE -fsyntax-only)
  set_target_properties(${check} PROPERTIES UNITY_BUILD OFF
                        CXX_COMPILER_LAUNCHER "sh;${PROJECT_SOURCE_DIR}/cmake/syntax_check.sh")
  add_dependencies(${aggregate} ${check})
endfunction()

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
    # The library's own folders, and its users' view (system folders stay system ones).
    _skyroute_check(house_headers_${_lib} ${_lib} header_checks ${_units})
    target_link_libraries(house_headers_${_lib} PRIVATE ${_lib})
    target_compile_options(house_headers_${_lib} PRIVATE -O0 -g0 -fno-sanitize=all)
  endforeach()
endfunction()

# Every test file compiles outside its unity unit: the test executables compile as one unit
# each, where a file could lean on what a neighbour before it included, so each file is also
# compiled by itself, syntax-only, with its executable's flags and precompiled test header. A
# file that several executables share is checked once. The target "test_file_checks" builds
# them, and so does ./build.sh test; with the test executables' unity build off they are
# compiled alone anyway, and the target is empty.
function(skyroute_test_file_checks)
  add_custom_target(test_file_checks)
  if(NOT SKYROUTE_TEST_UNITY)
    return()
  endif()
  get_property(_targets GLOBAL PROPERTY SKYROUTE_TEST_TARGETS)
  set(_checked)
  foreach(_target ${_targets})
    get_target_property(_sources ${_target} SOURCES)
    set(_files)
    foreach(_src ${_sources})
      get_filename_component(_src ${_src} ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR}/tests)
      if(_src MATCHES "\\.cpp$" AND NOT _src IN_LIST _checked)
        list(APPEND _files ${_src})
        list(APPEND _checked ${_src})
      endif()
    endforeach()
    if(NOT _files)
      continue()
    endif()
    # The executable's own view, with what its libraries pass on; taken as properties, since
    # the packages it names were found in its folder and are not visible from this one.
    _skyroute_check(house_tests_${_target} ${_target} test_file_checks ${_files})
    target_compile_options(house_tests_${_target} PRIVATE $<TARGET_PROPERTY:${_target},COMPILE_OPTIONS>)
    target_precompile_headers(house_tests_${_target} REUSE_FROM skyroute_test_main)
  endforeach()
endfunction()
