// Characters written by hand (--recognize): one JSON line a character, the
// candidates a line, best first.

#include "HandwritingRecogniser.h"
#include "InkJson.h"
#include "Modes.h"
#include "ToolOutput.h"
#include "Utf8.h"

#include <filesystem>
#include <fstream>

namespace tool {

namespace {

// Answers each line of input with the recogniser's candidates.
class InkLines
{
public:
    InkLines(const travennic::HandwritingRecogniser &recogniser, std::size_t candidates, bool json)
        : recogniser_(recogniser)
        , candidates_(candidates)
        , json_(json)
    {
    }

    // A block may end in the middle of a line: what came so far stays in line_ until its line feed
    // arrives in a later call.
    void Feed(std::string_view bytes)
    {
        for (const char c : bytes) {
            if (c == '\n')
                AnswerLine();
            else
                line_.push_back(c);
        }
    }

    // Called after each input, so that an unfinished last line is answered and never joined to the
    // first line of the next file. After a closing line feed line_ is empty and nothing more is
    // written.
    void Finish()
    {
        if (!line_.empty())
            AnswerLine();
    }

    bool OutputClosed() const { return closed_; }
    bool HadBadLines() const { return badLines_ > 0; }

private:
    void AnswerLine()
    {
        // The count runs on across inputs, as one InkLines reads them all.
        ++lineNumber_;
        if (!line_.empty() && line_.back() == '\r')
            line_.pop_back();
        std::string why;
        const std::optional<travennic::InkDrawing> drawing = travennic::ParseInkJson(line_, why);
        line_.clear();
        std::string out;
        if (!drawing) {
            ++badLines_;
            ReportBadInput("line " + std::to_string(lineNumber_)
                + ": not a character written as {\"strokes\": [[[x, y], ...], ...]}: " + why);
        } else {
            Write(recogniser_.Recognise(*drawing, candidates_), out);
        }
        // A line that cannot be parsed still gets an empty output line, so line n of the output
        // answers line n of the input.
        out.push_back('\n');
        closed_ = !WriteOut(out);
    }

    // With no candidates JSON gives {"candidates":[]} and the plain form an empty text. Scores are
    // written in JSON only; the plain form is characters with a space between them.
    void Write(const std::vector<travennic::RecognisedCharacter> &found, std::string &out) const
    {
        if (json_)
            out += "{\"candidates\":[";
        for (std::size_t i = 0; i < found.size(); ++i) {
            if (i > 0)
                out += json_ ? "," : " ";
            if (json_)
                out += R"({"character":")";
            travennic::AppendUtf8(out, found[i].character);
            if (json_) {
                char score[32];
                std::snprintf(score, sizeof score, "%.4f", found[i].score);
                out += std::string(R"(","score":)") + score + "}";
            }
        }
        if (json_)
            out += "]}";
    }

    // Held by reference: the recogniser must outlive this object, so RunRecognize declares it
    // first.
    const travennic::HandwritingRecogniser &recogniser_;
    std::size_t candidates_;
    bool json_;
    std::string line_;
    std::uint64_t lineNumber_ = 0;
    std::uint64_t badLines_ = 0;
    bool closed_ = false;
};

// A file named on the command line (UTF-8), fed whole to `lines`; false
// when it cannot be read.
bool ReadFile(const std::string &name, InkLines &lines)
{
    // The char8_t string makes the path read the name as UTF-8, whatever the platform's own narrow
    // encoding is.
    std::ifstream file(std::filesystem::path(std::u8string(name.begin(), name.end())), std::ios::binary);
    if (!file) {
        std::cerr << "travennic-query: cannot read " << name << "\n";
        return false;
    }
    std::vector<char> buffer(1 << 16);
    while (file && !lines.OutputClosed()) {
        file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read falls short and sets the stream's fail state, but its bytes count: gcount
        // says how many to feed before the loop tests the stream again.
        lines.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(file.gcount())));
    }
    lines.Finish();
    return true;
}

} // namespace

// An unreadable file or a bad line does not stop the run: the remaining inputs are answered and
// the status becomes 1. Without stroke data nothing is read.
int RunRecognize(const Options &options)
{
    std::string path;
    const auto data = OpenStrokeOrderOrSay(path);
    if (!data)
        return 1;
    const travennic::HandwritingRecogniser recogniser(*data);
    InkLines lines(recogniser, options.candidates, options.format == travennic::OutputFormat::Json);
    int status = 0;
    if (options.queries.empty()) {
        status = ReadStandardInput(lines);
        lines.Finish();
    }
    for (const Query &query : options.queries) {
        if (query.standardInput) {
            // The larger status is kept, so a clean read cannot hide an earlier failure.
            status = std::max(status, ReadStandardInput(lines));
            lines.Finish();
        } else if (!ReadFile(query.text, lines)) {
            status = 1;
        }
    }
    if (OutputFailed() || lines.HadBadLines())
        status = 1;
    return status;
}

} // namespace tool
