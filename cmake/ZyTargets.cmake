# In the plain build the layers are shared libraries: each test and bench program links
# them in a moment instead of copying the client's objects into itself (a change to the
# client relinks one library, not seventy programs). Types and components are registered
# by explicit calls, never by static initialisers, so nothing depends on which objects a
# static link would have kept. The sanitizer build links static archives (its suite has
# not been run on shared ones). OFF: static archives, as a shipped program links them.
if(ZY_SANITIZE)
  set(zy_shared_layers_default OFF)
else()
  set(zy_shared_layers_default ON)
endif()
option(ZY_SHARED_LAYERS "Build the layer libraries (engine, native, client, host) as shared libraries" ${zy_shared_layers_default})

# zy_layer_library(<target> <dir> LINKS <libs...> [EXCLUDE <regex...>]): a library of
# every .cpp below <dir> (new sources need no CMake edit) but program entry points and
# the paths matching EXCLUDE; an interface library while the folder has no sources yet.
function(zy_layer_library target dir)
  cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(sources)
    if(ZY_SHARED_LAYERS)
      add_library(${target} SHARED ${sources})
      # Calls inside a layer stay direct and inlinable, as in a static link.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -fno-semantic-interposition)
      endif()
    else()
      add_library(${target} STATIC ${sources})
    endif()
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

# A suite whose sources include one of these, or run the sample world's script, starts
# the sample servers: its CTest entries carry the label "server" (./dev.sh test --repeat
# runs them).
set(ZY_SERVER_TEST_INCLUDE "tests/support/(ZyServerProcess|BootWorld|SampleWorldLogin)\\.h|/tools/run-sample-world\\.sh")

# zy_test_dirs(<root>): one test binary per folder below <root> that holds .cpp files,
# named after its path (tests/engine/core -> test_engine_core), each one CTest entry;
# a suite listed in ZY_TEST_SHARDS as <name>=<n> is n entries (<name>_0 ...), each a
# GoogleTest shard of its tests, so a long suite runs side by side with itself. One
# listed in ZY_TEST_COSTS as <name>=<seconds> starts before the shorter ones when
# CTest has no timings of its own yet (a clean build).
function(zy_test_dirs root)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS "${root}/*.cpp")
  set(dirs "")
  foreach(f IN LISTS all)
    get_filename_component(d "${f}" DIRECTORY)
    list(APPEND dirs "${d}")
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d IN LISTS dirs)
    file(RELATIVE_PATH rel "${root}" "${d}")
    if(rel MATCHES "^support")
      continue()
    endif()
    string(REPLACE "/" "_" name "${rel}")
    file(GLOB sources CONFIGURE_DEPENDS "${d}/*.cpp")
    add_executable(test_${name} ${sources})
    target_link_libraries(test_${name} PRIVATE zy_testsupport GTest::gtest_main GTest::gmock)
    set(labels "")
    foreach(src IN LISTS sources)
      file(STRINGS "${src}" server_use REGEX "${ZY_SERVER_TEST_INCLUDE}")
      if(server_use)
        set(labels server)
        break()
      endif()
    endforeach()
    set(shards 1)
    foreach(entry IN LISTS ZY_TEST_SHARDS)
      if(entry MATCHES "^${name}=([0-9]+)$")
        set(shards ${CMAKE_MATCH_1})
      endif()
    endforeach()
    set(cost 0)
    foreach(entry IN LISTS ZY_TEST_COSTS)
      if(entry MATCHES "^${name}=([0-9]+)$")
        set(cost ${CMAKE_MATCH_1})
      endif()
    endforeach()
    set(env "ZY_BUILD_DIR=${PROJECT_BINARY_DIR};ZY_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    if(shards GREATER 1)
      math(EXPR last "${shards} - 1")
      foreach(i RANGE ${last})
        add_test(NAME ${name}_${i} COMMAND test_${name} --gtest_brief=1)
        set_tests_properties(${name}_${i} PROPERTIES TIMEOUT 600 LABELS "${labels}" COST ${cost}
          ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
      endforeach()
    else()
      add_test(NAME ${name} COMMAND test_${name} --gtest_brief=1)
      set_tests_properties(${name} PROPERTIES TIMEOUT 600 LABELS "${labels}" COST ${cost} ENVIRONMENT "${env}")
    endif()
  endforeach()
endfunction()

# Every test of the calling folder runs in the local-only mode (engine/web/LocalOnly.h):
# no test may reach past 127.0.0.0/8, however it is started. Call it after the folder's
# last add_test.
function(zy_tests_stay_local)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT "ZY_LOCAL_ONLY=1")
  endif()
endfunction()
