/*
 * Converts between UTF-8, UTF-16 and UTF-32. Decoding runs through a small state machine: Start
 * reads a lead byte and sets how many continuation bytes must follow and the range of the next
 * one, Feed folds them into value_, and Finish reports a sequence that the input cut off. Without
 * that last call such a sequence would go unnoticed. Encoding keeps no state, and the Append
 * functions add to what the output already holds.
 */
#include "Utf8.h"

#include "Unit_Zelvor_Function.h"

namespace travennic {

Utf8Decoder::Result Utf8Decoder::Start(unsigned char byte, char32_t &codePoint)
{
    // Reset here because a sequence broken at its second byte leaves its narrowed range behind.
    lower_ = 0x80;
    upper_ = 0xBF;
    if (byte < 0x80) {
        codePoint = byte;
        return Result::Character;
    }
    // C0 and C1 could only begin overlong ASCII, and 80 to BF are continuation bytes, so both end
    // up as Invalid.
    if (byte >= 0xC2 && byte <= 0xDF) {
        needed_ = 1;
        value_ = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        needed_ = 2;
        value_ = byte & 0x0F;
        // E0 9F BF would spell U+07FF, which fits in two bytes.
        if (byte == 0xE0)
            lower_ = 0xA0; // no overlong forms
        // ED A0 80 would spell U+D800, the first surrogate.
        if (byte == 0xED)
            upper_ = 0x9F; // no surrogates
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        needed_ = 3;
        value_ = byte & 0x07;
        // A second byte below 90 would give a value under U+10000, which fits in three bytes.
        if (byte == 0xF0)
            lower_ = 0x90;
        if (byte == 0xF4)
            upper_ = 0x8F; // nothing past U+10FFFF
    } else {
        return Result::Invalid;
    }
    held_ = 1;
    return Result::NeedMore;
}

Utf8Decoder::Result Utf8Decoder::Feed(unsigned char byte, char32_t &codePoint)
{
    if (needed_ == 0)
        return Start(byte, codePoint);
    // The byte is not consumed here: Decode reports the held bytes and feeds it again, and needed_
    // at 0 sends it to Start. So E2 82 41 gives one error two bytes back, then the letter A.
    if (byte < lower_ || byte > upper_) {
        needed_ = 0;
        held_ = 0;
        return Result::Unfinished;
    }
    // Only the second byte of a sequence can have a narrowed range.
    lower_ = 0x80;
    upper_ = 0xBF;
    // Six bits per byte: E2 82 AC goes from 2 to 82 to 20AC (hex).
    value_ = (value_ << 6) | (byte & 0x3F);
    ++held_;
    if (--needed_ > 0)
        return Result::NeedMore;
    held_ = 0;
    codePoint = value_;
    return Result::Character;
}

std::size_t Utf8Decoder::Finish()
{
    const std::size_t unfinished = needed_ > 0 ? held_ : 0;
    // Clearing the state leaves the decoder ready for new input.
    needed_ = 0;
    held_ = 0;
    return unfinished;
}

std::size_t PutUtf16(char32_t codePoint, char16_t *out)
{
    // A surrogate value is written unchanged; the decoder never yields one.
    if (codePoint < 0x10000) {
        out[0] = static_cast<char16_t>(codePoint);
        return 1;
    }
    // U+1F600 leaves F600, whose upper bits give D83D and whose lower ten give DE00.
    codePoint -= 0x10000;
    out[0] = static_cast<char16_t>(0xD800 + (codePoint >> 10));
    out[1] = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    return 2;
}

void AppendUtf16(std::u16string &out, char32_t codePoint)
{
    char16_t units[2];
    out.append(units, PutUtf16(codePoint, units));
}

void AppendUtf8(std::string &out, std::u16string_view text)
{
    // Sized up front and filled through a pointer: this is the hot loop of
    // the command-line tool. No unit takes more than three bytes (a pair of
    // surrogates takes four for two units).
    const std::size_t start = out.size();
    out.resize(start + 3 * text.size());
    char *next = out.data() + start;
    auto put = [&next](char32_t bits) { *next++ = static_cast<char>(bits); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp < 0x80) {
            put(cp);
            continue;
        }
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            // The low half is used up here, or the next round would turn it into U+FFFD.
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            cp = 0xFFFD;
        }
        if (cp < 0x800) {
            put(0xC0 | (cp >> 6));
        } else if (cp < 0x10000) {
            put(0xE0 | (cp >> 12));
            put(0x80 | ((cp >> 6) & 0x3F));
        } else {
            put(0xF0 | (cp >> 18));
            put(0x80 | ((cp >> 12) & 0x3F));
            put(0x80 | ((cp >> 6) & 0x3F));
        }
        // The last byte has the same form for two, three and four bytes.
        put(0x80 | (cp & 0x3F));
    }
    // Cuts off what the estimate left over: two bytes for each ASCII unit, none for a CJK
    // character of one unit.
    out.resize(static_cast<std::size_t>(next - out.data()));
}

std::u16string Utf8ToUtf16(std::string_view bytes, bool *ok, std::size_t *errorOffset)
{
    std::u16string out;
    // Enough for any input, as no sequence gives more units than it has bytes, and each error uses
    // at least one byte.
    out.reserve(bytes.size());
    Utf8Decoder decoder;
    bool good = true;
    auto noteError = [&](std::size_t offset) {
        // Only the first error sets the offset; on good input it is left untouched, so it means
        // something only when ok is false.
        if (good && errorOffset)
            *errorOffset = offset;
        good = false;
        out.push_back(u'\uFFFD');
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // One byte can call both handlers, the error first, so U+FFFD lands ahead of the character
        // that cut the sequence short.
        decoder.Decode(
            static_cast<unsigned char>(bytes[i]), [&out](char32_t codePoint) { AppendUtf16(out, codePoint); },
            [&](std::size_t back) { noteError(i - back); });
    }
    // For the bytes 41 E2 82, two are held and the error offset is 1.
    if (const std::size_t held = decoder.Finish())
        noteError(bytes.size() - held);
    if (ok)
        *ok = good;
    return out;
}

void AppendUtf32(std::u32string &out, std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            cp = 0xFFFD;
        }
        out.push_back(cp);
    }
}

void AppendUtf8(std::string &out, char32_t codePoint)
{
    // Without this, the output would hold sequences that Utf8Decoder rejects.
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        codePoint = 0xFFFD;
    const auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

void AppendUtf8(std::string &out, std::u32string_view text)
{
    for (const char32_t c : text)
        AppendUtf8(out, c);
}

} // namespace travennic
