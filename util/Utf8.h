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
// maximal bad subpart, as the Unicode standard recommends for replacement.
class Utf8Decoder
{
public:
    enum class Result {
        NeedMore, // the byte belongs to a sequence not yet complete
        Character, // a character ends with this byte; it is in `codePoint`
        Invalid, // this byte can start no character
        Unfinished, // the sequence before this byte was cut short: one
                    // error, and this byte must be fed again
    };

    Result Feed(unsigned char byte, char32_t &codePoint);

    // Ends the input: true when a sequence was left unfinished (an error).
    bool Finish();

    bool InSequence() const { return needed_ > 0; }

private:
    char32_t value_ = 0;
    int needed_ = 0;
    unsigned char lower_ = 0x80; // allowed range of the next continuation byte
    unsigned char upper_ = 0xBF;

    Result Start(unsigned char byte, char32_t &codePoint);
};

// Appends `codePoint` to `out` as UTF-16.
void AppendUtf16(std::u16string &out, char32_t codePoint);

// Appends UTF-16 `text` to `out` as UTF-8; a lone surrogate becomes U+FFFD.
void AppendUtf8(std::string &out, std::u16string_view text);

// Whole-string conversion; sets `ok` to false (and substitutes U+FFFD) on
// malformed input, and `errorOffset` to the byte offset of the first error.
std::u16string Utf8ToUtf16(std::string_view bytes, bool *ok = nullptr, std::size_t *errorOffset = nullptr);

} // namespace travennic
