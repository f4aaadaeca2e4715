// The Notes page: note categories, the notes of one, and their files.

#include "organizer/ui/notespage.h"

#include "database/database.h"
#include "database/settings.h"
#include "organizer/counts.h"
#include "platform/clock.h"
#include "platform/shell.h"
#include "testsupport.h"
#include "uitestsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using testsupport::listrows;
using testsupport::readfile;
using testsupport::RecordingPrompter;
using testsupport::writefile;

namespace {

// Each test builds a fresh fixture over a new temporary folder, so files from one test never show
// in another. Members are built in declaration order: dir before db, whose path lies inside it,
// and page last, after the database, settings, clock and recording lists it is handed.
class NotesPageTest : public ::testing::Test
{
protected:
    NotesPageTest()
    {
        // The folders must exist before load writes note files into the memos folder that note()
        // and files() point at.
        db.createfolders();
        // With memoedit at 0, opening a note goes to the page's edit callback recorded in edited,
        // as NotesOpenInTheChosenEditor checks; tests that want the desktop opener or an external
        // program set it to 1 or 3.
        settings.setnumber(Setting::memoedit, 0);
        // Each start is recorded as "program|arg|arg" and reports startworks, so a test makes
        // starting fail by setting startworks to false.
        setprogramstarter([this](const QString &program, const QStringList &arguments) {
            started << program + "|" + arguments.join("|");
            return startworks;
        });
        // The desktop opener records "default|" plus the local file, which memoedit 1 is expected
        // to produce.
        setwebpageopener([this](const QUrl &url) {
            started << "default|" + url.toLocalFile();
            return true;
        });
    }
    // Both hooks capture this, so they are cleared before the fixture dies; an empty opener brings
    // back the real one, which ANoteTheDesktopCannotOpenIsReported relies on.
    ~NotesPageTest() override
    {
        setprogramstarter({});
        setwebpageopener({});
    }

    // Each note file holds its own name as its content, so a later read shows which original a
    // renamed file came from. loadall runs last so that the page sees both the files and the
    // category list.
    void load(const QStringList &notefiles, const QStringList &categories)
    {
        for (const QString &name : notefiles)
            EXPECT_TRUE(writefile(note(name), name.toUtf8()));
        db.savelist(dbfile::memocategories, categories);
        db.loadall();
    }

    QString note(const QString &file) const { return QDir(db.path(dbfolder::memos)).filePath(file); }
    // Only plain files, sorted by name, so the expected lists below are in that order.
    QStringList files() const { return QDir(db.path(dbfolder::memos)).entryList(QDir::Files, QDir::Name); }
    // The lists are found by object name; findChild returns null if a name no longer matches, and
    // the test then crashes at its first use.
    QListWidget *categories() const { return page.findChild<QListWidget *>("ListBox3"); }
    QListWidget *notes() const { return page.findChild<QListWidget *>("memoslistbox"); }
    void choose(const QString &category) { testsupport::chooserow(categories(), category); }
    void select(const QString &name) { testsupport::chooserow(notes(), name); }
    // Returns an empty string when no box was shown, so a comparison with an expected message
    // fails instead of reading past the end.
    QString lastmessage() const { return answers.boxes.empty() ? QString() : answers.boxes.back().text; }

