// The main window's life: start-up over a database folder, the navigation
// bar, hiding to the notification area and coming back, shutting down.

#include "mainwindow/ui/mainwindow.h"

#include "database/backup.h"
#include "database/database.h"
#include "database/journal.h"
#include "database/recordsample.h"
#include "database/recovery.h"
#include "database/settings.h"
#include "mainwindow/ui/navbar.h"
#include "mainwindow/ui/overviewpage.h"
#include "mainwindow/ui/program.h"
#include "platform/clock.h"
#include "platform/inifile.h"
#include "platform/wholefile.h"
#include "school/terms.h"
#include "school/ui/markspage.h"
#include "school/ui/termmanager.h"
#include "school/timetablecolors.h"
#include "crashsupport.h"
#include "testsupport.h"
#include "uitestsupport.h"
#include "windowsupport.h"
#include "widgets/language.h"
#include "widgets/ui/namedialog.h"
#include "widgets/pagetable.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using testsupport::readfile;
using testsupport::RecordingPrompter;
using testsupport::writefile;

namespace {

// Each test gets its own temporary directory with the database folder "Quillmoter/" inside it,
// plus settings, language, clock and a recording prompter. Members are built in declaration order,
// so dir exists before db takes its path from it.
class MainWindowTest : public ::testing::Test
{
protected:
    // Builds the windows over the fixture's database, settings, language and clock, and runs
    // create(). programstart() is left for each test to call. Tests that need create() to fail
    // build StartedWindows themselves, because this helper expects success.
    StartedWindows start(bool tray = true, const QStringList &arguments = {})
    {
        // The tray flag is captured by value, so this window's answer to "is there a notification
        // area" is fixed for its life. ATrayThatAppearsAfterTheStartIsUsed passes a lambda over a
        // changing bool instead.
        StartedWindows form(db, settings, language, clock, arguments, [tray] { return tray; });
        // EXPECT rather than ASSERT, because a helper that returns a value cannot use ASSERT; a
        // failed create() is recorded and the form is still handed back.
        EXPECT_TRUE(form.create());
        return form;
    }

    // Paths of data files are always relative to the database folder, taken through db.path.
    QString file(const QString &name) const { return db.path(name); }
    // Finds a child by object name and type with findChild; the result is nullptr when no child
    // matches both.
    template <class W>
    static W *widget(const TForm1 &form, const char *name)
    {
        return form.findChild<W *>(QLatin1String(name));
    }

    // The constructor body runs after every member is built, so the clock has its source before
    // any test calls start.
    MainWindowTest()
    {
        // An ordinary day: no yearly prompt, no version notice.
        clock.setsource([] { return QDateTime(QDate(2026, 11, 18), QTime(10, 0)); });
    }

    QTemporaryDir dir;
    Database db{dir.filePath(QStringLiteral("Quillmoter/"))};
    Settings settings;
    Language language;
    Clock clock;
    // Tests read answers.boxes and answers.questions and set answers.answer to choose the reply to
    // a question.
    RecordingPrompter answers;
};

} // namespace

// Starting over a directory that has no database folder yet.
TEST_F(MainWindowTest, ANewDatabaseFolderIsMadeAndMarked)
{
    auto form = start();
    // The subfolders and the melodies file exist after create() alone, before programstart runs.
    for (const char *sub : {"photos", "subjects", "memos"})
        EXPECT_TRUE(QFileInfo(db.path(QLatin1String(sub))).isDir()) << sub;
    EXPECT_TRUE(QFileInfo::exists(file(dbfile::custommelodies)));
    // ASSERT, because every check below reads what programstart wrote.
    ASSERT_TRUE(form->programstart());
    EXPECT_EQ(readfile(file(dbfile::dbversion)), QByteArray("2.1"));
    EXPECT_EQ(readfile(file(dbfile::categories)), QByteArray(""));
    EXPECT_EQ(readfile(file(dbfile::memocategories)), QByteArray(""));
    EXPECT_TRUE(db.taskcategories.isEmpty());
    // The category file is empty and taskcategories stays empty, yet the list shows "Unfiled", so
    // the default row comes from the list and not from the file.
    EXPECT_EQ(testsupport::listrows(widget<QListWidget>(*form, "ListBox2")), QStringList({"Unfiled"}));
    EXPECT_EQ(db.timetable.size(), 210u);
    EXPECT_EQ(db.subjects.size(), 12u);
    EXPECT_EQ(ttcolors().size(), 14);
    EXPECT_EQ(ttcolors()[3].color, 153 + 0 * 256 + 48 * 65536);
    EXPECT_FALSE(form->pages().overview->clockface().isNull());
    // A fresh folder raises no message box.
    EXPECT_TRUE(answers.boxes.empty());
}

