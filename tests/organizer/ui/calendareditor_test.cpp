// The calendar record editor and the custom melodies.

#include "organizer/ui/calendareditor.h"

#include "database/database.h"
#include "database/recordsample.h"
#include "database/settings.h"
#include "organizer/melodies.h"
#include "platform/daynumber.h"
#include "platform/folders.h"
#include "platform/melodyplayer.h"
#include "platform/ui/mediaplayer.h"
#include "testsupport.h"
#include "uitestsupport.h"
#include "widgets/ui/fittedcontrols.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAudioDevice>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

using testsupport::FakePlayer;
using testsupport::RecordingPrompter;

namespace {

// Each test gets its own temporary folder, database, settings, player, prompter and editor.
// Members are built in declaration order, so the folder exists before the database takes a path in
// it, and the editor is built last over the database, settings and player it holds.
class EditorTest : public ::testing::Test
{
protected:
    // The melody box only lists what it is handed. Tests that change db.custommelodies after
    // construction call setcustommelodyentries again before opening a record.
    EditorTest()
    {
        db.createfolders();
        editor.setcustommelodyentries(custommelodyentries(db.custommelodies));
    }

    // Returns the new record's index, which is size minus one: the first record added to an empty
    // list gets 0.
    int add(const TCalItemRec &r)
    {
        db.calitems.push_back(r);
        return int(db.calitems.size()) - 1;
    }

