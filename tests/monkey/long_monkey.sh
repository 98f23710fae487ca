#!/usr/bin/env bash
# The long monkey: a million events on each of five seeds, in the sanitizer build, with the
# held memory (the resident set, or the live heap under AddressSanitizer: tests/monkey/memory.h)
# checked for growth after each seed's warm-up (its first tenth).
#   tests/monkey/long_monkey.sh [EVENTS] [SEEDS] [MAX_GROWTH_MB]
#   defaults: 1000000 events, seeds "1 2 3 4 5", 64 MiB
# The seeds run side by side (VELLORA_JOBS at a time, default one per core); each writes its
# log to build-asan/long-monkey/seed-S.log, and the summary lines are printed at the end.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=${VELLORA_ASAN_BUILD_DIR:-$ROOT/build-asan}
EVENTS=${1:-1000000}
SEEDS=${2:-"1 2 3 4 5"}
MAX_GROWTH_MB=${3:-64}
JOBS=${VELLORA_JOBS:-$(nproc 2>/dev/null || echo 2)}

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLORA_SANITIZE=ON \
  -DVELLORA_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target vellora_monkey

LOGS=$BUILD/long-monkey
mkdir -p "$LOGS"
start=$(date +%s)
status=0
# shellcheck disable=SC2086
printf '%s\n' $SEEDS | xargs -P "$JOBS" -I{} sh -c \
  '"$1" --seed {} --events "$2" --max-growth-mb "$3" --progress 100000 > "$4/seed-{}.log" 2>&1' \
  sh "$BUILD/bin/vellora_monkey" "$EVENTS" "$MAX_GROWTH_MB" "$LOGS" || status=1
for seed in $SEEDS; do
  grep -h '^monkey:' "$LOGS/seed-$seed.log" | grep -v ' at event ' ||
    echo "monkey: seed $seed left no summary (see $LOGS/seed-$seed.log)"
done
echo "long monkey: $(( $(date +%s) - start )) s, $( [ $status -eq 0 ] && echo 'no findings' || echo FAILED )"
exit $status