// A plain file at the folder's path keeps the folder from being made.
TEST_F(MainWindowTest, AFolderThatCannotBeMadeStopsTheStart)
{
    std::vector<DbMessage> messages;
    ASSERT_TRUE(writefile(dir.filePath(QStringLiteral("Quillmoter")), "a file in the way"));
    db.setreporter([&](const DbMessage &m) { messages.push_back(m); });
    // Built directly, because start() would record the expected failure of create() as a test
    // failure.
    StartedWindows form(db, settings, language, clock, {}, [] { return true; });
    EXPECT_FALSE(form.create());
    // The failure reaches the reporter exactly once.
    EXPECT_EQ(messages.size(), 1u);
}

// "2.10" is refused even though as a decimal it equals 2.1, so the version is not compared as a
// number.
TEST_F(MainWindowTest, OtherDatabaseVersionsAreNeverLoaded)
{
    // The folder is made by hand because the version file is written before create() runs.
    QDir().mkpath(db.dbpath());
    for (const char *version : {"2.10", "3.0", "abc"}) {
        ASSERT_TRUE(writefile(file(dbfile::dbversion), version));
        // The boxes are cleared each round, so each version is checked for its own single box.
        answers.boxes.clear();
        auto form = start();
        EXPECT_FALSE(form->programstart()) << version;
        ASSERT_EQ(answers.boxes.size(), 1u) << version;
        EXPECT_EQ(answers.boxes[0].caption, QStringLiteral("Error"));
        // The absent contacts file shows the start stopped before loading or creating any data
        // file.
        EXPECT_FALSE(QFileInfo::exists(file(dbfile::contacts))) << "nothing was loaded or created";
    }
    // "abc" again, to check the exact text: the bad version is put in front of the sentence with
    // no space between them.
    ASSERT_TRUE(writefile(file(dbfile::dbversion), "abc"));
    answers.boxes.clear();
    EXPECT_FALSE(start()->programstart());
    EXPECT_EQ(answers.boxes[0].text,
              QStringLiteral("abcUnable to determine database version, it is probably damaged."));
}

// Whatever stands in place of a data file, the start goes on (or, for the
// version file, refuses) with one message, and leaves it as it is.
TEST_F(MainWindowTest, ADataFileThatIsNoPlainFileGivesOneMessageAndStaysAsItIs)
{
    // Besides the data files, this list covers the settings file, the language file and the
    // version file, which is last.
    const QString names[] = {dbfile::contacts, dbfile::calitems, dbfile::tasks, dbfile::timetable,
                             dbfile::subjects, dbfile::categories, dbfile::memocategories,
                             dbfile::custommelodies, settingsfilename, Language::languagefile,
                             dbfile::dbversion};
    for (const QString &name : names) {
        for (testsupport::Odd odd : testsupport::oddthings) {
            const std::string what = name.toStdString() + " as " + testsupport::oddname(odd);
            // Each case gets a fresh directory and its own Database, so nothing one case leaves
            // behind can reach the next.
            QTemporaryDir home;
            Database fresh(home.filePath(QStringLiteral("Quillmoter/")));
            QStringList messages;
            fresh.setreporter([&](const DbMessage &m) { messages << m.text(); });
            ASSERT_TRUE(fresh.createfolders());
            // The version file is set to "2.1" unless it is the file under test, so the start gets
            // as far as loading.
            if (name != dbfile::dbversion) {
                ASSERT_TRUE(writefile(fresh.path(dbfile::dbversion), "2.1"));
            }
            ASSERT_TRUE(testsupport::makeodd(fresh.path(name), odd));
            answers.boxes.clear();

            StartedWindows form(fresh, settings, language, clock, {}, [] { return true; });
            ASSERT_TRUE(form.create()) << what;
            const bool started = form->programstart();
            // Only an odd version file stops the start.
            EXPECT_EQ(started, name != dbfile::dbversion) << what;
            // Exactly one message in all, whether it came through the reporter or as a prompter
            // box.
            EXPECT_EQ(messages.size() + answers.boxes.size(), 1u) << what;
            if (!messages.isEmpty()) {
                // A reporter message names the path with native separators.
                EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(fresh.path(name)))) << what;
            }
            if (started) {
                // savesettings runs first on every started case, since && evaluates left to right.
                // It may succeed for other files, but it must report failure when the settings or
                // language file is the odd one.
                EXPECT_FALSE(form->savesettings() && (name == settingsfilename || name == Language::languagefile))
                    << what;
            }
            // The odd thing is still there, unchanged, after the start and the save.
            EXPECT_TRUE(testsupport::isodd(fresh.path(name), odd)) << what;
        }
    }
}

