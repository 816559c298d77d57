#!/usr/bin/env bash
# travennic-query --practice-sheet as a process: the sheet for 银行行长 read
# back with poppler (pdftotext, pdffonts, pdftoppm, pdfinfo), and its
# errors.
#   practice_sheet_test.sh [EMULATOR...] TOOL
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/checks.sh"
tool=("$@")
program=${tool[-1]}

for needed in pdftotext pdffonts pdftoppm pdfinfo; do
    if ! command -v "$needed" >/dev/null; then
        echo "SKIP: $needed (poppler-utils) is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# Pixels of each colour in the first page, rendered at 60 dpi: the new stroke's
# red in each sequence cell, the grid's pink, the grey of the copies.
colours() {
    pdftoppm -r 60 -f 1 -l 1 "$1" page >/dev/null 2>&1
    python3 - page-1.ppm <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
# P6 header: magic, width, height, maximum, then the pixels.
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace():
        at += 1
    end = at
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[at:end])
    at = end
pixels = data[at + 1:]
red = pink = grey = 0
for i in range(0, len(pixels) - 2, 3):
    r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
    if r > 150 and g < 100 and b < 100:
        red += 1
    elif r > 190 and 110 < g < 190 and 110 < b < 190:
        pink += 1
    elif 196 <= r <= 204 and r == g == b:
        grey += 1
print(red, pink, grey)
EOF
}

# As root runs it (the README's commands), with no XDG_RUNTIME_DIR: Qt's
# note of it is not the tool's to print.
env -u XDG_RUNTIME_DIR "${tool[@]}" --practice-sheet=sheet.pdf 银行行长 2>stderr.txt
check "the sheet of 银行行长 is written (exit 0)" test $? -eq 0 -a -s sheet.pdf
check "nothing on standard error but the tool's own words" test ! -s stderr.txt
text=$(pdftotext sheet.pdf - 2>/dev/null)
for expected in 银 行 长 yín háng zhǎng "共 11 画" "共 6 画" "第 1 页，共 1 页"; do
    check "pdftotext finds $expected" grep -qF "$expected" <<<"$text"
done
check "行 read in context: háng alone, not xíng" test "$(grep -c 'xíng' <<<"$text")" -eq 0
check "行 has one heading, though the text has it twice" test "$(grep -c '^行 ' <<<"$text")" -eq 1
fonts=$(pdffonts sheet.pdf 2>/dev/null | tail -n +3)
check "pdffonts lists the fonts" test -n "$fonts"
check "every font is embedded" test -z "$(awk '$(NF-4) != "yes"' <<<"$fonts")"
read -r red pink grey < <(colours sheet.pdf)
echo "colours of page 1: red $red, pink $pink, grey $grey"
check "sequence rows: the new strokes in red" test "$red" -gt 30
check "grids drawn" test "$pink" -gt 200
check "copies to trace in grey" test "$grey" -gt 500
check "A4 portrait by default" grep -q 'Page size: *595 x 842' <(pdfinfo sheet.pdf)

run --practice-sheet=letter.pdf --paper=LETTER --grid=mi --trace=0 --no-pinyin 银行 2>/dev/null
check "letter paper" grep -q 'Page size: *612 x 792' <(pdfinfo letter.pdf 2>/dev/null)
letter=$(pdftotext letter.pdf - 2>/dev/null)
check "--no-pinyin: no readings" test "$(grep -c 'yín' <<<"$letter")" -eq 0
read -r red pink grey < <(colours letter.pdf)
echo "colours with --trace=0: red $red, pink $pink, grey $grey"
check "--trace=0: no grey copies" test "$grey" -lt 200

