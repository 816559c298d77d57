// The lines the programs write of the dictionary: an entry as the query
// tool's --define writes it, and a text's vocabulary as --vocabulary writes
// it and the window saves it (TSV for flashcard programs' import, CSV with a
// header, or a JSON object a line).
#pragma once

#include "GlossesInContext.h"
#include "Pinyin.h"

#include <string>
#include <string_view>

namespace travennic {

enum class GlossListFormat { Tsv, Csv, Json };

// simplified⇥traditional⇥reading⇥gloss, the senses joined by "; "; JSON
// with "simplified", "traditional", "reading", "syllables", "gloss" and
// "source". Ends with a line break.
void AppendEntryLine(std::string &out, const GlossEntry &entry, GlossListFormat format, ToneStyle tones);

class VocabularyList
{
public:
    VocabularyList(
        const GlossData &glosses, const ContextReadingData &context, GlossListFormat format, ToneStyle tones);

    // CSV's header line; nothing for the others.
    void Header(std::string &out) const;
    // word⇥reading⇥count⇥gloss; JSON with "word", "reading", "syllables"
    // (one a character), "count", "gloss" and "in_dictionary". Ends with a
    // line break.
    void Line(std::string &out, const VocabularyCollector::Word &word) const;

private:
    const GlossData &glosses_;
    const ContextReadingData &context_;
    GlossListFormat format_;
    ToneStyle tones_;
};

// The vocabulary of a whole text, header and lines, as --vocabulary writes
// it.
std::string VocabularyOf(const GlossData &glosses, const ContextReadingData &context, std::u32string_view text,
    ContextOptions options, GlossListFormat format, ToneStyle tones);

} // namespace travennic