// Eight data files blocked by folders produce a single reporter message that names all of them.
TEST_F(MainWindowTest, TheProblemsOfOneStartComeInOneMessage)
{
    QStringList messages;
    db.setreporter([&](const DbMessage &m) { messages << m.text(); });
    ASSERT_TRUE(db.createfolders());
    // The ninth entry is a folder beside the version file, named with an extra "x". The start must
    // not stop on it, and the message is not checked for it.
    const QString blocked[] = {dbfile::contacts, dbfile::calitems, dbfile::tasks, dbfile::timetable,
                               dbfile::subjects, dbfile::categories, dbfile::memocategories,
                               dbfile::custommelodies, dbfile::dbversion + QStringLiteral("x")};
    for (const QString &name : blocked)
        ASSERT_TRUE(testsupport::makeodd(file(name), testsupport::Odd::folder));
    auto form = start();
    ASSERT_TRUE(form->programstart());
    ASSERT_EQ(messages.size(), 1);
    // 8 means the first eight entries, the data files.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(file(blocked[i])))) << blocked[i].toStdString();
    // Later problems are told as they come.
    db.reporterror({QStringLiteral("later"), {}});
    // The count rises to 2, so the gathering into one message ended with the start.
    EXPECT_EQ(messages.size(), 2);
}