    // Finds a child by its object name. A missing control records a failure naming it and returns
    // whatever was found.
    template <class W>
    W *control(const char *name) const
    {
        W *w = editor.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Opens record `index` in the editor as the Calendar page does, lets
    // `steps` act while it is open, then closes it: with OK when `ok`, else
    // with the window's close. True when OK wrote the record back.
    bool open(int index, const std::function<void()> &steps, bool ok)
    {
        // editrecord does not return until the dialog closes, so the steps are queued on a
        // zero-delay timer that fires inside the dialog's own event loop.
        QTimer::singleShot(0, &editor, [this, steps, ok] {
            if (steps)
                steps();
            // OK is pressed only if the steps left the dialog open.
            if (ok && editor.isVisible())
                QTest::mouseClick(control<QPushButton>("okbutton"), Qt::LeftButton);
            // If OK did not close the dialog, for example because the text was refused, reject
            // closes it so editrecord returns and the test goes on.
            if (editor.isVisible())
                editor.reject();
        });
        return editor.editrecord(index);
    }
    // Shows record `index`, lets `steps` act, then presses OK.
    void edit(int index, const std::function<void()> &steps = {}) { EXPECT_TRUE(open(index, steps, true)); }
    // Shows record `index` and lets `steps` act; stores nothing.
    void look(int index, const std::function<void()> &steps) { open(index, steps, false); }

    // Types `text` over the whole of a field, as a pupil selects and types.
    static void typeover(QWidget *field, const QString &text)
    {
        // Focus comes first so the keys reach the field. Ctrl+A selects its whole text, and the
        // typed text then replaces it.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    // A click near a button's left edge: on a radio button's circle too.
    void click(const char *name) const
    {
        auto *button = control<QAbstractButton>(name);
        // x is the smaller of 8 and half the width, so a button 100 px wide is clicked at x 8 and
        // one 10 px wide at x 5. y is always the vertical middle.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(std::min(8, button->width() / 2), button->height() / 2));
    }
    ElidingComboBox *melodies() const { return control<ElidingComboBox>("melodybox"); }
    // isHidden reflects the widget's own shown or hidden state, so this answers even while a
    // parent is not on screen.
    bool shows(const char *name) const { return !control<QWidget>(name)->isHidden(); }

    QTemporaryDir dir;
    // The database lives in a folder inside the temporary directory, which is removed with the
    // fixture.
    Database db{dir.filePath(QStringLiteral("Quillmoter/"))};
    Settings settings;
    FakePlayer player;
    // Tests set answers.answer for yes/no questions and read the questions and message boxes it
    // recorded.
    RecordingPrompter answers;
    TForm3 editor{db, settings, player};
};

// Times are stored as hours times 100 plus minutes: 800 is 8:00 and 1230 is 12:30. The repetition
// "0" is what the "none" button stores.
TCalItemRec newrecord()
{
    TCalItemRec r;
    r.date = daynumber::fromdate(QDate(2026, 12, 8));
    r.timefrom = 800;
    r.timeto = 900;
    r.repetition = "0";
    return r;
}

// A record with a time: the reminder and its melody show.
TCalItemRec timedrecord()
{
    TCalItemRec r = newrecord();
    // Mode 1 is the second radio button, which shows only the From picker.
    r.timemode = 1;
    return r;
}

} // namespace

// The first edit presses OK with no steps; the second changes the time, the text and the mode.
TEST_F(EditorTest, ARecordMakesTheRoundTripThroughOk)
{
    TCalItemRec r = newrecord();
    // Lines are stored joined by '#', and the editor shows them as separate lines.
    r.text = "Trip#take a map#and food";
    r.icon = 5;
    r.timemode = 2;
    r.timefrom = 805;
    r.timeto = 1730;
    r.remind = true;
    r.melody = 3;
    // A weekly repetition is "w" plus seven digits, Monday first.
    r.repetition = "w1010100";
    const int i = add(r);
    edit(i);
    EXPECT_EQ(db.calitems[i], r) << "OK without changes writes the record back unchanged";

    edit(i, [&] {
        EXPECT_EQ(control<QTimeEdit>("DateTimePicker1")->time(), QTime(8, 5));
        auto *text = control<QPlainTextEdit>("Memo1");
        EXPECT_EQ(text->toPlainText(), QStringLiteral("Trip\ntake a map\nand food"));
        // Typing "12:30" over the From picker stores 1230.
        typeover(control<QTimeEdit>("DateTimePicker1"), QStringLiteral("12:30"));
        typeover(text, QStringLiteral("Exam"));
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, QStringLiteral("chapter 4"));
        // Radio buttons are numbered from 1 and modes from 0, so RadioButton2 stores timemode 1.
        click("RadioButton2");
    });
    EXPECT_EQ(db.calitems[i].timefrom, 1230);
    EXPECT_EQ(db.calitems[i].timemode, 1);
    EXPECT_EQ(db.calitems[i].text, QStringLiteral("Exam#chapter 4"));
}

// With mode 0 the pickers and the reminder are hidden. The stored 800 and 900 still come back
// unchanged rather than being zeroed.
TEST_F(EditorTest, ANewRecordKeepsItsHiddenTimes)
{
    const int i = add(newrecord());
    edit(i, [&] {
        EXPECT_TRUE(control<QRadioButton>("RadioButton1")->isChecked());
        EXPECT_FALSE(control<QWidget>("DateTimePicker1")->isVisible());
        EXPECT_FALSE(control<QWidget>("DateTimePicker2")->isVisible());
        EXPECT_FALSE(control<QWidget>("reminderpanel")->isVisible());
    });
    EXPECT_EQ(db.calitems[i].timefrom, 800);
    EXPECT_EQ(db.calitems[i].timeto, 900);
    EXPECT_EQ(db.calitems[i].repetition, QStringLiteral("0"));
}

TEST_F(EditorTest, WeekdaysAreStoredMondayFirstInEitherLayout)
{
    const int i = add(newrecord());
    // The same list widget is reused each time the editor opens. The weekday layout is read from
    // the setting when a record is shown.
    auto *weekdays = control<QListWidget>("weekdays");
    // With Sunday first, row 0 is Sunday, which is the last digit of the Monday-first string:
    // "w0000001".
    settings.setnumber(Setting::weekstarts, 1); // Sunday first
    edit(i, [&] {
        click("weeklybutton");
        weekdays->item(0)->setCheckState(Qt::Checked); // Sunday
    });
    EXPECT_EQ(db.calitems[i].repetition, QStringLiteral("w0000001"));

    // Stored Monday is the first digit; in the Sunday-first layout it is row 1.
    db.calitems[i].repetition = "w1000000";
    edit(i, [&] {
        EXPECT_EQ(weekdays->item(1)->checkState(), Qt::Checked) << "Monday is the second entry";
        EXPECT_EQ(weekdays->item(0)->checkState(), Qt::Unchecked);
    });

    // With Monday first, rows 0 and 6 are Monday and Sunday, giving the first and last digits.
    settings.setnumber(Setting::weekstarts, 0);
    edit(i, [&] {
        for (int row = 0; row < 7; ++row)
            weekdays->item(row)->setCheckState(row == 0 || row == 6 ? Qt::Checked : Qt::Unchecked);
    });
    EXPECT_EQ(db.calitems[i].repetition, QStringLiteral("w1000001"));

    edit(i, [&] {
        // A monthly repetition is "m" plus twelve digits, January first. Rows 0 and 11 set the
        // first and last.
        click("monthlybutton");
        auto *months = control<QListWidget>("months");
        months->item(0)->setCheckState(Qt::Checked);
        months->item(11)->setCheckState(Qt::Checked);
    });
    EXPECT_EQ(db.calitems[i].repetition, QStringLiteral("m100000000001"));

    edit(i, [&] { click("nonebutton"); });
    EXPECT_EQ(db.calitems[i].repetition, QStringLiteral("0"));
}

// The editor is reused, so the first record leaves "Weekly" checked and 15:00 in the picker. The
// odd record must overwrite both rather than inherit them.
TEST_F(EditorTest, UnknownRepetitionAndBadTimesShowAsOnceAtMidnight)
{
    TCalItemRec odd = newrecord();
    odd.repetition = "w1111111";
    odd.timemode = 2;
    odd.timefrom = 1500;
    const int weekly = add(odd);
    edit(weekly); // leaves "Weekly" down and 15:00 in the picker

    TCalItemRec bad = newrecord();
    bad.repetition = "x??";
    bad.timemode = 2;
    // 2575 would be 25:75, which is not a time of day. The picker shows 0:00, and both stored
    // times become 0.
    bad.timefrom = 2575; // no time of day
    bad.timeto = -5;
    const int i = add(bad);
    edit(i, [&] {
        EXPECT_TRUE(control<QToolButton>("nonebutton")->isChecked());
        EXPECT_EQ(control<QTimeEdit>("DateTimePicker1")->time(), QTime(0, 0));
    });
    EXPECT_EQ(db.calitems[i].repetition, QStringLiteral("0"));
    EXPECT_EQ(db.calitems[i].timefrom, 0);
    EXPECT_EQ(db.calitems[i].timeto, 0);
}

// An icon past the nine is shown and stored as 0 by a plain OK with no clicks.
TEST_F(EditorTest, TheIconGridNeverPicksBeyondItsNineIcons)
{
    TCalItemRec r = newrecord();
    r.icon = 12; // from a damaged file
    const int i = add(r);
    edit(i);
    EXPECT_EQ(db.calitems[i].icon, 0) << "shown and stored as the first icon";
    auto *grid = control<QWidget>("DrawGrid1");
    edit(i, [&] {
        click("iconbutton");
        ASSERT_TRUE(grid->isVisible());
        // A click inside the open grid picks an icon and closes the grid; this point picks icon 7.
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(41 + 5, 82 + 5));
        EXPECT_FALSE(grid->isVisible());
    });
    EXPECT_EQ(db.calitems[i].icon, 7);
    edit(i, [&] {
        click("iconbutton");
        // A release far outside the grid, without a press, still picks an icon: the last one, 8.
        QTest::mouseRelease(grid, Qt::LeftButton, {}, QPoint(500, 500));
    });
    EXPECT_EQ(db.calitems[i].icon, 8);
}

