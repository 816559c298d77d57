/*
 * Finds the word of a query that a given character belongs to, with its readings in context and
 * its gloss. At does the work: it opens the two data sets through Glosses and Context, cuts out
 * the run of Chinese characters around the index, has it split into words and returns the one
 * covering the index. Each object tries its data files once and remembers the outcome, while the
 * list of dictionary paths is shared by all objects.
 */
#include "QueryGlosses.h"

#include "ChineseScripts.h"
#include "DataFileList.h"
#include "ReadingsInContext.h"
#include "Utf8.h"

namespace {

DataFileList dataFiles(&travennic::GlossData::Candidates);

// A word never reaches this far: the text read around a character, when no
// punctuation ends it sooner.
constexpr std::size_t kReach = 64;

bool IsHan(char32_t c)
{
    // 〇 is U+3007, below the first range, so it has to be named separately.
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF) || c == U'〇';
}

} // namespace

QStringList QueryGlosses::DataFiles()
{
    return dataFiles.Paths();
}

// Has no effect on an object whose Glosses() has already run, since that one does not look again.
void QueryGlosses::SetDataFiles(const QStringList &paths)
{
    dataFiles.Set(paths);
}

std::vector<std::string> QueryGlosses::Word::PartReadings() const
{
    const travennic::WordGloss &part = Part();
    std::size_t start = 0;
    // Part() returns a reference, so the part is recognised by its address. If 银行行长 has the parts
    // 银行 and 行长, the second starts at 2 and takes readings 2 and 3. When no part matches, the word
    // itself is meant and the start stays 0.
    for (std::size_t i = 0; i < gloss.parts.size(); ++i) {
        if (&gloss.parts[i] == &part)
            start = gloss.partStarts[i];
    }
    const auto first = readings.begin() + static_cast<std::ptrdiff_t>(std::min(start, readings.size()));
    const auto last = first + static_cast<std::ptrdiff_t>(std::min(part.word.size(), readings.size() - start));
    return { first, last };
}

const travennic::GlossData *QueryGlosses::Glosses()
{
    if (!glossesTried_) {
        // Set before the attempt, so a failure is not repeated at every call.
        glossesTried_ = true;
        QStringList looked;
        for (const QString &path : DataFiles()) {
            travennic::GlossDataError error;
            glosses_ = travennic::GlossData::Open(path.toStdString(), error);
            if (glosses_)
                break;
            // Only a missing file lets the search go on. One that is there but cannot be used ends
            // it, and its message becomes the problem shown.
            if (!error.missing) {
                problem_ = QString::fromStdString(error.message);
                break;
            }
            looked << path;
        }
        if (!glosses_ && problem_.isEmpty())
            problem_
                = QStringLiteral("没有找到词典文件 glosses.dat（找过：%1）").arg(looked.join(QStringLiteral("、")));
    }
    // Points into this object, so it must not be kept longer than the object lives.
    return glosses_ ? &*glosses_ : nullptr;
}

// Searches as Glosses() does but keeps no message; callers see only the null.
const travennic::ContextReadingData *QueryGlosses::Context()
{
    if (!contextTried_) {
        contextTried_ = true;
        for (const QString &path : ReadingsInContext::DataFiles()) {
            travennic::ContextDataError error;
            context_ = travennic::ContextReadingData::Open(path.toStdString(), error);
            if (context_ || !error.missing)
                break;
        }
    }
    return context_ ? &*context_ : nullptr;
}

std::optional<QueryGlosses::Word> QueryGlosses::At(const QString &query, std::size_t index)
{
    const travennic::GlossData *glosses = Glosses();
    const travennic::ContextReadingData *context = glosses ? Context() : nullptr;
    if (!context)
        return std::nullopt;
    // Repeated calls for the same query reuse the converted text.
    if (query != query_ || text_.empty()) {
        query_ = query;
        text_.clear();
        travennic::AppendUtf32(text_,
            std::u16string_view(
                reinterpret_cast<const char16_t *>(query.utf16()), static_cast<std::size_t>(query.size())));
    }
    if (index >= text_.size() || !IsHan(text_[index]))
        return std::nullopt;
    // The run of Chinese characters around it, as far as a word can reach.
    std::size_t begin = index, end = index + 1;
    // Takes up to 64 characters before the index and, below, up to 63 after it, so a run has at
    // most 128.
    while (begin > 0 && index - begin < kReach && IsHan(text_[begin - 1]))
        --begin;
    while (end < text_.size() && end - index < kReach && IsHan(text_[end]))
        ++end;
    const std::u32string_view run = std::u32string_view(text_).substr(begin, end - begin);
    travennic::ContextOptions options;
    options.simplifier = ChineseScripts::Instance().Simplifier();
    for (const travennic::WordInContext &word : travennic::WordsInContext(*context, run, options)) {
        // Words are placed relative to the run. With the run starting at 3 and index 5, the
        // position is 2; a word with begin 1 and length 2 covers it, at offset 1.
        if (index - begin < word.begin || index - begin >= word.begin + word.length)
            continue;
        Word found;
        // Copied, because the run is a view of text_, which the next query replaces.
        found.text = run.substr(word.begin, word.length);
        found.offset = index - begin - word.begin;
        for (const travennic::SyllableId reading : word.readings)
            found.readings.emplace_back(context->Syllable(reading));
        found.gloss = travennic::GlossOfWord(*glosses, *context, run, word, options.simplifier);
        return found;
    }
    return std::nullopt;
}

QString QueryGlosses::Shown(std::string_view marked, bool zhuyin)
{
    const std::u16string syllable = travennic::Utf8ToUtf16(marked);
    return QString::fromStdU16String(
        zhuyin ? travennic::FormatReading(syllable, travennic::ToneStyle::Zhuyin) : syllable);
}