    QTemporaryDir dir;
    Database db{dir.filePath("Quillmoter/")};
    Settings settings;
    Clock clock;
    RecordingPrompter answers;
    QStringList replies, asked, edited, started;
    QList<NameKept> kepts; // where each name asked for is kept
    bool startworks = true;
    // Answers in place of the name dialog; a test may put the real one here.
    NameAsker askname = [this](const QString &caption, const QString &prompt, const QString &initial,
                               bool checkname, NameKept kept, const NameCheck &) {
        // For example, a new note with an empty initial text records "Note|Enter note
        // name:||checked".
        asked << caption + "|" + prompt + "|" + initial + (checkname ? "|checked" : "");
        kepts << kept;
        // Replies are used in order; once they run out an empty string comes back, which the tests
        // treat as a cancelled dialog.
        return replies.isEmpty() ? QString() : replies.takeFirst();
    };
    // The page's asker calls askname each time it is used, so a test that assigns dialog.asker()
    // to askname after construction makes the page show that dialog.
    NotesPage page{db, settings, clock,
                   [this](const QString &caption, const QString &prompt, const QString &initial, bool checkname,
                          NameKept kept, const NameCheck &check) {
                       return askname(caption, prompt, initial, checkname, kept, check);
                   },
                   [this](const QString &path, const QString &caption) { edited << path + "|" + caption; }};
};

} // namespace

TEST_F(NotesPageTest, EachCategoryListsItsNotesAndOrphansShowUnderTheDefault)
{
    // notes.txt is not an .rtf file and shows nowhere. old.plan.rtf names no listed category, so
    // it falls under the default as "old.plan", just as school.rtf shows there as "school".
    load({"school.plan.rtf", "school.trip.rtf", "plan.rtf", "old.plan.rtf", "school.rtf", "notes.txt"},
         {"school", "home"});
    // Rows are sorted ignoring case, and the default row is sorted among them (it lands in the
    // middle in RenamingACategoryMovesItsNotes).
    EXPECT_EQ(listrows(categories()), QStringList({"home", "school", "Unfiled"}));
    // The first row, "home", is selected, and it has no notes, so the note list starts empty.
    EXPECT_EQ(categories()->currentRow(), 0);
    EXPECT_TRUE(listrows(notes()).isEmpty());
    choose("school");
    EXPECT_EQ(listrows(notes()), QStringList({"plan", "trip"}));
    EXPECT_EQ(notes()->currentRow(), 0);
    // memofilename resolves a row's name within the chosen category: "plan" under school is
    // school.plan.rtf, while under the default it is plan.rtf.
    EXPECT_EQ(page.memofilename("plan"), note("school.plan.rtf"));
    choose("Unfiled");
    EXPECT_EQ(listrows(notes()), QStringList({"old.plan", "plan", "school"}));
    EXPECT_EQ(page.memofilename("school"), note("school.rtf"));
}

TEST_F(NotesPageTest, ANewNoteIsWrittenCountedAndOpened)
{
    load({}, {"school"});
    choose("school");
    // The spy is made after load, so it sees only what the new note reports.
    QSignalSpy told(&db, &Database::changed);
    replies = {"plan"};
    page.BitBtn40Click();
    // The empty initial text and the "checked" flag show that a new note starts blank and that its
    // name is checked.
    EXPECT_EQ(asked.value(0), QStringLiteral("Note|Enter note name:||checked"));
    EXPECT_EQ(files(), QStringList({"school.plan.rtf"}));
    EXPECT_EQ(readfile(note("school.plan.rtf")), emptynote());
    EXPECT_EQ(listrows(notes()), QStringList({"plan"}));
    // The new note opens at once in the built-in editor, captioned with its name.
    EXPECT_EQ(edited, QStringList({note("school.plan.rtf") + "|plan - Build-in editor"}));
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.last().value(0).value<DbKind>(), DbKind::notes);
    EXPECT_EQ(countmemos(db), QStringLiteral("1"));

    // Names are compared ignoring case, so "PLAN" is taken by plan and the existing file stays as
    // it was.
    replies = {"PLAN"};
    page.BitBtn40Click();
    EXPECT_EQ(lastmessage(), NotesPage::noteexists);
    EXPECT_EQ(files(), QStringList({"school.plan.rtf"}));
}

