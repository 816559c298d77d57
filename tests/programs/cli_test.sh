#!/usr/bin/env bash
# travennic-query as a process: options, exit status, messages, line ends, a
# closed pipe. The same checks serve every build: the tool is the command
# given, which for the Windows build is Wine and the .exe.
#   cli_test.sh COMMAND...
set -uo pipefail
tool=("$@")
source "$(dirname "$0")/../support/checks.sh"
scratch=$(mktemp)
trap 'rm -f "$scratch"' EXIT

out=$(run --version)
check "--version names the version and the table" grep -q '1.01.20160108' <<<"$out"
check "--version counts 20823 rows" grep -q '20823 rows' <<<"$out"
check "--help explains usage" grep -q Usage <<<"$(run --help)"
run --bogus >/dev/null 2>&1
check "an unknown option exits 2" test $? -eq 2

out=$(run 中国 -- --help)
check "arguments are answered in order" test "$out" == $'"中"\t4\t"zhòng,zhōng"\n"国"\t8\t"guó"\n-     \n-     \nH     \nE     \nL     \nP     '

out=$(run 中国 | od -An -tx1 | tr -d ' \n')
check "Chinese arguments, byte for byte" test "$out" == "$(printf '"中"\t4\t"zhòng,zhōng"\n"国"\t8\t"guó"\n' | od -An -tx1 | tr -d ' \n')"
check "-h is --help" grep -q -- '--reading' <<<"$(run -h)"

# Options: each format and tone style, separate and joined values.
out=$(run --format=tsv --tones=numbers 中)
check "--format=tsv --tones=numbers" test "$out" == $'中\t4\tzhong4,zhong1'
out=$(run --format json --tones none 中)
check "--format json (value as the next argument)" test "$out" == '{"input":"中","characters":[{"character":"中","found":true,"strokes":4,"kangxi_strokes":4,"radical":"丨","radical_number":2,"residual_strokes":3,"readings":["zhong"],"traditional":[],"simplified":[]}]}'
out=$(run --format=JSON --tones=None 中)
check "option values in any case" test "$out" == '{"input":"中","characters":[{"character":"中","found":true,"strokes":4,"kangxi_strokes":4,"radical":"丨","radical_number":2,"residual_strokes":3,"readings":["zhong"],"traditional":[],"simplified":[]}]}'

# "-" stands for standard input among the queries; after "--" it is itself.
out=$(printf '国\n' | run 中 - 一)
check "- reads standard input in its place" test "$out" == $'"中"\t4\t"zhòng,zhōng"\n"国"\t8\t"guó"\n"一"\t1\t"yī"'
out=$(printf '国\n' | run -- -)
check "-- - is the character -" test "$out" == '-     '
out=$(run --format=json a '')
check "json: one object per argument, an empty one too" test "$(wc -l <<<"$out")" -eq 2
# Zhuyin in every format that writes readings, and typed to look up.
out=$(run --tones=zhuyin --format=json 中)
check "--tones=zhuyin in json" grep -q '"readings":\["ㄓㄨㄥˋ","ㄓㄨㄥ"\]' <<<"$out"
out=$(run --tones=zhuyin --format=csv 的)
check "--tones=zhuyin in csv" test "$out" == $'character,strokes,readings\r\n的,8,"˙ㄉㄜ,ㄉㄧˊ,ㄉㄧˋ"\r'
out=$(run --tones=zhuyin --format=pinyin 银行，长大)
check "--tones=zhuyin in the pinyin format: a syllable at a time" test "$out" == "ㄧㄣˊ ㄏㄤˊ, ㄓㄤˇ ㄉㄚˋ"
out=$(run --tones=zhuyin --format=ruby 银行)
check "--tones=zhuyin in ruby" test "$out" == '<ruby>银<rt>ㄧㄣˊ</rt>行<rt>ㄏㄤˊ</rt></ruby>'
out=$(run --reading=ㄏㄤˊ --format=tsv | head -1)
check "--reading takes zhuyin" test "${out:0:1}" == 行
run --reading=ㄏㄤˊˊ >/dev/null 2>&1
check "--reading with a zhuyin that is no syllable exits 2" test $? -eq 2

