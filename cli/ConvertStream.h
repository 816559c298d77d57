// travennic-query --convert: text converted between simplified and
// traditional Chinese a line at a time, so that input of any length is
// converted in the memory of its longest line, and each line is written as
// soon as it is read. The bytes written are those OpenCC's own command
// writes: line breaks (and a CR before them) as they came, a last line
// without a break left without one.
#pragma once

#include "LineDecoder.h"
#include "ScriptConversion.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace travennic {

class ConvertStream
{
public:
    using Writer = std::function<bool(std::string_view)>; // false once output is closed
    using Reporter = std::function<void(const std::string &)>;

    ConvertStream(const ScriptConverter &converter, Writer write, Reporter report);

    // Bytes of standard input, in pieces of any size.
    void Feed(std::string_view bytes);
    // The end of standard input: a last line without a break.
    void Finish();
    // A QUERY argument: converted and written as a line of its own.
    void ConvertArgument(std::string_view text, std::size_t number);

    bool OutputClosed() const { return closed_; }
    bool HadBadInput() const { return badBytes_.Any(); }

private:
    // One line without its break; invalid UTF-8 is converted as U+FFFD
    // and reported as `kind` `number` ("line 3"), a name made only then.
    void ConvertLine(std::string_view line, const char *kind, std::uint64_t number, bool lineBreak);

    const ScriptConverter &converter_;
    Writer write_;
    BadBytesReport badBytes_;
    std::string pending_; // the start of a line whose break has not come yet
    std::uint64_t line_ = 0;
    bool closed_ = false;
};

} // namespace travennic
