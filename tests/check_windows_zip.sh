#!/usr/bin/env bash
# The Windows ZIP of travennic-query: built by CPack from BUILD_DIR, unpacked,
# its files there, and the .exe answers under the emulator (Wine) as the
# Linux build does.
#   check_windows_zip.sh BUILD_DIR EMULATOR...
set -euo pipefail
build=$1
shift
emulator=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
zip=$(ls "$work"/out/travennic-query-*-windows-x86_64.zip)
echo "package: $(basename "$zip"), $(stat -c %s "$zip") bytes"
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
root=$(ls -d "$work"/unpacked/*/)
ls -l "$root"
for file in travennic-query.exe README.txt LICENSE.txt COPYRIGHT.txt; do
    [[ -s $root/$file ]] || { echo "missing from the ZIP: $file"; exit 1; }
done
grep -q -- '--format' "$root/README.txt" || { echo "README.txt lacks the command-line section"; exit 1; }
grep -q $'\r$' "$root/README.txt" || { echo "README.txt does not have Windows line ends"; exit 1; }

# Only DLLs that every Windows has: the runtimes are linked in.
imports=$(x86_64-w64-mingw32-objdump -p "$root/travennic-query.exe" | sed -n 's/^\s*DLL Name: //p' | tr 'a-z' 'A-Z' | sort -u)
echo "imports:" $imports
for dll in $imports; do
    case $dll in
    KERNEL32.DLL | MSVCRT.DLL | SHELL32.DLL | USER32.DLL | ADVAPI32.DLL) ;;
    *) echo "travennic-query.exe needs $dll, which Windows does not bring"; exit 1 ;;
    esac
done

out=$("${emulator[@]}" "$root/travennic-query.exe" 中国 | od -An -tx1 | tr -d ' \n')
expected=$(printf '"中"\t4\t"zhòng,zhōng"\n"国"\t8\t"guó"\n' | od -An -tx1 | tr -d ' \n')
[[ $out == "$expected" ]] || { echo "travennic-query.exe 中国 wrote: $out"; exit 1; }
"${emulator[@]}" "$root/travennic-query.exe" --version
echo "the ZIP unpacks and its travennic-query.exe runs"
