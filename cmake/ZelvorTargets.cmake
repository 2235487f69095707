# Targets are named after what they build from: a library after its folder (`core`), a program
# after the folder or file it runs, with what it runs (`core_tests`, `database_bench`,
# `Config_fuzz`). The application is `zelvor`.

# Two precompiled headers, one for the code and one for the tests, each built once and reused by
# every target: a header per target cost more than a gigabyte and a minute and a half of compiling.
# They hold the standard headers most files include, nlohmann/json (which the headers of the core
# and the platform bring into most files) and, for the tests, the test framework. Every target
# compiles with the same flags; a macro a target defines changes nothing in them.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/pch.cpp CONTENT "")
set(ZELVOR_COMMON_HEADERS <string> <vector> <memory> <functional> <map> <optional> <mutex>
    <nlohmann/json.hpp>)
add_library(pch OBJECT ${PROJECT_BINARY_DIR}/pch.cpp)
target_link_libraries(pch PRIVATE nlohmann_json::nlohmann_json)
target_precompile_headers(pch PRIVATE ${ZELVOR_COMMON_HEADERS})

# Each library takes every source below its folder, so adding a file needs no edit here. A folder
# that does not use nlohmann/json says NO_JSON and goes without the precompiled header.
function(zelvor_library name)
  cmake_parse_arguments(ARG "NO_JSON" "" "PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(NOT ARG_NO_JSON)
    target_precompile_headers(${name} REUSE_FROM pch)
  endif()
endfunction()

# The tests of tests/<folder>/ as the program <folder>_tests; a new test file needs no edit here.
function(zelvor_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(name ${folder}_tests)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support)
  target_precompile_headers(${name} REUSE_FROM test_pch)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# The benchmarks of bench/<folder>/ as the program <folder>_bench; `benchmarks` builds them all.
function(zelvor_bench folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(name ${folder}_bench)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  add_dependencies(benchmarks ${name})
endfunction()
