// Data files that are not plain files, or cannot be examined: each load
// reports once and leaves them as they are; damaged version files are
// quoted briefly; leftovers of killed saves go away.

#include "database/database.h"
#include "database/upgrade.h"

#include "platform/wholefile.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using testsupport::Odd;
using testsupport::oddname;

namespace {

// Runs each data file of a database folder through the cases where it cannot be read as a file:
// loads report once with the path, mark the file read-only, and later saves leave the odd entry in
// place. A table pairs each record file name with its load and save members, so one loop can cover
// every record file and every kind of odd entry, each in a fresh temporary folder. Further tests
// check that a version file present but unreadable or damaged makes actualdb fail with one report,
// that a damaged version is quoted short, that only regular files carrying the save prefix are
// removed as leftovers, and that held reports nest.
struct Loader
{
    // Points at a dbfile name constant, so the table can be built from constants defined
    // elsewhere.
    const QString *name;
    // A Database load member, called as (db.*load)() in the loops.
    bool (Database::*load)();
    bool (Database::*save)();
};

// Covers the five record files; category lists have their own test below.
const Loader loaders[] = {
    {&dbfile::contacts, &Database::loadcontacts, &Database::savecontacts},
    {&dbfile::calitems, &Database::loadcalitems, &Database::savecalitems},
    {&dbfile::tasks, &Database::loadtasks, &Database::savetasks},
    {&dbfile::timetable, &Database::loadtimetable, &Database::savetimetable},
    {&dbfile::subjects, &Database::loadsubjects, &Database::savesubjects},
};

} // namespace

TEST(OddFiles, ARecordFileThatIsNoPlainFileIsReportedAndKept)
{
    // Every record file is paired with every odd kind, each in a fresh folder and Database.
    for (const Loader &loader : loaders) {
        for (Odd odd : testsupport::oddthings) {
            QTemporaryDir dir;
            QStringList messages;
            Database db(dir.path(), [&](const DbMessage &m) { messages << m.text(); });
            const QString path = db.path(*loader.name);
            ASSERT_TRUE(testsupport::makeodd(path, odd));
            const QString what = *loader.name + QStringLiteral(" as ") + QLatin1String(oddname(odd));

            EXPECT_FALSE((db.*loader.load)()) << what.toStdString();
            ASSERT_EQ(messages.size(), 1) << what.toStdString();
            EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(path))) << what.toStdString();
            EXPECT_TRUE(db.readonly(*loader.name)) << what.toStdString();
            // Nothing is created in its place, and later saves stay away.
            EXPECT_FALSE((db.*loader.save)()) << what.toStdString();
            EXPECT_TRUE(testsupport::isodd(path, odd)) << what.toStdString();
            // QDir::System also lists special entries such as broken links, so nothing new may
            // appear beside the odd entry.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                      QStringList{*loader.name})
                << what.toStdString();
        }
    }
}

TEST(OddFiles, AListFileThatIsNoPlainFileIsReportedAndKept)
{
    for (Odd odd : testsupport::oddthings) {
        QTemporaryDir dir;
        QStringList messages;
        Database db(dir.path(), [&](const DbMessage &m) { messages << m.text(); });
        const QString path = db.path(dbfile::categories);
        ASSERT_TRUE(testsupport::makeodd(path, odd));
        // Filled beforehand so the test can see the failed load empty it.
        db.taskcategories = QStringList{QStringLiteral("School")};
        db.loadcategories(dbfile::categories, db.taskcategories);
        EXPECT_EQ(messages.size(), 1) << oddname(odd);
        EXPECT_TRUE(db.taskcategories.isEmpty()) << oddname(odd);
        EXPECT_FALSE(db.savecategories({QStringLiteral("New")}, dbfile::categories)) << oddname(odd);
        EXPECT_TRUE(testsupport::isodd(path, odd)) << oddname(odd);
    }
}

TEST(OddFiles, AVersionFileThatCannotBeExaminedIsNeverReplaced)
{
    for (Odd odd : testsupport::oddthings) {
        QTemporaryDir dir;
        Database db(dir.path());
        const QString path = db.path(dbfile::dbversion);
        ASSERT_TRUE(testsupport::makeodd(path, odd));
        // Not missing: a new database would write its version over it.
        EXPECT_TRUE(db.hasversionfile()) << oddname(odd);
        QStringList errors;
        // Errors are collected as text; the second callback returns true for any string it is
        // given.
        const DbPrompts prompts{[&](const DbMessage &m) { errors << m.text(); }, [](const QString &) { return true; }};
        EXPECT_FALSE(actualdb(db.dbpath(), prompts)) << oddname(odd);
        ASSERT_EQ(errors.size(), 1) << oddname(odd);
        // The one error starts with the dbversionmissing text and names the native path.
        EXPECT_TRUE(errors[0].startsWith(dbversionmissing)) << oddname(odd);
        EXPECT_TRUE(errors[0].contains(QDir::toNativeSeparators(path))) << oddname(odd);
        EXPECT_TRUE(testsupport::isodd(path, odd)) << oddname(odd);
    }
}