# Each character's other forms, from OpenCC's character tables.
out=$(run --format=json 发後乾)
check "json: 发 is written 發 or 髮 in traditional text" grep -q '"character":"发",[^}]*"traditional":\["發","髮"\],"simplified":\[\]}' <<<"$out"
check "json: 後 is 后 in simplified text" grep -q '"character":"後",[^}]*"traditional":\[\],"simplified":\["后"\]}' <<<"$out"
check "json: 乾 is 干 or stays 乾" grep -q '"character":"乾",[^}]*"traditional":\[\],"simplified":\["干","乾"\]}' <<<"$out"
out=$(run --format=csv 中)
check "--format=csv has a header" test "$out" == $'character,strokes,readings\r\n中,4,"zhòng,zhōng"\r'
out=$(run --reading=zhong1 --strokes=4)
check "--reading with --strokes" test "$out" == $'"中"\t4\t"zhòng,zhōng"'
out=$(run --reading=LV4 --format=tsv | head -1)
check "--reading takes upper case and v" grep -q $'\tl' <<<"$out"
out=$(run --strokes=51 --format=json)
check "--strokes in json" test "$out" == '{"character":"龘","found":true,"strokes":51,"kangxi_strokes":48,"radical":"龍","radical_number":212,"residual_strokes":32,"readings":["dá"],"traditional":[],"simplified":[]}'
# Kangxi counts for names: 郑 through 鄭, 19; the option goes with --strokes.
out=$(run --strokes=19 --kangxi --format=tsv | cut -f1 | tr -d '\n')
check "--strokes=19 --kangxi lists 郑 and 鄭" grep -q '郑.*鄭\|鄭.*郑' <<<"$out"
check "... and not 中" test "$(grep -c 中 <<<"$out")" -eq 0
err=$(run --kangxi 中 2>&1 >/dev/null)
check "--kangxi without --strokes: exit 2" test $? -eq 2
check "... saying it goes with --strokes" grep -q -- "--kangxi goes with --strokes" <<<"$err"

# Radicals: any form or the number names one radical; --strokes counts
# the strokes beside it; an unknown radical is named, exit 1.
for radical in 氵 水 85 ⺡; do
    out=$(run --radical=$radical --strokes=3 --format=tsv | cut -f1 | tr -d '\n')
    check "--radical=$radical --strokes=3 lists 江 first" test "${out:0:1}" == 江
    check "... and the same characters for each form" test "$out" == "$(run --radical=85 --strokes=3 --format=tsv | cut -f1 | tr -d '\n')"
done
out=$(run --radical=讠 --strokes=2 --format=tsv | cut -f1 | tr -d '\n')
check "--radical=讠 and 言 are one radical" test "$out" == "$(run --radical=言 --strokes=2 --format=tsv | cut -f1 | tr -d '\n')"
check "... which holds 认 and 訂" grep -q '认.*訂\|訂.*认' <<<"$out"
out=$(run --format=json 江 | grep -o '"radical":"[^"]*","radical_number":[0-9]*,"residual_strokes":[0-9]*')
check "JSON gives 江's radical as it writes it" test "$out" == '"radical":"氵","radical_number":85,"residual_strokes":3'
err=$(run --radical=木木 2>&1 >/dev/null)
check "--radical=木木: exit 1" test $? -eq 1
check "... naming it" grep -q -- "--radical: '木木' is no radical" <<<"$err"
err=$(run --radical=水 江 2>&1 >/dev/null)
check "--radical with a QUERY: exit 2" test $? -eq 2

