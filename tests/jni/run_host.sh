#!/usr/bin/env bash
# Runs a Java test host against the JNI library in a fresh data folder.
#   run_host.sh JAVA CLASSES LIBDIRS ASSETS WORKDIR ARGS TRACKING_ID [MAIN]
# LIBDIRS: the library path (folders joined by ':'); ARGS: the host's arguments, separated by ','
# (full|bare for HostTest, WIDTH,HEIGHT for GlesHostTest); MAIN: the host class in
# com.quillmoor.vellora.test (HostTest). The library's log goes to the process's stderr, which
# lands in WORKDIR/native.log where the host reads it back; it is printed when the run fails.
set -euo pipefail
java=$1 classes=$2 libdir=$3 assets=$4 work=$5 hostargs=$6 tracking=$7 main=${8:-HostTest}
IFS=',' read -r -a args <<<"$hostargs"

rm -rf "$work"
mkdir -p "$work/data" "$work/desktop"
# The folder the library would write to if it were never told its own (a desktop's default):
# its settings must survive the run untouched, and none of them may reach the real folder.
cat >"$work/desktop/settings.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<settings>
  <bool key="isAdColonyAdAvailable" value="false" />
  <float key="Scale_Ratio" value="0.33" />
  <bool key="Desktop_Only" value="true" />
</settings>
XML
status=0
VELLORA_DATA_DIR="$work/desktop" "$java" -Xcheck:jni -cp "$classes" -Djava.library.path="$libdir" \
  -Dvellora.assets="$assets" -Dvellora.data="$work/data" -Dvellora.otherData="$work/desktop" \
  -Dvellora.nativeLog="$work/native.log" \
  -Dvellora.trackingId="$tracking" \
  "com.quillmoor.vellora.test.$main" "${args[@]}" 2>"$work/native.log" || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- native log ($work/native.log):"
  cat "$work/native.log"
fi
exit "$status"
