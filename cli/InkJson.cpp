/*
 * Reads one line of JSON by recursive descent and keeps only its strokes. ParseInkJson walks the
 * members of the outer object, handing the wanted one to Strokes and the others to Skip, while
 * Reader holds the position both share. Errors are not thrown: the first one is recorded, loops
 * stop on Failed, and the result is given up at the end.
 */
#include "InkJson.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace travennic {

namespace {

// A reader of one line of JSON, which fails with a reason at the first
// thing it cannot take.
class Reader
{
public:
    explicit Reader(std::string_view text)
        : text_(text)
    {
    }

    bool Failed() const { return !why_.empty(); }
    const std::string &Why() const { return why_; }

    void Fail(const std::string &what)
    {
        // Parsing goes on for a few calls after a failure, so only the first reason is kept. at_
        // counts from 0 and the message from 1: for a line that begins with [ it is '{' expected
        // at byte 1.
        if (why_.empty())
            why_ = what + " at byte " + std::to_string(at_ + 1);
    }

    void SkipSpace()
    {
        while (
            at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n'))
            ++at_;
    }

    bool Take(char c)
    {
        SkipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    void Expect(char c)
    {
        if (!Take(c))
            Fail(std::string("'") + c + "' expected");
    }

    bool AtEnd()
    {
        SkipSpace();
        return at_ == text_.size();
    }

    std::string String()
    {
        std::string out;
        if (!Take('"')) {
            Fail("a string expected");
            return out;
        }
        while (at_ < text_.size() && text_[at_] != '"') {
            if (text_[at_] == '\\' && at_ + 1 < text_.size())
                ++at_; // the escaped character stands for itself here: member names only
            out.push_back(text_[at_++]);
        }
        if (at_ == text_.size())
            Fail("the string does not end");
        else
            ++at_;
        return out;
    }

    double Number()
    {
        SkipSpace();
        double value = 0.0;
        const char *begin = text_.data() + at_;
        const auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), value);
        // from_chars also accepts inf and nan, which JSON does not have, so the value must be
        // finite too. It stops at the first character that is not part of the number: of "12, 3"
        // it takes two bytes and leaves the comma.
        if (error != std::errc() || !std::isfinite(value)) {
            Fail("a number expected");
            return 0.0;
        }
        at_ += static_cast<std::size_t>(end - begin);
        return value;
    }

    // Any value, passed over.
    void Skip(int depth = 0)
    {
        SkipSpace();
        // Each level of nesting is a recursive call, so the limit bounds the stack that a line can
        // use.
        if (depth > 64) {
            Fail("nested too deep");
            return;
        }
        if (at_ >= text_.size()) {
            Fail("a value expected");
        } else if (text_[at_] == '"') {
            String();
        } else if (text_[at_] == '{' || text_[at_] == '[') {
            const char close = text_[at_] == '{' ? '}' : ']';
            ++at_;
            if (Take(close))
                return;
            do {
                if (close == '}') {
                    String();
                    Expect(':');
                }
                Skip(depth + 1);
            } while (!Failed() && Take(','));
            Expect(close);
        } else if (text_.substr(at_, 4) == "true" || text_.substr(at_, 4) == "null") {
            at_ += 4;
        } else if (text_.substr(at_, 5) == "false") {
            at_ += 5;
        } else {
            Number();
        }
    }

    // [[[x, y], …], …]
    InkDrawing Strokes()
    {
        InkDrawing strokes;
        Expect('[');
        if (Take(']'))
            return strokes;
        do {
            std::vector<DrawnPoint> &stroke = strokes.emplace_back();
            Expect('[');
            // In a do loop, continue jumps to the condition, so the comma after an empty stroke is
            // still taken; the stroke stays in the drawing with no points.
            if (Take(']'))
                continue;
            do {
                Expect('[');
                const double x = Number();
                Expect(',');
                const double y = Number();
                Expect(']');
                stroke.push_back({ x, y });
            } while (!Failed() && Take(','));
            Expect(']');
        } while (!Failed() && Take(','));
        Expect(']');
        return strokes;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::string why_;
};

} // namespace

std::optional<InkDrawing> ParseInkJson(std::string_view line, std::string &why)
{
    Reader reader(line);
    std::optional<InkDrawing> strokes;
    reader.Expect('{');
    if (!reader.Take('}')) {
        do {
            const std::string name = reader.String();
            reader.Expect(':');
            // A repeated strokes member replaces the earlier one, as strokes is assigned anew.
            if (name == "strokes" && !reader.Failed())
                strokes = reader.Strokes();
            else
                reader.Skip();
        } while (!reader.Failed() && reader.Take(','));
        reader.Expect('}');
    }
    if (!reader.Failed() && !reader.AtEnd())
        reader.Fail("more after the object");
    // An empty list of strokes passes here, since the optional is set; only a line without the
    // member fails.
    if (!reader.Failed() && !strokes)
        reader.Fail("no \"strokes\" member");
    if (reader.Failed()) {
        why = reader.Why();
        return std::nullopt;
    }
    return strokes;
}

} // namespace travennic
