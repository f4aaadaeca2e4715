// The Tasks page: categories, the check list and its edits.

#include "organizer/ui/taskspage.h"

#include "database/database.h"
#include "database/recordsample.h"
#include "database/settings.h"
#include "organizer/counts.h"
#include "organizer/tasks.h"
#include "platform/clock.h"
#include "testsupport.h"
#include "uitestsupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using testsupport::listrows;
using testsupport::readfile;
using testsupport::RecordingPrompter;
using testsupport::task;

namespace {

// The fixture works as the Notes one does: each test gets a new temporary folder, members are
// built in declaration order, and the page comes last after everything it is handed.
class TasksPageTest : public ::testing::Test
{
protected:
    TasksPageTest()
    {
        db.createfolders();
    }

    // The tasks are saved to disk and then reloaded with the category list, so the page starts
    // from what the files hold.
    void load(const std::vector<TTaskRec> &tasks, const QStringList &categories)
    {
        db.tasks = tasks;
        db.savetasks();
        db.savelist(dbfile::categories, categories);
        db.loadall();
    }

    QListWidget *categories() const { return page.findChild<QListWidget *>("ListBox2"); }
    QListWidget *checklist() const { return page.findChild<QListWidget *>("CheckListBox1"); }
    // The heading counts the rows shown for the chosen category, as in "Tasks: (2)".
    QString heading() const { return page.findChild<QLabel *>("Label18")->text(); }
    void choose(const QString &category) { testsupport::chooserow(categories(), category); }
    // Texts come in file order across all categories. A deleted task leaves its record with an
    // empty text, so it shows here as "".
    QStringList texts() const
    {
        QStringList out;
        for (const TTaskRec &t : db.tasks)
            out << t.text.text();
        return out;
    }
    // An unreadable file gives "missing", so comparisons still run.
    QByteArray taskfile() const { return readfile(db.path(dbfile::tasks)).value_or("missing"); }

    QTemporaryDir dir;
    Database db{dir.filePath("Quillmoter/")};
    Settings settings;
    Clock clock;
    RecordingPrompter answers;
    QStringList replies;
    QStringList asked;
    QList<NameKept> kepts; // where each text asked for is kept
    // Answers in place of the name dialog; a test may put the real one here.
    NameAsker askname = [this](const QString &caption, const QString &prompt, const QString &initial, bool,
                               NameKept kept, const NameCheck &) {
        // Unlike the Notes fixture, the checkname flag is not recorded.
        asked << caption + "|" + prompt + "|" + initial;
        kepts << kept;
        return replies.isEmpty() ? QString() : replies.takeFirst();
    };
    // Calls askname each time, so a test can swap in the real dialog after the page is built.
    TasksPage page{db, settings, clock, [this](const QString &caption, const QString &prompt, const QString &initial,
                                               bool checkname, NameKept kept, const NameCheck &check) {
                       return askname(caption, prompt, initial, checkname, kept, check);
                   }};
};

} // namespace