TEST_F(EditorTest, MelodiesPlayTheirFiles)
{
    // bell is written so it exists; gone is never created.
    const QString bell = dir.filePath(QStringLiteral("bell.mp3"));
    const QString gone = dir.filePath(QStringLiteral("gone.wav"));
    testsupport::writefile(bell, "ID3");
    db.custommelodies = {bell, gone};
    // Custom melodies start at index 5, after the built-in ones. Index 5 is the first custom path.
    EXPECT_EQ(melodyfile(5, db.custommelodies), bell);
    // Index 6 names gone.wav, which does not exist, and yields the program's Nylon.mp3 instead.
    EXPECT_EQ(melodyfile(6, db.custommelodies), folders::programfile(QStringLiteral("Nylon.mp3")));
    // Index 8 lies past the two custom melodies and yields Alarm.mp3.
    EXPECT_EQ(melodyfile(8, db.custommelodies), folders::programfile(QStringLiteral("Alarm.mp3")));
    EXPECT_EQ(melodyfile(3, db.custommelodies), folders::programfile(QStringLiteral("Probuzeni.mp3")));
    player.setfile(QStringLiteral("kept"));
    // Index -1 leaves the player's current file as it was.
    setplayermelody(player, -1, db.custommelodies);
    EXPECT_EQ(player.file(), QStringLiteral("kept"));
    // Only the folder and the last extension are dropped: "my.bell.mp3" gives "my.bell".
    EXPECT_EQ(melodyname(QStringLiteral("/music/my.bell.mp3")), QStringLiteral("my.bell"));
    EXPECT_EQ(custommelodyentries({bell}).last(), QStringLiteral("bell.mp3"));

    // A record whose melody lies past the box shows the first melody.
    TCalItemRec r = timedrecord();
    r.melody = 9;
    const int i = add(r);
    // db.custommelodies changed after the fixture was built, so the box is refilled: five
    // built-ins plus two customs is seven items, and 9 lies past them.
    editor.setcustommelodyentries(custommelodyentries(db.custommelodies));
    look(i, [&] {
        EXPECT_EQ(melodies()->currentIndex(), 0);
        // The record itself is already set to 0 while the editor is open, before any OK.
        EXPECT_EQ(db.calitems[i].melody, 0);

        // The preview plays the chosen file and the buttons follow the player.
        melodies()->setCurrentIndex(5);
        player.looping = true; // as a reminder's pop-up left it
        click("playbutton");
        EXPECT_EQ(player.opened, bell);
        EXPECT_FALSE(player.looping) << "a preview plays once";
        EXPECT_TRUE(shows("stopbutton"));
        EXPECT_FALSE(shows("playbutton"));
        click("stopbutton");
        // Play comes back only after the stop is handled, so the check waits up to five seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shows("playbutton"); }, 5000));
        EXPECT_FALSE(shows("stopbutton"));
    });
}