// A category's name is kept in "memocategories.dat", windows-1250: "\u03a9mega"
// became "?mega" there and left its notes under the default category. The
// name dialog refuses it with the text kept to mend. A note's own name is
// only its file's name, which holds it as typed.
TEST_F(NotesPageTest, ACategoryNameTheListCannotHoldIsRefusedButANoteNameIsKept)
{
    load({}, {});
    TForm4 dialog;
    // From here the page's asker shows this dialog and askname's recording lambda is no longer
    // called, which the final check on kepts proves.
    askname = dialog.asker();
    // The timer runs while BitBtn27Click waits for the dialog, so the keys reach an open dialog;
    // the first Enter is refused and the second, after the text is changed, closes it.
    QTimer::singleShot(0, [&] {
        testsupport::typetext(dialog.edit(), QStringLiteral("\u03a9mega"));
        QTest::keyClick(dialog.edit(), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << "stays open to mend";
        EXPECT_EQ(dialog.edit()->text(), QStringLiteral("\u03a9mega"));
        dialog.edit()->setText(QStringLiteral("Omega"));
        QTest::keyClick(dialog.edit(), Qt::Key_Return);
    });
    page.BitBtn27Click();
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(answers.boxes[0].text,
              QStringLiteral("These characters cannot be stored: \u03a9\nPlease use other characters."));
    EXPECT_EQ(listrows(categories()), QStringList({"Omega", "Unfiled"}));
    // The list file is written with CRLF line ends.
    EXPECT_EQ(readfile(db.path(dbfile::memocategories)), std::optional<QByteArray>("Omega\r\n"));

    choose("Omega");
    QTimer::singleShot(0, [&] {
        // A note name goes only into its file's name, so characters the category list cannot hold
        // are accepted here and no second box appears.
        testsupport::typetext(dialog.edit(), QStringLiteral("\u0417\u0430\u043c\u0435\u0442\u043a\u0430"));
        QTest::keyClick(dialog.edit(), Qt::Key_Return);
    });
    page.BitBtn40Click();
    EXPECT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(files(), QStringList({QStringLiteral("Omega.\u0417\u0430\u043c\u0435\u0442\u043a\u0430.rtf")}));
    // Reloading from disk shows that the name is read back from the file name as it was typed.
    db.loadall();
    choose("Omega");
    EXPECT_EQ(listrows(notes()), QStringList({QStringLiteral("\u0417\u0430\u043c\u0435\u0442\u043a\u0430")}));
    EXPECT_EQ(kepts, QList<NameKept>()) << "the real dialog was asked, not the stand-in";
}

// The pages tell the dialog where each name is kept.
TEST_F(NotesPageTest, NotesAreKeptAsFileNamesAndCategoriesInTheirList)
{
    load({"school.plan.rtf"}, {"school"});
    choose("school");
    // The four calls below take these replies in order: trip, voyage, home and house.
    replies = {"trip", "voyage", "home", "house"};
    page.BitBtn40Click(); // a new note
    select("plan");
    page.BitBtn38Click(); // a renamed note
    page.BitBtn27Click(); // a new category
    choose("school");
    page.BitBtn35Click(); // a renamed category
    EXPECT_EQ(kepts, QList<NameKept>({NameKept::asfilename, NameKept::asfilename, NameKept::inlistfile,
                                      NameKept::inlistfile}));
}

// An Unfiled note named like a category is its own note, beside that
// category's notes, and a second one never empties the first.
TEST_F(NotesPageTest, AnUnfiledNoteNamedLikeACategoryStaysApart)
{
    load({"school.plan.rtf"}, {"school"});
    choose("Unfiled");
    // A default-category note named "school" is the file school.rtf. It has no category prefix, so
    // it never mixes with school.*.rtf.
    replies = {"school"};
    page.BitBtn40Click();
    EXPECT_EQ(listrows(notes()), QStringList({"school"}));
    // Giving the file content lets the last check prove that the second "New" did not overwrite
    // it.
    ASSERT_TRUE(writefile(note("school.rtf"), "written in it"));
    choose("school");
    EXPECT_EQ(listrows(notes()), QStringList({"plan"})) << "no empty row in the category";
    choose("Unfiled");
    replies = {"school"};
    page.BitBtn40Click();
    EXPECT_EQ(lastmessage(), NotesPage::noteexists);
    EXPECT_EQ(readfile(note("school.rtf")), QByteArray("written in it"));
}

TEST_F(NotesPageTest, NamesTooLongForAFileAreRefusedPlainly)
{
    // The 200-letter category and the 60-letter note make "<category>.<note>.rtf" 200+1+60+4 = 265
    // characters, which the page refuses as too long.
    load({}, {QString(200, QLatin1Char('c'))});
    choose(QString(200, QLatin1Char('c')));
    replies = {QString(60, QLatin1Char('n'))};
    page.BitBtn40Click();
    EXPECT_EQ(lastmessage(), NotesPage::toolong);
    // A refused name writes no file and opens no editor.
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(edited.isEmpty());
}

TEST_F(NotesPageTest, RenamingANoteMovesItsFileButNeverOverAnother)
{
    load({"plan.rtf", "trip.rtf"}, {});
    choose("Unfiled");
    select("plan");
    // Only the case changes, yet the file is still renamed.
    replies = {"Plan"};
    page.BitBtn38Click();
    EXPECT_EQ(asked.value(0), QStringLiteral("Note|Enter note name:|plan|checked"));
    EXPECT_EQ(files(), QStringList({"Plan.rtf", "trip.rtf"})) << "a change of case is a rename";
    EXPECT_EQ(notes()->currentItem()->text(), QStringLiteral("Plan"));

    // "TRIP" matches trip.rtf ignoring case, so it is refused.
    replies = {"TRIP"};
    page.BitBtn38Click();
    EXPECT_EQ(lastmessage(), NotesPage::noteexists);

    // A file that appeared meanwhile is not replaced either.
    ASSERT_TRUE(writefile(note("zoo.rtf"), "zoo"));
    replies = {"zoo"};
    page.BitBtn38Click();
    EXPECT_EQ(lastmessage(), NotesPage::noteexists);
    EXPECT_EQ(readfile(note("zoo.rtf")), QByteArray("zoo"));
    // Plan.rtf still holds "plan.rtf", the content load gave the moved file.
    EXPECT_EQ(readfile(note("Plan.rtf")), QByteArray("plan.rtf"));

    // The file went away: the rename fails and says so.
    QFile::remove(note("trip.rtf"));
    select("trip");
    replies = {"gone"};
    page.BitBtn38Click();
    EXPECT_EQ(lastmessage(), NotesPage::renamefailed);
    EXPECT_EQ(answers.boxes.back().caption, QStringLiteral("Error"));
}

TEST_F(NotesPageTest, DeletingANoteSelectsTheNextOrTheLast)
{
    load({"a.rtf", "b.rtf", "c.rtf"}, {});
    choose("Unfiled");
    select("c");
    // With "no" as the answer the click deletes nothing.
    answers.answer = mb::idno;
    page.BitBtn41Click();
    EXPECT_EQ(files().size(), 3);
    answers.answer = mb::idyes;
    // The Delete key asks the same question and deletes the same way as BitBtn41Click.
    QTest::keyClick(notes(), Qt::Key_Delete);
    EXPECT_EQ(answers.questions.back(), NotesPage::deletequestion);
    EXPECT_EQ(files(), QStringList({"a.rtf", "b.rtf"}));
    // c was the last row, so the row above it, b, becomes current.
    EXPECT_EQ(notes()->currentItem()->text(), QStringLiteral("b"));
    EXPECT_EQ(countmemos(db), QStringLiteral("2"));

    // The answer is still "yes", but with a.rtf removed the deletion fails and the row is kept.
    QFile::remove(note("a.rtf"));
    select("a");
    page.BitBtn41Click();
    EXPECT_EQ(lastmessage(), NotesPage::deletefailed);
    EXPECT_EQ(listrows(notes()), QStringList({"a", "b"})) << "the row stays when the file could not go";
}

TEST_F(NotesPageTest, RenamingACategoryMovesItsNotes)
{
    load({"school.plan.rtf", "school.trip.rtf", "plan.rtf"}, {"school", "home"});
    choose("school");
    replies = {"School"};
    // Enter on the category list starts the rename, as BitBtn35Click does.
    QTest::keyClick(categories(), Qt::Key_Return);
    EXPECT_EQ(asked.value(0), QStringLiteral("Category|Enter category name:|school|checked"));
    // Each school.*.rtf file takes the new prefix, and the default note plan.rtf stays as it was.
    EXPECT_EQ(files(), QStringList({"School.plan.rtf", "School.trip.rtf", "plan.rtf"}));
    EXPECT_EQ(listrows(categories()), QStringList({"home", "School", "Unfiled"}));
    EXPECT_EQ(listrows(notes()), QStringList({"plan", "trip"}));
    EXPECT_EQ(readfile(db.path(dbfile::memocategories)), std::optional<QByteArray>("home\r\nSchool\r\n"));

    replies = {"HOME"};
    // The clash check ignores case and reports the category page's message.
    page.BitBtn35Click();
    EXPECT_EQ(lastmessage(), CategoryPage::categoryexists);

    // One note cannot move: the rest do, the category is renamed and the
    // note left behind shows under the default category.
    ASSERT_TRUE(writefile(note("work.trip.rtf"), "other"));
    replies = {"work"};
    page.BitBtn35Click();
    EXPECT_EQ(lastmessage(), NotesPage::renamesomefailed);
    EXPECT_EQ(listrows(categories()), QStringList({"home", "Unfiled", "work"}));
    EXPECT_EQ(readfile(note("work.trip.rtf")), QByteArray("other"));
    EXPECT_EQ(listrows(notes()), QStringList({"plan", "trip"}));
    choose("Unfiled");
    // With School no longer a category, the file left behind shows under the default as
    // "School.trip".
    EXPECT_EQ(listrows(notes()), QStringList({"plan", "School.trip"}));

    // The default category cannot be renamed or deleted.
    asked.clear();
    page.BitBtn35Click();
    page.BitBtn36Click();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(categories()->count(), 3);
}

TEST_F(NotesPageTest, ARenameThatWouldMakeAFileNameTooLongMovesNothing)
{
    // The second note's file is 2+200+4 = 206 characters; renaming "s" to 60 letters would make it
    // 60+1+200+4 = 265.
    load({"s.plan.rtf", QStringLiteral("s.%1.rtf").arg(QString(200, QLatin1Char('x')))}, {"s"});
    choose("s");
    replies = {QString(60, QLatin1Char('t'))};
    // One note that cannot take the new name stops the whole rename, so even s.plan.rtf, which
    // would fit, is left alone.
    page.BitBtn35Click();
    EXPECT_EQ(lastmessage(), NotesPage::toolong);
    EXPECT_EQ(categories()->currentItem()->text(), QStringLiteral("s"));
    EXPECT_TRUE(QFileInfo::exists(note("s.plan.rtf")));
}

TEST_F(NotesPageTest, DeletingACategoryDeletesItsNotesOnly)
{
    load({"school.plan.rtf", "school.trip.rtf", "school.rtf", "home.plan.rtf"}, {"school", "home"});
    choose("school");
    // The Delete key on the category list asks and deletes as BitBtn36Click does.
    QTest::keyClick(categories(), Qt::Key_Delete);
    EXPECT_EQ(answers.questions.back(), NotesPage::deletecategoryquestion);
    // school.rtf is the default note "school", not a note of the category, so it is kept.
    EXPECT_EQ(files(), QStringList({"home.plan.rtf", "school.rtf"}));
    EXPECT_EQ(listrows(categories()), QStringList({"home", "Unfiled"}));
    EXPECT_EQ(categories()->currentRow(), 0);
    EXPECT_EQ(listrows(notes()), QStringList({"plan"}));
    EXPECT_EQ(readfile(db.path(dbfile::memocategories)), std::optional<QByteArray>("home\r\n"));
    // The count "2" is home.plan.rtf and school.rtf.
    EXPECT_EQ(countmemos(db), QStringLiteral("2"));
}

// On a desktop without a program for rich text, the opener ends with an
// error some time after it started: "New" makes the note and then says so,
// naming the way out, as does a desktop without an opener at all.
TEST_F(NotesPageTest, ANoteTheDesktopCannotOpenIsReported)
{
    load({}, {});
    // At 1 a note goes to the desktop opener, the same mode that records "default|" in
    // NotesOpenInTheChosenEditor.
    settings.setnumber(Setting::memoedit, 1);
    setwebpageopener({}); // the real opener, found on the search path
    QTemporaryDir bin;
    // The only xdg-open on the search path writes an error and exits with 3, so the failure comes
    // only after the program ends.
    testsupport::fakeprogram(bin.path(), "xdg-open", "echo 'xdg-open: no method available' >&2; exit 3");
    // openfailed marks its line breaks with '#', and the box shows them as newlines.
    const QString failed = QString(NotesPage::openfailed).replace('#', '\n');
    {
        testsupport::SearchPath only(bin.path());
        replies = {"plan"};
        page.BitBtn40Click();
        EXPECT_EQ(files(), QStringList({"plan.rtf"}));
        // The failure is reported some time after the click returns, so the test waits up to 30
        // seconds for the box.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.boxes.empty(); }, 30000));
        EXPECT_EQ(lastmessage(), failed);
    }
    // With the program gone, there is no opener at all, and opening must report the same message.
    QDir(bin.path()).remove("xdg-open");
    // The old box is cleared so that the wait below sees only a new one.
    answers.boxes.clear();
    {
        testsupport::SearchPath only(bin.path());
        select("plan");
        QTest::keyClick(notes(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.boxes.empty(); }, 30000));
        EXPECT_EQ(lastmessage(), failed);
    }
    // Neither attempt reached the built-in editor, because memoedit is 1.
    EXPECT_TRUE(edited.isEmpty());
}

