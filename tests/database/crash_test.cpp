// Changes of several files stopped after each of their steps, as a kill
// would stop them, and the next start's recovery: the database is wholly
// the old one or wholly the new one, never a mix, and nothing is lost.

#include "database/backup.h"
#include "database/journal.h"
#include "database/recovery.h"
#include "database/upgrade.h"
#include "platform/wholefile.h"

#include "crashsupport.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using crashsupport::difference;
using crashsupport::Killed;
using crashsupport::snapshot;
using crashsupport::StopAfter;
using testsupport::Bytes;
using testsupport::Odd;
using testsupport::fillrecords;
using testsupport::putfile;
using testsupport::readfile;

namespace {

using Snapshot = QMap<QString, QByteArray>;

const QByteArray oldunfiled("Neza\xf8" "azeno");

void put(const QString &path, const QByteArray &data)
{
    ASSERT_TRUE(putfile(path, data)) << path.toStdString();
}

// A database folder with every item, each file telling where it is from,
// and the files an import leaves alone.
void filldatabase(const QString &db)
{
    ASSERT_TRUE(fillrecords(db, "current")) << db.toStdString();
    put(db + "photos/1.bmp", "current photo");
    put(db + "memos/Home.Shopping.rtf", "current note");
    put(db + "subjects/Autumn.dat", "current term");
    put(db + "settings.ini", "[Settings]\r\n");
    put(db + "language.dat", "czech");
    put(db + "custommelodies.dat", "/music/a.mp3\r\n");
}

// A backup of version 1.9, whose copy is upgraded before it replaces the
// database; it has no notes and no term name.
void fillbackup(const QString &backup)
{
    put(backup + "contacts.dat", QByteArray(2 * TContactRec::size, 'c'));
    put(backup + "calitems.dat", "backup calitems.dat");
    put(backup + "tasks.dat", Bytes(TTaskRec::size).str(1, "Read").str(257, oldunfiled).data());
    put(backup + "subjects.dat", "backup subjects.dat");
    put(backup + "categories.dat", oldunfiled + "\r\nSchool\r\n");
    put(backup + "memocategories.dat", "Diary\r\n");
    put(backup + "dbversion.dat", "1.9");
    put(backup + "photos/2.bmp", "backup photo");
    put(backup + "photos/3.bmp", "another backup photo");
    put(backup + "subjects/Spring.dat", "backup term");
}

VersionCheck upgradefrom19()
{
    VersionCheck check;
    check.result = VersionCheck::upgrade;
    checkdbversion("1.9", &check.from);
    return check;
}

// Runs the whole import; a Killed from the step seam goes through.
bool import(const QString &db, const QString &backup, backup::Import::Mover mover = {})
{
    backup::Import import(db, backup, std::move(mover));
    QString error;
    return import.stage(upgradefrom19(), nullptr, &error) && import.replace(&error);
}

class CrashTest : public ::testing::Test
{
protected:
    // A fresh pair of folders for round `round`.
    void setup(int round)
    {
        const QString base = dir.path() + QStringLiteral("/%1/").arg(round);
        db = base + "Quillmoter/";
        backup = base + "QMTR_0302261405/";
        filldatabase(db);
        fillbackup(backup);
    }

    // Removes the one folder of ours named with `prefix`, as someone might.
    bool removeownfolder(const QString &prefix) const
    {
        const QStringList found = QDir(db).entryList({prefix + "*"}, QDir::Dirs | QDir::Hidden);
        return found.size() == 1 && QDir(db + found.front()).removeRecursively();
    }

    QTemporaryDir dir{crashsupport::tempfolder()};
    QString db, backup;
};

} // namespace

