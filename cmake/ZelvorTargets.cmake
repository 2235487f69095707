# Targets are named after what they build from: a library after its folder (`core`), a program
# after the folder or file it runs, with what it runs (`core_tests`, `database_bench`,
# `Config_fuzz`). The application is `zelvor`.

# No precompiled headers: measured on a clean Debug build, loading a shared header of more than
# 130 MB into every compile cost more than parsing what each file includes (5m15s against 2m41s,
# 28 against 17 processor-minutes).

# Each library takes every source below its folder, so adding a file needs no edit here.
function(zelvor_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# The tests of tests/<folder>/ as the program <folder>_tests; a new test file needs no edit here.
function(zelvor_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(name ${folder}_tests)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support)
  if(ZELVOR_TEST_SHARDS)
    # A sanitizer's program takes a third of a second to start: one process per test spent more
    # on starting than on testing. The program runs in that many shards, all its tests in each.
    foreach(shard RANGE 1 ${ZELVOR_TEST_SHARDS})
      math(EXPR index "${shard} - 1")
      add_test(NAME ${name}/${shard}of${ZELVOR_TEST_SHARDS} COMMAND ${name})
      set_tests_properties(${name}/${shard}of${ZELVOR_TEST_SHARDS} PROPERTIES TIMEOUT 1200
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${ZELVOR_TEST_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endif()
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
