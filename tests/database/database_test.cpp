// Loading and saving the files of the database folder.

#include "database/database.h"
#include "platform/collate.h"

#include "database/recordsample.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using testsupport::readfile;
using testsupport::writefile;
using testsupport::contact;

namespace {

// Tests loading and saving the record files, category lists and version file of a database folder,
// along with the reports and change signals that go with them. Each TEST_F gets a fresh temporary
// folder holding a Database rooted in its db subfolder. The constructor creates that subfolder,
// and every reported DbMessage is kept as text in messages, so tests can count reports and check
// their wording. Tests write encoded records straight into files, or read files back as raw bytes,
// to check the stored layout byte for byte.
class DatabaseTest : public ::testing::Test
{
protected:
    // The callback captures this and appends to messages, so every report made through db during a
    // test can be counted afterwards.
    DatabaseTest() : db(dir.path() + QStringLiteral("/db/"), [this](const DbMessage &m) { messages << m.text(); })
    {
        // Only the db folder itself is made here; the photos, subjects and memos subfolders come
        // from createfolders when a test needs them.
        QDir().mkpath(db.dbpath());
    }

    // Full path of a named file inside the database folder, as the Database itself builds it.
    QString file(const QString &name) const { return db.path(name); }
    // Yields 0 for a missing file, so tests that expect an empty file also check it exists.
    qint64 filesize(const QString &name) const { return QFileInfo(file(name)).size(); }

    QTemporaryDir dir;
    QStringList messages;
    // Declared after dir and messages because members are built in declaration order: db's
    // constructor reads dir.path() and its callback appends to messages.
    Database db;
};

} // namespace

TEST(DatabaseFolder, LiesBelowTheApplicationDataFolderOrElseTheHomeFolder)
{
    // With and without a trailing slash on the data folder, the result has exactly one slash
    // before the program folder.
    EXPECT_EQ(dbpathfor(QStringLiteral("/data/user")), QStringLiteral("/data/user/Quillmoter/"));
    EXPECT_EQ(dbpathfor(QStringLiteral("/data/user/")), QStringLiteral("/data/user/Quillmoter/"));
    // Never the root of the drive when there is no application-data folder.
    EXPECT_EQ(dbpathfor(QString()), QDir::homePath() + QStringLiteral("/Quillmoter/"));
    // The default path is expected to follow the XDG_DATA_HOME environment variable of the test
    // run.
    EXPECT_EQ(defaultdbpath(), qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Quillmoter/"));
}

TEST(DatabaseFolder, IsCreatedWithItsSubfolders)
{
    QTemporaryDir dir;
    QStringList messages;
    // Both parents are missing, so createfolders must create the whole chain of folders.
    Database db(dir.path() + QStringLiteral("/missing/parent/Quillmoter/"),
                [&](const DbMessage &m) { messages << m.text(); });
    ASSERT_TRUE(db.createfolders());
    for (const char *sub : {"photos", "subjects", "memos"})
        EXPECT_TRUE(QFileInfo(db.path(QLatin1String(sub))).isDir()) << sub;
    // Calling it a second time succeeds and reports nothing.
    EXPECT_TRUE(db.createfolders()) << "existing folders are fine";
    EXPECT_TRUE(messages.isEmpty());

    // A file where the folder should be.
    ASSERT_TRUE(writefile(dir.filePath(QStringLiteral("blocked")), "x"));
    Database blocked(dir.filePath(QStringLiteral("blocked")), [&](const DbMessage &m) { messages << m.text(); });
    EXPECT_EQ(blocked.dbpath(), dir.filePath(QStringLiteral("blocked/")));
    // A plain file stands where the folder should be, so creation fails and reports once, naming
    // the path.
    EXPECT_FALSE(blocked.createfolders());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("blocked")));
}