TEST_F(CrashTest, AnImportStoppedAfterAnyStepIsUndoneOrFinishedAtTheNextStart)
{
    setup(0);
    const Snapshot before = snapshot(db), backupbefore = snapshot(backup);
    int steps = 0;
    {
        StopAfter count(0);
        ASSERT_TRUE(import(db, backup));
        steps = count.steps;
        EXPECT_EQ(crashsupport::unsynced(count.names), QStringList()) << count.names.join(" | ").toStdString();
    }
    const Snapshot after = snapshot(db);
    ASSERT_NE(after, before);
    ASSERT_GT(steps, 20) << "copies, the staging upgrade, moves, removals";
    EXPECT_EQ(recoverdatabase(db).notes.size(), 0) << "a finished import leaves nothing to recover";

    int undone = 0, finished = 0;
    for (int k = 1; k <= steps; ++k) {
        setup(k);
        QString step;
        try {
            StopAfter stop(k);
            import(db, backup);
            FAIL() << "step " << k << " was not reached";
        } catch (const Killed &killed) {
            step = killed.step;
        }
        const bool journal = journal::present(db + journal::filename);
        Recovery recovery;
        {
            // Undone or finished, what it moved is on the disk before the journal goes.
            StopAfter watch(0);
            recovery = recoverdatabase(db);
            EXPECT_EQ(crashsupport::unsynced(watch.names), QStringList()) << k;
        }
        EXPECT_TRUE(recovery.problems.isEmpty()) << k;
        const Snapshot now = snapshot(db);
        if (now == before) {
            ++undone;
        } else {
            EXPECT_TRUE(now == after) << "stopped after step " << k << " (" << step.toStdString() << "):"
                                      << difference(now, after);
            ++finished;
        }
        // The next start says what it did whenever it found a change under way.
        EXPECT_EQ(recovery.notes.size(), journal ? 1 : 0) << k << " " << step.toStdString();
        if (journal) {
            EXPECT_EQ(recovery.notes.front().format, now == before ? importundone : importfinished) << k;
        }
        EXPECT_TRUE(snapshot(backup) == backupbefore) << "the backup is only read";
    }
    EXPECT_GT(undone, 10);
    EXPECT_GT(finished, 0);
}

// A move that fails and a move back that fails too: the items that could
// not go back stay where they are, named in the report, and the next start
// puts them back.
TEST_F(CrashTest, ARollbackThatCannotPutAnItemBackDeletesNothingAndSaysWhereItIs)
{
    setup(0);
    const Snapshot before = snapshot(db);
    int calls = 0;
    QStringList moves;
    auto mover = [&](const QString &from, const QString &to, QString *error) {
        ++calls;
        moves << QFileInfo(from).fileName();
        if (calls == 3 || calls == 5) {
            if (error)
                *error = QStringLiteral("refused");
            return false;
        }
        return journal::rename(from, to, error);
    };
    backup::Import import(db, backup, mover);
    QString error;
    ASSERT_TRUE(import.stage(upgradefrom19(), nullptr, &error)) << error.toStdString();
    EXPECT_FALSE(import.replace(&error));
    EXPECT_EQ(error, QStringLiteral("refused"));
    // Moves 1 and 2 placed the contacts, 3 was refused; 4 took the backup's
    // contacts back, 5 (the current contacts back) was refused.
    EXPECT_EQ(calls, 5);
    ASSERT_EQ(import.stranded().size(), 1);
    const QString stranded = import.stranded().front();
    EXPECT_TRUE(stranded.contains(journal::asideprefix)) << stranded.toStdString();
    EXPECT_TRUE(stranded.contains("contacts.dat (refused)")) << stranded.toStdString();
    const QString where = stranded.left(stranded.indexOf(" ("));
    EXPECT_EQ(readfile(where), QByteArray("current contacts.dat")) << "the only copy is where the report says";
    EXPECT_FALSE(QFileInfo::exists(db + "contacts.dat"));
    import.discard();

    // The start puts it back before anything can create an empty file.
    const Recovery recovery = recoverdatabase(db);
    EXPECT_TRUE(recovery.problems.isEmpty());
    ASSERT_EQ(recovery.notes.size(), 1);
    EXPECT_EQ(recovery.notes.front().format, importundone);
    EXPECT_TRUE(snapshot(db) == before) << difference(snapshot(db), before);
}

// Stops the import once the backup's contacts are in place.
void importuntilcontactsplaced(const QString &db, const QString &backup)
{
    try {
        backup::Import import(db, backup);
        QString error;
        ASSERT_TRUE(import.stage(upgradefrom19(), nullptr, &error));
        journal::setstephook([](const QString &step) {
            if (step.startsWith("move " + journal::stagingprefix) && step.endsWith("-> contacts.dat"))
                throw Killed{step};
        });
        import.replace(&error);
        journal::setstephook({});
        FAIL();
    } catch (const Killed &) {
        journal::setstephook({});
    }
}

