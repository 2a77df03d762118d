#!/usr/bin/env bash
# The speech engine's sources for the hosts Debian builds no library for (Windows, the web page):
# Debian's own source packages of PocketSphinx and SphinxBase, at the version the Linux program
# links, unpacked with Debian's patches into DEST/pocketsphinx and DEST/sphinxbase. Debian's
# archive is read through a sources list of this build's own; the system's lists stay as they are.
#   scripts/speech_sources.sh DEST
set -euo pipefail
dest=$1
[[ -f $dest/.unpacked ]] && exit 0
version=$(dpkg-query -W -f='${source:Version}' libpocketsphinx-dev)
base_version=$(dpkg-query -W -f='${source:Version}' libsphinxbase-dev)
apt=$dest/apt
mkdir -p "$apt/lists/partial" "$dest/download"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
  >"$apt/sources.list"
options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
         -o "Dir::State::Lists=$apt/lists" -o Debug::NoLocking=1)
apt-get "${options[@]}" update -qq
(cd "$dest/download" &&
  apt-get "${options[@]}" source --download-only -qq \
    "pocketsphinx=$version" "sphinxbase=$base_version" 2>&1 | grep -v "unsandboxed" || true)
rm -rf "$dest/pocketsphinx" "$dest/sphinxbase"
dpkg-source --no-check -x "$dest/download/pocketsphinx_${version}.dsc" "$dest/pocketsphinx" >/dev/null
dpkg-source --no-check -x "$dest/download/sphinxbase_${base_version}.dsc" "$dest/sphinxbase" >/dev/null
touch "$dest/.unpacked"