TEST_F(NotesPageTest, NotesOpenInTheChosenEditor)
{
    load({"school.my plan.rtf"}, {"school"});
    choose("school");
    const QString path = note("school.my plan.rtf");

    // With memoedit at 0, Enter opens the note in the built-in editor; the space in its name stays
    // in both the path and the caption.
    QTest::keyClick(notes(), Qt::Key_Return);
    EXPECT_EQ(edited, QStringList({path + "|my plan - Build-in editor"}));

    settings.setnumber(Setting::memoedit, 1);
    page.memoslistboxDblClick();
    // At 3 the program named in extedit is started with the note's path as its only argument.
    settings.setnumber(Setting::memoedit, 3);
    settings.settext(Setting::extedit, "/opt/editor");
    page.memoslistboxDblClick();
    EXPECT_EQ(started, QStringList({"default|" + path, "/opt/editor|" + path}));
    EXPECT_TRUE(answers.boxes.empty());

    // The starter now reports failure, and the page shows openfailed with its '#' marks turned
    // into line breaks.
    startworks = false;
    page.memoslistboxDblClick();
    EXPECT_EQ(lastmessage(), QString(NotesPage::openfailed).replace('#', '\n'));
    // An empty extedit also ends in openfailed; the boxes are cleared first so that the second
    // message is shown to be new.
    settings.settext(Setting::extedit, QString());
    answers.boxes.clear();
    page.memoslistboxDblClick();
    EXPECT_EQ(lastmessage(), QString(NotesPage::openfailed).replace('#', '\n'));

    // Nothing selected, nothing opened.
    notes()->clearSelection();
    started.clear();
    page.memoslistboxDblClick();
    EXPECT_TRUE(started.isEmpty());
}

