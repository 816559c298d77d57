// A strict check that a text is one JSON value (RFC 8259) and nothing else,
// for the tests and the fuzz target of the JSON output.
#pragma once

#include "Utf8.h"

#include <cstddef>
#include <string_view>

namespace travennic::testing {

// Reads the text once, left to right, by recursive descent: IsOneValue starts Value at depth 0,
// Value picks a reader by the next character, and Sequence calls back into String and Value for
// members and items. They share pos_, which only moves forward. A reader that fails may leave it
// midway, so a failure ends the whole check and no other reading is tried.
class JsonCheck
{
public:
    // True when `text` is exactly one JSON value, with white space around
    // it allowed, and valid UTF-8.
    static bool IsOneValue(std::string_view text)
    {
        bool utf8 = true;
        travennic::Utf8ToUtf16(text, &utf8);
        JsonCheck check(text);
        // The comma operator skips trailing space before the end is compared: "1 2" stops at the 2
        // and fails.
        return utf8 && check.Value(0) && (check.Space(), check.pos_ == text.size());
    }

private:
    explicit JsonCheck(std::string_view text)
        : text_(text)
    {
    }

    bool At(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    bool Take(char c) { return At(c) && (++pos_, true); }
    void Space()
    {
        while (At(' ') || At('\t') || At('\n') || At('\r'))
            ++pos_;
    }
    bool Word(std::string_view word)
    {
        // Near the end substr gives a shorter piece, so "tru" simply does not match.
        if (text_.substr(pos_, word.size()) != word)
            return false;
        pos_ += word.size();
        return true;
    }
    bool Digits()
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
            ++pos_;
        return pos_ > start;
    }
    bool Number()
    {
        Take('-');
        // A leading zero stands alone: in "01" the 1 is left over and the caller rejects it.
        if (!Take('0') && !Digits())
            return false;
        if (Take('.') && !Digits())
            return false;
        // The sign is optional but a digit is not: "1e+5" passes, "1e+" fails.
        if ((Take('e') || Take('E')) && ((Take('+') || Take('-')), !Digits()))
            return false;
        return true;
    }
    bool String()
    {
        if (!Take('"'))
            return false;
        while (pos_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[pos_++]);
            if (c == '"')
                return true;
            // The unsigned cast above keeps UTF-8 bytes from 0x80 up from counting as control
            // characters.
            if (c < 0x20)
                return false;
            if (c != '\\')
                continue;
            if (pos_ >= text_.size())
                return false;
            const char escaped = text_[pos_++];
            if (escaped == 'u') {
                for (int i = 0; i < 4; ++i, ++pos_) {
                    if (pos_ >= text_.size()
                        || std::string_view("0123456789abcdefABCDEF").find(text_[pos_]) == std::string_view::npos)
                        return false;
                }
            } else if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos) {
                return false;
            }
        }
        return false;
    }
    template<typename Item> bool Sequence(char close, Item item)
    {
        Space();
        if (Take(close))
            return true;
        // Every comma must be followed by an item, so "[1,]" fails.
        do {
            Space();
            if (!item())
                return false;
            Space();
        } while (Take(','));
        return Take(close);
    }
    bool Value(int depth)
    {
        // Bounds the recursion: a value 64 levels below the outermost passes, one at 65 does not.
        if (depth > 64)
            return false;
        Space();
        if (Take('{')) {
            return Sequence('}', [&] { return String() && (Space(), Take(':')) && Value(depth + 1); });
        }
        if (Take('['))
            return Sequence(']', [&] { return Value(depth + 1); });
        if (At('"'))
            return String();
        if (At('t'))
            return Word("true");
        if (At('f'))
            return Word("false");
        if (At('n'))
            return Word("null");
        // Empty text also ends here and fails for want of a digit.
        return Number();
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace travennic::testing
