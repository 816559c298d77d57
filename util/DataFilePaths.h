// Where the programs look for the data files that ship beside them.
#pragma once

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

} // namespace travennic
