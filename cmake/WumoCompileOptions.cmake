# Warning and floating-point settings shared by the project's own targets.

# Warnings are on for every target of ours; third-party headers come in as
# system includes through their imported targets and stay quiet.
function(wumo_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()

# Measurements must give the same numbers on every build: no fused
# multiply-add contraction, no fast-math reordering.
function(wumo_target_strict_fp target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
endfunction()

# One test executable: linked with the shared test main, discovered by CTest
# when the tests run (so that a sanitizer build never runs tests while it builds).
# The test main fixes LANG and the Qt platform for every run; the property
# below only repeats the platform, because gtest_discover_tests splits a list
# of several variables into separate properties.
#   wumo_add_test(<name> LABEL <label> SOURCES <files...> LIBS <targets...>)
function(wumo_add_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  wumo_target_warnings(${name})
  # Form tests need the application object before any widget exists.
  if(ARG_LABEL STREQUAL "gui")
    set(test_main wumo_test_gui_main)
  else()
    set(test_main wumo_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} wumo_test_support ${test_main} GTest::gmock)
  # Every test file sees the same QString printer, so failures show texts and
  # gtest's printer templates are instantiated alike in every file.
  target_compile_options(${name} PRIVATE
    -include "${PROJECT_SOURCE_DIR}/tests/support/QStringPrinter.h")
  target_compile_definitions(${name} PRIVATE
    WUMO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    WUMO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 600
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
