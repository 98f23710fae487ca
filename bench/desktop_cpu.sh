#!/usr/bin/env bash
# How much of a processor core the desktop game uses on each screen left idle, at its real
# frame rate (60 a second), in a virtual X display.
#
#   bench/desktop_cpu.sh [GAME] [ASSETS]     (defaults: build/bin/vellora, build/assets)
#
# For each screen the game is started in its own Xvfb display, walked there with scheduled
# clicks, left alone to settle, and then its processor time (all threads, user + system, from
# /proc) is read over MEASURE seconds. Prints one line per screen: the share of one core.
# Needs Xvfb (the xvfb package).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
GAME=${1:-$ROOT/build/bin/vellora}
ASSETS=${2:-$ROOT/build/assets}
SETTLE=${SETTLE:-3}   # seconds after the last click before measuring
MEASURE=${MEASURE:-6} # seconds measured

command -v Xvfb >/dev/null || { echo "desktop_cpu: Xvfb is not installed" >&2; exit 1; }
[ -x "$GAME" ] || { echo "desktop_cpu: no game at $GAME" >&2; exit 1; }

CLK=$(getconf CLK_TCK)
DATA=$(mktemp -d)
XPID=""
GPID=""
cleanup() {
  [ -n "$GPID" ] && kill "$GPID" 2>/dev/null || true
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null || true
  rm -rf "$DATA"
}
trap cleanup EXIT

# A free display number: the first without a lock file.
display=99
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done

Xvfb ":$display" -screen 0 800x1100x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

# Clicks as FRAME:X:Y in design units (y up), one screen per line. Clicks are 60 frames apart
# so that each screen has opened before the next tap.
splash=()
home=(--click-at 30:398:177)
level=("${home[@]}" --click-at 90:382:144)
salon() { # character number
  local clicks=("${level[@]}") frame=150
  for _ in $(seq 2 "$1"); do clicks+=(--click-at "$frame:710:400"); frame=$((frame + 60)); done
  clicks+=(--click-at "$frame:390:415")
  printf '%s\n' "${clicks[@]}"
}
mapfile -t salon1 < <(salon 1)
mapfile -t salon2 < <(salon 2)
mapfile -t salon3 < <(salon 3)
mapfile -t salon4 < <(salon 4)
design=("${salon1[@]}" --click-at 270:630:750)

cpu_ticks() { # utime + stime of a process, in clock ticks
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

measure() { # name, clicks...
  local name=$1
  shift
  DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$GAME" --assets "$ASSETS" --data-dir "$DATA" --seed 1 \
    --window 768x1024 "$@" >/dev/null 2>&1 &
  GPID=$!
  local last=0 arg
  for arg in "$@"; do
    case $arg in [0-9]*:*) last=${arg%%:*} ;; esac
  done
  sleep "$(awk -v f="$last" -v s="$SETTLE" 'BEGIN { print f / 60 + s }')"
  local t0 c0 t1 c1
  t0=$(date +%s.%N)
  c0=$(cpu_ticks "$GPID")
  sleep "$MEASURE"
  t1=$(date +%s.%N)
  c1=$(cpu_ticks "$GPID")
  kill "$GPID" 2>/dev/null || true
  wait "$GPID" 2>/dev/null || true
  GPID=""
  awk -v n="$name" -v c="$((c1 - c0))" -v k="$CLK" -v t0="$t0" -v t1="$t1" \
    'BEGIN { printf "%-10s %5.1f %% of a core\n", n, 100 * c / k / (t1 - t0) }'
}

measure splash "${splash[@]}"
measure home "${home[@]}"
measure level "${level[@]}"
measure salon1 "${salon1[@]}"
measure salon2 "${salon2[@]}"
measure salon3 "${salon3[@]}"
measure salon4 "${salon4[@]}"
measure design "${design[@]}"
