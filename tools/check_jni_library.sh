#!/usr/bin/env bash
# Checks that a built libvellora_jni.so is one an Android app can ship.
#   tools/check_jni_library.sh needed|pages|exports|size LIBRARY [READELF] [STRIP]
# needed   the dynamic section names only libraries every Android device has (libc, libm, libdl,
#          libz, liblog, libEGL, libGLESv2, libandroid); a glibc build may also name glibc's
#          dynamic loader, the other half of its C library (bionic has no such entry)
# pages    every LOAD segment is aligned to 16 KiB (devices with 16 KiB pages refuse less)
# exports  the only defined dynamic symbols are JNI_OnLoad and the Java_ native methods
# size     prints the stripped size (the size an app ships)
set -euo pipefail

mode=${1:?usage: check_jni_library.sh needed|pages|exports|size LIBRARY [READELF] [STRIP]}
lib=${2:?usage: check_jni_library.sh MODE LIBRARY [READELF] [STRIP]}
readelf=${3:-readelf}
strip=${4:-strip}
[ -f "$lib" ] || { echo "no library at $lib" >&2; exit 1; }

fail=0
case "$mode" in
  needed)
    while read -r name; do
      case "$name" in
        libc.so | libc.so.* | libm.so | libm.so.* | libdl.so | libdl.so.* | libz.so | libz.so.* | \
          liblog.so | libEGL.so | libEGL.so.* | libGLESv2.so | libGLESv2.so.* | libandroid.so | \
          ld-linux-*.so.*)
          echo "needs $name" ;;
        *)
          echo "needs $name, which a device does not have" >&2
          fail=1 ;;
      esac
    done < <("$readelf" -dW "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
    ;;
  pages)
    # Program header lines: LOAD Offset VirtAddr PhysAddr FileSiz MemSiz Flg... Align (last).
    loads=0
    while read -r line; do
      loads=$((loads + 1))
      align=${line##* }
      if [ $((align)) -lt 16384 ] || [ $((align % 16384)) -ne 0 ]; then
        echo "LOAD segment aligned to $align, not 16 KiB: $line" >&2
        fail=1
      fi
    done < <("$readelf" -lW "$lib" | awk '$1 == "LOAD"')
    [ "$loads" -gt 0 ] || { echo "no LOAD segments in $lib" >&2; fail=1; }
    echo "$loads LOAD segments"
    ;;
  exports)
    # Defined symbols of the dynamic table (Ndx not UND), global or weak, any type.
    count=0
    while read -r sym; do
      sym=${sym%%@*}
      case "$sym" in
        JNI_OnLoad | Java_*) count=$((count + 1)) ;;
        *)
          echo "exports $sym, which is not a JNI entry" >&2
          fail=1 ;;
      esac
    done < <("$readelf" --dyn-syms -W "$lib" |
               awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && ($5 == "GLOBAL" || $5 == "WEAK") && $8 != "" { print $8 }')
    [ "$count" -gt 0 ] || { echo "no JNI entries exported" >&2; fail=1; }
    echo "$count JNI entries exported"
    ;;
  size)
    tmp=$(mktemp)
    trap 'rm -f "$tmp"' EXIT
    "$strip" --strip-unneeded -o "$tmp" "$lib"
    echo "stripped size of $(basename "$lib"): $(stat -c %s "$tmp") bytes (unstripped $(stat -c %s "$lib"))"
    ;;
  *)
    echo "unknown check: $mode" >&2
    exit 2 ;;
esac
exit "$fail"
