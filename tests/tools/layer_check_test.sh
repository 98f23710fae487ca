#!/usr/bin/env bash
# The layer check against includes planted in a copy of the tree: each row plants one include and
# names the offence the check must report. The clean tree itself is the layer_check test.
#
#   tests/tools/layer_check_test.sh SOURCE_ROOT
set -uo pipefail

SRC=$(cd "$1" && pwd)
CHECK=$SRC/tools/check_layers.sh
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# file | include planted at its top | what the report must say (an extended regular expression)
CASES='
Classes/MenuPanel.h | Design.h | ^Classes/MenuPanel.h:[0-9]+: #include "Design.h" crosses from game into game_design
Classes/shell/Globals.h | Design.h | ^Classes/playarea/[A-Za-z]+.cpp:[0-9]+: #include "shell/Globals.h" reaches game_design through Classes/shell/Globals.h
Classes/playarea/Playarea.h | design/Painter.h | crosses from game_playarea into game_design
Classes/design/Painter.h | playarea/Playarea.h | crosses from game_design into game_playarea
Classes/HelloWorld.h | Playarea1.h | crosses from game into game_playarea
Classes/kit/ScrollRules.h | shell/Globals.h | crosses from game_kit into game
engine/include/engine/node.h | shell/Globals.h | crosses from engine into game
Classes/shell/Globals.h | render/blend_p.h | crosses from game into engine_private
Classes/HelloWorld.cpp | navigation/GameEntry.h | crosses from game into game_navigation
Classes/character_data/characters/Profiles.h | shell/Globals.h | crosses from character_data into game
platform/desktop/main.cpp | render/blend_p.h | crosses from platform into engine_private
engine/src/scene/node.cpp | render/blend_p.h | ^engine/src/scene/node.cpp:[0-9]+: #include "render/blend_p.h" crosses from engine_private_scene into engine_private_render
engine/src/render/damage.cpp | png/png_format_p.h | crosses from engine_private_render into engine_private_png
engine/src/png/png_format_p.h | render/blend_p.h | ^engine/src/png/png_[a-z_]+.cpp:[0-9]+: #include "png/png_format_p.h" reaches engine_private_render through engine/src/png/png_format_p.h
engine/include/engine/particles.h | png/png_decode_p.h | crosses from engine into engine_private_png
engine/testing/reference_renderer.h | png/png_format_p.h | crosses from engine_testing into engine_private_png
Classes/HelloWorld.cpp | engine/engine_reset.h | crosses from game into engine_reset
engine/include/engine/node.h | engine/engine_reset.h | ^Classes/[A-Za-z/]+.(h|cpp):[0-9]+: #include "engine/[a-z_]+.h" reaches engine_reset through engine/include/engine/node.h
'

# One copy of the tree; each case plants its include in one file and puts the file back after.
tree=$WORK/tree
mkdir -p "$tree"
(cd "$SRC" && git ls-files -- '*.h' '*.cpp' | tar cf - -T -) | tar xf - -C "$tree"

failures=0
while IFS='|' read -r file include expected; do
  file=$(echo "$file" | xargs); include=$(echo "$include" | xargs); expected=$(echo "$expected" | sed -E 's/^ +| +$//g')
  [ -n "$file" ] || continue
  cp "$tree/$file" "$WORK/original"
  printf '#include "%s"\n' "$include" | cat - "$WORK/original" >"$tree/$file"
  report=$("$CHECK" "$tree" 2>&1)
  status=$?
  cp "$WORK/original" "$tree/$file"
  if [ $status -ne 1 ] || ! grep -qE "$expected" <<<"$report"; then
    echo "FAIL: $include planted in $file: exit $status, expected a line matching: $expected"
    echo "$report" | sed 's/^/    /'
    failures=$((failures + 1))
  fi
done <<<"$CASES"

[ $failures -eq 0 ] && echo "layer check: every planted include refused"
exit $((failures > 0))
