/*
 * Builds the paths where a data file may lie and words the errors for one that cannot be used. The
 * missing flag lets OpenFirstDataFile go on to the next path; other errors stop it.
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
    // An empty directory stands for the current one, so the first candidate is then ./ and the
    // file name, not a path from the root.
    const std::string directory = (programDirectory.empty() ? std::string(".") : programDirectory) + separator;
    return { directory + fileName,
        directory + ".." + separator + "share" + separator + "travennic" + separator + fileName };
}

bool MapDataFile(MappedFile &mapped, const std::string &path, const std::string &what, DataFileError &error)
{
    std::string why;
    switch (mapped.Map(path, why)) {
    case MappedFile::Outcome::Missing:
        error = { true, "there is no " + what + " at " + path };
        return false;
    case MappedFile::Outcome::Failed:
        error = { false, "cannot read the " + what + " " + path + ": " + why };
        return false;
    case MappedFile::Outcome::Mapped:
        break;
    }
    return true;
}

DataFileError DamagedDataFile(const std::string &path, const std::string &what, const std::string &why)
{
    // The file was found, so missing is false.
    return { false, "the " + what + " " + path + " is damaged: " + why };
}

} // namespace travennic