TEST_F(EditorTest, CustomMelodiesAreAddedChangedAndDeletedWithTheRecords)
{
    TCalItemRec r = timedrecord();
    r.text = "Mine";
    const int i = add(r);
    QString next = dir.filePath(QStringLiteral("bell.mp3"));
    // The chooser captures next by reference, so each click adds whatever path next holds at that
    // moment.
    editor.setfilechooser([&](const QString &) { return next; });
    look(i, [&] {
        for (const char *name : {"bell.mp3", "horn.mp3", "drum.wav", "gong.mp3"}) {
            next = dir.filePath(QLatin1String(name));
            click("addmelody");
        }
        // The four added paths become items 5 to 8, shown without their extension, and the last
        // one added is selected.
        EXPECT_EQ(melodies()->itemText(5), QStringLiteral("bell"));
        EXPECT_EQ(melodies()->currentIndex(), 8);
        EXPECT_EQ(db.custommelodies.size(), 4);
        // The list file is written on each add, one CRLF-ended line per path.
        EXPECT_EQ(testsupport::readfile(db.path(dbfile::custommelodies))->count("\r\n"), 4);

        next = dir.filePath(QStringLiteral("flute.mp3"));
        melodies()->setCurrentIndex(2);
        // Index 2 is built in, so Change does nothing and its name stays.
        click("changemelody"); // a built-in melody: nothing
        EXPECT_EQ(melodies()->itemText(2), QStringLiteral("Budoucnost"));
        // Item 7 is the third custom melody, drum.wav, and its path is db.custommelodies[2].
        melodies()->setCurrentIndex(7);
        click("changemelody");
        EXPECT_EQ(melodies()->itemText(7), QStringLiteral("flute"));
        EXPECT_EQ(db.custommelodies[2], next);

        // Records with 5, 6, 7, 8 become 5, 0, 6, 7 when 6 is deleted.
        db.calitems.resize(4);
        for (int k = 0; k < 4; ++k) {
            db.calitems[k].text = QStringLiteral("r%1").arg(k);
            db.calitems[k].melody = quint8(5 + k);
        }
        // Deleting 6 (horn): melodies above it move down by one, the deleted one becomes 0, and
        // lower ones stay. So 5, 6, 7, 8 become 5, 0, 6, 7.
        melodies()->setCurrentIndex(6);
        answers.answer = mb::idno;
        click("deletemelody");
        EXPECT_EQ(db.custommelodies.size(), 4) << "No changes nothing";
        answers.answer = mb::idyes;
        click("deletemelody");
        EXPECT_EQ(answers.questions.back(), TForm3::deletequestion);
        EXPECT_EQ(db.calitems[0].melody, 5);
        EXPECT_EQ(db.calitems[1].melody, 0);
        EXPECT_EQ(db.calitems[2].melody, 6);
        EXPECT_EQ(db.calitems[3].melody, 7);
        EXPECT_EQ(melodies()->currentIndex(), 0);
        EXPECT_EQ(db.custommelodies.size(), 3);
    });
    // Reading the file back shows the renumbered records were saved, not just changed in memory.
    Database reread(db.dbpath());
    reread.loadcalitems();
    ASSERT_EQ(reread.calitems.size(), 4u);
    EXPECT_EQ(reread.calitems[3].melody, 7) << "the records were saved";
}

