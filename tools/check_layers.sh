#!/usr/bin/env bash
# Checks that every quoted #include points the right way between the code's layers and reaches no
# other layer's private header. The build's include roots already refuse most wrong-way includes;
# this catches the rest (a header found next to the includer, a root two targets happen to share).
#
#   tools/check_layers.sh [SOURCE_ROOT]     exit 0 when clean, 1 with one line per offending include
set -uo pipefail

ROOT=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)
cd "$ROOT" || exit 2

# Where a quoted include is looked for, in the order the compilers' include paths give.
ROOTS=(engine/include engine/src engine/backends engine/testing gesture/include Classes/character_data
       Classes tools/artgen tests/support)

# The layer a file belongs to.
layer_of() {
  case "$1" in
    engine/include/*) echo engine ;;
    engine/src/*) echo engine_private ;;
    engine/backends/*) echo backends ;;
    engine/testing/*) echo engine_testing ;;
    gesture/*) echo gesture ;;
    Classes/character_data/*) echo character_data ;;
    Classes/kit/* | Classes/QuenScrollview.* | Classes/QuenImage.*) echo game_kit ;;
    Classes/photo/*) echo game_photo ;;
    Classes/design/* | Classes/Design.*) echo game_design ;;
    Classes/playarea/* | Classes/Playarea[0-9].* | Classes/characters/*) echo game_playarea ;;
    Classes/*) echo game ;;
    platform/*) echo platform ;;
    tools/artgen/*) echo artgen ;;
    tests/support/*) echo test_support ;;
    tests/engine/*) echo tests_engine ;;
    tests/*) echo "tests_$(echo "$1" | cut -d/ -f2)" ;;
    bench/*) echo bench ;;
    *) echo other ;;
  esac
}

# What each layer may include besides itself. A test folder may include its own files, the
# shared test support and every public layer; only the engine's own tests, its reference renderer
# (engine/testing, which the engine's tests link), the fuzz targets (one sets the engine's two PNG
# readers against each other) and the benchmarks look inside the engine. Inside the game, the scroll kit and the photo stand on the engine alone, and
# the decoration screen and the salon never include each other.
allowed() {
  local from=$1 to=$2
  [ "$from" = "$to" ] && return 0
  case "$from" in
    game_kit | game_photo) [[ $to == engine ]]; return ;;
    game_design) [[ $to =~ ^(engine|game_kit|game_photo|game)$ ]]; return ;;
    game_playarea) [[ $to =~ ^(engine|gesture|character_data|game_photo|game)$ ]]; return ;;
    game) [[ $to =~ ^(engine|gesture|character_data|game_.*)$ ]]; return ;;
  esac
  # Outside the game, its parts count as one layer.
  [[ $to == game_* ]] && to=game
  case "$from" in
    engine) return 1 ;;
    engine_private) [[ $to == engine ]] ;;
    backends) [[ $to == engine ]] ;;
    engine_testing) [[ $to =~ ^(engine|engine_private)$ ]] ;;
    gesture) [[ $to == engine ]] ;;
    character_data) return 1 ;;
    platform) [[ $to =~ ^(engine|backends|gesture|character_data|game)$ ]] ;;
    artgen) [[ $to =~ ^(engine|character_data)$ ]] ;;
    test_support) [[ $to =~ ^(engine|backends|game)$ ]] ;;
    tests_engine) [[ $to =~ ^(engine|engine_private|engine_testing|test_support)$ ]] ;;
    tests_fuzz) [[ $to =~ ^(engine|engine_private|backends|gesture|character_data|game|artgen|test_support)$ ]] ;;
    tests_*) [[ $to =~ ^(engine|backends|gesture|character_data|game|artgen|test_support)$ ]] ;;
    bench) [[ $to =~ ^(engine|engine_private|backends|gesture|character_data|game)$ ]] ;;
    *) return 0 ;;
  esac
}

status=0
report() {
  echo "$1:$2: #include \"$3\" $4"
  status=1
}

while IFS= read -r file; do
  from=$(layer_of "$file")
  dir=$(dirname "$file")
  while IFS=: read -r line name; do
    target=""
    if [ -f "$dir/$name" ]; then
      target=$(realpath -m --relative-to="$ROOT" "$dir/$name")
    else
      for r in "${ROOTS[@]}"; do
        if [ -f "$r/$name" ]; then target="$r/$name"; break; fi
      done
    fi
    if [ -z "$target" ]; then
      # Not ours (a generated header, or a file only a repository-root path reaches).
      if [ -f "$name" ]; then report "$file" "$line" "$name" "reaches through the repository root"; fi
      continue
    fi
    to=$(layer_of "$target")
    if ! allowed "$from" "$to"; then
      report "$file" "$line" "$name" "crosses from $from into $to ($target)"
    elif [[ $target == *_p.h && $from != "$to" && $from != tests_engine && $from != tests_fuzz && $from != engine_testing &&
          $from != bench ]]; then
      report "$file" "$line" "$name" "reaches a private header of $to ($target)"
    fi
  done < <(grep -n -oE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+"' "$file" |
           sed -E 's/^([0-9]+):.*"([^"]+)"/\1:\2/')
done < <(git ls-files -co --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.cc' | grep -vE '^(build|third_party)/')

[ $status -eq 0 ] && echo "layers: every include points the right way"
exit $status
