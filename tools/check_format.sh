#!/usr/bin/env bash
# Checks that every C++ file of ours is formatted as the repository's .clang-format says, with the
# clang-format of Debian 12 (clang-format-14): another version formats some constructs differently,
# so the version is pinned rather than whatever `clang-format` happens to be.
#
#   tools/check_format.sh [SOURCE_ROOT]    exit 0 when clean, 1 naming each file that differs
#   tools/check_format.sh --fix [ROOT]     formats those files in place
set -uo pipefail

fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; shift; fi
ROOT=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)
cd "$ROOT" || exit 2

FORMAT=${VELLORA_CLANG_FORMAT:-clang-format-14}
if ! command -v "$FORMAT" >/dev/null 2>&1; then
  echo "format: $FORMAT is not installed (Debian package clang-format-14; ./salon installs it)"
  exit 1
fi

if git rev-parse --git-dir >/dev/null 2>&1; then
  files=$(git ls-files -co --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.cc' | grep -vE '^(build[^/]*)/')
else
  files=$(find . -path './build*' -prune -o \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||')
fi

# One clang-format for the whole tree answers in a few seconds; only when it finds a difference
# is each file asked again, to name it (or format it).
existing=()
for f in $files; do [ -f "$f" ] && existing+=("$f"); done
if [ $fix -eq 0 ] && "$FORMAT" --dry-run --Werror "${existing[@]}" >/dev/null 2>&1; then
  echo "format: every file is formatted"
  exit 0
fi

status=0
for f in $files; do
  [ -f "$f" ] || continue
  if ! "$FORMAT" --dry-run --Werror "$f" >/dev/null 2>&1; then
    if [ $fix -eq 1 ]; then
      "$FORMAT" -i "$f"
      echo "format: formatted $f"
    else
      echo "format: $f differs from .clang-format (tools/check_format.sh --fix formats it)"
      status=1
    fi
  fi
done
[ $status -eq 0 ] && [ $fix -eq 0 ] && echo "format: every file is formatted"
exit $status