# Components: one or several, all of them in each character listed.
out=$(run --component=相 --component=心 --format=tsv | cut -f1 | tr -d '\n')
check "--component=相 --component=心 lists 想" grep -q 想 <<<"$out"
check "... and no character without 心 (相)" test "$(grep -c 相 <<<"$out")" -eq 0
out=$(run --component=工 --radical=氵 --format=tsv | cut -f1 | tr -d '\n')
check "--component with --radical narrows the radical's list: 江 first" test "${out:0:1}" == 江
err=$(run --component=x 2>&1 >/dev/null)
check "--component=x: exit 1" test $? -eq 1
check "... naming it" grep -q -- "--component: 'x' is part of no character" <<<"$err"

# Handwriting: one JSON line a character; a line that is not one is named,
# answered by an empty line, and the tool exits 1 at the end.
ink=$'{"strokes": [[[0,50],[100,50]]]}\nnot json\n{"strokes": [[[0,50],[100,50]],[[50,0],[50,100]]], "by": "mouse"}'
out=$(printf '%s\n' "$ink" | run --recognize --candidates=3 2>"$scratch")
status=$?
check "--recognize: a line of candidates for each line" test "$(wc -l <<<"$out")" -eq 3
check "... 一 first for a level line, 十 for two crossed" test "$(cut -d' ' -f1 <<<"$out" | tr -d '\n')" == 一十
check "... three candidates each, and an empty line for the bad one" test "$(sed -n 2p <<<"$out")" == "" -a \
    "$(head -1 <<<"$out" | wc -w)" -eq 3
check "... the bad line named" grep -q "^travennic-query: line 2: not a character written as" "$scratch"
check "... exit 1" test $status -eq 1
out=$(printf '{"strokes": [[[0,50],[100,50]]]}\n' | run --recognize --format=json --candidates=2)
check "--recognize --format=json: characters with scores" grep -qE '^\{"candidates":\[\{"character":"一","score":[0-9.]+\},\{"character":"[^"]+","score":[0-9.]+\}\]\}$' <<<"$out"
err=$(run --candidates=3 中 2>&1 >/dev/null)
check "--candidates without --recognize: exit 2" test $? -eq 2

# Look-ups list the most common characters first (the standard list's level,
# then use in running text); --order=table keeps the table's order.
out=$(run --reading=hang2 --format=tsv | cut -f1 | tr -d '\n')
check "--reading=hang2 lists 行 first" test "${out:0:1}" == 行
table=$(run --reading=hang2 --order=table --format=tsv | cut -f1 | tr -d '\n')
check "--order=table lists what the common order lists" test "$(grep -o . <<<"$table" | sort | tr -d '\n')" == "$(grep -o . <<<"$out" | sort | tr -d '\n')"
check "--order=table keeps the table's order (吭 before 行)" grep -q '吭.*行' <<<"$table"
out=$(run --strokes=1 --format=tsv | cut -f1 | tr -d '\n')
check "--strokes=1 lists 一 then 乙 first" test "${out:0:2}" == 一乙
out=$(run --strokes=1 --order=TABLE --format=tsv | cut -f1 | tr -d '\n')
check "--order=table for --strokes" test "${out:0:1}" == 丨

# Errors: a clear message and status 2, never an empty answer.
for wrong in --format=xml --tones=digits --order=frequency --reading=zhong6 --reading= --strokes=0 \
    --strokes=52 --strokes=5-3 --strokes=4- --strokes=x --format; do
    err=$(run "$wrong" 2>&1 >/dev/null)
    status=$?
    check "$wrong exits 2" test $status -eq 2
    check "$wrong says why" grep -q "travennic-query: " <<<"$err"
done
run --reading=zhong 中 >/dev/null 2>&1
check "--reading with a QUERY exits 2" test $? -eq 2

# A look-up that finds nothing exits 1, as grep does.
out=$(run --reading=zhong1 --strokes=30)
check "a look-up that finds nothing exits 1" test $? -eq 1
check "... and prints nothing" test -z "$out"
err=$(run --reading=xyz 2>&1 >/dev/null)
check "a reading no character has exits 1" test $? -eq 1
check "... and says so" grep -q "no character of the table reads 'xyz'" <<<"$err"
run --reading=zhong1 >/dev/null
check "a look-up that finds something exits 0" test $? -eq 0