TEST_F(DatabaseTest, MissingRecordFilesAreCreatedEmpty)
{
    // A stale entry checks that loading a missing file still empties the array.
    db.contacts.push_back(contact("stale"));
    EXPECT_TRUE(db.loadcontacts());
    EXPECT_TRUE(db.loadcalitems());
    EXPECT_TRUE(db.loadtasks());
    EXPECT_TRUE(db.contacts.empty());
    for (const QString &name : {dbfile::contacts, dbfile::calitems, dbfile::tasks}) {
        EXPECT_TRUE(QFileInfo::exists(file(name))) << name.toStdString();
        EXPECT_EQ(filesize(name), 0);
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DatabaseTest, ATrailingPieceShorterThanARecordIsIgnored)
{
    // Two whole records followed by 100 extra zero bytes; the loader keeps only whole records, so
    // the tail yields nothing.
    QByteArray data(2 * TContactRec::size + 100, '\0');
    contact("First").encode(data.data());
    contact("Second").encode(data.data() + TContactRec::size);
    ASSERT_TRUE(writefile(file(dbfile::contacts), data));

    EXPECT_TRUE(db.loadcontacts());
    ASSERT_EQ(db.contacts.size(), 2u);
    EXPECT_EQ(db.contacts[0].name, QStringLiteral("First"));
    EXPECT_EQ(db.contacts[1].name, QStringLiteral("Second"));
}

TEST_F(DatabaseTest, RecordsWithAnEmptyKeyAreNotWritten)
{
    // The middle contact has an empty name, which acts as its key, so only two records reach the
    // file.
    db.contacts = {contact("Ann"), contact(""), contact("Bob")};
    ASSERT_TRUE(db.savecontacts());
    EXPECT_EQ(filesize(dbfile::contacts), 2 * TContactRec::size);
    EXPECT_EQ(db.contacts.size(), 3u) << "saving does not touch the array";
    // After reloading, the gap is closed up: "Bob" moves from index 2 to index 1.
    db.loadcontacts();
    ASSERT_EQ(db.contacts.size(), 2u);
    EXPECT_EQ(db.contacts[1].name, QStringLiteral("Bob"));

    // Of three default calendar items, only the one with text is written; text is its key.
    db.calitems.resize(3);
    db.calitems[1].text = "Exam";
    ASSERT_TRUE(db.savecalitems());
    EXPECT_EQ(filesize(dbfile::calitems), TCalItemRec::size);

    db.tasks.resize(2);
    // For tasks the key is text, not category.
    db.tasks[0].text = "Read";
    db.tasks[1].category = "School"; // a category alone is no task
    ASSERT_TRUE(db.savetasks());
    EXPECT_EQ(filesize(dbfile::tasks), TTaskRec::size);

    db.subjects.resize(2);
    // For subjects the key is the name.
    db.subjects[1].name = "Art";
    ASSERT_TRUE(db.savesubjects());
    EXPECT_EQ(filesize(dbfile::subjects), TSubjectRec::size);

    // Lessons have no key: empty ones are written too.
    db.timetable.resize(3);
    ASSERT_TRUE(db.savetimetable());
    EXPECT_EQ(filesize(dbfile::timetable), 3 * TLessonRec::size);
}

TEST_F(DatabaseTest, EmptyArraysAndListsAreSavedAsEmptyFiles)
{
    // Two records' worth of junk first, to show that saving an empty array truncates the file
    // instead of leaving old bytes behind.
    ASSERT_TRUE(writefile(file(dbfile::contacts), QByteArray(TContactRec::size * 2, 'x')));
    db.contacts.clear();
    ASSERT_TRUE(db.savecontacts());
    EXPECT_EQ(filesize(dbfile::contacts), 0);
    // An empty list is likewise written as an empty file.
    ASSERT_TRUE(db.savecategories({}, dbfile::categories));
    EXPECT_EQ(filesize(dbfile::categories), 0);
}

TEST_F(DatabaseTest, RecordsSurviveASaveAndLoad)
{
    TCalItemRec r;
    r.text = QStringLiteral("V\u00fdlet#s t\u0159\u00eddou");
    r.repetition = "m100000000001";
    // A fractional value checks that the stored number comes back exactly.
    r.date = 46364.75;
    r.remind = true;
    db.calitems = {r, r};
    // The two items differ only in icon, so the comparison also checks that their order is kept.
    db.calitems[1].icon = 8;
    ASSERT_TRUE(db.savecalitems());
    const std::vector<TCalItemRec> saved = db.calitems;
    db.calitems.clear();
    ASSERT_TRUE(db.loadcalitems());
    EXPECT_EQ(db.calitems, saved);

    // Every byte of a stored text comes back as it was.
    QByteArray all;
    // Collects each byte value from 1 to 255, 255 bytes in all.
    for (int b = 1; b < 256; ++b)
        all.append(char(b));
    QByteArray rec(TTaskRec::size, '\0');
    // A task record with byte 1 set to 255 and the following 255 bytes holding each value from 1
    // to 255; the load and save must reproduce the file exactly.
    rec[1] = char(255);
    memcpy(rec.data() + 2, all.constData(), 255);
    ASSERT_TRUE(writefile(file(dbfile::tasks), rec));
    ASSERT_TRUE(db.loadtasks());
    ASSERT_TRUE(db.savetasks());
    EXPECT_EQ(readfile(file(dbfile::tasks)), rec);
}

TEST_F(DatabaseTest, AMissingTimetableBecomesTheDefaultTimetable)
{
    ASSERT_TRUE(db.loadtimetable());
    // Consistent with two weeks (-2 and -1) × 7 days × 15 lesson numbers (0 to 14): 2 × 7 × 15 =
    // 210.
    ASSERT_EQ(db.timetable.size(), 210u);
    EXPECT_EQ(filesize(dbfile::timetable), 210 * TLessonRec::size) << "saved at once";
    // Sorted: week -2 comes first.
    EXPECT_EQ(db.timetable.front().week, -2);
    EXPECT_EQ(db.timetable.front().day, 1);
    EXPECT_EQ(db.timetable.front().number, 0);
    EXPECT_EQ(db.timetable.back().week, -1);
    EXPECT_EQ(db.timetable.back().day, 7);
    EXPECT_EQ(db.timetable.back().number, 14);
    for (const TLessonRec &l : db.timetable) {
        EXPECT_LT(l.week, 0) << "the timeline mode starts empty";
        EXPECT_TRUE(l.subject.isEmpty());
    }

    // An existing file is read and sorted, not replaced.
    std::vector<TLessonRec> two(2);
    two[0].week = 2;
    two[0].subject = "Late";
    two[1].week = 1;
    two[1].subject = "Early";
    QByteArray data(2 * TLessonRec::size, '\0');
    two[0].encode(data.data());
    two[1].encode(data.data() + TLessonRec::size);
    ASSERT_TRUE(writefile(file(dbfile::timetable), data));
    ASSERT_TRUE(db.loadtimetable());
    ASSERT_EQ(db.timetable.size(), 2u);
    EXPECT_EQ(db.timetable[0].subject, QStringLiteral("Early"));
    // The two-record file is still two records long, so loading did not replace it with the
    // default.
    EXPECT_EQ(filesize(dbfile::timetable), 2 * TLessonRec::size);
}

TEST_F(DatabaseTest, AMissingSubjectsFileGetsTheDefaultSubjects)
{
    ASSERT_TRUE(db.loadsubjects());
    ASSERT_EQ(db.subjects.size(), 12u);
    EXPECT_EQ(db.subjects.front().name, QStringLiteral("English"));
    EXPECT_EQ(db.subjects.back().name, QStringLiteral("Physical education"));
    EXPECT_EQ(filesize(dbfile::subjects), 12 * TSubjectRec::size);
    // A default subject's marks are each empty, white (0xFFFFFF) and of weight 1.0.
    for (const TMarkRec &m : db.subjects[3].marks) {
        EXPECT_TRUE(m.mark.isEmpty());
        EXPECT_EQ(m.color, 0xFFFFFF);
        EXPECT_EQ(m.weight, 1.0);
    }

    // The list follows the program language; names are cut to 30 characters.
    QTemporaryDir other;
    // Built without a message callback; defaultsubjects is set before the load so the missing file
    // is filled from this list.
    Database translated(other.path());
    translated.defaultsubjects = {QStringLiteral("Matematika"), QString(40, QLatin1Char('z'))};
    ASSERT_TRUE(translated.loadsubjects());
    ASSERT_EQ(translated.subjects.size(), 2u);
    EXPECT_EQ(translated.subjects[1].name, QString(30, QLatin1Char('z')));
}

TEST_F(DatabaseTest, SubjectsWithAnEmptyNameAreSkippedWhenLoading)
{
    // Three record slots; the middle one stays all zero and is skipped, so "Music" moves from slot
    // 2 to index 1.
    QByteArray data(3 * TSubjectRec::size, '\0');
    TSubjectRec s;
    s.name = "Art";
    s.encode(data.data());
    s.name = "Music";
    s.encode(data.data() + 2 * TSubjectRec::size);
    ASSERT_TRUE(writefile(file(dbfile::subjects), data));
    ASSERT_TRUE(db.loadsubjects());
    ASSERT_EQ(db.subjects.size(), 2u);
    EXPECT_EQ(db.subjects[1].name, QStringLiteral("Music"));
}

TEST_F(DatabaseTest, CategoryListsAreCrLfLinesOfTheUserCategories)
{
    // Each name ends in CR LF, the last one too.
    ASSERT_TRUE(db.savecategories({"School", "Home"}, dbfile::categories));
    EXPECT_EQ(readfile(file(dbfile::categories)), QByteArray("School\r\nHome\r\n"));

    // A category named as the default category's caption, in this language
    // or in another (made while the program spoke Czech), is a category
    // like any other: stored, and read back.
    db.unfiled = QStringLiteral("Neza\u0159azen\u00e9");
    const QStringList names = {QStringLiteral("\u0160kola"), "Unfiled", QStringLiteral("Neza\u0159azen\u00e9")};
    ASSERT_TRUE(db.savecategories(names, dbfile::categories));
    // One byte per character: the five-character "Škola" takes five bytes.
    EXPECT_EQ(readfile(file(dbfile::categories)), QByteArray("\x8akola\r\nUnfiled\r\nNeza\xf8" "azen\xe9\r\n"));
    QStringList loaded;
    // loadcategories returns the names sorted by sortalphabetically, not in file order.
    db.loadcategories(dbfile::categories, loaded);
    QStringList sorted = names;
    sortalphabetically(sorted);
    EXPECT_EQ(loaded, sorted);

    // loadlist accepts LF, CR LF and a last line with no line end.
    ASSERT_TRUE(writefile(file(dbfile::memocategories), "a\nb\r\nc"));
    EXPECT_EQ(db.loadlist(dbfile::memocategories), QStringList({"a", "b", "c"}));
    // A missing list counts as absent and loads empty, with no report.
    EXPECT_FALSE(db.listexists(QStringLiteral("nothing.dat")));
    EXPECT_TRUE(db.loadlist(QStringLiteral("nothing.dat")).isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

// Category lists are shown in the user's alphabetical order: in Czech "Š"
// is a letter of its own after "S", and case does not count.
TEST_F(DatabaseTest, CategoriesSortAsTheUsersLanguageDoes)
{
    // The default locale is saved and put back before the expectation, so a failure here cannot
    // leave Czech collation in place for later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    // The unfiled caption is set to a name that is not in the file, so all three rows are ordinary
    // categories.
    db.unfiled = QStringLiteral("unfiled");
    ASSERT_TRUE(writefile(file(dbfile::categories), "Zahrada\r\n\x8akola\r\nSport\r\n"));
    QStringList rows;
    db.loadcategories(dbfile::categories, rows);
    QLocale::setDefault(before);
    EXPECT_EQ(rows, QStringList({"Sport", QStringLiteral("\u0160kola"), "Zahrada"}));
}

// Views refresh themselves from the database: every load and save tells
// what kind changed, and a whole reload tells once more at its end.
TEST_F(DatabaseTest, LoadsAndSavesTellWhatChanged)
{
    ASSERT_TRUE(db.createfolders());
    QList<DbKind> kinds;
    QList<bool> duringload;
    // Records each kind and whether loading() was true when it was signalled.
    QObject::connect(&db, &Database::changed, [&](DbKind kind) {
        kinds << kind;
        duringload << db.loading();
    });
    int reloads = 0;
    QObject::connect(&db, &Database::reloaded, [&] {
        ++reloads;
        EXPECT_FALSE(db.loading());
    });

    db.savecontacts();
    db.savecalitems();
    db.savetasks();
    db.savetimetable();
    db.savesubjects();
    db.savecategories({"Home"}, dbfile::categories);
    // Saving the custom melodies list reports the melodies kind.
    db.savelist(dbfile::custommelodies, {});
    // setnamedays both stores the list and signals namedays.
    db.setnamedays({"Vera"});
    EXPECT_EQ(kinds, QList<DbKind>({DbKind::contacts, DbKind::calendar, DbKind::tasks, DbKind::timetable,
                                    DbKind::subjects, DbKind::categories, DbKind::melodies, DbKind::namedays}));
    EXPECT_EQ(db.namedays, QStringList({"Vera"}));
    EXPECT_EQ(reloads, 0);

    kinds.clear();
    duringload.clear();
    // loadall signals each kind while loading() is true, then sends reloaded once with loading()
    // back to false.
    db.loadall();
    EXPECT_EQ(reloads, 1);
    for (DbKind kind : {DbKind::contacts, DbKind::calendar, DbKind::subjects, DbKind::tasks, DbKind::categories,
                        DbKind::timetable})
        EXPECT_TRUE(kinds.contains(kind)) << int(kind);
    EXPECT_FALSE(duringload.contains(false)) << "every load of a reload says it is one";
    EXPECT_EQ(db.taskcategories, QStringList({"Home"}));
}

TEST_F(DatabaseTest, TheVersionFileHoldsExactlyTwoPointOne)
{
    EXPECT_FALSE(db.hasversionfile());
    // The version is written as "2.1" with no line end.
    ASSERT_TRUE(db.writeversion());
    EXPECT_EQ(readfile(file(dbfile::dbversion)), QByteArray("2.1"));
    EXPECT_EQ(db.readversion(), QStringLiteral("2.1"));

    ASSERT_TRUE(writefile(file(dbfile::dbversion), "1.0\r\nnotes"));
    // Only the text before the first line end counts.
    EXPECT_EQ(db.readversion(), QStringLiteral("1.0"));
    ASSERT_TRUE(writefile(file(dbfile::dbversion), ""));
    // An empty file gives an empty string, not a missing value.
    EXPECT_EQ(db.readversion(), QString());
    QFile::remove(file(dbfile::dbversion));
    QString error;
    // A missing file gives no value and fills in the error text.
    EXPECT_FALSE(db.readversion(&error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(DatabaseTest, AFailedSaveLeavesTheOldFileWholeAndIsReported)
{
    db.contacts = {contact("Ann"), contact("Bob")};
    ASSERT_TRUE(db.savecontacts());
    const std::optional<QByteArray> before = readfile(file(dbfile::contacts));

    db.contacts.push_back(contact("Cyril"));
    {
        // The limit lasts until the end of this block; it lets less than two records be written,
        // so the three-record save fails partway through.
        testsupport::FileSizeLimit limit(TContactRec::size + 10);
        EXPECT_FALSE(db.savecontacts());
    }
    // The old two-record file is still there byte for byte.
    EXPECT_EQ(readfile(file(dbfile::contacts)), before);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("contacts.dat")));
    // No partly written file is left beside it.
    EXPECT_EQ(QDir(db.dbpath()).entryList(QDir::Files), QStringList({"contacts.dat"}));
}

TEST_F(DatabaseTest, AFileThatCannotBeReadIsNotSavedOverUntilItLoads)
{
    // A folder in the file's place cannot be read as records.
    ASSERT_TRUE(QDir().mkpath(file(dbfile::tasks)));
    db.tasks.resize(1);
    db.tasks[0].text = "stale";
    EXPECT_FALSE(db.loadtasks());
    // A failed load still empties the array and marks the file read-only.
    EXPECT_TRUE(db.tasks.empty());
    EXPECT_TRUE(db.readonly(dbfile::tasks));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("tasks.dat")));

    // Each change that is not saved says so: it lasts only until the end.
    db.tasks.resize(1);
    db.tasks[0].text = "new";
    EXPECT_FALSE(db.savetasks());
    EXPECT_FALSE(db.savetasks());
    ASSERT_EQ(messages.size(), 3);
    for (const QString &message : {messages[1], messages[2]}) {
        // The message names the native path and repeats the reason the load failed.
        EXPECT_TRUE(message.startsWith(QStringLiteral("Your change was not saved to ") + QDir::toNativeSeparators(file(dbfile::tasks))))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("It is a folder, not a file."))) << "with the reason of the load";
    }
    EXPECT_TRUE(QFileInfo(file(dbfile::tasks)).isDir());
    // Read-only applies to one file at a time; contacts are untouched.
    EXPECT_FALSE(db.readonly(dbfile::contacts));

    // Once it loads again, saving works again.
    QDir(file(dbfile::tasks)).removeRecursively();
    // With the folder gone, the load creates an empty file and clears the read-only mark.
    EXPECT_TRUE(db.loadtasks());
    EXPECT_FALSE(db.readonly(dbfile::tasks));
    db.tasks.resize(1);
    db.tasks[0].text = "new";
    EXPECT_TRUE(db.savetasks());
    EXPECT_EQ(filesize(dbfile::tasks), TTaskRec::size);
}