TEST_F(EditorTest, AMelodyDeletionThatCannotBeWrittenRenumbersNothing)
{
    db.custommelodies = {dir.filePath("a.mp3"), dir.filePath("b.mp3")};
    // The list file is written first, so the deletion would have to rewrite it.
    db.savelist(dbfile::custommelodies, db.custommelodies);
    db.calitems = {timedrecord()};
    db.calitems[0].text = "r";
    // Melody 6 is the second custom path, b.mp3.
    db.calitems[0].melody = 6;
    editor.setcustommelodyentries(custommelodyentries(db.custommelodies));
    look(0, [&] {
        melodies()->setCurrentIndex(5);
        // The limit lasts until the end of the lambda and covers the deletion's write. When the
        // write fails, nothing changes: still two paths, the record keeps 6, and the box keeps 5
        // built-ins plus 2 customs.
        testsupport::FileSizeLimit limit(5);
        click("deletemelody");
    });
    EXPECT_EQ(db.custommelodies.size(), 2);
    EXPECT_EQ(db.calitems[0].melody, 6);
    EXPECT_EQ(melodies()->count(), 7);
}

// A path windows-1250 cannot hold would be stored with "?" and later play
// another melody without a word: it is refused when it is chosen.
TEST_F(EditorTest, AMelodyPathTheListFileCannotHoldIsRefused)
{
    const int i = add(timedrecord());
    // The CJK name is refused. The Czech one uses letters the list file's encoding holds.
    const QString cjk = dir.filePath(QStringLiteral("\u97f3\u697d.mp3"));
    const QString czech = dir.filePath(QStringLiteral("zvon\u011bn\u00ed.mp3"));
    look(i, [&] {
        editor.setfilechooser([&](const QString &) { return cjk; });
        click("addmelody");
        ASSERT_EQ(answers.boxes.size(), 1u);
        EXPECT_EQ(answers.boxes[0].caption, QStringLiteral("Error"));
        EXPECT_TRUE(answers.boxes[0].text.contains(cjk));
        // The refused path adds no item, so only the built-in melodies remain.
        EXPECT_EQ(melodies()->count(), builtinmelodycount);
        EXPECT_TRUE(db.custommelodies.isEmpty());

        // Czech letters are fine; a change to a refused path keeps the old one.
        editor.setfilechooser([&](const QString &) { return czech; });
        click("addmelody");
        ASSERT_EQ(db.custommelodies, QStringList({czech}));
        editor.setfilechooser([&](const QString &) { return cjk; });
        // The refused change reports a second box and keeps both the stored path and its shown
        // name.
        click("changemelody");
        EXPECT_EQ(answers.boxes.size(), 2u);
        EXPECT_EQ(db.custommelodies, QStringList({czech}));
        EXPECT_EQ(melodies()->itemText(5), QStringLiteral("zvon\u011bn\u00ed"));
    });
}

