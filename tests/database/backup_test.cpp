// Copying the database folder into a backup and back.

#include "database/backup.h"
#include "platform/wholefile.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <filesystem>

using testsupport::FileSizeLimit;
using testsupport::readfile;

namespace {

// Every file below `folder` with its content, hidden ones included.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString name = QDir(folder).relativeFilePath(it.filePath());
        // Folders get a marker, so an empty folder still shows in a comparison.
        files.insert(name, it.fileInfo().isDir() ? QByteArray("<folder>") : readfile(it.filePath()).value());
    }
    return files;
}

class BackupTest : public ::testing::Test
{
protected:
    BackupTest()
    {
        // Both folders end in a slash, so the tests build paths by joining strings.
        db = dir.path() + QStringLiteral("/db/");
        source = dir.path() + QStringLiteral("/backup/");
        QDir().mkpath(db);
        QDir().mkpath(source);
    }

    // A database folder with every item, each file telling where it is from.
    void fill(const QString &folder, const QByteArray &tag, const char *version = "2.1")
    {
        // The checks below expect each record file written here to read as the tag, a blank and
        // the file's name.
        ASSERT_TRUE(testsupport::fillrecords(folder, tag, version)) << folder.toStdString();
        put(folder + "photos/1.bmp", tag + " photo");
        put(folder + "memos/Home.Shopping.rtf", tag + " note");
        put(folder + "subjects/Autumn.dat", tag + " term");
    }
    static void put(const QString &path, const QByteArray &data)
    {
        ASSERT_TRUE(testsupport::putfile(path, data)) << path.toStdString();
    }
    QByteArray get(const QString &path) const { return readfile(path).value_or("<missing>"); }

    // A check that asks for no upgrade, for the imports that do not test one.
    VersionCheck current() const
    {
        VersionCheck check;
        check.result = VersionCheck::current;
        return check;
    }

    QTemporaryDir dir;
    QString db, source;
};

// Item names, to compare lists of items and to print them on failure.
QStringList names(const std::vector<const backup::Item *> &items)
{
    QStringList out;
    for (const backup::Item *item : items)
        out << item->name;
    return out;
}

} // namespace

TEST(BackupNames, StampCountsMinutes)
{
    const QDateTime when(QDate(2026, 2, 3), QTime(14, 5, 59));
    // The stamp is day, month, two-digit year, hour and minute; the 59 seconds are dropped, not
    // rounded up.
    EXPECT_EQ(backup::exportstamp(when), QStringLiteral("0302261405"));
    EXPECT_EQ(backup::exportfoldername(backup::exportstamp(when)), QStringLiteral("QMTR_0302261405"));
    EXPECT_EQ(backup::exportstamp(QDateTime(QDate(2031, 12, 24), QTime(9, 0))), QStringLiteral("2412310900"));
}

TEST_F(BackupTest, TheDatabaseFolderAndWhatLiesInsideItAreInside)
{
    QDir().mkpath(db + "memos");
    QDir().mkpath(dir.path() + "/db2");
    EXPECT_TRUE(backup::isinside(db, db));
    EXPECT_TRUE(backup::isinside(db + "memos", db));
    // ".." is resolved: "memos/../memos/.." is the database folder itself.
    EXPECT_TRUE(backup::isinside(db + "memos/../memos/..", db));
    // "db2" begins with the same characters as "db", so only a comparison by whole folder names
    // keeps it outside.
    EXPECT_FALSE(backup::isinside(dir.path() + "/db2", db)) << "a name that only starts alike";
    EXPECT_FALSE(backup::isinside(dir.path(), db));
    std::filesystem::create_directory_symlink(db.toStdString(), (dir.path() + "/link").toStdString());
    // The link leads into the database folder, so a folder reached through it counts as inside.
    EXPECT_TRUE(backup::isinside(dir.path() + "/link/memos", db)) << "through a link";
}