TEST(OddFiles, ADamagedVersionIsQuotedBriefly)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    // A megabyte of one line, with control characters among letters.
    QByteArray damaged;
    // Positions where i % 3 == 0 get a control byte and the rest get letters, until the data
    // reaches 1 << 20 bytes.
    for (int i = 0; damaged.size() < (1 << 20); ++i)
        damaged += i % 3 == 0 ? '\x01' : char('a' + i % 26);
    ASSERT_TRUE(testsupport::writefile(folder + dbfile::dbversion, damaged));
    QStringList errors;
    const DbPrompts prompts{[&](const DbMessage &m) { errors << m.text(); }, [](const QString &) { return true; }};
    EXPECT_FALSE(actualdb(folder, prompts));
    ASSERT_EQ(errors.size(), 1);
    ASSERT_TRUE(errors[0].endsWith(dbversiondamaged));
    const QString quoted = errors[0].chopped(dbversiondamaged.size());
    // The quote is cut to 40 characters of the megabyte.
    EXPECT_EQ(quoted.size(), 40);
    // Control characters are dropped: i = 1, 2 give "bc", i = 3 is a control byte, i = 4, 5 give
    // "ef", i = 6 is skipped, and i = 7, 8 give "hi".
    EXPECT_EQ(quoted.left(6), QStringLiteral("bcefhi"));
    // The damaged file itself stays as it was.
    EXPECT_EQ(testsupport::readfile(folder + dbfile::dbversion), damaged);

    EXPECT_EQ(quotedversion(QStringLiteral("2.x")), QStringLiteral("2.x"));
    // A version made only of line ends quotes as empty.
    EXPECT_EQ(quotedversion(QString(100, QLatin1Char('\n'))), QString());
}

TEST(OddFiles, LeftoversOfKilledSavesAreRemovedAndOtherFilesKept)
{
    QTemporaryDir dir;
    Database db(dir.path());
    ASSERT_TRUE(db.createfolders());
    // A leftover is the save prefix followed by 16 characters; the kept names look similar but
    // lack the prefix.
    const QString leftover = wholefile::saveprefix + QStringLiteral("0123456789abcdef");
    const QStringList kept = {QStringLiteral("calitems.dat"), QStringLiteral("calitems.dat.bak"),
                              QStringLiteral("calitems.dat.Ab12Cd"), QStringLiteral("settings.ini.000000"),
                              QStringLiteral("contacts.dat.backup")};
    for (const QString &name : kept + QStringList{leftover})
        ASSERT_TRUE(testsupport::writefile(db.path(name), QByteArray(1000, 'x')));
    // Leftovers inside the three subfolders are removed as well.
    for (const QString &folder : {dbfolder::photos, dbfolder::subjects, dbfolder::memos})
        ASSERT_TRUE(testsupport::writefile(db.path(folder + QLatin1Char('/') + leftover), "x"));
    // A link of a leftover's name is not ours.
    const QString link = wholefile::saveprefix + QStringLiteral("link");
    // A symbolic link that carries the prefix is kept; only regular files count as leftovers.
    ASSERT_TRUE(QFile::link(db.path(QStringLiteral("calitems.dat")), db.path(link)));
    db.removeleftovers();
    QStringList expected = kept;
    expected << link;
    expected.sort();
    // Hidden and system entries are listed too, so no leftover escapes the comparison.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name), expected);
    for (const QString &folder : {dbfolder::photos, dbfolder::subjects, dbfolder::memos})
        EXPECT_TRUE(QDir(db.path(folder)).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) << folder.toStdString();
}

TEST(OddFiles, HeldReportsComeOutTogetherWhenTheLastHoldEnds)
{
    QTemporaryDir dir;
    QStringList messages;
    Database db(dir.path(), [&](const DbMessage &m) { messages << m.text(); });
    db.holdreports();
    // Holds nest; reports are released only when the outer hold ends.
    db.holdreports();
    db.reporterror({QStringLiteral("one"), {}});
    EXPECT_TRUE(db.releasereports().isEmpty()) << "an inner hold keeps them";
    db.reporterror({QStringLiteral("two"), {}});
    // Releasing returns the held reports in order and does not pass them to the callback.
    const QList<DbMessage> held = db.releasereports();
    ASSERT_EQ(held.size(), 2);
    EXPECT_EQ(held[1].text(), QStringLiteral("two"));
    EXPECT_TRUE(messages.isEmpty());
    db.reporterror({QStringLiteral("three"), {}});
    // With no hold left, a report goes straight to the callback.
    EXPECT_EQ(messages, QStringList{QStringLiteral("three")});
}