# Line ends and bytes pass as they are: CR LF ends a line like LF, a 0x1A
# byte is a character like any other, and LF goes out as LF.
out=$(printf '中\r\n国\n' | run | od -An -tx1 | tr -d ' \n')
check "CR LF ends a line; LF goes out" test "$out" == "$(printf '"中"\t4\t"zhòng,zhōng"\n"国"\t8\t"guó"\n' | od -An -tx1 | tr -d ' \n')"
out=$(printf '中\x1a国' | run | od -An -tx1 | tr -d ' \n')
check "a 0x1A byte is a character, and input goes on after it" test "$out" == "$(printf '"中"\t4\t"zhòng,zhōng"\n\x1a     \n"国"\t8\t"guó"\n' | od -An -tx1 | tr -d ' \n')"

err=$(printf '中\n\xff\n国\n' | run 2>&1 >/dev/null)
status=$?
check "bad UTF-8 exits non-zero" test $status -eq 1
check "bad UTF-8 names line and offset" grep -q 'line 2, byte offset 0' <<<"$err"
out=$(printf '中\n\xff\n国\n' | run 2>/dev/null)
check "the good lines are still answered" test "$(grep -c '"' <<<"$out")" -eq 2

err=$(yes 中国 | head -c 20000000 | run 2>&1 | head -c 10 >/dev/null; echo "${PIPESTATUS[2]}")
check "a closed output ends it quietly" test "$err" == "0"

# Stroke order as SVG, from the data file the build put where the tool looks.
svg=$(mktemp)
run --stroke-order=中 >"$svg"
check "--stroke-order=中 exits 0" test $? -eq 0
out=$(python3 - "$svg" <<'SVG'
import sys, xml.dom.minidom
svg = xml.dom.minidom.parse(sys.argv[1])
paths = [p.getAttribute("id") for p in svg.getElementsByTagName("path")]
numbers = [t.firstChild.data for t in svg.getElementsByTagName("text")]
print(svg.documentElement.tagName, " ".join(paths), " ".join(numbers))
SVG
)
check "the SVG for 中 parses as XML, 4 strokes numbered 1-4" \
    test "$out" == "svg stroke-1 stroke-2 stroke-3 stroke-4 1 2 3 4"
