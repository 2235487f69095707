# Targets are named after what they build from: a library after its folder (`core`), a program
# after the folder or file it runs, with what it runs (`core_tests`, `database_bench`,
# `Config_fuzz`). The application is `zelvor`.

# No precompiled headers: measured on a clean Debug build, loading a shared header of more than
# 130 MB into every compile cost more than parsing what each file includes (5m15s against 2m41s,
# 28 against 17 processor-minutes).

# The layers, each with what it may include besides itself: zelvor_may_<layer>.
file(STRINGS "${PROJECT_SOURCE_DIR}/cmake/layers.txt" layer_lines REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/layers.txt")
set(zelvor_layers "")
foreach(line IN LISTS layer_lines)
  string(REGEX REPLACE "[ \t]+" ";" words "${line}")
  list(POP_FRONT words layer)
  list(APPEND zelvor_layers ${layer})
  set(zelvor_may_${layer} ${words})
endforeach()

# The compiler holds the layers: a target that builds the layer in <folder> (with the layers
# below it that are no library of their own) sees, as its include folder, a folder of links to
# the layers it may use and to nothing else, so that an include from a layer above does not
# compile. Paths stay those from the repository root ("platform/ui/UIView.h").
function(zelvor_layer_includes target folder)
  set(own ${folder})
  foreach(layer IN LISTS zelvor_layers)
    if(layer MATCHES "^${folder}/" AND NOT EXISTS "${PROJECT_SOURCE_DIR}/${layer}/CMakeLists.txt")
      list(APPEND own ${layer})
    endif()
  endforeach()
  set(seen ${own})
  foreach(layer IN LISTS own)
    list(APPEND seen ${zelvor_may_${layer}})
  endforeach()

  set(view "${CMAKE_BINARY_DIR}/layers/${target}")
  file(REMOVE_RECURSE "${view}")
  file(MAKE_DIRECTORY "${view}")
  foreach(top IN LISTS zelvor_layers)
    if(top MATCHES "/")
      continue()
    endif()
    # The whole folder when every layer in it may be seen, else the parts that may.
    set(whole TRUE)
    set(some FALSE)
    foreach(layer IN LISTS zelvor_layers)
      if(layer STREQUAL top OR layer MATCHES "^${top}/")
        if(layer IN_LIST seen)
          set(some TRUE)
        else()
          set(whole FALSE)
        endif()
      endif()
    endforeach()
    if(whole)
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${top}" "${view}/${top}" SYMBOLIC)
    elseif(some)
      file(MAKE_DIRECTORY "${view}/${top}")
      file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${top}/*")
      foreach(entry IN LISTS entries)
        get_filename_component(entry_name "${entry}" NAME)
        set(path "${top}/${entry_name}")
        if(path IN_LIST zelvor_layers)
          set(visible ${path})
        else()
          set(visible ${top})
        endif()
        if(visible IN_LIST seen)
          file(CREATE_LINK "${entry}" "${view}/${path}" SYMBOLIC)
        endif()
      endforeach()
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE "${view}")
endfunction()

# Each library takes every source below its folder, but for a folder below it that is a library
# of its own, so adding a file needs no edit here.
function(zelvor_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(list_file IN LISTS nested)
    get_filename_component(nested_folder "${list_file}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${nested_folder}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  zelvor_layer_includes(${name} ${folder})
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
