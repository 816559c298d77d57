// The everyday set (bench/everyday.tsv) read by the pinyin libraries people
// use (as bench/context/napi_pinyin.js and pinyin_pro.js call them): the
// share of sentences whose judged character each one gets right.
//   node everyday.js SET.tsv
const fs = require('fs');
const napi = require('@napi-rs/pinyin');
const { pinyin, addDict } = require('pinyin-pro');

// "hao3", "le", "le0", "lü4" as letters (v for ü) and a tone 1-5.
function numbered(syllable) {
    const match = /^([a-zü]+)([0-5]?)$/.exec(syllable.toLowerCase().replace('ü', 'v'));
    if (!match)
        return syllable;
    const tone = match[2] === '' || match[2] === '0' ? '5' : match[2];
    return match[1].replace('ü', 'v') + tone;
}

const converters = {
    'pinyin-pro': (text) => pinyin(text, { type: 'array', toneType: 'num', toneSandhi: false }),
    '@napi-rs/pinyin': (text) => napi.pinyin(text, { style: 3, segment: true, segmenter: 'phrase' }),
};
const sentences = fs.readFileSync(process.argv[2], 'utf8').split('\n').slice(1).filter((line) => line)
    .map((line) => line.split('\t'));
function score(name, convert) {
    let right = 0;
    for (const [text, index, , gold] of sentences) {
        const syllables = convert(text);
        if (syllables.length === [...text].length && numbered(syllables[Number(index)]) === gold.replace('u:', 'v'))
            ++right;
    }
    console.log(`  ${name.padEnd(28)} ${(100 * right / sentences.length).toFixed(2)}% (${right}/${sentences.length})`);
}
score('pinyin-pro', converters['pinyin-pro']);
addDict(require('@pinyin-pro/data/complete'));
score('pinyin-pro, complete words', converters['pinyin-pro']);
score('@napi-rs/pinyin', converters['@napi-rs/pinyin']);
