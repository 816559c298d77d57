// pinyin-pro reading a text in context, line by line, with its default
// dictionary, or with @pinyin-pro/data's complete word list when a third
// argument says "complete".
//   node pinyin_pro.js INPUT OUTPUT [complete]
const fs = require('fs');
const { pinyin, addDict } = require('pinyin-pro');
if (process.argv[4] === 'complete')
    addDict(require('@pinyin-pro/data/complete'));
const lines = fs.readFileSync(process.argv[2], 'utf8').split('\n');
const out = lines.map((line) => pinyin(line, { toneSandhi: false }));
fs.writeFileSync(process.argv[3], out.join('\n'));
