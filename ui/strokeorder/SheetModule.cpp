// The practice sheet as a module of its own, which the query tool loads on
// Linux only when it is asked for a sheet: its other answers then start
// without loading Qt.
#include "PracticeSheet.h"

extern "C" __attribute__((visibility("default"))) bool travennic_write_practice_sheet(const std::string &path,
    const std::vector<travennic::SheetEntry> &entries, const travennic::PracticeSheetOptions &options,
    std::string &error)
{
    return travennic::WritePracticeSheet(path, entries, options, error);
}