// The start undoes an import that a crash stopped before it makes a folder
// or loads a file: the notes moved aside come back instead of an empty
// "memos" folder taking their place.
TEST_F(MainWindowTest, AnImportThatACrashStoppedIsUndoneBeforeAnythingIsMadeOrLoaded)
{
    QStringList messages;
    db.setreporter([&](const DbMessage &m) { messages << m.text(); });
    ASSERT_TRUE(db.createfolders());
    ASSERT_TRUE(writefile(file(dbfile::dbversion), "2.1"));
    db.contacts = {testsupport::contact("Ann")};
    db.savecontacts();
    ASSERT_TRUE(writefile(file(QStringLiteral("memos/Diary.rtf")), "{\\rtf1 mine}"));
    // The backup being imported sits beside the database folder, not inside it.
    const QString backup = dir.filePath(QStringLiteral("QMTR_0101260800/"));
    QDir().mkpath(backup);
    // Bob's record is encoded into a zeroed buffer one record long.
    QByteArray bob(TContactRec::size, '\0');
    testsupport::contact("Bob").encode(bob.data());
    ASSERT_TRUE(writefile(backup + "contacts.dat", bob));
    ASSERT_TRUE(writefile(backup + "dbversion.dat", "2.1"));
    try {
        // The hook throws when the journal reaches a step whose name begins "move memos", stopping
        // the import partway through its replace as a kill would.
        journal::setstephook([](const QString &step) {
            if (step.startsWith(QStringLiteral("move memos")))
                throw crashsupport::Killed{step};
        });
        backup::Import import(db.dbpath(), backup);
        // The check is marked current before staging.
        VersionCheck check;
        check.result = VersionCheck::current;
        QString error;
        ASSERT_TRUE(import.stage(check, nullptr, &error));
        import.replace(&error);
        // Reached only if replace returned without the hook firing.
        FAIL() << "not stopped";
    } catch (const crashsupport::Killed &) {
    }
    // The hook is cleared so that the journal steps of the start run normally.
    journal::setstephook({});
    // At the moment of the kill the notes had been moved aside and no "memos" folder stood in
    // their place.
    ASSERT_FALSE(QFileInfo::exists(file(QStringLiteral("memos"))));

    auto form = start();
    ASSERT_TRUE(form->programstart());
    // Told as what it is: information, not an error.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(answers.boxes[0].text, importundone);
    EXPECT_EQ(answers.boxes[0].caption, QStringLiteral("Information"));
    EXPECT_EQ(answers.boxes[0].flags, mb::iconinformation);
    // Ann and not Bob: the imported contacts were rolled back.
    ASSERT_EQ(db.contacts.size(), 1u);
    EXPECT_EQ(db.contacts[0].name, QStringLiteral("Ann"));
    EXPECT_EQ(readfile(file(QStringLiteral("memos/Diary.rtf"))), QByteArray("{\\rtf1 mine}"));
    // No entry whose name begins with a dot is left in the database folder.
    EXPECT_TRUE(QDir(db.dbpath()).entryList({QStringLiteral(".*")}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

// A journal that cannot be used never keeps the program from starting: it
// is kept aside, named, and the database is used as it stands.
TEST_F(MainWindowTest, AJournalThatCannotBeUsedIsKeptAndTheStartGoesOn)
{
    QStringList messages;
    db.setreporter([&](const DbMessage &m) { messages << m.text(); });
    ASSERT_TRUE(db.createfolders());
    ASSERT_TRUE(writefile(file(dbfile::dbversion), "2.1"));
    db.contacts = {testsupport::contact("Ann")};
    db.savecontacts();
    // A journal file whose content is not a usable journal.
    ASSERT_TRUE(writefile(file(journal::filename), "damaged"));
    // Round 0 reports the journal and keeps it aside. Round 1 starts again over what round 0 left
    // and must be silent.
    for (int round = 0; round < 2; ++round) {
        messages.clear();
        auto form = start();
        ASSERT_TRUE(form->programstart());
        ASSERT_EQ(db.contacts.size(), 1u) << "the database as it stands";
        EXPECT_EQ(db.contacts[0].name, QStringLiteral("Ann"));
        if (round == 1) {
            EXPECT_TRUE(messages.isEmpty()) << "the next start has nothing to say";
            break;
        }
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The journal of an interrupted change of the database cannot be used")))
            << messages[0].toStdString();
        // Exactly one file carries the kept prefix, and it holds the damaged bytes unchanged.
        const QStringList kept = QDir(db.dbpath()).entryList({journal::keptprefix + "*"}, QDir::Files | QDir::Hidden);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(file(kept[0])))) << "it names where it is";
        EXPECT_EQ(readfile(file(kept[0])), QByteArray("damaged"));
        // The journal's own name is free again, so the next start finds no journal.
        EXPECT_FALSE(QFileInfo::exists(file(journal::filename)));
    }
}

// Copies the user made beside the data files, of any name, stay; only the
// temporaries of the program's own killed saves go.
TEST_F(MainWindowTest, TheStartRemovesOnlyTheTemporariesOfItsOwnSaves)
{
    ASSERT_TRUE(db.createfolders());
    QStringList users;
    for (const QString &name : {dbfile::contacts, dbfile::calitems, dbfile::tasks, dbfile::timetable, dbfile::subjects,
                                dbfile::categories, dbfile::memocategories, dbfile::subjfname, dbfile::custommelodies,
                                QStringLiteral("settings.ini"), QStringLiteral("language.dat"),
                                QStringLiteral("subjects/Spring.dat"), QStringLiteral("photos/1.bmp"),
                                QStringLiteral("memos/Home.Shopping.rtf")}) {
        // Every data file name, including names in subfolders and one with dots inside it, gets
        // four suffixed copies that look like backups and must survive.
        for (const char *copy : {".backup", ".old123", ".Q1w2E3", ".bak"})
            users << name + QLatin1String(copy);
    }
    for (const QString &name : std::as_const(users))
        ASSERT_TRUE(writefile(file(name), "mine"));
    // The save prefix followed by 16 hex characters. One such file is put in the root and in each
    // subfolder.
    const QString temporary = wholefile::saveprefix + QStringLiteral("0123456789abcdef");
    for (const char *folder : {"", "photos/", "subjects/", "memos/"})
        ASSERT_TRUE(writefile(file(QLatin1String(folder) + temporary), QByteArray(5000, 'x')));
    // programstart is never called, so the temporaries are already gone once start returns.
    auto form = start();
    for (const QString &name : std::as_const(users))
        EXPECT_EQ(readfile(file(name)), QByteArray("mine")) << name.toStdString();
    for (const char *folder : {"", "photos/", "subjects/", "memos/"})
        EXPECT_FALSE(QFileInfo::exists(file(QLatin1String(folder) + temporary))) << folder;
}

TEST_F(MainWindowTest, AnOlderDatabaseIsUpgradedOnlyWhenTheUserAgrees)
{
    QDir().mkpath(db.dbpath());
    ASSERT_TRUE(writefile(file(dbfile::dbversion), "2.0"));
    // A "no" refuses the start after exactly one question, and leaves the version file and the
    // folder untouched.
    answers.answer = mb::idno;
    EXPECT_FALSE(start()->programstart());
    EXPECT_EQ(answers.questions.size(), 1u);
    EXPECT_EQ(readfile(file(dbfile::dbversion)), QByteArray("2.0"));
    EXPECT_FALSE(QFileInfo::exists(file(dbfile::contacts))) << "nothing was loaded or created";

    // A "yes" upgrades the version to "2.1" and fills the timetable, without any message box.
    answers.answer = mb::idyes;
    auto form = start();
    ASSERT_TRUE(form->programstart());
    EXPECT_EQ(readfile(file(dbfile::dbversion)), QByteArray("2.1"));
    EXPECT_EQ(db.timetable.size(), 210u);
    EXPECT_TRUE(answers.boxes.empty());
}

TEST_F(MainWindowTest, TheNavigationBarFollowsShowTabs)
{
    auto form = start();
    ASSERT_TRUE(form->programstart());
    // The height follows the number of items: 320 for 8 items and 80 for 2, which is 40 per item
    // in both cases.
    EXPECT_EQ(widget<NavigationBar>(*form, "ButtonGroup1")->items().size(), 8);
    EXPECT_EQ(widget<NavigationBar>(*form, "ButtonGroup1")->height(), 320);

    // Flags 1 to 6 turned off leave two items, the overview and the settings page.
    for (int n = 1; n <= 6; ++n)
        settings.setflag(buttonvisible(n), false);
    ASSERT_EQ(widget<NavigationBar>(*form, "ButtonGroup1")->items().size(), 2);
    EXPECT_EQ(widget<NavigationBar>(*form, "ButtonGroup1")->height(), 80);
    EXPECT_EQ(widget<NavigationBar>(*form, "ButtonGroup1")->items()[1].imageindex, pagesettings);

    // Ticked in any order, shown in page order; the checklist drives it too.
    settings.setflag(buttonvisible(6), true);
    // Row 2 of the checklist sets flag 3, as the check below shows; flag 6 was set before it, yet
    // the pages come out in page order.
    widget<QListWidget>(*form, "CheckListBox2")->item(2)->setCheckState(Qt::Checked);
    QList<int> pages;
    for (const NavigationBar::Item &item : widget<NavigationBar>(*form, "ButtonGroup1")->items())
        pages << item.imageindex;
    EXPECT_EQ(pages, QList<int>({pageoverview, pagetasks, pagetimetable, pagesettings}));
    EXPECT_TRUE(settings.flag(buttonvisible(3)));

    // A page whose button goes away stays shown.
    emit widget<NavigationBar>(*form, "ButtonGroup1")->buttonclicked(pagetasks);
    EXPECT_EQ(widget<QStackedWidget>(*form, "PageControl1")->currentIndex(), pagetasks);
    // Hiding the button of the page on show leaves that page shown, and the bar selects nothing
    // (-1).
    settings.setflag(buttonvisible(3), false);
    EXPECT_EQ(widget<QStackedWidget>(*form, "PageControl1")->currentIndex(), pagetasks);
    EXPECT_EQ(widget<NavigationBar>(*form, "ButtonGroup1")->selectedindex(), -1);
}

TEST_F(MainWindowTest, TheNavigationBarTakesTheKeyboard)
{
    auto form = start();
    ASSERT_TRUE(form->programstart());
    form->show();
    form->activateWindow();
    // The window must be active for focus and key events to reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto *bar = widget<NavigationBar>(*form, "ButtonGroup1");
    auto *about = widget<QPushButton>(*form, "BitBtn15");
    about->setFocus();
    // Shift+Backtab from the about button lands on the bar, so the bar comes just before it in the
    // tab order.
    QTest::keyClick(about, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), bar);
    // Two Down presses and Return choose the calendar page.
    QTest::keyClick(bar, Qt::Key_Down);
    QTest::keyClick(bar, Qt::Key_Down);
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_EQ(widget<QStackedWidget>(*form, "PageControl1")->currentIndex(), pagecalendar);
    // One Tab leaves the bar, so the bar takes a single tab stop rather than one per item.
    QTest::keyClick(bar, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), about);
}

