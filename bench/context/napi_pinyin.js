// @napi-rs/pinyin reading a text in context (its phrase segmenter), line by
// line, written as one string of pinyin per line.
//   node napi_pinyin.js INPUT OUTPUT
const fs = require('fs');
const { pinyinString } = require('@napi-rs/pinyin');
const lines = fs.readFileSync(process.argv[2], 'utf8').split('\n');
const out = lines.map((line) => pinyinString(line, { style: 1, segment: true, segmenter: 'phrase' }));
fs.writeFileSync(process.argv[3], out.join('\n'));
