#!/usr/bin/env bash
# Instructions the heavy salon frame takes on 64-bit ARM, per span loop level, counted under the
# user-mode emulator with its own instruction-count plugin (libinsn, from tests/plugin of the
# emulator's Debian source package, built here against that source's plugin header; it needs
# glib's headers, libglib2.0-dev, which salon's libcairo2-dev brings).
#
#   bench/arm_instructions.sh [BUILD_ARM_DIR]     (default: build-arm, as ./salon test makes it)
#
# Each level's frame is draw_heavy_frame run for 1 and for 3 frames: half the difference is one
# frame's instructions, without the process start, the pictures' making and the textures'
# first-draw set-up. It prints every level's count, the plain loop's over it, and the checksum
# of the pixels (the same for every level, or the loops disagree).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ARM=${1:-$ROOT/build-arm}
BIN=$ARM/bin/draw_heavy_frame
WORK=${VELLORA_QEMU_PLUGIN_DIR:-$ARM/qemu-plugin}
[ -x "$BIN" ] || { echo "no $BIN: build it with cmake --build $ARM --target draw_heavy_frame" >&2; exit 1; }

qemu=$(command -v qemu-aarch64) || { echo "qemu-aarch64 is missing (Debian package qemu-user)" >&2; exit 1; }
plugin=$WORK/libinsn.so
if [ ! -f "$plugin" ]; then
  mkdir -p "$WORK/lists/partial" "$WORK/cache/archives/partial"
  version=$(dpkg-query -W -f='${source:Version}' qemu-user)
  # The source package comes through apt with lists of our own, so the system's are left as
  # they are: the system's own package sources, each turned into its source form.
  mkdir -p "$WORK/sources.d"
  : >"$WORK/sources.list"
  [ -f /etc/apt/sources.list ] && sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >>"$WORK/sources.list"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types: deb$/Types: deb-src/' "$f" >"$WORK/sources.d/$(basename "$f")"
  done
  apt=(apt-get -q -o Dir::Etc::SourceList="$WORK/sources.list" -o Dir::Etc::SourceParts="$WORK/sources.d"
       -o Dir::State::Lists="$WORK/lists" -o Dir::Cache="$WORK/cache")
  "${apt[@]}" update >/dev/null
  (cd "$WORK" && "${apt[@]}" source --download-only "qemu=$version" >/dev/null)
  tarball=$(ls "$WORK"/qemu_*.orig.tar.* | head -1)
  # (tar stops at the pipe's first line: its broken pipe is no failure.)
  top=$({ tar tf "$tarball" || true; } | head -1 | cut -d/ -f1)
  tar xf "$tarball" -C "$WORK" "$top/tests/plugin/insn.c" "$top/include/qemu/qemu-plugin.h"
  cc -O2 -shared -fPIC -I"$WORK/$top/include/qemu" $(pkg-config --cflags glib-2.0) \
    "$WORK/$top/tests/plugin/insn.c" -o "$plugin" $(pkg-config --libs glib-2.0)
fi

count() { # ARGS...: the instructions of the whole run
  "$qemu" -L /usr/aarch64-linux-gnu -plugin "$plugin" -d plugin -D /dev/stderr "$BIN" "$@" 2>&1 >/dev/null |
    sed -n 's/^total insns: //p'
}
frame() { # ARGS...: one frame's instructions
  local one three
  one=$(count "$@" --frames 1)
  three=$(count "$@" --frames 3)
  echo $(((three - one) / 2))
}

for shape in spread aligned; do
  extra=()
  [ "$shape" = aligned ] && extra=(--aligned)
  plain=$(frame --level plain "${extra[@]}")
  neon=$(frame --level neon "${extra[@]}")
  sums="$("$qemu" -L /usr/aarch64-linux-gnu "$BIN" --level plain "${extra[@]}") $("$qemu" -L /usr/aarch64-linux-gnu "$BIN" --level neon "${extra[@]}")"
  awk -v s="$shape" -v p="$plain" -v n="$neon" -v c="$sums" \
    'BEGIN { printf "%-8s plain %11d  neon %11d  plain/neon %.2fx  pixels %s\n", s, p, n, p / n, c }'
done
