/*
 * Builds the candidate paths from strings alone, without touching the disk.
 */
#include "DataFilePaths.h"

namespace travennic {

std::vector<std::string> DataFileCandidates(const std::string &programDirectory, const std::string &fileName)
{
#ifdef _WIN32
    const std::string separator = "\\";
#else
    const std::string separator = "/";
#endif
    // An empty directory becomes ".", so the paths stay relative instead of starting at the root.
    const std::string directory = (programDirectory.empty() ? std::string(".") : programDirectory) + separator;
    return { directory + fileName,
        directory + ".." + separator + "share" + separator + "travennic" + separator + fileName };
}

} // namespace travennic