TEST_F(BackupTest, AFolderCopyMergesAndNeverCopiesIntoItself)
{
    put(source + "photos/1.bmp", "new one");
    put(source + "photos/deep/2.bmp", "two");
    put(db + "photos/1.bmp", "old one");
    put(db + "photos/3.bmp", "three");
    // The copy goes under the target by the folder's own name and merges: 1.bmp is overwritten,
    // 3.bmp, which the source lacks, stays.
    ASSERT_TRUE(backup::copyfolder(source + "photos", db));
    EXPECT_EQ(get(db + "photos/1.bmp"), QByteArray("new one"));
    EXPECT_EQ(get(db + "photos/deep/2.bmp"), QByteArray("two"));
    EXPECT_EQ(get(db + "photos/3.bmp"), QByteArray("three"));

    EXPECT_FALSE(backup::copyfolder(source + "missing", db));
    QString error;
    // A folder copied into one of its own subfolders is refused with an error before anything is
    // written.
    EXPECT_FALSE(backup::copyfolder(db + "photos", db + "photos/deep", nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(db + "photos/deep/photos"));

    EXPECT_TRUE(backup::deletefolder(db + "photos"));
    EXPECT_FALSE(QFileInfo::exists(db + "photos"));
    // Deleting a folder that is gone reports failure.
    EXPECT_FALSE(backup::deletefolder(db + "photos"));
}

TEST_F(BackupTest, AnExportCopiesTheNineFilesAndThreeFolders)
{
    fill(db, "current");
    put(db + "settings.ini", "[Settings]");
    put(db + "language.dat", "czech");
    put(db + "custommelodies.dat", "/x.mp3");
    const QString target = source + "QMTR_0302261405/";
    QDir().mkpath(target);
    EXPECT_FALSE(backup::holdsdatabase(target));
    backup::Progress progress;
    const backup::ExportResult result = backup::exportdatabase(db, target, &progress);
    EXPECT_TRUE(result.failed.empty()) << names(result.failed).join(' ').toStdString();
    // Twelve items, the nine files and three folders; settings.ini, language.dat and
    // custommelodies.dat are not among them, which is why they are taken out of the expected
    // snapshot.
    EXPECT_EQ(result.copied, 12);
    EXPECT_EQ(progress.done.load(), progress.total.load());
    EXPECT_GT(progress.total.load(), 0);

    QMap<QString, QByteArray> expected = snapshot(db);
    expected.remove("settings.ini");
    expected.remove("language.dat");
    expected.remove("custommelodies.dat");
    EXPECT_EQ(snapshot(target), expected);
    EXPECT_TRUE(backup::holdsdatabase(target));

    // Missing items are reported in the export order, the rest still copied.
    QFile::remove(db + "tasks.dat");
    QFile::remove(db + "subjfname.dat");
    QDir(db + "memos").removeRecursively();
    const backup::ExportResult partial = backup::exportdatabase(db, target);
    // Three of the twelve items are gone: they come back in export order, and the other 9 are
    // still copied.
    EXPECT_EQ(names(partial.failed), QStringList({"tasks.dat", "subjfname.dat", "memos"}));
    EXPECT_EQ(partial.copied, 9);
}

TEST_F(BackupTest, AnImportReplacesTheItemsAndLeavesTheRestAlone)
{
    fill(db, "current");
    put(db + "photos/9.bmp", "a photo the backup does not have");
    put(db + "settings.ini", "[Settings]\r\nInSchool=0\r\n");
    put(db + "language.dat", "czech");
    put(db + "custommelodies.dat", "/music/a.mp3\r\n");
    fill(source, "backup");
    QFile::remove(source + "subjfname.dat");
    QDir(source + "memos").removeRecursively();
    // Taken to prove, at the end, that the import only reads the backup.
    const QMap<QString, QByteArray> backupbefore = snapshot(source);

    {
        backup::Import import(db, source);
        QString error;
        // Staging comes first and must succeed before replace is called.
        ASSERT_TRUE(import.stage(current(), nullptr, &error)) << error.toStdString();
        ASSERT_TRUE(import.replace(&error)) << error.toStdString();
        // The items the backup lacks are reported in the same order as an export uses.
        EXPECT_EQ(names(import.missing()), QStringList({"subjfname.dat", "memos"}));
        EXPECT_TRUE(import.undeleted().empty());
    }

    EXPECT_EQ(get(db + "contacts.dat"), QByteArray("backup contacts.dat"));
    EXPECT_EQ(get(db + "memocategories.dat"), QByteArray("backup memocategories.dat"));
    EXPECT_EQ(get(db + "subjfname.dat"), QByteArray("current subjfname.dat")) << "a file the backup lacks stays";
    EXPECT_EQ(get(db + "photos/1.bmp"), QByteArray("backup photo"));
    // 9.bmp exists only in the database, so its going shows the whole photos folder was replaced.
    EXPECT_FALSE(QFileInfo::exists(db + "photos/9.bmp")) << "folders are replaced, not merged";
    EXPECT_TRUE(QFileInfo(db + "memos").isDir());
    EXPECT_TRUE(QDir(db + "memos").isEmpty()) << "a folder the backup lacks ends empty";
    EXPECT_EQ(get(db + "subjects/Autumn.dat"), QByteArray("backup term"));
    EXPECT_EQ(get(db + "settings.ini"), QByteArray("[Settings]\r\nInSchool=0\r\n"));
    EXPECT_EQ(get(db + "language.dat"), QByteArray("czech"));
    EXPECT_EQ(get(db + "custommelodies.dat"), QByteArray("/music/a.mp3\r\n"));
    // Hidden entries in the database folder would be staging left over from the import.
    EXPECT_TRUE(QDir(db).entryList({".*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
        << "no staging left behind";
    EXPECT_EQ(snapshot(source), backupbefore) << "the backup is only read";
}

TEST_F(BackupTest, AnOlderBackupIsUpgradedInTheCopyOnly)
{
    fill(db, "current");
    put(source + "dbversion.dat", "1.9");
    // After the upgrade only the second line is left in the database's copy of this file, and the
    // backup's own file stays as written.
    put(source + "categories.dat", "Neza\xf8" "azeno\r\nSchool\r\n");
    put(source + "tasks.dat", "");
    const QMap<QString, QByteArray> backupbefore = snapshot(source);

    VersionCheck check;
    check.result = VersionCheck::upgrade;
    // checkdbversion fills in the version the upgrade starts from.
    ASSERT_EQ(checkdbversion("1.9", &check.from), DbVersion::older);
    backup::Import import(db, source);
    QString error;
    ASSERT_TRUE(import.stage(check, nullptr, &error)) << error.toStdString();
    ASSERT_TRUE(import.replace(&error)) << error.toStdString();
    EXPECT_EQ(get(db + "dbversion.dat"), QByteArray("2.1"));
    EXPECT_EQ(get(db + "categories.dat"), QByteArray("School\r\n"));
    // The backup has no contacts file, so the current one stays.
    EXPECT_EQ(get(db + "contacts.dat"), QByteArray("current contacts.dat"));
    EXPECT_EQ(get(db + "tasks.dat"), QByteArray());
    EXPECT_TRUE(QFileInfo(db + "subjects").isDir()) << "made again although the backup has none";
    EXPECT_EQ(snapshot(source), backupbefore);
}

TEST_F(BackupTest, AFailedCopyLeavesTheDatabaseFolderAsItWas)
{
    fill(db, "current");
    fill(source, "backup");
    put(source + "photos/big.bmp", QByteArray(200000, 'x'));
    const QMap<QString, QByteArray> before = snapshot(db);
    {
        backup::Import import(db, source);
        QString error;
        {
            // The limit is below the big photo's size, so staging fails partway through and must
            // leave the database folder untouched.
            const FileSizeLimit limit(100000);
            EXPECT_FALSE(import.stage(current(), nullptr, &error));
        }
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(snapshot(db), before);
}

TEST_F(BackupTest, AFailedReplacePutsTheOldItemsBack)
{
    fill(db, "current");
    fill(source, "backup");
    const QMap<QString, QByteArray> before = snapshot(db);
    // The replace is made to fail at its first, second and later moves, so putting the old items
    // back is tried from several points.
    for (int failat : {1, 2, 7, 20}) {
        int calls = 0;
        // The mover given to the import fails its failat-th call with "refused" and renames on
        // every other call.
        backup::Import import(db, source, [&](const QString &from, const QString &to, QString *error) {
            if (++calls == failat) {
                if (error)
                    *error = QStringLiteral("refused");
                return false;
            }
            std::error_code ec;
            std::filesystem::rename(from.toStdString(), to.toStdString(), ec);
            return !ec;
        });
        QString error;
        ASSERT_TRUE(import.stage(current(), nullptr, &error)) << error.toStdString();
        EXPECT_FALSE(import.replace(&error)) << failat;
        EXPECT_EQ(error, QStringLiteral("refused"));
        QMap<QString, QByteArray> after = snapshot(db);
        // The staging folder goes with the import; only it may differ now.
        for (auto it = after.begin(); it != after.end();)
            it = it.key().startsWith(journal::stagingprefix) ? after.erase(it) : std::next(it);
        EXPECT_EQ(after, before) << failat;
    }
    // With every import gone, the staging is gone too, so the whole folder matches.
    EXPECT_EQ(snapshot(db), before);
}

// A folder of a version file alone is no backup: imported, it would have
// emptied the notes, photos and terms. A backup with a file larger than a
// load reads would leave that kind empty. Both are refused before anything
// of the database changes.
TEST_F(BackupTest, AFolderThatIsNoLoadableBackupIsRefusedBeforeAnythingChanges)
{
    fill(db, "current");
    const QMap<QString, QByteArray> before = snapshot(db);
    put(source + "dbversion.dat", "2.1");
    put(source + "photos/2.bmp", "backup photo");
    put(source + "categories.dat", "School\r\n");
    // Only a version file, photos and a list file: none of the record files, so holdsrecords is
    // false.
    EXPECT_FALSE(backup::holdsrecords(source));
    QString error;
    {
        backup::Import import(db, source);
        EXPECT_FALSE(import.stage(current(), nullptr, &error));
    }
    EXPECT_TRUE(error.contains("none of the record files")) << error.toStdString();
    EXPECT_EQ(snapshot(db), before);

    // A contacts file one byte over what a load reads (sparse: it takes no room).
    {
        QFile big(source + "contacts.dat");
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // A resized file is sparse, so going one byte over the limit takes no disk space.
        ASSERT_TRUE(big.resize(wholefile::recordlimit + 1));
    }
    EXPECT_TRUE(backup::holdsrecords(source));
    error.clear();
    {
        backup::Import import(db, source);
        EXPECT_FALSE(import.stage(current(), nullptr, &error));
    }
    // Now holdsrecords is true, and the refusal comes from the size check instead.
    EXPECT_TRUE(error.contains("contacts.dat: The file is larger than 512 MB.")) << error.toStdString();
    EXPECT_EQ(snapshot(db), before);

    // A list file over its own cap, with the record files as they should be.
    ASSERT_TRUE(QFile::resize(source + "contacts.dat", 0));
    ASSERT_TRUE(QFile::resize(source + "categories.dat", wholefile::textlimit + 1));
    error.clear();
    {
        backup::Import import(db, source);
        EXPECT_FALSE(import.stage(current(), nullptr, &error));
    }
    EXPECT_TRUE(error.contains("categories.dat")) << error.toStdString();
    EXPECT_EQ(snapshot(db), before);
}
