# VELLORA_FUZZ builds the fuzz targets in tests/fuzz against libFuzzer. It needs clang: configure a
# separate build folder with CC=clang CXX=clang++ (tests/fuzz/run_fuzzer.sh does it). Every object
# is compiled with coverage feedback so the fuzzer can steer into the engine's parsers; the fuzz
# programs themselves link with -fsanitize=fuzzer (see tests/fuzz/CMakeLists.txt). Without the
# option the same targets are built with a replay driver and run over their corpora by CTest.
option(VELLORA_FUZZ "Build the fuzz targets against libFuzzer (clang only)" OFF)
if(VELLORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELLORA_FUZZ needs clang (configure with CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
