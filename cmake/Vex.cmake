# vex_library(NAME [DIRS dir...] [FILES file...] [EXCLUDE file...] [LIBS lib...])
# A static library of every .cpp below the given folders of src/, plus the
# given files (paths relative to src/), less the excluded ones.
function(vex_library name)
  cmake_parse_arguments(A "" "" "DIRS;FILES;EXCLUDE;LIBS" ${ARGN})
  set(srcs)
  foreach(d ${A_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  foreach(f ${A_FILES})
    list(APPEND srcs ${CMAKE_SOURCE_DIR}/src/${f})
  endforeach()
  foreach(f ${A_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_SOURCE_DIR}/src/${f})
  endforeach()
  if(NOT srcs)
    set(stub ${CMAKE_BINARY_DIR}/stubs/${name}_stub.cpp)
    file(WRITE ${stub} "// empty library\n")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

# vex_test(NAME SOURCES file... LIBS lib...)
# A GoogleTest executable registered with CTest.
function(vex_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    VEX_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    VEX_DATA_DIR="${VEX_DATA_DIR}"
    VEX_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # One variable only: discovered tests read a second list item as a property name.
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60)
endfunction()

# vex_bench(NAME SOURCES file... LIBS lib...)
function(vex_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/bench ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE VEX_DATA_DIR="${VEX_DATA_DIR}")
endfunction()

# Adds every sub folder of the current folder that has a CMakeLists.txt.
function(vex_add_subdirs)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(c ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${c} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${c}/CMakeLists.txt)
      add_subdirectory(${c})
    endif()
  endforeach()
endfunction()