// A note category named as the default category's caption (made in another
// language) keeps its notes apart from the default category's.
TEST_F(NotesPageTest, ACategoryNamedAsTheDefaultOneKeepsItsOwnNotes)
{
    // Unfiled.plan.rtf belongs to the category literally named "Unfiled", while plan.rtf and
    // trip.rtf belong to the default; the two rows share a caption.
    load({"Unfiled.plan.rtf", "plan.rtf", "trip.rtf"}, {"Unfiled"});
    ASSERT_EQ(listrows(categories()), QStringList({"Unfiled", "Unfiled"}));
    // Row 0 is the listed category and row 1 the default one. The default is told apart by its
    // row, not by its text.
    categories()->setCurrentRow(0);
    EXPECT_EQ(listrows(notes()), QStringList({"plan"}));
    EXPECT_EQ(page.memofilename("plan"), note("Unfiled.plan.rtf"));
    categories()->setCurrentRow(1);
    EXPECT_EQ(listrows(notes()), QStringList({"plan", "trip"}));
    EXPECT_EQ(page.memofilename("plan"), note("plan.rtf"));
    answers.answer = mb::idyes;
    // Even with "yes" ready, the default row asks no question and removes no file.
    page.BitBtn36Click(); // the default category is not deleted
    EXPECT_TRUE(answers.questions.empty());
    EXPECT_EQ(files(), QStringList({"Unfiled.plan.rtf", "plan.rtf", "trip.rtf"}));
}

