// Where the programs look for the data files that ship beside them.
#pragma once

#include <string>
#include <vector>

namespace travennic {

// The places for `fileName`, in turn: beside the program in
// `programDirectory` (Windows, and the build tree's programs), then in
// ../share/travennic (an installed program on Linux). Written with the
// system's own separator, as they are shown to its users.
std::vector<std::string> DataFileCandidates(const std::string &programDirectory, const std::string &fileName);

} // namespace travennic
