// The characters with a reading or a stroke count (--reading, --strokes),
// under a radical (--radical), or built of components (--component).

#include "CharacterTable.h"
#include "Modes.h"
#include "ToolOutput.h"

namespace tool {

// Lists the rows the look-up finds; 1 when it finds none, as grep does.
int RunReverse(const Options &options)
{
    travennic::ResultFormat format(options.format, options.tones);
    const std::unique_ptr<travennic::CharacterForms> forms = FormsFor(options);
    format.SetForms(forms.get());
    std::string out;
    format.Header(out);
    const travennic::CharacterTable &table = travennic::CharacterTable::BuiltIn();
    std::vector<std::size_t> rows;
    if (options.radical) {
        rows = travennic::RowsUnderRadicals(table, *options.radical, options.reverse.strokes);
    } else {
        rows = travennic::FindRows(table, options.reverse);
        if (options.order == travennic::ListOrder::Common)
            travennic::SortMostCommonFirst(table, rows, travennic::BuiltInCommonCharacters());
    }
    if (!options.components.empty())
        rows = travennic::RowsWithComponents(std::move(rows), options.components);
    for (const std::size_t row : rows)
        format.Record(out, row);
    WriteOut(out);
    if (OutputFailed())
        return 2;
    return rows.empty() ? 1 : 0;
}

} // namespace tool