// A name refused for any reason stays in the name dialog to mend: a note's
// name too long for its file or taken, a category's name that would make
// its notes' file names too long.
TEST_F(NotesPageTest, ARefusedNameStaysInTheDialogToMend)
{
    load({"plan.rtf", "school.trip.rtf"}, {"school"});
    TForm4 dialog;
    askname = dialog.asker();
    const auto answer = [&](const QStringList &refused, const QString &taken) {
        testsupport::answerafterrefusals(&dialog, dialog.edit(), refused, taken);
    };
    // 130 characters at two bytes each make the 260 bytes of the existing comment.
    const QString longname(130, QChar(0x017E)); // 260 bytes of a file name
    choose("Unfiled");
    // The dialog is refused twice, first as too long and then as taken ("PLAN" against plan.rtf),
    // giving one box each before "map" is accepted.
    answer({longname, QStringLiteral("PLAN")}, QStringLiteral("map"));
    page.BitBtn40Click();
    ASSERT_EQ(answers.boxes.size(), 2u);
    EXPECT_EQ(answers.boxes[0].text, toolongnamemessage);
    EXPECT_EQ(answers.boxes[1].text, NotesPage::noteexists);
    EXPECT_EQ(files(), QStringList({"map.rtf", "plan.rtf", "school.trip.rtf"}));

    select("map");
    // The rename goes through the same two refusals, so the box count goes from 2 to 4.
    answer({longname, QStringLiteral("Plan")}, QStringLiteral("chart"));
    page.BitBtn38Click();
    EXPECT_EQ(files(), QStringList({"chart.rtf", "plan.rtf", "school.trip.rtf"}));
    EXPECT_EQ(answers.boxes.size(), 4u);

    // "school" renamed: 125 letters fit the list, but not "<name>.trip.rtf".
    choose("school");
    // 125 such characters take 250 bytes; adding ".trip.rtf" gives 259 bytes, so the new name fits
    // the list but not the note's file name.
    answer({QString(125, QChar(0x017E))}, QStringLiteral("studies"));
    page.BitBtn35Click();
    ASSERT_EQ(answers.boxes.size(), 5u);
    EXPECT_EQ(answers.boxes[4].text, toolongnamemessage);
    EXPECT_EQ(files(), QStringList({"chart.rtf", "plan.rtf", "studies.trip.rtf"}));
}
