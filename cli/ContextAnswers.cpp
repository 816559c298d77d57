#include "ContextAnswers.h"

#include "CharacterLookup.h"
#include "NameReadings.h"
#include "Pinyin.h"
#include "RowFields.h"
#include "Utf8.h"

namespace travennic {

namespace {

// Chinese punctuation as pinyin text writes it: full-width forms as their
// ASCII counterparts, and the marks that have none in ASCII as Western
// text writes them.
char32_t WesternPunctuation(char32_t c)
{
    if (c >= 0xFF01 && c <= 0xFF5E)
        return c - 0xFEE0; // ！ → !, （ → (, ： → :
    switch (c) {
    case U'。':
        return U'.';
    case U'、':
        return U',';
    case U'《':
        return U'«';
    case U'》':
        return U'»';
    case U'「':
    case U'『':
        return U'“';
    case U'」':
    case U'』':
        return U'”';
    case U'\u3000':
        return U' ';
    default:
        return c;
    }
}

bool IsOpening(char32_t c)
{
    return std::u32string_view(U"([{“‘«〈【〔").find(c) != std::u32string_view::npos;
}

bool IsClosing(char32_t c)
{
    return std::u32string_view(U")]}”’»〉】〕,.!?:;…—·").find(c) != std::u32string_view::npos;
}

bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n';
}

// In a word, a syllable that begins with a, o or e is set off by an
// apostrophe (xī'ān), so that it is not read with the one before.
bool BeginsWithVowel(std::string_view syllable)
{
    static constexpr std::u16string_view kVowels = u"aoeāáǎàōóǒòēéěè";
    const std::u16string first = Utf8ToUtf16(syllable.substr(0, 2));
    return !first.empty() && kVowels.find(first[0]) != std::u16string_view::npos;
}

// A syllable with its first letter capitalised, as a name writes it (Shàn,
// Ōuyáng); the toned vowels a name may start with have capitals of their
// own in Latin-1 Supplement and Latin Extended-A and -B.
std::string Capitalised(std::string_view syllable)
{
    std::u16string text = Utf8ToUtf16(syllable);
    static constexpr std::u16string_view kLower = u"āáǎàōóǒòēéěè";
    static constexpr std::u16string_view kUpper = u"ĀÁǍÀŌÓǑÒĒÉĚÈ";
    if (!text.empty()) {
        if (text[0] >= u'a' && text[0] <= u'z')
            text[0] = static_cast<char16_t>(text[0] - u'a' + u'A');
        else if (const std::size_t at = kLower.find(text[0]); at != std::u16string_view::npos)
            text[0] = kUpper[at];
    }
    std::string out;
    AppendUtf8(out, text);
    return out;
}

void AppendHtmlEscaped(std::string &out, char32_t c)
{
    switch (c) {
    case U'&':
        out += "&amp;";
        return;
    case U'<':
        out += "&lt;";
        return;
    case U'>':
        out += "&gt;";
        return;
    case U'"':
        out += "&quot;";
        return;
    case U'\'':
        out += "&#39;";
        return;
    default:
        AppendUtf8(out, c);
    }
}

} // namespace

ContextAnswers::ContextAnswers(
    const ContextReadingData &data, ResultFormat format, ContextOptions options, bool asNames)
    : data_(data)
    , format_(format)
    , options_(options)
    , reader_(data, options)
    , asNames_(asNames)
{
    // Every syllable written as the output wants it, once (a text uses a
    // thousand or so of them).
    for (std::size_t id = 0; id < data.SyllableCount(); ++id) {
        const std::string_view marked = data.Syllable(static_cast<SyllableId>(id));
        Written &styled = styled_.emplace_back();
        AppendUtf8(styled.text, FormatReading(Utf8ToUtf16(marked), format_.Tones()));
        styled.vowelFirst = BeginsWithVowel(marked) && format_.Tones() != ToneStyle::Zhuyin;
        if (asNames_) // only names start with a capital
            styled.capitalised = format_.Tones() == ToneStyle::Zhuyin ? styled.text : Capitalised(styled.text);
    }
}

void ContextAnswers::Text(std::u16string_view block, std::string &out)
{
    if (asNames_) {
        AppendUtf32(nameText_, block);
        return;
    }
    characters_.clear();
    AppendUtf32(characters_, block);
    out_ = &out;
    reader_.Feed(characters_, *this);
}

void ContextAnswers::EndInput(std::string &out)
{
    out_ = &out;
    if (asNames_)
        WriteNames(nameText_);
    else
        reader_.Finish(*this);
    nameText_.clear();
    if (format_.Format() == OutputFormat::Ruby)
        CloseRuby();
    if (format_.Format() != OutputFormat::Json)
        out.push_back('\n');
    last_ = LineEnd::Nothing;
}

