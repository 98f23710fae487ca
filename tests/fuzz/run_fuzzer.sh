#!/usr/bin/env bash
# Runs one fuzz target under libFuzzer with AddressSanitizer and UBSan for a while.
#   tests/fuzz/run_fuzzer.sh TARGET [SECONDS]      TARGET: png, png_diff, settings, script, plist or
#                                                  touch_stream; default 600 s
# Builds in build-fuzz/ with clang. New interesting inputs go to build-fuzz/corpus/TARGET (the
# committed seeds in tests/fuzz/fixtures/TARGET are read, never written); a crashing input is saved
# in build-fuzz/findings/TARGET/ and the run stops with its report. Replay a finding with
#   build-fuzz/bin/fuzz_TARGET build-fuzz/findings/TARGET/crash-...
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
TARGET=${1:?usage: tests/fuzz/run_fuzzer.sh png|png_diff|settings|script|plist|touch_stream [SECONDS]}
SECONDS_TO_RUN=${2:-600}
BUILD=${VELLORA_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}
SEEDS=$ROOT/tests/fuzz/fixtures/$TARGET

[ -d "$SEEDS" ] || { echo "run_fuzzer: no fuzz target named $TARGET" >&2; exit 2; }
command -v clang++ >/dev/null || { echo "run_fuzzer: clang is needed (apt-get install clang)" >&2; exit 2; }

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELLORA_FUZZ=ON -DVELLORA_SANITIZE=ON -DVELLORA_BENCH=OFF -DCMAKE_CXX_FLAGS=-Wno-unknown-warning-option >/dev/null
cmake --build "$BUILD" --target "fuzz_$TARGET"

mkdir -p "$BUILD/corpus/$TARGET" "$BUILD/findings/$TARGET"
dict=()
[ -f "$ROOT/tests/fuzz/$TARGET.dict" ] && dict=(-dict="$ROOT/tests/fuzz/$TARGET.dict")
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
exec "$BUILD/bin/fuzz_$TARGET" -max_total_time="$SECONDS_TO_RUN" -timeout=20 -rss_limit_mb=3072 \
  -print_final_stats=1 -artifact_prefix="$BUILD/findings/$TARGET/" "${dict[@]}" \
  "$BUILD/corpus/$TARGET" "$SEEDS"
