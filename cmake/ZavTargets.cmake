# zav_subsystem_library(NAME SOURCES ... [LINKS ...]): one subsystem's static library; LINKS
# names every library whose code it uses. With no sources yet it is an interface library, so
# that later folders can already link it.
#
# The subsystems below the shell use one another (common, catalogue, orders, deliveries, till
# and mail form one cycle), so the linker must read their archives more than once: three passes
# instead of CMake's default two leave room for longer chains of uses across the cycle.
function(zav_subsystem_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC zav_settings ${ARG_LINKS})
    set_target_properties(${name} PROPERTIES LINK_INTERFACE_MULTIPLICITY 3)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE zav_settings ${ARG_LINKS})
  endif()
endfunction()

# zav_glob_sources(VAR): the .cpp files of the calling folder, re-read at each build.
macro(zav_glob_sources var)
  file(GLOB ${var} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
endmacro()

# zav_add_test(NAME LABEL SOURCES ... LIBS ... [SCREEN WxH] [WINDOW_MANAGER]): one test program
# of a subsystem, registered with CTest under the subsystem's label and run on a display of its
# own, of the size given (1280x1024 by default), with a window manager (openbox) when asked.
# Every test program shares the one test main.
function(zav_add_test name)
  cmake_parse_arguments(ARG "WINDOW_MANAGER" "LABEL;SCREEN" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zav_testsupport ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/support/with-display $<TARGET_FILE:${name}>)
  # A program whose every test was skipped exits 77 (tests/support/TestMain.cpp). A program ends
  # itself after 300 s, naming the test that ran (tests/support/FailFast.cpp); the runner's limit
  # above it is the last resort, and leaves the program the time to end what it started.
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT 330 SKIP_RETURN_CODE 77)
  set(environment ZAV_TEST_TIME_LIMIT=300)
  if(ARG_SCREEN)
    list(APPEND environment "ZAV_TEST_SCREEN=${ARG_SCREEN}")
  endif()
  if(ARG_WINDOW_MANAGER)
    list(APPEND environment "ZAV_TEST_WM=openbox")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
endfunction()