// The staging copy, the way back for the backup's items, went missing:
// it is ours, so the start makes it again and puts everything back.
TEST_F(CrashTest, AStartPutsItemsBackEvenWhenTheStagingCopyIsGone)
{
    setup(0);
    const Snapshot before = snapshot(db);
    importuntilcontactsplaced(db, backup);
    ASSERT_TRUE(removeownfolder(journal::stagingprefix));

    const Recovery recovery = recoverdatabase(db);
    for (const DbMessage &problem : recovery.problems)
        ADD_FAILURE() << problem.text().toStdString();
    ASSERT_EQ(recovery.notes.size(), 1);
    EXPECT_EQ(recovery.notes.front().format, importundone);
    EXPECT_TRUE(snapshot(db) == before) << difference(snapshot(db), before);
}

// What the import set aside went missing: the start cannot tell what the
// contacts held before, leaves them as they stand (the backup's), says so
// item by item, and puts back everything else.
TEST_F(CrashTest, AStartWhoseAsideCopiesAreGoneSaysWhichItemsMayHoldTheBackup)
{
    setup(0);
    const Snapshot before = snapshot(db);
    importuntilcontactsplaced(db, backup);
    ASSERT_TRUE(removeownfolder(journal::asideprefix));
    const QByteArray backupcontacts = *readfile(db + "contacts.dat");

    const Recovery recovery = recoverdatabase(db);
    EXPECT_TRUE(recovery.notes.isEmpty()) << "not reported as put back";
    ASSERT_EQ(recovery.problems.size(), 1);
    EXPECT_EQ(recovery.problems[0].format, importleft);
    EXPECT_EQ(recovery.problems[0].args, QStringList{"contacts.dat"});
    Snapshot expected = before;
    expected.insert("contacts.dat", backupcontacts);
    EXPECT_TRUE(snapshot(db) == expected) << difference(snapshot(db), expected);
}

