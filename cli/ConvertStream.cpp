/*
 * Cuts incoming bytes into lines, converts each one and passes it to the writer. Feed keeps an
 * unfinished line in pending_ until its break or Finish arrives, while arguments skip that buffer;
 * all three end in ConvertLine. A false result from the writer sets closed_, after which nothing
 * more is converted.
 */
#include "ConvertStream.h"

#include "Utf8.h"

namespace travennic {

ConvertStream::ConvertStream(const ScriptConverter &converter, Writer write, Reporter report)
    : converter_(converter)
    , write_(std::move(write))
    , badBytes_(std::move(report), "converted as U+FFFD")
{
}

void ConvertStream::Feed(std::string_view bytes)
{
    while (!bytes.empty() && !closed_) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            pending_.append(bytes);
            return;
        }
        ++line_;
        if (pending_.empty()) {
            // A line wholly inside this piece is converted in place, without a copy into pending_.
            ConvertLine(bytes.substr(0, end), "line ", line_, true);
        } else {
            pending_.append(bytes.substr(0, end));
            ConvertLine(pending_, "line ", line_, true);
            pending_.clear();
        }
        bytes.remove_prefix(end + 1);
    }
}

void ConvertStream::Finish()
{
    if (pending_.empty() || closed_)
        return;
    ++line_;
    ConvertLine(pending_, "line ", line_, false);
    pending_.clear();
}

void ConvertStream::ConvertArgument(std::string_view text, std::size_t number)
{
    if (!closed_)
        ConvertLine(text, "argument ", number, true);
}

void ConvertStream::ConvertLine(std::string_view line, const char *kind, std::uint64_t number, bool lineBreak)
{
    bool valid = true;
    std::size_t offset = 0;
    const std::u16string decoded = Utf8ToUtf16(line, &valid, &offset);
    std::string converted;
    if (valid) {
        converted = converter_.Convert(line);
    } else {
        badBytes_.Bad(kind + std::to_string(number), offset);
        // The converter is given valid UTF-8 only, so the line is rebuilt from the decoded units,
        // where U+FFFD stands for the bad bytes.
        std::string replaced;
        AppendUtf8(replaced, decoded);
        converted = converter_.Convert(replaced);
    }
    if (lineBreak)
        converted.push_back('\n');
    closed_ = !write_(converted);
}

} // namespace travennic