// The record's text is kept in windows-1250: OK names the letters it lacks
// and the editor stays open with the text to mend; the record is untouched.
TEST_F(EditorTest, ATextTheFileCannotHoldStaysInTheEditorToMend)
{
    TCalItemRec r = newrecord();
    r.text = "Exam";
    const int i = add(r);
    edit(i, [&] {
        auto *text = control<QPlainTextEdit>("Memo1");
        text->moveCursor(QTextCursor::End);
        // The two symbols are typed after the existing text.
        testsupport::typetext(text, QStringLiteral(" \u2211 \u221e"));
        click("okbutton");
        EXPECT_TRUE(editor.isVisible()) << "stays open to mend";
        EXPECT_EQ(db.calitems[i].text, QStringLiteral("Exam")) << "untouched";
        EXPECT_EQ(text->toPlainText(), QStringLiteral("Exam \u2211 \u221e"));
        // After mending, the lambda's own OK press goes through and stores the new text.
        typeover(text, QStringLiteral("Exam: sums"));
    });
    // Only the first OK raised a box. It lists the refused characters separated by spaces.
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(answers.boxes[0].text,
              QStringLiteral("These characters cannot be stored: \u2211 \u221e\nPlease use other characters."));
    EXPECT_EQ(db.calitems[i].text, QStringLiteral("Exam: sums"));
}

// A preview that cannot play says so once and gives "Play" back.
TEST_F(EditorTest, APreviewThatCannotPlayIsReportedAndTheButtonsReturnToPlay)
{
    const int i = add(timedrecord());
    look(i, [&] {
        // The player is set to fail with this reason, and the box shows the reason.
        player.failure = QStringLiteral("The file does not exist.");
        click("playbutton");
        ASSERT_EQ(answers.boxes.size(), 1u);
        EXPECT_TRUE(answers.boxes[0].text.contains(QStringLiteral("The file does not exist.")));
        // Nothing plays, so "Stop" is never shown.
        EXPECT_TRUE(shows("playbutton"));
        EXPECT_FALSE(shows("stopbutton"));

        // A failure of the pop-up's melody is not the editor's to report.
        emit player.failed(QStringLiteral("elsewhere"));
        EXPECT_EQ(answers.boxes.size(), 1u);
    });
}

TEST_F(EditorTest, TheBuiltInMelodyNamesKeepTheirTranslationWhenTheListIsReloaded)
{
    // Item 3 is a built-in melody, renamed here the way a translation would rename it.
    melodies()->setItemText(3, QStringLiteral("Probuzen\u00ed (cs)")); // as a language file made it
    editor.setcustommelodyentries({QStringLiteral("bell.mp3")});
    // Reloading replaces only the items from index 5 on, so the renamed built-in survives two
    // reloads.
    editor.setcustommelodyentries({QStringLiteral("bell.mp3"), QStringLiteral("horn.wav")});
    ASSERT_EQ(melodies()->count(), builtinmelodycount + 2);
    EXPECT_EQ(melodies()->itemText(3), QStringLiteral("Probuzen\u00ed (cs)"));
    EXPECT_EQ(melodies()->itemText(5), QStringLiteral("bell.mp3"));
    EXPECT_EQ(melodies()->itemText(6), QStringLiteral("horn.wav"));
}

TEST_F(EditorTest, ATrailingEnterIsNotStoredAsAnEmptyLine)
{
    const int i = add(newrecord());
    edit(i, [&] {
        auto *text = control<QPlainTextEdit>("Memo1");
        typeover(text, QStringLiteral("Dentist"));
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, QStringLiteral("bring the card"));
        // The final Return leaves an empty last line, and no trailing '#' is stored for it.
        QTest::keyClick(text, Qt::Key_Return);
    });
    EXPECT_EQ(db.calitems[i].text, QStringLiteral("Dentist#bring the card"));
}

