/*
 * Answers look-ups by radical and by component from tables compiled into the program and indexed
 * by row or radical number. FindRadicals turns what was typed into radicals, RowsUnderRadicals
 * collects the rows that RadicalOfRow puts under them, and RowsWithComponents narrows a list of
 * rows by what ComponentsOfRow gives. Row numbers must be those of the built-in table, since a
 * row's radical and components are found by position alone.
 */
#include "Radicals.h"

#include "CharacterRows.h"
#include "CharacterTable.h"
#include "RowFields.h"
#include "Utf8.h"

#include <algorithm>

namespace travennic {

namespace {

// Radical `number`'s line of the forms: its forms, a tab, the radical
// blocks' code points; empty for a number out of range.
std::u16string_view FormsLine(int number)
{
    std::u16string_view rest = data::RadicalForms();
    // For radical 3 two lines are dropped, which leaves the third in front. A number past the last
    // line stops once the text runs out.
    for (int i = 1; i < number && !rest.empty(); ++i)
        rest.remove_prefix(std::min(rest.size(), rest.find(u'\n') + 1));
    if (number < 1 || number > 214)
        return {};
    return rest.substr(0, rest.find(u'\n'));
}

char32_t OnlyCharacter(std::u16string_view text)
{
    // Decoding first makes a surrogate pair count as one character. The result 0 stands for an
    // empty text or one of several characters.
    std::u32string characters;
    AppendUtf32(characters, text);
    return characters.size() == 1 ? characters[0] : 0;
}

} // namespace

std::optional<CharacterRadical> RadicalOfRow(std::size_t row)
{
    const std::span<const data::RowRadical> radicals = data::RowRadicals();
    if (row >= radicals.size() || radicals[row].number == 0)
        return std::nullopt;
    const data::RowRadical &radical = radicals[row];
    return CharacterRadical { radical.number, radical.simplified != 0, radical.residual, radical.form };
}

std::vector<std::u16string_view> RadicalForms(int number)
{
    std::vector<std::u16string_view> forms;
    const std::u16string_view line = FormsLine(number);
    // The visitor returns false so that AnyPart goes on through every form. An empty line still
    // has one empty part, so a number out of range gives one empty view.
    AnyPart(line.substr(0, line.find(u'\t')), u',', [&](std::u16string_view form) {
        forms.push_back(form);
        return false;
    });
    return forms;
}

int RadicalStrokes(int number)
{
    return number >= 1 && number <= 214 ? data::RadicalStrokes()[static_cast<std::size_t>(number - 1)] : 0;
}

std::vector<NamedRadical> FindRadicals(std::u16string_view name)
{
    // Three digits at most keep the value within 999, so std::stoi cannot overflow. 085 names
    // radical 85, while 0 and 215 name nothing.
    if (!name.empty() && name.size() <= 3 && name.find_first_not_of(u"0123456789") == std::u16string_view::npos) {
        const int number = std::stoi(std::string(name.begin(), name.end()));
        return number >= 1 && number <= 214 ? std::vector<NamedRadical> { { number, 0 } }
                                            : std::vector<NamedRadical> {};
    }
    const char32_t wanted = OnlyCharacter(name);
    if (wanted == 0)
        return {};
    // Each radical that has the form, or whose radical blocks hold it.
    std::vector<NamedRadical> named;
    for (int number = 1; number <= 214; ++number) {
        const std::u16string_view line = FormsLine(number);
        const std::u16string_view blocks = line.substr(line.find(u'\t') + 1);
        const std::vector<std::u16string_view> forms = RadicalForms(number);
        const auto form = std::find_if(
            forms.begin(), forms.end(), [&](std::u16string_view f) { return OnlyCharacter(f) == wanted; });
        // A main form names the whole radical; any other form is kept in onlyForm, which the step
        // after the loop may clear again.
        if (form != forms.end())
            named.push_back({ number, form == forms.begin() ? 0 : wanted });
        else if (blocks.find(name) != std::u16string_view::npos)
            named.push_back({ number, 0 });
    }
    // A form that is one radical's alone stands for the whole radical (氵,
    // 水 and 85 are one); one that several share (月, 阝) for the rows that
    // write it so, and the radical whose main form it is.
    if (named.size() == 1)
        named[0].onlyForm = 0;
    return named;
}

std::vector<std::size_t> RowsUnderRadicals(
    const CharacterTable &table, const std::vector<NamedRadical> &named, std::optional<StrokeRange> residual)
{
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < table.Count(); ++row) {
        const std::optional<CharacterRadical> radical = RadicalOfRow(row);
        if (!radical || (residual && (radical->residual < residual->min || radical->residual > residual->max)))
            continue;
        // With { 74, 0 } and { 130, 月 } named, every row of 74 passes, but a row of 130 only if
        // its form is 月. A row matching several entries is still added once.
        if (std::any_of(named.begin(), named.end(), [&](const NamedRadical &n) {
                return n.number == radical->number && (n.onlyForm == 0 || n.onlyForm == radical->form);
            }))
            rows.push_back(row);
    }
    SortMostCommonFirst(table, rows, BuiltInCommonCharacters());
    // This sort must come second and be stable: rows with equal strokes then stay most common
    // first. Only rows with a radical were collected, so the optional can be dereferenced.
    std::stable_sort(rows.begin(), rows.end(),
        [](std::size_t a, std::size_t b) { return RadicalOfRow(a)->residual < RadicalOfRow(b)->residual; });
    return rows;
}

std::u16string_view ComponentsOfRow(std::size_t row)
{
    const std::span<const std::uint32_t> ends = data::ComponentEnds();
    if (row >= ends.size())
        return {};
    // With ends of 3 and 5, row 1 begins at 3 and takes two units.
    const std::uint32_t begin = row == 0 ? 0 : ends[row - 1];
    return data::Components().substr(begin, ends[row] - begin);
}

namespace {

bool BuiltOf(std::u16string_view built, char32_t component)
{
    std::u16string wanted;
    AppendUtf16(wanted, component);
    // Plain substring search is enough, because in well-formed UTF-16 one character's units cannot
    // match across the border of two others. That also lets IsComponent search all rows'
    // components joined together.
    return built.find(wanted) != std::u16string_view::npos;
}

} // namespace

bool IsComponent(char32_t component)
{
    return BuiltOf(data::Components(), component);
}

std::vector<std::size_t> RowsWithComponents(std::vector<std::size_t> rows, const std::u32string &components)
{
    // With no components asked for, every row stays; otherwise a row without component data is
    // dropped.
    std::erase_if(rows, [&](std::size_t row) {
        const std::u16string_view built = ComponentsOfRow(row);
        return !std::all_of(
            components.begin(), components.end(), [&](char32_t component) { return BuiltOf(built, component); });
    });
    return rows;
}

} // namespace travennic