void ContextAnswers::Decided(
    std::u32string_view characters, std::span<const SyllableId> readings, std::span<const std::uint8_t> wordStarts)
{
    switch (format_.Format()) {
    case OutputFormat::Pinyin:
        WritePinyin(characters, readings, wordStarts);
        return;
    case OutputFormat::Ruby:
        WriteRuby(characters, readings, wordStarts);
        return;
    default:
        jsonReadings_.insert(jsonReadings_.end(), readings.begin(), readings.end());
        return;
    }
}

void ContextAnswers::WriteNames(std::u32string_view text)
{
    const NameReadings names = ReadAsNames(data_, text, options_);
    switch (format_.Format()) {
    case OutputFormat::Pinyin:
        WritePinyin(text, names.readings, names.partStarts, true);
        return;
    case OutputFormat::Ruby:
        WriteRuby(text, names.readings, names.partStarts);
        return;
    default:
        jsonReadings_ = names.readings;
        jsonSurnames_ = names.inSurname;
        return;
    }
}

// Pinyin as it is written: a word's syllables together, words apart,
// punctuation after a word without a space and before the next with one.
// Zhuyin is written a syllable at a time: each stands apart.
void ContextAnswers::WritePinyin(std::u32string_view characters, std::span<const SyllableId> readings,
    std::span<const std::uint8_t> wordStarts, bool capitalise)
{
    std::string &out = *out_;
    // Kept in locals: the writes into `out` could otherwise alias them, and
    // each would be read again from memory for every character.
    const bool eachApart = format_.Tones() == ToneStyle::Zhuyin;
    const Written *styled = styled_.data();
    LineEnd last = last_;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (readings[i] != 0) {
            const Written &syllable = styled[readings[i]];
            const bool apart = last == LineEnd::Word || last == LineEnd::Other || last == LineEnd::Closing
                || last == LineEnd::Inside;
            const bool startsWord = wordStarts[i] || eachApart;
            if (startsWord && apart)
                out.push_back(' ');
            else if (!startsWord && syllable.vowelFirst)
                out.push_back('\'');
            out.append(capitalise && wordStarts[i] ? syllable.capitalised : syllable.text);
            last = LineEnd::Word;
            continue;
        }
        const char32_t c = WesternPunctuation(characters[i]);
        LineEnd now = LineEnd::Other;
        if (IsSpace(c))
            now = LineEnd::Space;
        else if (IsOpening(c))
            now = LineEnd::Opening;
        else if (IsClosing(c))
            // Chinese punctuation ends a sentence or clause; ASCII's may
            // stand inside a number (3.5) and keep what follows close.
            now = c != characters[i] || c > 0x7F ? LineEnd::Closing : LineEnd::Inside;
        const bool apart = now == LineEnd::Opening
            ? last == LineEnd::Word || last == LineEnd::Other || last == LineEnd::Closing
            : now == LineEnd::Other && (last == LineEnd::Word || last == LineEnd::Closing);
        if (apart)
            out.push_back(' ');
        AppendUtf8(out, c);
        last = now;
    }
    last_ = last;
}

// Each word one <ruby> element, each of its characters followed by its
// reading in <rt>; everything else as it is, escaped.
void ContextAnswers::WriteRuby(
    std::u32string_view characters, std::span<const SyllableId> readings, std::span<const std::uint8_t> wordStarts)
{
    std::string &out = *out_;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (readings[i] == 0 || wordStarts[i])
            CloseRuby();
        if (readings[i] == 0) {
            AppendHtmlEscaped(out, characters[i]);
            continue;
        }
        if (!inRuby_) {
            out += "<ruby>";
            inRuby_ = true;
        }
        AppendUtf8(out, characters[i]);
        if (format_.ToneColours() != ToneColourScheme::None) {
            out += "<rt class=\"tone";
            out += static_cast<char>('0' + data_.Tone(readings[i]));
            out += "\">";
        } else {
            out += "<rt>";
        }
        out += Styled(readings[i]).text; // pinyin letters, digits and marks: nothing to escape
        out += "</rt>";
    }
}

void ContextAnswers::CloseRuby()
{
    if (inRuby_)
        *out_ += "</ruby>";
    inRuby_ = false;
}

void ContextAnswers::AppendJsonReading(std::string &out, std::size_t index, std::u16string_view character)
{
    const SyllableId id = index < jsonReadings_.size() ? jsonReadings_[index] : 0;
    if (asNames_)
        out += index < jsonSurnames_.size() && jsonSurnames_[index] ? ",\"surname\":true" : ",\"surname\":false";
    if (id == 0) {
        format_.JsonReading(out, nullptr, false);
        return;
    }
    const std::u16string marked = Utf8ToUtf16(data_.Syllable(id));
    std::u16string scratch;
    const std::u16string_view row = CharacterIndex::BuiltIn().Line(character, scratch);
    const std::u16string styled = FormatReading(marked, format_.Tones());
    format_.JsonReading(out, &styled, ReadingsInclude(RowReadings(row), marked));
}

} // namespace travennic