// The captions go with their pickers, and the mode buttons stay put when
// the pickers come and go.
TEST_F(EditorTest, TimeCaptionsFollowTheirPickersAndTheModeButtonsStayPut)
{
    const int i = add(newrecord());
    look(i, [&] {
        // Pending layout and show events run first, so visibility and positions are settled.
        QApplication::processEvents();
        QLabel *fromcaption = nullptr, *tocaption = nullptr;
        for (QLabel *l : editor.findChildren<QLabel *>()) {
            if (l->text() == QStringLiteral("From:"))
                fromcaption = l;
            if (l->text() == QStringLiteral("To:"))
                tocaption = l;
        }
        ASSERT_TRUE(fromcaption && tocaption);
        const QList<QRadioButton *> modes = {control<QRadioButton>("RadioButton1"),
                                             control<QRadioButton>("RadioButton2"),
                                             control<QRadioButton>("RadioButton3")};
        QList<QPoint> places;
        // Mode 0 shows no picker, mode 1 only From, mode 2 From and To. Each pass records the
        // three buttons' positions, nine in all.
        for (int mode = 0; mode < 3; ++mode) {
            QTest::mouseClick(modes[mode], Qt::LeftButton, {}, QPoint(8, modes[mode]->height() / 2));
            QApplication::processEvents();
            EXPECT_EQ(fromcaption->isVisible(), mode >= 1);
            EXPECT_EQ(tocaption->isVisible(), mode == 2);
            EXPECT_EQ(control<QWidget>("DateTimePicker1")->isVisible(), mode >= 1);
            EXPECT_EQ(control<QWidget>("DateTimePicker2")->isVisible(), mode == 2);
            for (QRadioButton *b : modes)
                places << b->pos();
        }
        // Each later entry is compared with the same button under mode 0; for example, places[4]
        // is checked against places[1].
        for (int k = 3; k < places.size(); ++k)
            EXPECT_EQ(places[k], places[k % 3]);
    });
}