// An item that cannot be put back at the start: the start never stops for
// it. Nothing is deleted, the report says where the user's copy is, and the
// journal is kept aside so that no later start moves anything over what the
// user does meanwhile.
TEST_F(CrashTest, AStartThatCannotPutAnItemBackKeepsTheJournalAndGoesOn)
{
    setup(0);
    const Snapshot before = snapshot(db);
    importuntilcontactsplaced(db, backup);
    const QByteArray text = *readfile(db + journal::filename);
    auto refuse = [](const QString &, const QString &, QString *error) {
        *error = QStringLiteral("refused");
        return false;
    };

    const Recovery recovery = recoverdatabase(db, refuse);
    EXPECT_TRUE(recovery.notes.isEmpty());
    ASSERT_EQ(recovery.problems.size(), 3);
    const DbMessage &note = recovery.problems[0];
    EXPECT_EQ(note.format, notputback);
    ASSERT_EQ(note.args.size(), 2);
    EXPECT_TRUE(note.args[0].contains(QDir::toNativeSeparators(db + "contacts.dat") + " (refused)"))
        << note.text().toStdString();
    EXPECT_EQ(readfile(note.args[1] + "/contacts.dat"), QByteArray("current contacts.dat"))
        << "the user's copy is where the message says";
    EXPECT_EQ(recovery.problems[1].format, journalkept);
    EXPECT_EQ(readfile(recovery.problems[1].args[0]), text) << "kept whole";
    EXPECT_FALSE(journal::present(db + journal::filename));
    EXPECT_EQ(recovery.problems[2].format, foldersheld);
    EXPECT_TRUE(recovery.problems[2].args[0].contains(note.args[1]));

    // Every file of the database is where it was, but for the contacts,
    // which wait in the folder named.
    const Snapshot now = snapshot(db);
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (it.key() != "contacts.dat") {
            EXPECT_EQ(now.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
    // The next start has no journal: it touches nothing but its own
    // temporaries and says again where the user's copy waits.
    const Recovery again = recoverdatabase(db);
    ASSERT_EQ(again.problems.size(), 1);
    EXPECT_EQ(again.problems[0].format, asidekept);
    EXPECT_EQ(readfile(note.args[1] + "/contacts.dat"), QByteArray("current contacts.dat"));
}

TEST_F(CrashTest, AnExportStoppedAnywhereIsRefusedByTheImport)
{
    setup(0);
    const QString target = dir.path() + "/Backups/QMTR_0302261405/";
    QDir().mkpath(target);
    int steps = 0;
    {
        StopAfter count(0);
        const backup::ExportResult result = backup::exportdatabase(db, target);
        ASSERT_TRUE(result.complete);
        steps = count.steps;
    }
    const Snapshot whole = snapshot(target);
    EXPECT_FALSE(backup::isincomplete(target));
    for (int k = 1; k <= steps; ++k) {
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        try {
            StopAfter stop(k);
            backup::exportdatabase(db, target);
        } catch (const Killed &) {
        }
        if (!backup::isincomplete(target)) {
            EXPECT_TRUE(snapshot(target) == whole) << "a folder without the mark is a whole backup: step " << k;
            continue;
        }
        const Snapshot dbbefore = snapshot(db);
        backup::Import import(db, target);
        VersionCheck check;
        check.result = VersionCheck::current;
        QString error;
        EXPECT_FALSE(import.stage(check, nullptr, &error)) << k;
        EXPECT_TRUE(error.contains("incomplete")) << error.toStdString();
        EXPECT_TRUE(snapshot(db) == dbbefore) << k;
    }
}

namespace {

// A 1.5 folder: the 1.4 grid, subjects of 1.3 and one stored term.
void fill15(const QString &db)
{
    Bytes grid(15 * 9216);
    grid.str(0, "7:05").str(768, "7:50").str(2 * 768, "Math").str(2 * 768 + 256, "Mr Smith");
    put(db + "timetable.dat", grid.data());
    Bytes subject(1344);
    subject.str(0, "Math").str(32, "1").le(36, 0xFF, 4).str(832, "++");
    put(db + "subjects.dat", subject.data() + subject.data());
    put(db + "subjects/Autumn.dat", subject.data());
    put(db + "contacts.dat", "not touched");
    put(db + "dbversion.dat", "1.5");
}

// A 1.0 folder with something for every step.
void fill10(const QString &db)
{
    Bytes grid(10 * 1792);
    grid.str(0, "7:55").str(256, "8:40").str(2 * 256, "Math");
    put(db + "timetable.dat", grid.data());
    Bytes subject(744);
    subject.str(0, "Math").le(32, 1, 2);
    for (int i = 1; i < 100; ++i)
        subject.le(32 + 2 * i, -1, 2);
    put(db + "subjects.dat", subject.data());
    put(db + "subjects/first term.dat", subject.data());
    Bytes calitem(272);
    calitem.le(0, 3, 2).le(2, 800, 2).u8(6, 1).str(7, "Test");
    put(db + "calitems.dat", calitem.data());
    put(db + "categories.dat", "School\r\n" + oldunfiled + "\r\n");
    put(db + "memocategories.dat", oldunfiled + "\r\n");
    put(db + "tasks.dat", Bytes(TTaskRec::size).str(1, "Read").str(257, oldunfiled).data());
    put(db + "contacts.dat", Bytes(TContactRec::size).str(0, "Ann").data());
    put(db + "dbversion.dat", "1.0");
}

} // namespace

TEST_F(CrashTest, AnUpgradeStepStoppedAfterAnyStepIsWhollyDoneOrNotAtTheNextStart)
{
    const QString first = dir.path() + "/first/";
    fill15(first);
    const Snapshot before = snapshot(first);
    int steps = 0;
    {
        StopAfter count(0);
        QString error;
        ASSERT_TRUE(convert15to16(first, &error)) << error.toStdString();
        steps = count.steps;
        EXPECT_EQ(crashsupport::unsynced(count.names), QStringList()) << count.names.join(" | ").toStdString();
    }
    const Snapshot after = snapshot(first);
    EXPECT_EQ(readfile(first + "dbversion.dat"), QByteArray("1.6"));
    EXPECT_EQ(readfile(first + "subjects.dat")->size(), 2 * TSubjectRec::size);
    EXPECT_EQ(steps, 18) << "2 folders, 4 writes, commit, 4 renames, 4 folder syncs, 2 removals, journal removed";

    bool sawjournal = false;
    for (int k = 1; k <= steps; ++k) {
        const QString db = dir.path() + QStringLiteral("/k%1/").arg(k);
        fill15(db);
        try {
            StopAfter stop(k);
            QString error;
            convert15to16(db, &error);
            FAIL() << k;
        } catch (const Killed &) {
        }
        const bool journal = journal::present(db + journal::filename);
        sawjournal = sawjournal || journal;
        const Recovery recovery = recoverdatabase(db);
        EXPECT_TRUE(recovery.problems.isEmpty());
        const Snapshot now = snapshot(db);
        EXPECT_TRUE(now == before || now == after) << "step " << k << ":" << difference(now, after);
        if (journal) {
            ASSERT_EQ(recovery.notes.size(), 1);
            EXPECT_EQ(recovery.notes.front().format, upgradefinished);
            EXPECT_TRUE(now == after);
        }
    }
    EXPECT_TRUE(sawjournal);
}

// An upgrade step the previous version committed, under its own names, is
// finished as it was.
TEST_F(CrashTest, AnUpgradeStepOfThePreviousVersionIsStillFinished)
{
    const QString whole = dir.path() + "/whole/";
    fill15(whole);
    QString error;
    ASSERT_TRUE(convert15to16(whole, &error)) << error.toStdString();
    const Snapshot after = snapshot(whole);

    const QString db = dir.path() + "/stopped/";
    fill15(db);
    try {
        crashsupport::StopAfter stop(7);
        convert15to16(db, &error);
        FAIL();
    } catch (const Killed &killed) {
        ASSERT_EQ(killed.step, QStringLiteral("journal committed"));
    }
    QByteArray text = *readfile(db + journal::filename);
    for (const QString &where : {db, db + "subjects/"}) {
        for (const QString &folder : QDir(where).entryList({journal::pendingprefix + "*"}, QDir::Dirs | QDir::Hidden))
            ASSERT_TRUE(QDir().rename(where + folder, where + journal::legacy::pendingprefix
                                                       + folder.mid(journal::pendingprefix.size())));
    }
    text.replace(journal::pendingprefix.toUtf8(), journal::legacy::pendingprefix.toUtf8());
    ASSERT_TRUE(QFile::remove(db + journal::filename));
    put(db + journal::legacy::filename, text);

    const Recovery recovery = recoverdatabase(db);
    EXPECT_TRUE(recovery.problems.isEmpty());
    ASSERT_EQ(recovery.notes.size(), 1);
    EXPECT_EQ(recovery.notes[0].format, upgradefinished);
    EXPECT_TRUE(snapshot(db) == after) << difference(snapshot(db), after);
}

TEST_F(CrashTest, AChainStoppedAnywhereStandsAtTheEndOfAWholeStep)
{
    // The folder after each step of the chain, one at a time.
    const QString stepwise = dir.path() + "/stepwise/";
    fill10(stepwise);
    QList<Snapshot> stages{snapshot(stepwise)};
    for (const UpgradeStep &step : upgradesteps()) {
        QString error;
        ASSERT_TRUE(runstep(stepwise, step, &error)) << step.name.toStdString() << error.toStdString();
        stages << snapshot(stepwise);
    }
    int steps = 0;
    {
        const QString whole = dir.path() + "/whole/";
        fill10(whole);
        StopAfter count(0);
        QString error;
        ASSERT_TRUE(runupgrade(whole, 1.0, &error)) << error.toStdString();
        steps = count.steps;
        EXPECT_TRUE(snapshot(whole) == stages.back());
    }
    for (int k = 1; k <= steps; ++k) {
        const QString db = dir.path() + QStringLiteral("/k%1/").arg(k);
        fill10(db);
        try {
            StopAfter stop(k);
            QString error;
            runupgrade(db, 1.0, &error);
            FAIL() << k;
        } catch (const Killed &) {
        }
        EXPECT_TRUE(recoverdatabase(db).problems.isEmpty());
        EXPECT_TRUE(stages.contains(snapshot(db))) << "step " << k;
    }
}

TEST_F(CrashTest, TheChainInMemoryWritesWhatTheChainOnDiskWrites)
{
    const QString db = dir.path() + "/disk/";
    fill10(db);
    QMap<QString, QByteArray> files = snapshot(db);
    files.remove("subjects");
    QString error;
    ASSERT_TRUE(runupgrade(db, 1.0, &error)) << error.toStdString();
    ASSERT_TRUE(runupgrade(files, 1.0, &error)) << error.toStdString();
    Snapshot disk = snapshot(db);
    disk.remove("subjects");
    EXPECT_TRUE(files == disk) << difference(files, disk);
}

// The start removes only what carries the program's own names: copies the
// user made beside every data file, of any name, stay, and so do the
// folders of an older version, which nothing proves ours.
TEST_F(CrashTest, TheStartClearsOnlyWhatCarriesOurOwnNames)
{
    setup(0);
    const QString elsewhere = dir.path() + "/elsewhere/";
    put(elsewhere + "keep.txt", "mine");
    for (const char *file : {"contacts.dat", "calitems.dat", "tasks.dat", "timetable.dat", "subjects.dat",
                             "categories.dat", "memocategories.dat", "dbversion.dat", "subjfname.dat",
                             "custommelodies.dat", "settings.ini", "language.dat", "subjects/Spring.dat",
                             "subjects/Autumn.dat", "photos/1.bmp", "memos/Home.Shopping.rtf"}) {
        for (const char *copy : {".backup", ".old123", ".Q1w2E3", ".bak", ".upgrade", ".upgrade.Q1w2E3"})
            put(db + file + copy, "the user's copy");
    }
    put(db + ".journal.Q1w2E3", "mine");
    put(db + ".journal", "my diary"); // not a journal of ours
    put(db + ".import-Ab12Cd/contacts.dat", "an older version's, or mine");
    put(db + ".pending-Ab12Cd/0", "an older version's, or mine");
    put(db + "subjects/.pending-Ab12Cd/1", "an older version's, or mine");
    put(db + ".replaced-Zz9Yy8/tasks.dat", "an older version's, or mine");
    put(db + journal::pendingprefix + "Ab12Cd7/0", "not quite our name");
    ASSERT_TRUE(QFile::link(elsewhere, db + journal::stagingprefix + "Link12")) << "our name, but a link";
    const Snapshot users = snapshot(db);
    const Snapshot outside = snapshot(elsewhere);

    // Our own: a staging copy, temporaries, an empty aside folder, and the
    // temporaries of killed saves in every folder saves go to.
    put(db + journal::stagingprefix + "Ab12Cd/contacts.dat", "staged copy");
    put(db + journal::pendingprefix + "Ab12Cd/0", "temporary");
    put(db + "subjects/" + journal::pendingprefix + "Ab12Cd/1", "temporary");
    QDir().mkpath(db + journal::asideprefix + "empty1");
    for (const char *folder : {"", "photos/", "subjects/", "memos/"})
        put(db + folder + wholefile::saveprefix + "0123456789abcdef", "temporary");
    // An import of this version, killed, left the contacts aside.
    const QString aside = db + journal::asideprefix + "Zz9Yy8";
    put(aside + "/contacts.dat", "set aside contacts");
    put(aside + "/tasks.dat", "set aside tasks");
    ASSERT_TRUE(QFile::remove(db + "contacts.dat"));

    const Recovery recovery = recoverdatabase(db);
    Database(db).removeleftovers();
    ASSERT_EQ(recovery.notes.size(), 1);
    EXPECT_EQ(recovery.notes[0].format, asideputback);
    EXPECT_EQ(recovery.notes[0].args, QStringList{"contacts.dat"});
    ASSERT_EQ(recovery.problems.size(), 1);
    EXPECT_EQ(recovery.problems[0].format, asidekept);
    EXPECT_EQ(recovery.problems[0].args, QStringList{QDir::toNativeSeparators(aside)});
    EXPECT_EQ(readfile(db + "contacts.dat"), QByteArray("set aside contacts")) << "never made empty";
    EXPECT_EQ(readfile(aside + "/tasks.dat"), QByteArray("set aside tasks")) << "never removed";

    Snapshot now = snapshot(db);
    for (const QString &waiting : {aside.mid(db.size()), aside.mid(db.size()) + "/tasks.dat"})
        EXPECT_TRUE(now.remove(waiting)) << waiting.toStdString();
    Snapshot expected = users;
    expected.insert("contacts.dat", "set aside contacts");
    EXPECT_TRUE(now == expected) << difference(now, expected);
    EXPECT_TRUE(snapshot(elsewhere) == outside);
}

namespace {

// A journal as our writer lays it out, with any entries.
QByteArray journaltext(const QByteArray &kind, const QByteArray &state, const QList<QByteArray> &entries)
{
    QByteArray text = "Quillmoter journal 1\nkind " + kind + "\nstate " + state + "\n";
    for (const QByteArray &entry : entries)
        text += entry + "\n";
    return text + "end\n";
}

const QByteArray A = journal::asideprefix.toUtf8() + "Ab12Cd", S = journal::stagingprefix.toUtf8() + "Ab12Cd",
                 P = journal::pendingprefix.toUtf8() + "Ab12Cd";

} // namespace

// A journal the program did not write as it stands (a damaged file, a
// name outside the folder, a folder of the user's named as one of ours, a
// link inside a path) is never carried out: everything inside the database
// folder and outside it stays in place, the journal is kept aside and named,
// and the start goes on.
TEST_F(CrashTest, AJournalOfAnyOtherShapeChangesNothingAndIsKeptAside)
{
    const QList<QByteArray> journals = {
        "garbage",
        "Quillmoter journal 1\nkind import\nstate prepared\nmove contacts.dat x\n", // cut short
        journaltext("import", "prepared", {"move ../../outside contacts.dat", "aside " + A, "scratch " + S}),
        journaltext("import", "prepared", {"move /etc/passwd contacts.dat", "aside " + A, "scratch " + S}),
        journaltext("nothing", "prepared", {}),
        // Folders of the user's named as ours.
        journaltext("import", "committed", {"aside memos", "scratch " + S}),
        journaltext("terms", "committed", {"scratch photos"}),
        journaltext("upgrade", "committed", {"scratch subjects"}),
        // Moves and replaces of what no change of ours moves.
        journaltext("import", "prepared", {"move evil/x contacts.dat", "aside " + A, "scratch " + S}),
        journaltext("import", "prepared", {"move contacts.dat evil/contacts.dat", "aside " + A, "scratch " + S}),
        journaltext("import", "prepared", {"move memos/Home.Shopping.rtf " + A + "/memos", "aside " + A, "scratch " + S}),
        journaltext("upgrade", "committed", {"replace memos/Home.Shopping.rtf contacts.dat"}),
        journaltext("upgrade", "committed", {"replace " + P + "/0 settings.ini", "scratch " + P}),
        journaltext("terms", "committed", {"rename contacts.dat subjects/Spring.dat"}),
        journaltext("terms", "committed", {"replace " + P + "/0 contacts.dat", "scratch " + P}),
        // Our shapes, but through a link to a folder outside.
        journaltext("import", "committed", {"move contacts.dat evil/contacts.dat", "aside evil", "scratch " + S}),
        journaltext("import", "committed",
                    {"move contacts.dat " + A + "/contacts.dat", "move " + S + "/contacts.dat contacts.dat",
                     "aside " + A, "scratch " + S}),
        journaltext("terms", "committed", {"replace subjects/" + P + "/0 subjects.dat", "scratch subjects/" + P}),
    };
    const QString outside = dir.path() + "/outside/";
    put(outside + "x", "outside x");
    put(outside + "contacts.dat", "outside contacts");
    put(outside + "0", "outside 0");
    QDir().mkpath(outside + "sub");
    const Snapshot outsidebefore = snapshot(outside);
    int round = 0;
    for (const QByteArray &text : journals) {
        setup(++round);
        ASSERT_TRUE(QFile::link(outside, db + "evil"));
        // Our own folders' names, as links to the folder outside.
        ASSERT_TRUE(QFile::link(outside, db + A));
        ASSERT_TRUE(QFile::link(outside, db + "subjects/" + P));
        put(db + S + "/contacts.dat", "staged copy");
        put(db + journal::filename, text);
        Snapshot expected = snapshot(db);

        const Recovery recovery = recoverdatabase(db);
        const std::string what = text.toStdString();
        EXPECT_TRUE(recovery.notes.isEmpty()) << what;
        ASSERT_GE(recovery.problems.size(), 2) << what;
        EXPECT_EQ(recovery.problems[0].format, journaldamaged) << what;
        EXPECT_EQ(recovery.problems[1].format, journalkept) << what;
        const QString kept = QDir::fromNativeSeparators(recovery.problems[1].args.value(0));
        EXPECT_TRUE(kept.startsWith(db + journal::keptprefix)) << kept.toStdString();
        expected.insert(kept.mid(db.size()), expected.take(journal::filename));
        EXPECT_TRUE(snapshot(db) == expected) << what << difference(snapshot(db), expected);
        EXPECT_TRUE(snapshot(outside) == outsidebefore) << what;

        // The next start finds nothing to act on and keeps the user's all.
        const Recovery again = recoverdatabase(db);
        EXPECT_TRUE(again.notes.isEmpty() && again.problems.isEmpty()) << what;
        expected.remove(S);
        expected.remove(S + "/contacts.dat");
        EXPECT_TRUE(snapshot(db) == expected) << what << difference(snapshot(db), expected);
        EXPECT_TRUE(snapshot(outside) == outsidebefore) << what;
    }
}

// What stands at the journal's name may be no file at all: it is kept aside
// as it is, and the start goes on.
TEST_F(CrashTest, AJournalThatIsNoFileIsKeptAsItIs)
{
    int round = 0;
    for (Odd odd : testsupport::oddthings) {
        setup(++round);
        ASSERT_TRUE(testsupport::makeodd(db + journal::filename, odd));
        Snapshot expected = snapshot(db);
        const Recovery recovery = recoverdatabase(db);
        ASSERT_EQ(recovery.problems.size(), 2) << testsupport::oddname(odd);
        EXPECT_EQ(recovery.problems[0].format, journaldamaged);
        const QString kept = QDir::fromNativeSeparators(recovery.problems[1].args.value(0));
        EXPECT_TRUE(testsupport::isodd(kept, odd)) << testsupport::oddname(odd);
        expected.remove(journal::filename);
        Snapshot now = snapshot(db);
        now.remove(kept.mid(db.size()));
        EXPECT_TRUE(now == expected) << testsupport::oddname(odd) << difference(now, expected);
    }
}

// A journal of the previous version (its own names) is still undone or
// finished; a file of that name that is not one is the user's.
TEST_F(CrashTest, AJournalOfThePreviousVersionIsStillCarriedOut)
{
    setup(0);
    const Snapshot before = snapshot(db);
    importuntilcontactsplaced(db, backup);
    // As the previous version named its journal and folders.
    QByteArray text = *readfile(db + journal::filename);
    for (const auto &[now, then] : {std::pair{journal::asideprefix, journal::legacy::asideprefix},
                                    std::pair{journal::stagingprefix, journal::legacy::stagingprefix}}) {
        const QStringList folders = QDir(db).entryList({now + "*"}, QDir::Dirs | QDir::Hidden);
        ASSERT_EQ(folders.size(), 1);
        ASSERT_TRUE(QDir().rename(db + folders[0], db + then + folders[0].mid(now.size())));
        text.replace(now.toUtf8(), then.toUtf8());
    }
    put(db + journal::legacy::filename, text);
    ASSERT_TRUE(QFile::remove(db + journal::filename));
    const Recovery recovery = recoverdatabase(db);
    EXPECT_TRUE(recovery.problems.isEmpty());
    ASSERT_EQ(recovery.notes.size(), 1);
    EXPECT_EQ(recovery.notes[0].format, importundone);
    EXPECT_TRUE(snapshot(db) == before) << difference(snapshot(db), before);

    // One that begins as ours but is damaged is kept; one that does not is left.
    put(db + journal::legacy::filename, "Quillmoter journal 1\nkind import\n");
    EXPECT_EQ(recoverdatabase(db).problems.value(0).format, journaldamaged);
    EXPECT_FALSE(journal::present(db + journal::legacy::filename));
    put(db + journal::legacy::filename, "Dear diary");
    const Recovery diary = recoverdatabase(db);
    EXPECT_TRUE(diary.notes.isEmpty() && diary.problems.isEmpty());
    EXPECT_EQ(readfile(db + journal::legacy::filename), QByteArray("Dear diary"));
}

TEST_F(CrashTest, AJournalWithAnyFileNameReadsBack)
{
    setup(0);
    journal::Journal j(db, journal::Kind::terms);
    const QString odd = QStringLiteral("subjects/Zimní pololetí 2% #1\tnové.dat");
    const QString pending = QStringLiteral("subjects/") + journal::pendingprefix + QStringLiteral("x1Y2z3");
    j.replace(pending + QStringLiteral("/0"), odd);
    j.rename(QStringLiteral("subjects/a b.dat"), QStringLiteral("subjects/c\nd.dat"));
    j.scratch(pending);
    QString error;
    ASSERT_TRUE(j.write(true, &error)) << error.toStdString();
    const std::optional<journal::Journal> back = journal::Journal::read(db, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_TRUE(back->committed());
    EXPECT_EQ(back->kind(), journal::Kind::terms);
    ASSERT_EQ(back->entries().size(), 3u);
    EXPECT_EQ(back->entries()[0].to, odd);
    EXPECT_EQ(back->entries()[1].from, QStringLiteral("subjects/a b.dat"));
    EXPECT_EQ(back->entries()[1].to, QStringLiteral("subjects/c\nd.dat"));
    EXPECT_EQ(back->entries()[2].type, journal::Entry::scratch);
}
