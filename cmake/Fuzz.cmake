# The fuzz build (ORVEX_FUZZ=ON, its own build folder, clang): every reader of outside files
# gets a libFuzzer target under tests/fuzz, and all code is built with AddressSanitizer and
# UndefinedBehaviorSanitizer, so that an overflow or an out-of-bounds access stops the run.
option(ORVEX_FUZZ "Build the readers' fuzz targets (clang, libFuzzer, sanitizers) in place of the tests" OFF)
if(ORVEX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORVEX_FUZZ needs clang (configure with CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer
                      -fsanitize-coverage-ignorelist=${CMAKE_SOURCE_DIR}/cmake/fuzz-coverage-ignore.txt)
  add_link_options(-fsanitize=address,undefined)
endif()