TEST_F(EditorTest, TheEditorIsAFixedDialogWithoutMinimiseOrMaximise)
{
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Record"));
    EXPECT_FALSE(editor.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(editor.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(editor.windowFlags() & Qt::WindowCloseButtonHint);

    // A window manager that minimises it anyway gets it straight back.
    editor.show();
    editor.setWindowState(Qt::WindowMinimized);
    // qWaitFor uses its default timeout here; the editor must leave the minimised state and stay
    // visible.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !editor.isMinimized(); }));
    EXPECT_TRUE(editor.isVisible());
    editor.hide();
}

// A long custom melody name is cut with "…" and does not widen the window.
TEST_F(EditorTest, ALongMelodyNameIsElidedInsteadOfWideningTheWindow)
{
    const int i = add(timedrecord());
    look(i, [&] {
        QApplication::processEvents();
        // The width is taken once layout has settled, so the long name is measured against the
        // window as first laid out.
        const int width = editor.width();
        editor.setcustommelodyentries({QStringLiteral("A very long melody name that would never fit into the box.mp3")});
        melodies()->setCurrentIndex(5);
        QApplication::processEvents();
        EXPECT_EQ(editor.width(), width);
        // The box's right edge must stay inside the unchanged window.
        EXPECT_LE(melodies()->geometry().right(), editor.width());
        const QString shown = melodies()->showntext();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_LE(melodies()->fontMetrics().horizontalAdvance(shown), melodies()->width());
        melodies()->setCurrentIndex(0);
        // A short name fits and is shown whole, with no ellipsis.
        EXPECT_EQ(melodies()->showntext(), QStringLiteral("Nylon"));
    });
}

TEST(RepeatPanel, OpensAndClosesInGrowingSteps)
{
    // Calls nextwidth until it sets done, capped at 50 widths so a run that never finishes still
    // ends.
    auto run = [](int width, double step) {
        QList<int> widths = {width};
        bool done = false;
        while (!done && widths.size() < 50) {
            width = repeatpanel::nextwidth(width, step, done);
            widths << width;
        }
        return widths;
    };
    // Opening grows by 10, 12, 14, 17, 21, 25, 30, then jumps from 529 to the open width 597 and
    // sets done.
    EXPECT_EQ(run(400, 10.0), QList<int>({400, 410, 422, 436, 453, 474, 499, 529, 597}));
    // Closing shrinks by the same steps, then jumps from 468 to 400.
    EXPECT_EQ(run(597, -10.0), QList<int>({597, 587, 575, 561, 544, 523, 498, 468, 400}));
}

// With no sound output at all the real player refuses: a click on "Play"
// says so once, and "Stop" never shows for a melody no one hears. The
// player is told there is none, whatever this machine has.
TEST(EditorSound, WithoutASoundOutputPlaySaysSoOnceAndNeverShowsStop)
{
    QTemporaryDir dir;
    Database db{dir.filePath(QStringLiteral("Quillmoter/"))};
    db.createfolders();
    Settings settings;
    RecordingPrompter answers;
    // The callback returning false is how the player is told that no sound output exists.
    std::unique_ptr<MelodyPlayer> player(createmediaplayer(nullptr, [] { return false; }));
    TForm3 editor{db, settings, *player};
    db.calitems = {timedrecord()};
    auto *play = editor.findChild<QToolButton *>(QStringLiteral("playbutton"));
    auto *stop = editor.findChild<QToolButton *>(QStringLiteral("stopbutton"));
    ASSERT_TRUE(play && stop);

    // Counts every time "Stop" would show, however briefly.
    struct ShowCounter : QObject
    {
        int shows = 0;
        // Counts Show events only and returns false, so the button still gets every event.
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                ++shows;
            return false;
        }
    } stopshows;
    stop->installEventFilter(&stopshows);

    // A failed ASSERT here ends only the lambda, so editor.reject still runs and the dialog
    // closes.
    auto pressplay = [&] {
        ASSERT_TRUE(play->isVisible());
        QTest::mouseClick(play, Qt::LeftButton);
        ASSERT_EQ(answers.boxes.size(), 1u);
        EXPECT_TRUE(answers.boxes[0].text.contains(melodyreason::nooutput)) << qPrintable(answers.boxes[0].text);
        EXPECT_EQ(answers.boxes[0].caption, QStringLiteral("Error"));
        EXPECT_TRUE(play->isVisible());
        EXPECT_EQ(stopshows.shows, 0);
        // Queued events run first, so a second report of the same press would show up in the
        // count.
        QCoreApplication::processEvents();
        EXPECT_EQ(answers.boxes.size(), 1u) << "said once";

        // Each press is answered, once.
        QTest::mouseClick(play, Qt::LeftButton);
        EXPECT_EQ(answers.boxes.size(), 2u);
        EXPECT_EQ(stopshows.shows, 0);
    };
    // Queued before editrecord, which runs the dialog until it is rejected.
    QTimer::singleShot(0, &editor, [&] {
        pressplay();
        editor.reject();
    });
    editor.editrecord(0);
    // stopshows is destroyed before the editor that owns the button, so the filter is removed
    // first.
    stop->removeEventFilter(&stopshows);
}

// From and To take a time typed over their whole text: the reminder rings
// at the time typed.
TEST_F(EditorTest, TimesTypedOverTheFieldsAreTheTimesStored)
{
    TCalItemRec r = newrecord();
    r.text = "Exam";
    // Mode 2 shows both pickers, so From and To are both stored.
    r.timemode = 2;
    const int i = add(r);
    edit(i, [&] {
        typeover(control<QTimeEdit>("DateTimePicker1"), QStringLiteral("9:00"));
        typeover(control<QTimeEdit>("DateTimePicker2"), QStringLiteral("15:17"));
    });
    // "9:00" gives 900 and "15:17" gives 1517.
    EXPECT_EQ(db.calitems[i].timefrom, 900);
    EXPECT_EQ(db.calitems[i].timeto, 1517);
}
