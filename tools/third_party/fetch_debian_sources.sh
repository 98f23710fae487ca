#!/usr/bin/env bash
# Fetches the released sources of the libraries a self-contained build compiles in (libpng,
# libdeflate, pugixml, zlib) as Debian source packages into a cache folder outside git, without
# touching the system's apt configuration: the machine's own Debian mirrors are read from its apt
# sources, turned into deb-src entries in a private sources list with a private lists folder, and
# `apt-get source --download-only` fetches each package there. apt checks every file against the
# signed archive index; the build checks the upstream archive again against the hash recorded in
# cmake/ThirdPartyLibraries.cmake.
#   tools/third_party/fetch_debian_sources.sh CACHE_DIR
# Prints nothing and fetches nothing when every package's archive is already in CACHE_DIR.
set -euo pipefail

CACHE=${1:?usage: fetch_debian_sources.sh CACHE_DIR}
# Debian's source packages of the libraries.
PACKAGES=(libpng1.6 libdeflate pugixml zlib)

mkdir -p "$CACHE"
CACHE=$(cd "$CACHE" && pwd)

have_all() {
  local p
  for p in "${PACKAGES[@]}"; do
    compgen -G "$CACHE/${p}_*.orig.tar.*" >/dev/null || return 1
  done
}
have_all && exit 0

APT_DIR=$CACHE/apt
mkdir -p "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
SOURCES=$APT_DIR/sources.sources
: >"$SOURCES"

# deb822 files: every stanza of Types "deb" again as "deb-src" (same mirror, suite, key).
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  awk 'BEGIN { RS = ""; ORS = "\n\n" }
       /(^|\n)Types:[^\n]*deb([ \t]|\n|$)/ && !/(^|\n)Enabled:[ \t]*no/ {
         sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" >>"$SOURCES"
done
# One-line lists: "deb [opts] URI suite comps" becomes "deb-src ...".
LIST=$APT_DIR/sources.list
: >"$LIST"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$LIST"
done
# apt reads SourceParts as a folder: give it one holding only the deb822 file.
mkdir -p "$APT_DIR/sources.d"
cp "$SOURCES" "$APT_DIR/sources.d/vellora.sources"
if ! grep -q . "$APT_DIR/sources.d/vellora.sources" && ! grep -q . "$LIST"; then
  echo "fetch_debian_sources: no Debian package sources are configured in /etc/apt" >&2
  exit 1
fi

APT=(apt-get -q
  -o Dir::Etc::SourceList="$LIST"
  -o Dir::Etc::SourceParts="$APT_DIR/sources.d"
  -o Dir::State::Lists="$APT_DIR/lists"
  -o Dir::Cache="$APT_DIR/cache"
  -o Dir::Cache::archives="$APT_DIR/cache/archives")
# Root may not hand the download to apt's unprivileged user in a folder that user cannot write.
[ "$(id -u)" -eq 0 ] && APT+=(-o APT::Sandbox::User=root)

echo "fetch_debian_sources: fetching ${PACKAGES[*]} into $CACHE" >&2
"${APT[@]}" update >&2
cd "$CACHE"
"${APT[@]}" source --download-only "${PACKAGES[@]}" >&2
have_all || { echo "fetch_debian_sources: an upstream archive is missing in $CACHE" >&2; exit 1; }