TEST_F(MainWindowTest, CloseHidesToTheTrayWithANoticeOnce)
{
    auto form = start(true);
    ASSERT_TRUE(form->programstart());
    form->show();
    form->close();
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(answers.boxes[0].caption, TForm1::traynoticecaption);
    EXPECT_EQ(answers.boxes[0].flags, 64);
    // The notice is written to settings.ini as soon as it has been shown.
    EXPECT_EQ(IniFile(file(QStringLiteral("settings.ini"))).readstring("Settings", "trayed", ""), QStringLiteral("1"));

    // The window comes back through TrayIcon1Click.
    form->TrayIcon1Click(); // the tray icon brings it back
    EXPECT_TRUE(form->isVisible());
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(answers.boxes.size(), 1u) << "the notice comes only once";

    // The next run remembers that the notice was shown.
    Settings again;
    Language language2;
    StartedWindows next(db, again, language2, clock, {}, [] { return true; });
    ASSERT_TRUE(next.create());
    ASSERT_TRUE(next->programstart());
    next->show();
    next->close();
    EXPECT_EQ(answers.boxes.size(), 1u);
}

TEST_F(MainWindowTest, WithoutANotificationAreaClosingEndsAndMinusHShows)
{
    auto form = start(false, {"-h"});
    ASSERT_TRUE(form->programstart());
    EXPECT_FALSE(form->hidestotray());
    EXPECT_FALSE(form->startshidden()) << "the window could never come back";
    form->show();
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(answers.boxes.empty());
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("settings.ini")))) << "closing saves the settings";
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("language.dat"))));

    // These windows never run programstart. "-h" starts hidden when there is a tray; "-H" does
    // not, so the option is case-sensitive.
    auto hidden = start(true, {"-h"});
    EXPECT_TRUE(hidden->startshidden());
    auto shown = start(true, {"-H"});
    EXPECT_FALSE(shown->startshidden());
}

