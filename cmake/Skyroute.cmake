# One static library per source folder; sources are picked up by glob so that
# adding a class pair needs no edit here.
function(skyroute_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(GLOB _hdr CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_src} ${_hdr})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM})
endfunction()

# One test executable per source library, labelled with its folder.
function(skyroute_tests folder library)
  string(REPLACE "/" "_" _name "${folder}")
  file(GLOB _src CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(test_${_name} ${_src} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/TestSupport.cpp)
  target_include_directories(test_${_name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${_name} PRIVATE ${library} ${ARGN} GTest::gtest)
  target_compile_definitions(test_${_name} PRIVATE
    SKYROUTE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SKYROUTE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(test_${_name} PROPERTIES LABELS ${folder} DISCOVERY_TIMEOUT 60)
endfunction()
