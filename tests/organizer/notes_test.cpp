// Notes without a window: file names, which category a file belongs to, and
// the file operations, which never replace another file.

#include "organizer/notes.h"

#include "database/database.h"
#include "organizer/counts.h"
#include "platform/shell.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using testsupport::readfile;
using testsupport::writefile;

namespace {

// Each test gets its own temporary folder holding a "memos" subfolder; files() lists the plain
// files there sorted by name.
class NotesTest : public ::testing::Test
{
protected:
    // QTemporaryDir makes only its own folder, so the memos subfolder is created here. dir is
    // declared before folder, so folder is built from a live dir.
    NotesTest() { QDir().mkpath(folder); }
    ~NotesTest() override
    {
        // Clears the program starter and web page opener. The last test sets them to lambdas that
        // capture its locals by reference, and those would dangle once that test returns.
        setprogramstarter({});
        setwebpageopener({});
    }

    QString file(const QString &name) const { return QDir(folder).filePath(name); }
    void put(const QString &name, const QByteArray &content = "x") const
    {
        ASSERT_TRUE(writefile(file(name), content));
    }
    QStringList files() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    QString folder = dir.filePath("memos");
};

} // namespace

TEST_F(NotesTest, FileNamesCarryTheCategoryBeforeTheName)
{
    // Category, a dot, the name, then ".rtf". With no category, the dot is dropped too.
    EXPECT_EQ(notefilename("school", "plan"), QStringLiteral("school.plan.rtf"));
    EXPECT_EQ(notefilename(QString(), "plan"), QStringLiteral("plan.rtf"));
    EXPECT_EQ(memofilename(folder, "school", "plan"), folder + "/school.plan.rtf");
}

TEST_F(NotesTest, AFileBelongsToACategoryOnlyWhenThatCategoryIsListed)
{
    const QStringList names = {"school.plan.rtf", "plan.rtf", "old.plan.rtf", "school.rtf", "School.trip.rtf",
                               "school.a.b.rtf"};
    const QStringList listed = {"school", "home"};
    // "School.trip.rtf" is not in "school" because the prefix must match the listed name's case.
    // "school.a.b.rtf" splits only at the first dot, giving "a.b".
    EXPECT_EQ(notesof(names, "school", listed), QStringList({"a.b", "plan"}));
    // A category no longer listed shows under the default one with its
    // prefix, as does a note merely named like a category.
    EXPECT_EQ(notesof(names, QString(), listed), QStringList({"old.plan", "plan", "school", "School.trip"}));
    EXPECT_TRUE(notesof(names, "home", listed).isEmpty());
}

TEST_F(NotesTest, OnlyRtfFilesAreNotes)
{
    put("plan.rtf");
    put("school.plan.rtf");
    put("readme.txt");
    put("shout.RTF");
    put(".hidden.rtf");
    put(".rtf");
    QDir(folder).mkdir("folder.rtf");
    // Only lower-case ".rtf" files with a name before the extension and not starting with a dot
    // count; a folder named like a note is ignored. The sort keeps the check independent of the
    // order notefiles returns.
    QStringList found = notefiles(folder);
    found.sort();
    EXPECT_EQ(found, QStringList({"plan.rtf", "school.plan.rtf"}));

    // The database root is the temporary folder itself, so its memos folder is the one filled
    // above.
    Database db(dir.path() + "/");
    EXPECT_EQ(countmemos(db), QStringLiteral("2")) << "the count is what the lists show, all categories";
    // A folder that does not exist gives no notes rather than an error.
    EXPECT_TRUE(notefiles(dir.filePath("missing")).isEmpty());
}

TEST_F(NotesTest, ANewNoteNeverReplacesAFile)
{
    // A new note is written with exactly the emptynote() content.
    EXPECT_EQ(createnote(folder, "school", "plan"), NoteResult::done);
    EXPECT_EQ(readfile(file("school.plan.rtf")), emptynote());
    EXPECT_TRUE(emptynote().contains("Arial") && emptynote().contains("\\fs20"));

    // The note named like the category goes beside it, not over it.
    put("school.rtf", "my words");
    // A default-category note named "school" would be the file school.rtf, which exists, so
    // nothing is written.
    EXPECT_EQ(createnote(folder, QString(), "school"), NoteResult::exists);
    EXPECT_EQ(readfile(file("school.rtf")), QByteArray("my words"));
}

