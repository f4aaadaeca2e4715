/*
 * Maps two special folder numbers to QStandardPaths locations and finds the program's own files in
 * an ordered list of folders. programfile and filesbyname both search in the order of
 * programfolders, and the first folder that has a name wins.
 */
#include "platform/folders.h"

#include "platform/collate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Only the two numbers of folders.h are known; any other number gives the empty text.
QString getspecialfolder(int csidl)
{
    QStandardPaths::StandardLocation where;
    switch (csidl) {
    case folders::CSIDL_APPDATA:
        where = QStandardPaths::GenericDataLocation;
        break;
    case folders::CSIDL_DESKTOPDIRECTORY:
        where = QStandardPaths::DesktopLocation;
        break;
    default:
        return {};
    }
    QString path = QStandardPaths::writableLocation(where);
    // Trailing slashes are cut but a lone root is kept: "/home/u/" becomes "/home/u", while "/"
    // stays "/".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

namespace folders {

QString withslash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QStringList programfolders()
{
    QStringList out;
    QString exedir = QCoreApplication::applicationDirPath();
    if (exedir.isEmpty())
        return out;
    // The executable's folder comes first, then the share folder; a candidate that is not an
    // existing folder is dropped.
    const QString candidates[] = {
        exedir,
        QDir::cleanPath(exedir + QStringLiteral("/../share/quillmoter")),
    };
    for (const QString &dir : candidates) {
        if (QFileInfo(dir).isDir())
            out << dir;
    }
    return out;
}

QString programfile(const QString &name)
{
    const QStringList dirs = programfolders();
    for (const QString &dir : dirs) {
        const QString path = dir + QLatin1Char('/') + name;
        if (QFileInfo::exists(path))
            return path;
    }
    // With no folders the bare name is returned. With [A, B] and the file found in neither, the
    // result is "B/name".
    if (dirs.isEmpty())
        return name;
    return dirs.last() + QLatin1Char('/') + name;
}

QMap<QString, QString> filesbyname(const QStringList &folders, const QString &extension)
{
    QMap<QString, QString> files;
    for (const QString &folder : folders) {
        const QFileInfoList found = QDir(folder).entryInfoList({QStringLiteral("*.") + extension},
                                                                QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo &file : found) {
            const QString name = file.completeBaseName();
            // Base names that are empty are skipped. Since an earlier folder's entry is never
            // overwritten, the first folder holding a name wins.
            if (!name.isEmpty() && !files.contains(name))
                files.insert(name, file.filePath());
        }
    }
    return files;
}

QStringList sortednames(const QMap<QString, QString> &files)
{
    // QMap keys come in case-sensitive order, so they are sorted again alphabetically.
    QStringList names = files.keys();
    sortalphabetically(names);
    return names;
}

} // namespace folders