// With autostart the program may start before the panel's tray: once the
// tray is there, closing hides the window to it.
TEST_F(MainWindowTest, ATrayThatAppearsAfterTheStartIsUsed)
{
    // The bool is captured by reference, so hidestotray sees it change without a restart.
    bool tray = false;
    StartedWindows form(db, settings, language, clock, {}, [&tray] { return tray; });
    ASSERT_TRUE(form.create());
    ASSERT_TRUE(form->programstart());
    EXPECT_FALSE(form->hidestotray());
    form->show();
    tray = true;
    EXPECT_TRUE(form->hidestotray());
    form->close();
    EXPECT_FALSE(form->isVisible());
    // It is hidden with the one-time notice, not ended.
    EXPECT_FALSE(form->ended()) << "hidden, not ended";
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(answers.boxes[0].caption, TForm1::traynoticecaption);
}

// The window system adds the application's display name to every title
// when one is set; none is, so titles are exactly the captions.
TEST_F(MainWindowTest, TitlesAreExactlyTheirCaptions)
{
    // The application name is saved here and restored after the probe.
    const QString name = QGuiApplication::applicationName();
    setupapplication();
    // Qt returns the application name as the display name when none is set, so getting "probe"
    // back shows that setupapplication set no separate display name.
    QGuiApplication::setApplicationName(QStringLiteral("probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe")) << "a display name is set";
    QGuiApplication::setApplicationName(name);

    auto form = start();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quillmoter organizer"));

    // A real message box, as the user sees it.
    setprompter(nullptr);
    QString boxtitle;
    QTimer::singleShot(0, [&boxtitle] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            boxtitle = box->windowTitle();
            box->close();
        }
    });
    trans_messagebox(QStringLiteral("Disk full"), QStringLiteral("Error"), mb::iconerror);
    // The recording prompter is put back before the check, so a failure cannot leave real boxes
    // for later tests.
    setprompter(&answers);
    EXPECT_EQ(boxtitle, QStringLiteral("Error"));
}

TEST_F(MainWindowTest, TerminateProgramEndsEvenWithTheTray)
{
    auto form = start(true);
    ASSERT_TRUE(form->programstart());
    form->show();
    // The third action of the tray menu ends the program even though a tray exists.
    widget<QMenu>(*form, "traymenu")->actions().at(2)->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(answers.boxes.empty()) << "no hiding notice on the way out";
    // Ending this way still saves the settings.
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("settings.ini"))));
}