TEST_F(NotesTest, NamesThatCannotBeFileNamesAreRefused)
{
    EXPECT_EQ(checknotename("school", "plan"), NoteName::ok);
    EXPECT_EQ(checknotename("../..", "plan"), NoteName::badcharacters) << "a category read from the list file";
    EXPECT_EQ(checknotename("a/b", "plan"), NoteName::badcharacters);
    EXPECT_EQ(checknotename(QString(), "x\ny"), NoteName::badcharacters);
    EXPECT_EQ(checknotename(QString(), QString()), NoteName::badcharacters);
    // The category is refused before any file is made, so nothing lands outside the memos folder.
    EXPECT_EQ(createnote(folder, "../escape", "plan"), NoteResult::badcharacters);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("escape.plan.rtf")));

    // 255 bytes at most: "ž" takes two.
    const QString category(100, QChar(0x17E));
    EXPECT_EQ(checknotename(category, QString(50, QLatin1Char('n'))), NoteName::ok); // 200 + 1 + 50 + 4
    // One more character gives 256 bytes, one past the limit.
    EXPECT_EQ(checknotename(category, QString(51, QLatin1Char('n'))), NoteName::toolong);
    // 60 n's give 200 + 1 + 60 + 4 = 265 bytes, so no file is created.
    EXPECT_EQ(createnote(folder, category, QString(60, QLatin1Char('n'))), NoteResult::toolong);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(NotesTest, RenamesNeverOverwriteAndMayChangeCase)
{
    put("plan.rtf", "plan");
    put("trip.rtf", "trip");
    // A rename that changes only letter case is accepted, and the file takes the new case.
    EXPECT_EQ(renamenote(folder, QString(), "plan", "Plan"), NoteResult::done);
    EXPECT_EQ(files(), QStringList({"Plan.rtf", "trip.rtf"}));
    // The target exists, so both files keep their names and contents.
    EXPECT_EQ(renamenote(folder, QString(), "Plan", "trip"), NoteResult::exists);
    EXPECT_EQ(readfile(file("trip.rtf")), QByteArray("trip"));
    EXPECT_EQ(readfile(file("Plan.rtf")), QByteArray("plan"));
    // A source note that does not exist gives failed.
    EXPECT_EQ(renamenote(folder, QString(), "gone", "other"), NoteResult::failed);
    // An over-long new name is refused, and the note keeps its old name.
    EXPECT_EQ(renamenote(folder, QString(), "Plan", QString(300, QLatin1Char('p'))), NoteResult::toolong);
    EXPECT_TRUE(QFileInfo::exists(file("Plan.rtf")));
}

TEST_F(NotesTest, DeletingRemovesOnlyTheNamedNotes)
{
    put("school.plan.rtf");
    put("school.trip.rtf");
    put("school.rtf");
    put("home.plan.rtf");
    EXPECT_TRUE(deletenote(folder, "home", "plan"));
    EXPECT_FALSE(deletenote(folder, "home", "plan")) << "already gone";
    // "missing" fails, so the result is false. plan and trip are still removed, and the
    // default-category note named school is left alone.
    EXPECT_FALSE(deletenotecategory(folder, "school", {"plan", "missing", "trip"}));
    EXPECT_EQ(files(), QStringList({"school.rtf"})) << "the others went despite the failure";
}

TEST_F(NotesTest, RenamingACategoryMovesItsNotesAndReportsWhatStayed)
{
    put("school.plan.rtf", "plan");
    put("school.trip.rtf", "trip");
    put("work.trip.rtf", "someone else's");
    // work.trip.rtf already exists, so trip stays under school while plan moves, and the whole
    // call reports failed.
    EXPECT_EQ(renamenotecategory(folder, "school", "work", {"plan", "trip"}), NoteResult::failed);
    EXPECT_EQ(files(), QStringList({"school.trip.rtf", "work.plan.rtf", "work.trip.rtf"}));
    EXPECT_EQ(readfile(file("work.trip.rtf")), QByteArray("someone else's"));

    // A name too long for one of the notes moves none of them.
    put("a.x.rtf");
    put(QStringLiteral("a.%1.rtf").arg(QString(200, QLatin1Char('y'))));
    // 60 b's + 1 + 200 y's + 4 = 265 bytes is too long for the second note, so the first one is
    // not moved either.
    EXPECT_EQ(renamenotecategory(folder, "a", QString(60, QLatin1Char('b')),
                                 {"x", QString(200, QLatin1Char('y'))}),
              NoteResult::toolong);
    EXPECT_TRUE(QFileInfo::exists(file("a.x.rtf")));
    // A slash in the new category is refused.
    EXPECT_EQ(renamenotecategory(folder, "a", "b/c", {"x"}), NoteResult::badcharacters);
    EXPECT_EQ(renamenotecategory(folder, "a", "A", {"x"}), NoteResult::done) << "case only";
    EXPECT_TRUE(QFileInfo::exists(file("A.x.rtf")));
}

TEST_F(NotesTest, OutsideEditorsGetThePathAsOneArgument)
{
    QString program;
    QStringList arguments;
    // Records the program and arguments instead of starting anything, and reports success.
    setprogramstarter([&](const QString &p, const QStringList &a) {
        program = p;
        arguments = a;
        return true;
    });
    QList<QUrl> opened;
    setwebpageopener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    // The quotes, blanks and semicolon in the path check that it reaches the program unchanged as
    // a single argument, not split or read by a shell.
    const QString path = file("my \"school\" plan; rm x.rtf");
    QObject context;
    // Runs openexternal and returns what it passes to its callback, expecting the callback to run
    // before openexternal returns.
    const auto open = [&](int choice, const QString &chosen) {
        std::optional<bool> answer;
        openexternal(choice, chosen, path, &context, [&](bool ok) { answer = ok; });
        EXPECT_TRUE(answer.has_value()) << "the stand-ins answer at once";
        return answer.value_or(false);
    };
    // Choice 3 starts the chosen program with the note's path.
    EXPECT_TRUE(open(3, "/opt/editor/bin/edit"));
    EXPECT_EQ(program, QStringLiteral("/opt/editor/bin/edit"));
    EXPECT_EQ(arguments, QStringList({path}));

    // Choice 1 opens the note as a local file URL through the web page opener.
    EXPECT_TRUE(open(1, QString()));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), path);

    program.clear();
    EXPECT_FALSE(open(3, QString())) << "no program chosen";
    // A program name made only of blanks counts as none, and nothing is started.
    EXPECT_FALSE(open(3, "   "));
    EXPECT_TRUE(program.isEmpty());
    // Choice 0 fails even with a program given.
    EXPECT_FALSE(open(0, "/bin/true"));
    // Choice 2 succeeds exactly when wordprocessor() finds a program.
    EXPECT_EQ(open(2, QString()), !wordprocessor().isEmpty());
}
