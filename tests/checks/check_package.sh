#!/usr/bin/env bash
# The Debian package: built by CPack from BUILD_DIR, unpacked into a scratch
# root, its files in their places and valid, and travennic-query runs there.
#   check_package.sh BUILD_DIR APP_ID
set -euo pipefail
source "$(dirname "$0")/../support/skip.sh"
build=$1 app_id=$2
for tool in cpack dpkg-deb dpkg-shlibdeps file desktop-file-validate appstreamcli lintian man; do
    command -v "$tool" >/dev/null || skip "$tool not installed"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Package Version Depends Recommends
dpkg-deb --contents "$deb" | awk '{ print $6 }'

dpkg-deb -x "$deb" "$work/root"
root=$work/root
for file in usr/bin/travennic usr/bin/travennic-query \
    usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/$app_id.svg usr/share/icons/hicolor/48x48/apps/$app_id.png \
    usr/share/icons/hicolor/256x256/apps/$app_id.png \
    usr/share/doc/travennic/copyright usr/share/doc/travennic/changelog.gz \
    usr/share/man/man1/travennic.1.gz usr/share/man/man1/travennic-query.1.gz \
    usr/share/travennic/stroke-order.dat usr/share/travennic/ARPHICPL.TXT \
    usr/share/travennic/context-readings.dat usr/share/travennic/CC-CEDICT-NOTICE.txt \
    usr/share/travennic/glosses.dat usr/share/travennic/glosses-NOTICE.txt; do
    [[ -e $root/$file ]] || { echo "missing from the package: $file"; exit 1; }
done
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || { echo "Depends does not name the Qt libraries"; exit 1; }

desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
# AppStream: valid, and at the pedantic level no warning and no link that
# is not secure (the id's capital letters, a pedantic hint, stay: the id is
# a setting that other systems know the program by).
status=0
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 || status=$?
cat "$work/appstream.log"
if [[ $status != 0 ]] || grep -E '^W: |url-not-secure' "$work/appstream.log" >/dev/null; then
    echo "appstreamcli reports a problem"
    exit 1
fi
# Debian's own checker: no error and no warning. What it still says at the
# informational level (hardening hints for the binaries) is shown in the log.
lintian --allow-root --display-level '>=info' "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -E '^[EW]: ' "$work/lintian.log" >/dev/null; then
    echo "lintian reports errors or warnings"
    exit 1
fi

page=$(MANPATH=$root/usr/share/man MANWIDTH=80 man -P cat travennic-query 2>&1)
grep -q 'EXIT STATUS' <<<"$page" || { echo "man travennic-query said: $page"; exit 1; }

out=$("$root/usr/bin/travennic-query" --version)
grep -q '20823 rows' <<<"$out" || { echo "travennic-query --version from the package said: $out"; exit 1; }
echo "$out"
# The installed program finds the stroke-order data where the package put it.
"$root/usr/bin/travennic-query" --stroke-order=中 >"$work/zhong.svg" ||
    { echo "travennic-query from the package found no stroke order for 中"; exit 1; }
grep -c '<path id="stroke-' "$work/zhong.svg" | grep -qx 4 || { echo "the SVG for 中 has not 4 strokes"; exit 1; }
grep -q 'Arphic' "$root/usr/share/travennic/ARPHICPL.TXT" || { echo "ARPHICPL.TXT is not the licence"; exit 1; }
grep -q 'Files: usr/share/travennic/stroke-order.dat' "$root/usr/share/doc/travennic/copyright" ||
    { echo "the copyright file does not name the stroke-order data"; exit 1; }
# And the data for readings in context, with its licence and notes.
out=$("$root/usr/bin/travennic-query" --format=pinyin 银行行长)
[[ $out == yínhánghángzhǎng ]] || { echo "travennic-query --format=pinyin 银行行长 from the package said: $out"; exit 1; }
grep -q 'Attribution-ShareAlike 4.0 International' "$root/usr/share/travennic/CC-CEDICT-NOTICE.txt" ||
    { echo "CC-CEDICT-NOTICE.txt does not hold the licence"; exit 1; }
grep -q 'Files: usr/share/travennic/context-readings.dat' "$root/usr/share/doc/travennic/copyright" ||
    { echo "the copyright file does not name the data for readings in context"; exit 1; }
# And the dictionary.
out=$("$root/usr/bin/travennic-query" --define 行長)
[[ $out == $'行长\t行長\tháng zhǎng\tbank president' ]] || { echo "travennic-query --define 行長 from the package said: $out"; exit 1; }
grep -q 'Files: usr/share/travennic/glosses.dat' "$root/usr/share/doc/travennic/copyright" ||
    { echo "the copyright file does not name the dictionary"; exit 1; }
# Practice sheets: the installed tool loads its sheet module from the
# package's library folder, and the package depends on the Kai font.
"$root/usr/bin/travennic-query" --practice-sheet="$work/sheet.pdf" 银行 2>"$work/sheet.log" && [[ -s $work/sheet.pdf ]] ||
    { echo "travennic-query --practice-sheet from the package failed:"; cat "$work/sheet.log"; exit 1; }
dpkg-deb --field "$deb" Depends | grep -q 'fonts-arphic-ukai' || { echo "Depends does not name fonts-arphic-ukai"; exit 1; }
echo "the package installs and runs"
