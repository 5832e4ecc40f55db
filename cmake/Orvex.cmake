# Warnings for the project's own code only; library headers come in as system includes.
set(ORVEX_WARNINGS -Wall -Wextra)

function(orvex_warnings target)
  target_compile_options(${target} PRIVATE ${ORVEX_WARNINGS})
endfunction()

# A program of the family: built straight into the run folder under its shipped name.
function(orvex_program target output_name)
  add_executable(${target} ${ARGN})
  orvex_warnings(${target})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${output_name}"
    RUNTIME_OUTPUT_DIRECTORY ${ORVEX_RUN_DIR})
endfunction()

# Environment every test runs in: no display, no sound device, message boxes recorded.
set(ORVEX_TEST_ENV
  "SDL_VIDEODRIVER=offscreen"
  "SDL_AUDIODRIVER=dummy"
  "ALSOFT_DRIVERS=null"
  "ORVEX_TEST_MODE=1"
  "ORVEX_RUN_DIR=${ORVEX_RUN_DIR}"
  "ORVEX_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
if(ORVEX_SANITIZE)
  # A finding ends the test program with an error; leaks of the system's GL and font
  # libraries are theirs (tests/support/leaks.supp). GCC's runtime takes a dynamic TLS block
  # that happens to start 16 bytes into a page for an old glibc's, and the leak check's
  # tracer then dies reading the range it makes up: without the interceptor those blocks are
  # scanned as the heap blocks they are.
  list(APPEND ORVEX_TEST_ENV
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=86:intercept_tls_get_addr=0"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/leaks.supp:print_suppressions=0")
endif()

# Test sources only drive the libraries, so they build unoptimised (the last -O on the command
# line wins): of a full build's CPU time they took 593 s at -O2 and 348 s at -O0, while the
# suite ran no slower. They also step plainly in gdb.
set(ORVEX_TEST_FLAGS "-O0" CACHE STRING "Extra compile flags of the test programs")

# One test program per folder under tests/: every *_test.cpp of the folder, linked with LIBS.
# ctest runs each case in its own process; run whole, the program puts its state back before
# every case with the resets of RESETS (a source under tests/support/resets/).
function(orvex_test_dir dir)
  cmake_parse_arguments(T "" "RESETS" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name ${dir})
  set(target test_${name})
  add_executable(${target} ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/${T_RESETS})
  orvex_warnings(${target})
  target_compile_options(${target} PRIVATE ${ORVEX_TEST_FLAGS})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${T_LIBS} orvex_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORVEX_TEST_BIN_DIR})
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300
    DISCOVERY_MODE PRE_TEST)
  # gtest_discover_tests splits a list-valued property (only its first entry would arrive),
  # so ctest sets the environment from a script it reads after the discovered tests.
  set(env_script ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${env_script}
    "if(${target}_TESTS)\n  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${ORVEX_TEST_ENV}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_script})
endfunction()
