// Where a window looks for a data file that ships beside the programs: the
// core's places for the program's folder (beside it, then
// ../share/travennic), unless a test names others.
#pragma once

#include <QStringList>

#include <string>
#include <vector>

class DataFileList
{
public:
    using Candidates = std::vector<std::string> (*)(const std::string &programDirectory);

    explicit DataFileList(Candidates candidates)
        : candidates_(candidates)
    {
    }

    QStringList Paths() const;
    // Paths() from now on; an empty list gives back the default places.
    void Set(const QStringList &paths) { paths_ = paths; }

private:
    Candidates candidates_;
    QStringList paths_;
};