# Tone colours: Hanping's green (#30B030) for the second tone of 银 and 行,
# and none without the option.
greens() {
    pdftoppm -r 60 -f 1 -l 1 "$1" tones >/dev/null 2>&1
    python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
pixels = data[data.index(b"255\n") + 4:]
print(sum(1 for i in range(0, len(pixels) - 2, 3)
          if pixels[i] < 90 and pixels[i + 1] > 140 and pixels[i + 2] < 90))' tones-1.ppm
}
run --practice-sheet=tones.pdf --tone-colors=hanping 银行 2>/dev/null
check "--tone-colors=hanping: the pinyin in the second tone's green" test "$(greens tones.pdf)" -gt 20
check "... and without it, no green" test "$(greens sheet.pdf)" -eq 0

# Standard input, with the characters of a longer text once each, in order.
printf '长长的银行\n' | run --practice-sheet=input.pdf 2>/dev/null
check "from standard input" test "$(pdftotext input.pdf - 2>/dev/null | grep -oE '^(长|的|银|行) ' | tr -d ' \n')" = "长的银行"

mkdir folder
run --practice-sheet=folder 银行 2>stderr.txt
status=$?
check "a path that cannot be written: exit 1" test $status -eq 1
check "... naming it" grep -q "folder" stderr.txt
check "... and leaving no file" test -z "$(ls -A folder)"
run --practice-sheet=no/such/folder/sheet.pdf 银行 2>stderr.txt
check "a missing folder: exit 1, named" test $? -eq 1 -a -n "$(grep 'no/such/folder/sheet.pdf' stderr.txt)"
run --practice-sheet=empty.pdf 'abc 123 ,.!' 2>stderr.txt
check "no table character: exit 1, nothing written" test $? -eq 1 -a ! -e empty.pdf
check "... and says so" grep -q "no character of the table" stderr.txt
printf '\xff银行' | run --practice-sheet=bad.pdf 2>stderr.txt
check "a text that is not UTF-8: exit 1, nothing written" test $? -eq 1 -a ! -e bad.pdf
check "... and says so" grep -q "not UTF-8" stderr.txt
before=$(ls | sort)
for wrong in --grid=hex --trace=11 --trace=-1 --paper=a3; do
    run --practice-sheet=wrong.pdf "$wrong" 银行 2>/dev/null
    check "$wrong: exit 2" test $? -eq 2
done
run --grid=mi 银行 >/dev/null 2>&1
check "--grid without --practice-sheet: exit 2" test $? -eq 2
check "no stray files (the writer's temporary ones) are left" test "$(ls | sort)" = "$before"

# The tool alone in a folder, without its data files: a warning, and the
# sheet from the font, without sequence rows.
mkdir alone
cp "$program" alone/
# (on Linux with the module that draws the sheets)
sheet_module=$(dirname "$program")/travennic-sheet.so
[[ -e $sheet_module ]] && cp "$sheet_module" alone/
tool[-1]=$work/alone/$(basename "$program")
run --practice-sheet=alone.pdf 银行 2>stderr.txt
check "without stroke-order data: still written (exit 0)" test $? -eq 0 -a -s alone.pdf
check "... with a warning" grep -q "warning: no stroke-order data file" stderr.txt
read -r red pink grey < <(colours alone.pdf)
check "... no sequence rows" test "$red" -lt 5
echo "colours without stroke data: red $red, pink $pink, grey $grey"
check "... grey copies from the Kai font" test "$grey" -gt 250
check "... the row's readings instead (行: xíng and háng)" grep -q "xíng" <(pdftotext alone.pdf - 2>/dev/null)

# On Linux the tool draws sheets with its module: without it, it says so.
if [[ -e $sheet_module ]]; then
    mkdir bare
    cp "$program" bare/
    tool[-1]=$work/bare/$(basename "$program")
    run --practice-sheet=bare.pdf 银行 2>stderr.txt
    check "without its sheet module: exit 1, nothing written" test $? -eq 1 -a ! -e bare.pdf
    check "... and says so" grep -q "travennic-sheet.so" stderr.txt
    run 中 >answer.txt 2>/dev/null
    check "... its other answers go on" grep -q "zhòng" answer.txt
fi

finish
