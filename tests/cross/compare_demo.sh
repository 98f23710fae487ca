#!/usr/bin/env bash
# Plays the demo script with the build machine's runner and with the cross-built one (under the
# emulator) on the same art, and checks that both say the same, dump the same scenes byte for
# byte and draw screenshots within TOLERANCE per channel.
#   compare_demo.sh HOST_VELLORA TARGET_VELLORA EMULATOR ASSETS SCRIPT SHOT_COMPARE OUT [TOLERANCE]
set -euo pipefail
host=$1 target=$2 emulator=$3 assets=$4 script=$5 compare=$6 out=$7 tolerance=${8:-1}

rm -rf "$out"
mkdir -p "$out/host" "$out/target"
# Each run starts from an empty data folder (the gallery keeps pictures there), at the same path,
# since the dumps name the pictures read from it.
mkdir "$out/data"
"$host" --headless --assets "$assets" --data-dir "$out/data" --script "$script" --out "$out/host" >"$out/host.txt"
mv "$out/data" "$out/host-data"
mkdir "$out/data"
$emulator "$target" --headless --assets "$assets" --data-dir "$out/data" --script "$script" \
  --out "$out/target" >"$out/target.txt"

fail=0
# What the game said, event by event (folders differ, so they are taken out).
if ! diff <(sed "s|$out/host|OUT|g" "$out/host.txt") <(sed "s|$out/target|OUT|g" "$out/target.txt"); then
  echo "the runs printed different events" >&2
  fail=1
fi
if ! diff <(cd "$out/host" && ls) <(cd "$out/target" && ls); then
  echo "the runs wrote different files" >&2
  fail=1
fi
shots=0 dumps=0
for file in "$out/host"/*; do
  name=$(basename "$file")
  [ -f "$out/target/$name" ] || continue
  case "$name" in
    *.json)
      dumps=$((dumps + 1))
      cmp -s "$file" "$out/target/$name" || { echo "$name: the scene dumps differ" >&2; diff "$file" "$out/target/$name" | head -20 >&2; fail=1; } ;;
    *.png)
      shots=$((shots + 1))
      $emulator "$compare" "$file" "$out/target/$name" "$tolerance" || fail=1 ;;
  esac
done
[ "$shots" -gt 0 ] && [ "$dumps" -gt 0 ] || { echo "the demo wrote no shots or no dumps" >&2; fail=1; }
echo "$shots shots and $dumps dumps compared"
exit "$fail"