// Started hidden in the tray and ended from it, the window never showed:
// it keeps the place and the maximized state it had, never "not
// maximized" where it was only placed.
TEST_F(MainWindowTest, AWindowThatNeverShowedKeepsItsStoredPlaceAndState)
{
    QDir().mkpath(db.dbpath());
    // Stored settings say remembered, maximized, at 40,30 and 900 by 640.
    ASSERT_TRUE(writefile(file(QStringLiteral("settings.ini")),
                          "[Settings]\r\nrememberwindowsize=1\r\nmaximized=1\r\nwindowleft=40\r\nwindowtop=30\r\n"
                          "windowwidth=900\r\nwindowheight=640\r\nshowballoon=0\r\n"));
    auto form = start(true, {"-h"});
    ASSERT_TRUE(form->programstart());
    ASSERT_TRUE(form->startshidden());
    widget<QMenu>(*form, "traymenu")->actions().at(2)->trigger(); // "Terminate program"
    EXPECT_TRUE(form->ended());
    const IniFile saved(file(QStringLiteral("settings.ini")));
    EXPECT_EQ(saved.readstring("Settings", "maximized", "?"), QStringLiteral("1"));
    EXPECT_EQ(saved.readstring("Settings", "windowleft", "?"), QStringLiteral("40"));
    EXPECT_EQ(saved.readstring("Settings", "windowwidth", "?"), QStringLiteral("900"));
    // Keys that were not in the file are written too, so the full set was saved.
    EXPECT_TRUE(saved.haskey("Settings", "checkversion")) << "the rest is saved as a close saves it";
}

TEST_F(MainWindowTest, ReloadingKeepsOneDefaultCategory)
{
    auto form = start();
    ASSERT_TRUE(form->programstart());
    // Unsorted, mixed case. "home" comes first even though 'h' sorts after 'S' in plain code
    // order, so the order ignores case.
    ASSERT_TRUE(writefile(file(dbfile::categories), "School\r\nhome\r\n"));
    form->refreshcontent();
    EXPECT_EQ(db.taskcategories, QStringList({"home", "School"}));
    const QStringList rows = {"home", "School", "Unfiled"};
    EXPECT_EQ(testsupport::listrows(widget<QListWidget>(*form, "ListBox2")), rows);

    // The file goes missing (an imported backup without it): the rows as they
    // were are written back, and the default category is there once.
    QFile::remove(file(dbfile::categories));
    // The list of categories still held is written back to the file with CRLF line ends.
    form->refreshcontent();
    EXPECT_EQ(db.taskcategories, QStringList({"home", "School"}));
    EXPECT_EQ(readfile(file(dbfile::categories)), QByteArray("home\r\nSchool\r\n"));
    // A second refresh reads the rewritten file and still shows "Unfiled" once.
    form->refreshcontent();
    EXPECT_EQ(testsupport::listrows(widget<QListWidget>(*form, "ListBox2")), rows);
}

TEST_F(MainWindowTest, SavedGeometryIsTheNormalOneAndComesBack)
{
    auto form = start();
    ASSERT_TRUE(form->programstart());
    form->show();
    // The normal geometry is set before maximizing, and it is this geometry that is saved,
    // together with maximized=1.
    form->setGeometry(100, 80, 900, 600);
    form->showMaximized();
    ASSERT_TRUE(form->savesettings());
    const IniFile ini(file(QStringLiteral("settings.ini")));
    EXPECT_EQ(ini.readstring("Settings", "windowwidth", ""), QStringLiteral("900"));
    EXPECT_EQ(ini.readstring("Settings", "windowleft", ""), QStringLiteral("100"));
    EXPECT_EQ(ini.readstring("Settings", "maximized", ""), QStringLiteral("1"));
}

TEST_F(MainWindowTest, AWindowStoredPastTheScreensEdgeComesBackCentredWhole)
{
    auto form = start();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize least = form->minimumSizeHint();
    // Left at screen.right() - 100 puts all but about 100 pixels past the right edge. With a right
    // edge at 1919, for example, the left is 1819.
    ASSERT_TRUE(writefile(file(QStringLiteral("settings.ini")),
                          QStringLiteral("[Settings]\r\nwindowleft=%1\r\nwindowtop=0\r\nwindowwidth=%2\r\n"
                                         "windowheight=%3\r\n")
                              .arg(screen.right() - 100)
                              .arg(least.width())
                              .arg(least.height())
                              .toLatin1()));
    ASSERT_TRUE(form->programstart());
    // The window comes back placed by restoredwindow and is never smaller than its minimum size
    // hint.
    EXPECT_EQ(form->geometry(), restoredwindow(form->size(), screen));
    EXPECT_EQ(form->size(), form->size().expandedTo(least));
}

