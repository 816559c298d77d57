// What the words of the query mean, for the 释义 window and the result
// view's tooltips: the word of the query a character stands in, read in
// context, with its gloss. The dictionary and the data for readings in
// context are opened the first time a gloss is asked for, never before.
#pragma once

#include "ContextReadings.h"
#include "GlossData.h"
#include "GlossesInContext.h"
#include "Pinyin.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

class QueryGlosses
{
public:
    // The word a character stands in.
    struct Word {
        std::u32string text; // the word of the split, as written in the query
        std::size_t offset = 0; // the character's place in it
        std::vector<std::string> readings; // in context, with tone marks, one a character
        travennic::WordGloss gloss;

        // The dictionary's word the character is in: the word itself, or
        // the part of it (银行 of 银行行长).
        const travennic::WordGloss &Part() const { return gloss.At(offset); }
        // Its readings, one a character.
        std::vector<std::string> PartReadings() const;
    };

    // Where the dictionary is looked for (beside the program, then in
    // ../share/travennic), unless a test names other places.
    static QStringList DataFiles();
    static void SetDataFiles(const QStringList &paths);

    // The dictionary, opened on first use; null where it is missing or
    // damaged, and Problem() says so.
    const travennic::GlossData *Glosses();
    QString Problem() const { return problem_; }
    // The data for readings in context, opened on first use as well.
    const travennic::ContextReadingData *Context();

    // The word that the `index`-th character (counting code points) of
    // `query` stands in; nothing for a character that is not Chinese, or
    // without the data.
    std::optional<Word> At(const QString &query, std::size_t index);

    // A syllable (tone marks) as the lines show readings.
    static QString Shown(std::string_view marked, bool zhuyin);

private:
    bool glossesTried_ = false;
    bool contextTried_ = false;
    std::optional<travennic::GlossData> glosses_;
    std::optional<travennic::ContextReadingData> context_;
    QString problem_;
    // The query last asked about, as code points.
    QString query_;
    std::u32string text_;
};
