# zy_layer_library(<target> <dir> LINKS <libs...> [EXCLUDE <regex...>]): a static
# library of every .cpp below <dir> (new sources need no CMake edit) but program
# entry points and the paths matching EXCLUDE; an interface library while the
# folder has no sources yet.
function(zy_layer_library target dir)
  cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

# zy_test_dirs(<root>): one test binary per folder below <root> that holds .cpp files,
# named after its path (tests/engine/core -> test_engine_core), each one CTest entry.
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
    add_test(NAME ${name} COMMAND test_${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES
      TIMEOUT 600
      ENVIRONMENT "ZY_BUILD_DIR=${PROJECT_BINARY_DIR};ZY_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endforeach()
endfunction()