TEST_F(TasksPageTest, ChoosingACategoryListsItsTasksAndStoresNothing)
{
    // task takes a text, an optional category and a done flag; "u1" has no category and so belongs
    // to the default.
    load({task("a1", "School", true), task("u1"), task("a2", "School"), task("h1", "Home", true)},
         {"School", "Home"});
    EXPECT_EQ(listrows(categories()), QStringList({"Home", "School", "Unfiled"}));
    EXPECT_EQ(categories()->currentRow(), 0);
    EXPECT_EQ(listrows(checklist()), QStringList({"h1"}));

    // Ticking the boxes of done tasks while filling the list must not write anything, so the
    // file's bytes are compared before and after.
    const QByteArray before = taskfile();
    choose("School");
    EXPECT_EQ(listrows(checklist()), QStringList({"a1", "a2"}));
    EXPECT_EQ(checklist()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(checklist()->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(checklist()->currentRow(), 0);
    EXPECT_EQ(heading(), QStringLiteral("Tasks: (2)"));
    choose("Unfiled");
    // The default row stands for tasks with an empty category.
    EXPECT_EQ(page.gettaskcategory(), QString());
    EXPECT_EQ(listrows(checklist()), QStringList({"u1"}));
    EXPECT_EQ(taskfile(), before) << "filling the list flips and saves nothing";
    EXPECT_TRUE(db.tasks[0].done);
    EXPECT_FALSE(db.tasks[2].done);
}

TEST_F(TasksPageTest, ATickSetsTheDoneFlagToTheBoxAndTheCountFollows)
{
    load({task("a"), task("b"), task("c", "", true), task("d"), task("e", "", true)}, {});
    // The count is open tasks over all tasks: a, b and d are open of five, giving "3/5", and
    // ticking b makes it "2/5".
    EXPECT_EQ(counttasks(db), QStringLiteral("3/5"));
    checklist()->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(db.tasks[1].done);
    EXPECT_EQ(counttasks(db), QStringLiteral("2/5"));
    db.loadtasks();
    EXPECT_TRUE(db.tasks[1].done) << "saved at once";

    // A repeated report of the same state does not toggle the flag back.
    page.CheckListBox1ClickCheck(1);
    EXPECT_TRUE(db.tasks[1].done);
    checklist()->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(db.tasks[2].done);
}

TEST_F(TasksPageTest, NewTasksGoAtTheEndOrBeforeTheSelectedOne)
{
    load({task("a1", "A"), task("b1", "B"), task("a2", "A")}, {"A", "B"});
    choose("A");
    // The new task goes after the last task in the file, with category A taken from the chosen
    // row.
    replies = {"end"};
    page.BitBtn10Click();
    EXPECT_EQ(asked.value(0), QStringLiteral("Task|Text:|"));
    EXPECT_EQ(listrows(checklist()), QStringList({"a1", "a2", "end"}));
    EXPECT_EQ(checklist()->currentRow(), 2) << "the new task is selected";
    EXPECT_EQ(heading(), QStringLiteral("Tasks: (3)"));

    checklist()->setCurrentRow(1);
    replies = {"before a2"};
    // With row 1 (a2) current, the new task goes before a2 in the file too, after b1, which is
    // hidden in another category.
    page.Pedoznaenoupozici1Click();
    EXPECT_EQ(listrows(checklist()), QStringList({"a1", "before a2", "a2", "end"}));
    EXPECT_EQ(texts(), QStringList({"a1", "b1", "before a2", "a2", "end"}));
    // The rows lead to their tasks: a tick on the new row is its task's.
    checklist()->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(db.tasks[2].done);
    EXPECT_FALSE(db.tasks[3].done);
    db.loadtasks();
    EXPECT_EQ(texts(), QStringList({"a1", "b1", "before a2", "a2", "end"})) << "saved";

    // A cancelled dialog adds nothing.
    page.BitBtn10Click();
    EXPECT_EQ(checklist()->count(), 4);
}

TEST_F(TasksPageTest, SeparatorsAreTasksOfDashes)
{
    load({}, {});
    // A plain line is added without asking for any text.
    page.Oddlovacrunakonec1Click();
    EXPECT_TRUE(asked.isEmpty()) << "a line asks for nothing";
    replies = {"Exams"};
    page.Oddlovacnadpis1Click();
    // With no reply left, the heading separator falls back to a plain line.
    page.Oddlovacnadpis1Click(); // cancelled: a plain line
    ASSERT_EQ(db.tasks.size(), 3u);
    EXPECT_EQ(db.tasks[0].text, lineseparator());
    EXPECT_EQ(db.tasks[1].text, headlineseparator("Exams"));
    EXPECT_EQ(db.tasks[2].text, lineseparator());
    // Separators count as open tasks, so three of three are open.
    EXPECT_EQ(counttasks(db), QStringLiteral("3/3"));
    EXPECT_EQ(readfile(db.path(dbfile::tasks))->mid(2, 10), QByteArray(10, char(0x97)));
}

TEST_F(TasksPageTest, RenamingATaskReplacesItsTextInRecordAndRow)
{
    load({task("old"), task("other")}, {});
    replies = {"new"};
    // The current row, 0 in the only (default) category, is edited with its old text as the
    // initial text.
    page.CheckListBox1DblClick();
    EXPECT_EQ(asked.value(0), QStringLiteral("Task|Text:|old"));
    EXPECT_EQ(listrows(checklist()), QStringList({"new", "other"}));
    EXPECT_EQ(db.tasks[0].text, QStringLiteral("new"));
    page.CheckListBox1DblClick(); // cancelled
    EXPECT_EQ(db.tasks[0].text, QStringLiteral("new"));

    // Enter in the list renames too.
    replies = {"by key"};
    QTest::keyClick(checklist(), Qt::Key_Return);
    EXPECT_EQ(db.tasks[0].text, QStringLiteral("by key"));
}

TEST_F(TasksPageTest, DeletingARowSelectsTheNextOrTheLast)
{
    // x belongs to category B, so the default rows are a, b and c.
    load({task("a"), task("x", "B"), task("b"), task("c")}, {"B"});
    choose("Unfiled");
    checklist()->setCurrentRow(2);
    answers.answer = mb::idno;
    page.BitBtn11Click();
    EXPECT_EQ(checklist()->count(), 3);
    answers.answer = mb::idyes;
    // Deleting c empties its record's text rather than removing it; the file keeps four records.
    page.BitBtn11Click();
    EXPECT_EQ(answers.questions.back(), QStringLiteral("Delete task?"));
    EXPECT_EQ(listrows(checklist()), QStringList({"a", "b"}));
    // c was the last row, so the row above it becomes current.
    EXPECT_EQ(checklist()->currentRow(), 1) << "the last row was deleted: the row above";
    EXPECT_EQ(texts(), QStringList({"a", "x", "b", ""}));
    checklist()->setCurrentRow(0);
    QTest::keyClick(checklist(), Qt::Key_Delete);
    EXPECT_EQ(listrows(checklist()), QStringList({"b"}));
    EXPECT_EQ(checklist()->currentRow(), 0);
    page.BitBtn11Click();
    EXPECT_EQ(checklist()->count(), 0);
    EXPECT_EQ(heading(), QStringLiteral("Tasks: (0)"));
    // Emptied records are not counted: only x remains, open, making "1/1".
    EXPECT_EQ(counttasks(db), QStringLiteral("1/1"));
}

TEST_F(TasksPageTest, AccomplishedTasksGoFromOneCategoryOrFromAll)
{
    load({task("a", "A", true), task("b", "B", true), task("c", "A"), task("d", "", true)}, {"A", "B"});
    choose("A");
    // Only done tasks in category A are emptied; c is open and stays.
    page.Vttokategorii1Click();
    EXPECT_EQ(answers.questions.back(), QStringLiteral("Delete all accomplished tasks in selected category?"));
    EXPECT_EQ(texts(), QStringList({"", "b", "c", "d"}));
    EXPECT_EQ(listrows(checklist()), QStringList({"c"}));
    // Every done task is emptied, here b in category B and d in the default one.
    page.Vevechkategorich1Click();
    EXPECT_EQ(answers.questions.back(), QStringLiteral("Delete all accomplished tasks?"));
    EXPECT_EQ(texts(), QStringList({"", "", "c", ""}));
}

TEST_F(TasksPageTest, MovingTradesPlacesInTheFileAndKeepsTheTaskSelected)
{
    // A's rows a1, a2 and a3 sit at file indices 0, 2 and 3, with b1 between them.
    load({task("a1", "A"), task("b1", "B"), task("a2", "A", true), task("a3", "A")}, {"A", "B"});
    choose("A");
    checklist()->setCurrentRow(1);
    // Moving a2 up swaps its file place with a1 (indices 0 and 2); b1 keeps its place, and a2's
    // tick goes with it.
    page.BitBtn19Click();
    EXPECT_EQ(listrows(checklist()), QStringList({"a2", "a1", "a3"}));
    EXPECT_EQ(checklist()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(checklist()->currentRow(), 0);
    EXPECT_EQ(texts(), QStringList({"a2", "b1", "a1", "a3"}));
    page.BitBtn19Click(); // the first row stays
    EXPECT_EQ(texts(), QStringList({"a2", "b1", "a1", "a3"}));
    page.BitBtn20Click();
    page.BitBtn20Click();
    // Two moves down swap a2 first with a1 and then with a3, ending at index 3; the current row
    // follows it to 2.
    EXPECT_EQ(texts(), QStringList({"a1", "b1", "a3", "a2"}));
    EXPECT_EQ(checklist()->currentRow(), 2);
    page.BitBtn20Click(); // the last row stays
    // Reloading shows that the order and the done flag were saved.
    db.loadtasks();
    EXPECT_EQ(texts(), QStringList({"a1", "b1", "a3", "a2"}));
    EXPECT_TRUE(db.tasks[3].done);
}

TEST_F(TasksPageTest, NewCategoriesTakeTheirPlaceAndDuplicatesAreRefused)
{
    load({}, {"School"});
    choose("Unfiled");
    // Duplicates are refused ignoring case, including the default row's caption; the refusal is an
    // error box with an error icon.
    for (const char *taken : {"school", "UNFILED"}) {
        replies = {taken};
        page.BitBtn3Click();
        EXPECT_EQ(answers.boxes.back().text, CategoryPage::categoryexists);
        EXPECT_EQ(answers.boxes.back().caption, QStringLiteral("Error"));
        EXPECT_EQ(answers.boxes.back().flags, mb::iconerror);
    }
    replies = {"Art"};
    page.BitBtn3Click();
    EXPECT_EQ(asked.value(0), QStringLiteral("Category|Enter category name:|"));
    EXPECT_EQ(listrows(categories()), QStringList({"Art", "School", "Unfiled"}));
    EXPECT_EQ(categories()->currentItem()->text(), QStringLiteral("Unfiled")) << "the selection stays";
    // The default row is never written to the categories file.
    EXPECT_EQ(readfile(db.path(dbfile::categories)), std::optional<QByteArray>("Art\r\nSchool\r\n"));
    page.BitBtn3Click(); // cancelled
    EXPECT_EQ(categories()->count(), 3);
}

// Tasks and their categories are kept in windows-1250 files: the name
// dialog is told so for each, and refuses what those files cannot hold.
TEST_F(TasksPageTest, TaskTextsAndCategoriesAreKeptInTheirFiles)
{
    load({task("t1", "School")}, {"School"});
    choose("School");
    // The four calls below take these replies in order; each text is reported as kept in a list
    // file.
    replies = {"t2", "t3", "Art", "Arts"};
    page.BitBtn10Click();           // a new task
    page.CheckListBox1DblClick();   // its text edited
    page.BitBtn3Click();            // a new category
    choose("Art");
    page.BitBtn16Click();           // a renamed category
    EXPECT_EQ(kepts, QList<NameKept>(4, NameKept::inlistfile));

    TForm4 dialog;
    askname = dialog.asker();
    // The typed characters cannot be stored in the tasks file, so the dialog stays open; closing
    // it then cancels the new task.
    QTimer::singleShot(0, [&] {
        testsupport::typetext(dialog.edit(), QStringLiteral("\u5b66\u6821"));
        QTest::keyClick(dialog.edit(), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << "stays open to mend";
        dialog.close();
    });
    page.BitBtn10Click();
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(answers.boxes[0].text,
              QStringLiteral("These characters cannot be stored: \u5b66 \u6821\nPlease use other characters."));
    db.loadall();
    // Two tasks: t1 and t2 from earlier, with none added by the refused entry.
    EXPECT_EQ(db.tasks.size(), 2u) << "nothing was added";
}

TEST_F(TasksPageTest, RenamingACategoryTakesItsTasksAlong)
{
    load({task("s", "School"), task("h", "Home"), task("u")}, {"School", "Home"});
    choose("School");
    // A change of case only is not a clash with the category itself, and the task's category
    // follows.
    replies = {"SCHOOL"};
    page.BitBtn16Click();
    EXPECT_EQ(asked.value(0), QStringLiteral("Category|Enter category name:|School"));
    EXPECT_EQ(listrows(categories()), QStringList({"Home", "SCHOOL", "Unfiled"}));
    EXPECT_EQ(categories()->currentItem()->text(), QStringLiteral("SCHOOL"));
    EXPECT_EQ(db.tasks[0].category, QStringLiteral("SCHOOL"));
    EXPECT_EQ(listrows(checklist()), QStringList({"s"}));

    replies = {"home"};
    // "home" clashes with Home ignoring case, and the task's category stays as it was.
    page.BitBtn16Click();
    EXPECT_EQ(answers.boxes.back().text, CategoryPage::categoryexists);
    EXPECT_EQ(db.tasks[0].category, QStringLiteral("SCHOOL"));

    replies = {"Studies"};
    QTest::keyClick(categories(), Qt::Key_Return);
    EXPECT_EQ(listrows(categories()), QStringList({"Home", "Studies", "Unfiled"}));
    // After a reload the renamed list and the task's category come back from disk.
    db.loadall();
    EXPECT_EQ(db.taskcategories, QStringList({"Home", "Studies"}));
    EXPECT_EQ(db.tasks[0].category, QStringLiteral("Studies"));

    // The default category is neither renamed nor deleted.
    choose("Unfiled");
    asked.clear();
    page.BitBtn16Click();
    page.BitBtn4Click();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(categories()->count(), 3);
}

TEST_F(TasksPageTest, DeletingACategoryEmptiesOnlyItsTasks)
{
    // s2's category "school" differs in case from School, and deleting School leaves it alone.
    load({task("s", "School"), task("h", "Home"), task("u"), task("s2", "school")}, {"School", "Home"});
    choose("School");
    answers.answer = mb::idno;
    page.BitBtn4Click();
    EXPECT_EQ(categories()->count(), 3);
    answers.answer = mb::idyes;
    QTest::keyClick(categories(), Qt::Key_Delete);
    EXPECT_EQ(answers.questions.back(), QStringLiteral("Delete selected category with all included tasks?"));
    EXPECT_EQ(texts(), QStringList({"", "h", "u", "s2"}));
    EXPECT_EQ(listrows(categories()), QStringList({"Home", "Unfiled"}));
    EXPECT_EQ(categories()->currentRow(), 0);
    EXPECT_EQ(listrows(checklist()), QStringList({"h"}));
    EXPECT_EQ(readfile(db.path(dbfile::categories)), std::optional<QByteArray>("Home\r\n"));
    // h, u and s2 are open and the emptied record is not counted, giving "3/3".
    EXPECT_EQ(counttasks(db), QStringLiteral("3/3"));
}

// "Unfiled" made as a category while the program spoke Czech, where the
// default category is "Neza\u0159azen\u00e9": back in English the list shows
// it beside the default category, which is known by its row, each with its
// own tasks, and the category is never dropped from the file.
TEST_F(TasksPageTest, ACategoryNamedAsTheDefaultOneStaysACategoryInEitherLanguage)
{
    const QString czech = QStringLiteral("Neza\u0159azen\u00e9");
    // The default caption is set before load, so the page lists the Czech caption as the default
    // row.
    db.unfiled = czech;
    load({task("filed", "Unfiled"), task("loose")}, {"School"});
    const auto click = [this](const char *button) {
        QTest::mouseClick(page.findChild<QAbstractButton *>(QLatin1String(button)), Qt::LeftButton);
    };
    replies = {"Unfiled"};
    click("BitBtn3");
    // "Unfiled" is not the default caption at this point, so it is added as an ordinary category
    // with no box.
    EXPECT_TRUE(answers.boxes.empty());
    EXPECT_EQ(listrows(categories()), QStringList({czech, "School", "Unfiled"}));
    replies = {czech};
    click("BitBtn3");
    EXPECT_EQ(answers.boxes.back().text, CategoryPage::categoryexists) << "the caption is taken in its language";

    // Back in English: two rows "Unfiled", the category's and the default one.
    db.unfiled = QStringLiteral("Unfiled");
    db.loadall();
    ASSERT_EQ(listrows(categories()), QStringList({"School", "Unfiled", "Unfiled"}));
    // Row 1 is the category named "Unfiled" and row 2 the default one; gettaskcategory tells them
    // apart.
    categories()->setCurrentRow(1);
    EXPECT_EQ(page.gettaskcategory(), QStringLiteral("Unfiled"));
    EXPECT_EQ(listrows(checklist()), QStringList({"filed"}));
    categories()->setCurrentRow(2);
    EXPECT_EQ(page.gettaskcategory(), QString());
    EXPECT_EQ(listrows(checklist()), QStringList({"loose"}));

    // The default row is neither renamed nor deleted.
    asked.clear();
    click("BitBtn16");
    click("BitBtn4");
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(answers.questions.empty());

    // The next save of the categories keeps it.
    replies = {"Home"};
    // Saving the list after adding Home keeps the category named "Unfiled", because only the
    // default row is left out.
    click("BitBtn3");
    EXPECT_EQ(readfile(db.path(dbfile::categories)), std::optional<QByteArray>("Home\r\nSchool\r\nUnfiled\r\n"));
    // The rows are now Home, School, Unfiled and Unfiled, and the default at row 3 is still
    // current.
    EXPECT_EQ(categories()->currentRow(), 3) << "the default row stays selected";
    EXPECT_EQ(listrows(checklist()), QStringList({"loose"}));

    // The category renamed takes its tasks along, the default one keeps its own.
    categories()->setCurrentRow(2);
    replies = {"Loose ends"};
    click("BitBtn16");
    EXPECT_EQ(listrows(categories()), QStringList({"Home", "Loose ends", "School", "Unfiled"}));
    // Task 0 was the category's task and follows it. Task 1 belongs to the default row and keeps
    // its empty category.
    EXPECT_EQ(db.tasks[0].category, QStringLiteral("Loose ends"));
    EXPECT_EQ(db.tasks[1].category, QString());
}
