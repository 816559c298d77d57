// Where the programs look for the data files that ship beside them.
#pragma once

#include "MappedFile.h"

#include <optional>
#include <string>
#include <vector>

namespace travennic {

// Why a data file could not be used.
struct DataFileError {
    bool missing = false; // no file there at all, rather than a damaged one
    std::string message; // a sentence that names the file
};

// The places for `fileName`, in turn: beside the program in
// `programDirectory` (Windows, and the build tree's programs), then in
// ../share/travennic (an installed program on Linux). Written with the
// system's own separator, as they are shown to its users.
std::vector<std::string> DataFileCandidates(const std::string &programDirectory, const std::string &fileName);

// Maps the data file at `path` into `mapped`; the file is named `what` in
// messages ("dictionary": "there is no dictionary at …"). False, with
// `error` saying why, where it is missing or cannot be read.
bool MapDataFile(MappedFile &mapped, const std::string &path, const std::string &what, DataFileError &error);
// What is said of such a file that is damaged.
DataFileError DamagedDataFile(const std::string &path, const std::string &what, const std::string &why);

// The data of the first of `candidates` that `open` (path, error) opens, or
// that is there but damaged; where none is there, `error` says `missing`
// and every place looked in.
template<typename Open>
auto OpenFirstDataFile(const std::vector<std::string> &candidates, Open open, DataFileError &error,
    const std::string &missing) -> decltype(open(candidates.front(), error))
{
    std::string looked;
    for (const std::string &path : candidates) {
        auto data = open(path, error);
        if (data || !error.missing)
            return data;
        looked += (looked.empty() ? "" : ", ") + path;
    }
    error = { true, missing + looked };
    return std::nullopt;
}

} // namespace travennic
