#!/usr/bin/env bash
# Checks that every quoted #include points the right way between the code's layers, that nothing
# reaches another layer's private header, and that no file reaches, through any chain of headers,
# a layer it may not see. The build's include roots already refuse most wrong-way includes; this
# catches the rest (a header found next to the includer, a root two targets happen to share, a
# header of an allowed layer that itself pulls in a forbidden one).
#
#   tools/check_layers.sh [SOURCE_ROOT]     exit 0 when clean, 1 with one line per offence
#
# Files are those git knows (tracked or new, not ignored); outside a git checkout, every C++ file
# under SOURCE_ROOT but the build trees.
set -uo pipefail

ROOT=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)
cd "$ROOT" || exit 2

# Where a quoted include is looked for, in the order the compilers' include paths give.
ROOTS="engine/include engine/src engine/backends engine/testing gesture/include Classes/character_data
       Classes tools/artgen tests/support"

# The layer a file belongs to: the first pattern (an extended regular expression over the path
# from the repository root) that matches.
LAYERS='
^engine/include/engine/engine_reset\.h$                   engine_reset
^engine/include/                                          engine
^engine/src/core/                                         engine_private_core
^engine/src/services/                                     engine_private_services
^engine/src/png/                                          engine_private_png
^engine/src/scene/                                        engine_private_scene
^engine/src/render/                                       engine_private_render
^engine/src/                                              engine_private
^engine/backends/                                         backends
^engine/testing/                                          engine_testing
^gesture/                                                 gesture
^Classes/character_data/                                  character_data
^Classes/kit/                                             game_kit
^Classes/photo/                                           game_photo
^Classes/gallery/                                         game_gallery
^Classes/(design/|Design\.)                               game_design
^Classes/(playarea/|Playarea[0-9]\.)                      game_playarea
^Classes/navigation/                                      game_navigation
^Classes/                                                 game
^platform/                                                platform
^tools/artgen/                                            artgen
^tests/support/                                           test_support
^tests/engine/                                            tests_engine
^tests/fuzz/                                              tests_fuzz
^tests/                                                   tests
^bench/                                                   bench
'

# Who may see whom: each line names a layer and every other layer it may include or reach through
# its headers (a layer always sees itself). "game" on the right of a layer outside the game stands
# for every part of the game, and "engine_private" for every folder of the engine's implementation.
#
# Inside the engine, each folder of engine/src (core, services, png, scene, render) stands on the
# public headers alone: none reaches another's private headers, and no public header reaches any.
# The engine's fresh start (engine_reset.h) is for its hosts and the tests: the game never sees it.
#
# Inside the game there are floors: the scroll kit, the photo and the gallery's store stand on the
# engine alone; the ground floor (shell, front screens, host bridge, menus) sees them but no screen
# of its own floor's neighbours; the salon and the decoration screen stand on the ground floor and never see
# each other; only navigation, which builds every screen, sees them all. Only the engine's own
# tests, its reference renderer (the renderer's pieces alone), the fuzz targets (one sets the
# engine's two PNG readers against each other) and the benchmarks look inside the engine.
ALLOWED='
engine
engine_reset
engine_private_core      engine
engine_private_services  engine engine_reset
engine_private_png       engine
engine_private_scene     engine engine_reset
engine_private_render    engine
engine_private           engine
backends                 engine engine_reset
engine_testing           engine engine_private_render
gesture                  engine
character_data           engine
game_kit                 engine
game_photo               engine
game_gallery             engine
game                     engine gesture character_data game_kit game_photo game_gallery
game_design              engine gesture character_data game_kit game_photo game_gallery game
game_playarea            engine gesture character_data game_kit game_photo game_gallery game
game_navigation          engine gesture character_data game_kit game_photo game_gallery game game_design game_playarea
platform                 engine backends gesture character_data game
artgen                   engine character_data
test_support             engine engine_reset backends gesture character_data game
tests_engine             engine engine_reset engine_private engine_testing test_support
tests_fuzz               engine engine_reset engine_private backends gesture character_data game artgen test_support
tests                    engine engine_reset backends gesture character_data game artgen test_support
bench                    engine engine_reset engine_private backends gesture character_data game
'