// Whatever stands in place of contacts.dat, a contact added later is never
// saved over it, and each save says so instead of losing it silently.
TEST_F(DatabaseTest, ContactsAddedOverAFileThatCannotBeReadAreNotSavedAndSaySo)
{
    for (testsupport::Odd odd : testsupport::oddthings) {
        messages.clear();
        QFile::remove(file(dbfile::contacts));
        QDir(file(dbfile::contacts)).removeRecursively();
        ASSERT_TRUE(testsupport::makeodd(file(dbfile::contacts), odd));
        EXPECT_FALSE(db.loadcontacts()) << testsupport::oddname(odd);
        db.contacts.push_back(testsupport::contact("Added later"));
        EXPECT_FALSE(db.savecontacts()) << testsupport::oddname(odd);
        // One report comes from the load and one from the save.
        ASSERT_EQ(messages.size(), 2) << testsupport::oddname(odd);
        EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Your change was not saved to ")))
            << messages[1].toStdString();
        // The odd thing in place of the file is left as it was.
        EXPECT_TRUE(testsupport::isodd(file(dbfile::contacts), odd)) << testsupport::oddname(odd);
    }
}

TEST_F(DatabaseTest, AListThatCannotBeReadIsNotSavedOver)
{
    ASSERT_TRUE(QDir().mkpath(file(dbfile::categories)));
    // A folder in place of the list counts as existing, unlike a missing list.
    EXPECT_TRUE(db.listexists(dbfile::categories));
    // It loads as empty, with one report.
    EXPECT_TRUE(db.loadlist(dbfile::categories).isEmpty());
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(db.savecategories({"School"}, dbfile::categories));
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Your change was not saved"))) << messages[1].toStdString();
    EXPECT_TRUE(QFileInfo(file(dbfile::categories)).isDir());
}

TEST(DbMessage, FillsItsPlacesInOrder)
{
    // Places are filled in order; "#" and other text around them is kept as written.
    EXPECT_EQ((DbMessage{QStringLiteral("Unable to save %s:#%s"), {"a", "b"}}.text()),
              QStringLiteral("Unable to save a:#b"));
    // With fewer values than places, an unfilled %s stays in the text as written.
    EXPECT_EQ((DbMessage{QStringLiteral("100%s %s"), {"x"}}.text()), QStringLiteral("100x %s"));
}