// A term change that stops after its commit (a folder put in the way of
// "subjects.dat" once it is committed) ends the program at once, from the
// Marks page and from the term manager alike: nothing is saved over the
// change before the next start finishes it.
TEST_F(MainWindowTest, ATermChangeStoppedAfterItsCommitEndsTheProgram)
{
    // Round false goes through the name dialog on the Marks page, round true through the term
    // manager.
    for (const bool manager : {false, true}) {
        auto form = start();
        ASSERT_TRUE(form->programstart());
        // A copy of the subjects file gives the term manager a "Spring" term to choose.
        ASSERT_TRUE(QFile::copy(file(dbfile::subjects), file(QStringLiteral("subjects/Spring.dat"))));
        answers.boxes.clear();
        // After the commit, subjects.dat is replaced by a folder that has content, so the change
        // cannot write its file.
        journal::setstephook([this](const QString &step) {
            if (step == QStringLiteral("journal committed")) {
                QFile::remove(file(dbfile::subjects));
                QDir().mkpath(file(dbfile::subjects) + QStringLiteral("/in the way"));
            }
        });
        if (manager) {
            Tsubjfnameform &window = *form.dialogs().termmanager;
            // Queued with zero delay, so it runs inside the manager's modal loop that
            // Naststarobdob1Click opens: it picks "Spring" and clicks BitBtn5.
            QTimer::singleShot(0, &window, [&window] {
                testsupport::chooserow(window.findChild<QListWidget *>(QStringLiteral("ListBox1")),
                                       QStringLiteral("Spring"));
                QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("BitBtn5")), Qt::LeftButton);
            });
            form->pages().marks->Naststarobdob1Click();
        } else {
            TForm4 &names = *form.dialogs().namedialog;
            // The name dialog receives "Summer" as the new term's name.
            testsupport::answerafterrefusals(&names, names.edit(), {}, QStringLiteral("Summer"));
            form->pages().marks->Novobdob1Click();
        }
        journal::setstephook({});
        EXPECT_TRUE(form->ended()) << manager;
        ASSERT_EQ(answers.boxes.size(), 1u) << manager;
        EXPECT_TRUE(answers.boxes[0].text.contains(QStringLiteral("finishes it at its next start")));
        // The windows are destroyed before the next start is made.
        form.reset();

        // The next start finishes the change once the folder is out of the way.
        ASSERT_TRUE(QDir(file(dbfile::subjects)).removeRecursively());
        auto again = start();
        ASSERT_TRUE(again->programstart());
        EXPECT_FALSE(journal::present(file(journal::filename)));
        // The finished change leaves the chosen term current: "Spring" through the manager,
        // "Summer" through the name dialog.
        EXPECT_EQ(again->pages().marks->terms().getsubjfname(), manager ? QStringLiteral("Spring") : QStringLiteral("Summer"));
        again.reset();
        // The subjects folder and the term name file are reset so that the second round starts
        // from the same state as the first.
        ASSERT_TRUE(QDir(file(QStringLiteral("subjects"))).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("subjects"))));
        QFile::remove(file(subjfnamefile));
    }
}

// Not a fixture test; it exercises picktwotips alone.
TEST(MainWindow, TipsAreTwoDifferentOnesOrWhatThereIs)
{
    int calls = 0;
    // A generator that repeats itself a few times before moving on.
    auto repeating = [&calls](int n) { return (calls++ / 3) % n; };
    // With no tips, both indexes are -1.
    EXPECT_EQ(picktwotips(0, repeating), std::make_pair(-1, -1));
    // With one tip, only the first index is set.
    EXPECT_EQ(picktwotips(1, repeating).second, -1);
    for (int count : {2, 3, 14}) {
        const auto [a, b] = picktwotips(count, repeating);
        // The indexes differ even though the generator repeats, so picktwotips draws again until
        // it gets a different one. For count 2, for example, draws 0, 0, 0 are followed by 1.
        EXPECT_NE(a, b);
        EXPECT_GE(a, 0);
        EXPECT_LT(b, count);
    }
}