# Layers whose private headers (*_p.h) a different layer may still include.
PRIVATE_READERS="tests_engine tests_fuzz engine_testing bench"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list_files() { git ls-files -co --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.cc'; }
else
  list_files() { find . \( -name 'build*' -prune \) -o -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print | sed 's#^\./##'; }
fi

files=$(list_files | grep -vE '^(build[^/]*|third_party)/' | sort)
[ -n "$files" ] || { echo "layers: no C++ files under $ROOT" >&2; exit 2; }

# One pass of grep over every file gives FILE:LINE:#include "NAME"; awk resolves the names the way
# the compilers do, checks each include, then walks every file's includes transitively.
# shellcheck disable=SC2086
{
  printf '%s\n' "$files" | sed 's/^/F\t/'
  printf '%s\n' "$files" | tr '\n' '\0' |
    xargs -0 grep -H -n -oE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+"' 2>/dev/null |
    sed -E 's/^([^:]+):([0-9]+):.*"([^"]+)"$/I\t\1\t\2\t\3/'
} | awk -F'\t' -v roots="$ROOTS" -v layers="$LAYERS" -v allowed="$ALLOWED" -v readers="$PRIVATE_READERS" '
function normalize(path,    n, parts, out, i, k) {
  n = split(path, parts, "/"); k = 0
  for (i = 1; i <= n; i++) {
    if (parts[i] == "" || parts[i] == ".") continue
    if (parts[i] == "..") { if (k > 0) k--; continue }
    out[++k] = parts[i]
  }
  path = ""
  for (i = 1; i <= k; i++) path = path (i > 1 ? "/" : "") out[i]
  return path
}
function dirname(path) { return sub(/\/[^\/]*$/, "", path) ? path : "" }
function layer_of(path,    i) {
  for (i = 1; i <= nlayers; i++) if (path ~ layer_re[i]) return layer_name[i]
  return "other"
}
# Outside the game, its parts count as one layer; a layer that may see engine_private sees each
# folder of the engine implementation.
function sees(from, to) {
  if (from == to || from == "other") return 1
  if (from !~ /^game/ && to ~ /^game/) to = "game"
  if (((from SUBSEP to) in may)) return 1
  return to ~ /^engine_private_/ && ((from SUBSEP "engine_private") in may)
}
function offence(file, line, name, what) {
  printf "%s:%s: #include \"%s\" %s\n", file, line, name, what
  bad = 1
}
BEGIN {
  nroots = split(roots, root_list, /[ \t\n]+/)
  n = split(layers, rows, "\n")
  for (i = 1; i <= n; i++) {
    if (split(rows[i], cols, /[ \t]+/) < 2) continue
    nlayers++; layer_re[nlayers] = cols[1]; layer_name[nlayers] = cols[2]
  }
  n = split(allowed, rows, "\n")
  for (i = 1; i <= n; i++) {
    m = split(rows[i], cols, /[ \t]+/)
    for (j = 2; j <= m; j++) if (cols[j] != "") may[cols[1], cols[j]] = 1
  }
  split(readers, list, " "); for (i in list) reader[list[i]] = 1
}
$1 == "F" { known[$2] = 1; next }
$1 == "I" {
  file = $2; line = $3; name = $4
  target = normalize(dirname(file) "/" name)
  if (!(target in known)) {
    target = ""
    for (r = 1; r <= nroots; r++) {
      if (root_list[r] == "") continue
      candidate = normalize(root_list[r] "/" name)
      if (candidate in known) { target = candidate; break }
    }
  }
  if (target == "") {
    # Not ours (a system or generated header), unless only a repository-root path reaches it.
    if (normalize(name) in known) offence(file, line, name, "reaches through the repository root")
    next
  }
  from = layer_of(file); to = layer_of(target)
  if (!sees(from, to)) {
    offence(file, line, name, "crosses from " from " into " to " (" target ")")
  } else if (target ~ /_p\.h$/ && from != to && !(from in reader)) {
    offence(file, line, name, "reaches a private header of " to " (" target ")")
  }
  nout[file]++; out[file, nout[file]] = target; out_line[file, nout[file]] = line
  out_name[file, nout[file]] = name
  next
}
END {
  # Every file against everything its includes pull in, however deep. A chain whose first link is
  # already refused above is not reported again; each forbidden layer is named once per file, with
  # the include that leads there and the header that makes the crossing.
  for (file in nout) {
    from = layer_of(file)
    for (e = 1; e <= nout[file]; e++) {
      first = out[file, e]
      if (!sees(from, layer_of(first))) continue
      delete seen; top = 0; stack[++top] = first; seen[first] = 1
      while (top > 0) {
        here = stack[top--]
        for (k = 1; k <= nout[here]; k++) {
          next_file = out[here, k]
          if (next_file in seen) continue
          seen[next_file] = 1
          to = layer_of(next_file)
          if (!sees(from, to)) {
            if (!((file, to) in told)) {
              told[file, to] = 1
              offence(file, out_line[file, e], out_name[file, e],
                      "reaches " to " through " here " (" next_file "), which " from " may not see")
            }
            continue
          }
          stack[++top] = next_file
        }
      }
    }
  }
  exit bad
}'
status=$?
[ $status -eq 0 ] && echo "layers: every include points the right way"
exit $status