err=$(run --stroke-order=丮 2>&1 >/dev/null)
check "a character without stroke-order data exits 1" test $? -eq 1
check "... and says so" grep -q "has no '丮'" <<<"$err"
run --stroke-order=中国 >/dev/null 2>&1
check "--stroke-order takes one character" test $? -eq 2
# The dictionary: --define gives every entry of a WORD, simplified or
# traditional; --vocabulary each word of a text once, with its reading and
# gloss in context. A table of cases: what is given, and what comes out.
define_cases=(
    "--define 行长"
    $'行长\t行長\tháng zhǎng\tbank president'
    "--define 還"
    $'还\t還\tHuán\tsurname Huan\n还\t還\thái\tstill; still in progress; still more; yet; even more; in addition; fairly; passably (good); as early as; even; also; else\n还\t還\thuán\tto pay back; to return'
    "--define --format=json --tones=numbers 行長"
    '{"simplified":"行长","traditional":"行長","reading":"hang2 zhang3","syllables":["hang2","zhang3"],"gloss":"bank president","source":"CC-CEDICT"}'
    "--define --format=json 乄"
    '{"simplified":"乄","traditional":"乄","reading":"shī","syllables":["shī"],"gloss":"SHIME: to find a place to dwell; sum; a measurement of paper; SHITE to do; (not to be confused with U3024 HANGZHOU NUMERAL FIVE)","source":"Unihan"}'
    "--vocabulary 还没还钱。银行行长还没"
    $'还\thái\t2\tstill; still in progress; still more; yet; even more; in addition; fairly; passably (good); as early as; even; also; else\n没\tméi\t2\t(negative prefix for verbs) have not; not\n还\thuán\t1\tto pay back; to return; surname Huan\n钱\tqián\t1\tcoin; money; CL:筆|笔[bi3]; unit of weight, one tenth of a tael 兩|两[liang3]; surname Qian\n银行行长\tyín háng háng zhǎng\t1\t银行: bank; CL:家[jia1],個|个[ge4] | 行长: bank president'
    "--vocabulary --format=csv --tones=zhuyin 銀行 行長"
    $'word,reading,count,gloss\n銀行,ㄧㄣˊ ㄏㄤˊ,1,"bank; CL:家[jia1],個|个[ge4]"\n行長,ㄏㄤˊ ㄓㄤˇ,1,bank president'
    "--vocabulary --format=json 行长, abc"
    '{"word":"行长","reading":"háng zhǎng","syllables":["háng","zhǎng"],"count":1,"gloss":"bank president","in_dictionary":true}'
)
for ((i = 0; i < ${#define_cases[@]}; i += 2)); do
    read -ra given <<<"${define_cases[i]}"
    out=$(run "${given[@]}")
    check "${define_cases[i]}" test "$out" == "${define_cases[i + 1]}"
done
out=$(printf '行长\n\xff长\n' | run --vocabulary 2>"$scratch")
check "--vocabulary: invalid UTF-8 exits 1" test $? -eq 1
check "... named by line and byte" grep -q 'line 2, byte offset 0: invalid UTF-8, answered as U+FFFD' "$scratch"
check "... and the rest is still listed" test "$(cut -f1 <<<"$out" | tr '\n' ' ')" == "行长 长 "
out=$(run --define 银行 xyz 长 2>"$scratch")
check "--define: a word with no entry exits 1" test $? -eq 1
check "... named on standard error" test "$(tr -d '\r' <"$scratch")" == "travennic-query: xyz is not in the dictionary"
check "... the others still answered" test "$(cut -f1 <<<"$out" | sort -u | tr '\n' ' ')" == "银行 长 "
for refused in "--define --format=csv 中" "--define --context 中" "--vocabulary --format=pinyin 中" \
    "--define --vocabulary 中" "--vocabulary --reading=zhong1" "--define --names 中"; do
    read -ra given <<<"$refused"
    run "${given[@]}" >/dev/null 2>&1
    check "$refused: exit 2" test $? -eq 2
done
alone=$(mktemp -d)
cp "${tool[-1]}" "$alone/"
err=$("${tool[@]:0:${#tool[@]}-1}" "$alone/$(basename "${tool[-1]}")" --define 银行 2>&1 >"$alone/out")
check "without the dictionary --define exits 1" test $? -eq 1
check "... naming where it looked" grep -q 'need the dictionary glosses.dat, which was not found; looked for .*glosses.dat' <<<"$err"
rm -rf "$alone"

alone=$(mktemp -d)
cp "${tool[-1]}" "$alone/"
err=$("${tool[@]:0:${#tool[@]}-1}" "$alone/$(basename "${tool[-1]}")" --stroke-order=中 2>&1 >"$svg")
check "without the data file --stroke-order exits 1" test $? -eq 1
check "... and says where it looked" grep -q 'no stroke-order data file (stroke-order.dat) was found' <<<"$err"
check "... writing nothing" test ! -s "$svg"
rm -rf "$svg" "$alone"

# Readings in context, from the data file the build put where the tool looks.
out=$(printf '银行行长说：“我们还是先还钱吧。”\n重庆的长江大桥，一个不少。3个A 西安\n' | run --format=pinyin)
check "--format=pinyin: words joined, punctuation kept, a line for a line" test "$out" == \
    $'yínhánghángzhǎng shuō: “wǒmen háishì xiān huán qián ba.”\nchóngqìng de chángjiāngdàqiáo, yīgè bùshǎo. 3 gè A xī\'ān'
out=$(run --format=pinyin --tones=numbers --tone-changes 一个人不是)
check "--format=pinyin with --tones=numbers and --tone-changes" test "$out" == "yi2ge4 ren2 bu2shi4"
out=$(run --format=ruby '银行<b>&"行')
check "--format=ruby: a word to a <ruby>, the rest escaped" test "$out" == \
    '<ruby>银<rt>yín</rt>行<rt>háng</rt></ruby>&lt;b&gt;&amp;&quot;<ruby>行<rt>xíng</rt></ruby>'
out=$(run --context --format=json --tones=numbers 行a)
check "--context --format=json: each character's reading" test "$out" == \
    '{"input":"行a","characters":[{"character":"行","found":true,"strokes":6,"kangxi_strokes":6,"radical":"行","radical_number":144,"residual_strokes":0,"readings":["hang2","hang4","heng2","xing2"],"traditional":[],"simplified":[],"reading":"xing2","in_row":true},{"character":"a","found":false,"reading":null}]}'
out=$(run --format=pinyin 他還錢了，頭髮長了，還是在樂亭長大。)
check "traditional text is read in context as simplified is" \
    test "$out" == "$(run --format=pinyin 他还钱了，头发长了，还是在乐亭长大。)"
check "... 還 huán, 樂亭 lào" grep -q 'tā huán.*lào' <<<"$out"
# Tone colours in ruby: a class per tone and the scheme's style block first.
out=$(run --format=ruby --tone-colors=pleco 中的)
check "--tone-colors=pleco: the style block, then each <rt> classed by its tone" test "$out" == \
    $'<style>rt.tone1{color:#E30000}rt.tone2{color:#02B31C}rt.tone3{color:#1510F0}rt.tone4{color:#8900BF}rt.tone5{color:#777777}</style>\n<ruby>中<rt class="tone1">zhōng</rt></ruby><ruby>的<rt class="tone5">de</rt></ruby>'
err=$(run --tone-colors=pleco 中 2>&1 >/dev/null)
check "--tone-colors with rows: exit 2" test $? -eq 2
check "... saying what it goes with" grep -q -- "--tone-colors goes with --format=ruby or --practice-sheet" <<<"$err"

# Names: a line a name, traditional ones through their simplified forms;
# only the formats that read in context.
out=$(printf '單田芳\n尉遲恭\n' | run --names)
check "--names reads traditional names as names" test "$out" == $'Shàn Tiánfāng\nYùchí Gōng'
err=$(run --names --format=tsv 单田芳 2>&1 >/dev/null)
check "--names --format=tsv: exit 2" test $? -eq 2
check "... naming the formats it goes with" grep -q -- "--names goes with --format=pinyin, ruby or json" <<<"$err"
out=$(run --format=pinyin 樂隊於白宮演出)
check "... 於 yú as in 乐队于 (read as written: wū)" test "$out" == "yuèduì yú báigōng yǎnchū"
out=$(run --context --format=json 乐亭)
check "... and where the row does not list it, says so" grep -q '"readings":\["lè","yuè"\],"traditional":\["樂"\],"simplified":\[\],"reading":"lào","in_row":false' <<<"$out"
run --context 银行 >/dev/null 2>&1
check "--context with the row format is a usage error" test $? -eq 2
run --tone-changes 银行 >/dev/null 2>&1
check "--tone-changes without --context is a usage error" test $? -eq 2
alone=$(mktemp -d)
cp "${tool[-1]}" "$alone/"
err=$("${tool[@]:0:${#tool[@]}-1}" "$alone/$(basename "${tool[-1]}")" --format=pinyin 银行 2>&1 >"$alone/out")
check "without the data file --format=pinyin exits 1" test $? -eq 1
check "... and says which file it needs" grep -q 'need the data file context-readings.dat' <<<"$err"
check "... writing nothing" test ! -s "$alone/out"
rm -rf "$alone"

messages=$(mktemp)
printf '中' | run >/dev/full 2>"$messages"
status=$?
check "a full disk is an error" test $status -eq 1
check "a full disk is reported" grep -q 'cannot write' "$messages"
rm -f "$messages"

finish
