// UTF-8 to and from UTF-16, for the command-line tool and the build tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace travennic {

// Decodes UTF-8 one byte at a time, so input of any length can be streamed.
// Malformed input (a stray continuation byte, a cut-short or overlong
// sequence, a surrogate, a value past U+10FFFF) is reported as one error per
// maximal bad subpart, as the Unicode standard recommends for replacement,
// together with where that subpart began: the one place that says so.
class Utf8Decoder
{
public:
    // Feeds one byte: calls `character(codePoint)` for each character it
    // completes and `bad(back)` for each error, where the bad sequence began
    // `back` bytes before this byte. A byte that cuts a sequence short gives
    // an error and then starts afresh.
    template<typename OnCharacter, typename OnBad> void Decode(unsigned char byte, OnCharacter &&character, OnBad &&bad)
    {
        char32_t codePoint = 0;
        const std::size_t held = held_;
        switch (Feed(byte, codePoint)) {
        case Result::NeedMore:
            return;
        case Result::Character:
            character(codePoint);
            return;
        case Result::Invalid:
            bad(std::size_t { 0 });
            return;
        case Result::Unfinished:
            bad(held);
            Decode(byte, character, bad);
            return;
        }
    }

    // Ends the input: the number of bytes of a sequence left unfinished (an
    // error that began that many bytes before the end), or 0.
    std::size_t Finish();

    bool InSequence() const { return needed_ > 0; }

private:
    enum class Result { NeedMore, Character, Invalid, Unfinished };

    Result Feed(unsigned char byte, char32_t &codePoint);
    Result Start(unsigned char byte, char32_t &codePoint);

    char32_t value_ = 0;
    int needed_ = 0;
    std::size_t held_ = 0; // bytes of the sequence so far
    unsigned char lower_ = 0x80; // allowed range of the next continuation byte
    unsigned char upper_ = 0xBF;
};

// Writes `codePoint` as UTF-16 at `out`, which has room for two units;
// returns the number of units written.
std::size_t PutUtf16(char32_t codePoint, char16_t *out);

// Appends `codePoint` to `out` as UTF-16.
void AppendUtf16(std::u16string &out, char32_t codePoint);

// Appends UTF-16 `text` to `out` as UTF-8; a lone surrogate becomes U+FFFD.
void AppendUtf8(std::string &out, std::u16string_view text);

// Appends UTF-16 `text` to `out` as code points; a lone surrogate becomes
// U+FFFD.
void AppendUtf32(std::u32string &out, std::u16string_view text);

// Appends one code point, or the code points of `text`, to `out` as UTF-8;
// a surrogate or a value past U+10FFFF becomes U+FFFD.
void AppendUtf8(std::string &out, char32_t codePoint);
void AppendUtf8(std::string &out, std::u32string_view text);

// Whole-string conversion; sets `ok` to false (and substitutes U+FFFD) on
// malformed input, and `errorOffset` to the byte offset of the first error.
std::u16string Utf8ToUtf16(std::string_view bytes, bool *ok = nullptr, std::size_t *errorOffset = nullptr);

} // namespace travennic
