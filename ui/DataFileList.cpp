/*
 * Gives the paths to try for a data file: the list from Set() if it has entries, otherwise the
 * cleaned candidates for the program's folder.
 */
#include "DataFileList.h"

#include <QCoreApplication>
#include <QDir>

QStringList DataFileList::Paths() const
{
    if (!paths_.isEmpty())
        return paths_;
    QStringList paths;
    for (const std::string &path : candidates_(QCoreApplication::applicationDirPath().toStdString()))
        paths << QDir::toNativeSeparators(QDir::cleanPath(QString::fromStdString(path)));
    return paths;
}
