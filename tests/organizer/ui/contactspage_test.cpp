// The Contacts page and the contact editor.

#include "organizer/ui/contactspage.h"

#include "database/database.h"
#include "database/recordsample.h"
#include "database/settings.h"
#include "organizer/ui/contacteditor.h"
#include "platform/clock.h"
#include "testsupport.h"
#include "uitestsupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using testsupport::contact;
using testsupport::RecordingPrompter;

namespace {

const QDate today(2026, 12, 8);

// Fixture for one Contacts page over a database in a fresh temporary folder, with a clock stopped
// at 10:00 on `today`, so ages and name-day years always come out the same.
class ContactsTest : public ::testing::Test
{
protected:
    ContactsTest()
    {
        // The folders must exist before any save made by `load` or by the page.
        db.createfolders();
        clock.setsource([] { return QDateTime(today, QTime(10, 0)); });
    }

    // Loads `contacts` as a start does.
    void load(const std::vector<TContactRec> &contacts)
    {
        // Contacts are written to disk and read back, so the page sees them as it would after a
        // restart, not as vectors set in memory.
        db.contacts = contacts;
        db.savecontacts();
        db.loadall();
    }

    QListView *list() const { return page.findChild<QListView *>(QStringLiteral("ListBox1")); }
    QStringList rows() const { return testsupport::listrows(list()); }
    // Makes `row` current and selected, as a click does.
    void setrow(int row) const
    {
        // With the view's default selection mode, setting the current index also selects it, which
        // is what the page reacts to.
        list()->setCurrentIndex(list()->model()->index(row, 0));
    }
    int currentrow() const { return list()->currentIndex().row(); }
    QString card() const { return page.findChild<QPlainTextEdit *>(QStringLiteral("Memo2"))->toPlainText(); }
    template <class W>
    W *field(const char *name) const
    {
        return editor.findChild<W *>(QLatin1String(name));
    }

    // Runs `steps` in the editor once it is up, then presses OK (when it is still open).
    void whileediting(std::function<void()> steps, bool ok = true)
    {
        // A zero-delay timer fires only once events are processed, so `steps` run after the caller
        // has gone on to open the editor. If OK was refused by the editor's checks, it is still
        // visible and is rejected, so the test never waits on an open dialog.
        QTimer::singleShot(0, [this, steps, ok] {
            steps();
            if (editor.isVisible()) {
                if (ok)
                    editor.BitBtn1Click();
                if (editor.isVisible())
                    editor.reject();
            }
        });
    }

    // Members are built in the order declared: the folder before the database that lives in it,
    // and the editor before the page that takes it. They are destroyed in reverse, so the page
    // never outlives the editor or the database.
    QTemporaryDir dir;
    Database db{dir.filePath(QStringLiteral("Quillmoter/"))};
    Settings settings;
    Clock clock;
    RecordingPrompter answers;
    TForm2 editor{db, clock};
    ContactsPage page{db, settings, clock, editor};
};

} // namespace

TEST_F(ContactsTest, ContactsOfTheSameNameStayApart)
{
    TContactRec first = contact("Jan Novak");
    first.cellphone = "111";
    TContactRec second = contact("Jan Novak");
    second.cellphone = "222";
    // Stored out of order: the list sorts by name, so both "Jan Novak" rows come first, and only
    // their cellphones tell the two records apart.
    load({contact("\u0160imon"), first, contact("Sandra"), second});
    EXPECT_EQ(rows(), QStringList({"Jan Novak", "Jan Novak", "Sandra", QStringLiteral("\u0160imon")}));
    setrow(0);
    const QString one = card();
    setrow(1);
    const QString other = card();
    EXPECT_NE(one, other);
    // Which of the two cards comes first is not fixed, so the check only asks that both phones
    // show up between them.
    EXPECT_TRUE((one + other).contains(QStringLiteral("111")));
    EXPECT_TRUE((one + other).contains(QStringLiteral("222")));

    // Deleting the second deletes that record, not the other of its name.
    const int record = page.getcontactindex();
    // `record` is taken before the delete. The slot at that index is then blanked rather than
    // removed, so the index still names it afterwards.
    page.BitBtn2Click();
    EXPECT_TRUE(db.contacts[record].name.isEmpty());
    int left = 0;
    for (const TContactRec &c : db.contacts)
        left += c.name == QStringLiteral("Jan Novak") ? 1 : 0;
    EXPECT_EQ(left, 1);
}

// A new contact's row may become the current one without being selected;
// a click on it must still show its card.
TEST_F(ContactsTest, AClickOnTheOnlyRowShowsItsCard)
{
    // Starts from an empty list, so the new contact is the only row and nothing was selected
    // before it.
    load({});
    whileediting([this] {
        field<QLineEdit>("Edit1")->setText(QStringLiteral("Jan"));
        field<QLineEdit>("Edit7")->setText(QStringLiteral("603"));
    });
    page.BitBtn1Click();
    ASSERT_EQ(rows(), QStringList({"Jan"}));
    page.show();
    const QRect first = list()->visualRect(list()->model()->index(0, 0));
    // A real mouse click on the row's centre, which needs the page shown so the view has laid its
    // rows out.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_TRUE(card().contains(QStringLiteral("Cellphone: 603")));
    page.hide();
}

// A class's worth of contacts, stored out of order: keys and clicks move
// through the sorted list, each showing its own contact's card, and the
// card's text copies as shown.
TEST_F(ContactsTest, KeysAndClicksInALongListShowTheirContactsCard)
{
    std::vector<TContactRec> pupils;
    for (int i = 0; i < 300; ++i) {
        // 37 and 300 share no factor, so i * 37 mod 300 visits every number from 0 to 299 exactly
        // once, out of order (0, 37, 74, 111 and so on).
        const int n = (i * 37) % 300;
        TContactRec c = contact(QStringLiteral("pupil %1").arg(n, 3, 10, QLatin1Char('0')).toUtf8().constData());
        // Odd numbers get a capital "Pupil". The sorted rows still run 000 to 299, so row 0 is
        // "pupil 000" and row 299 is "Pupil 299".
        if (n % 2)
            c.name = QStringLiteral("Pupil %1").arg(n, 3, 10, QLatin1Char('0')); // case does not count
        // No zero padding here: pupil 003's phone is "777 3", which is what the copied card is
        // checked for at the end.
        c.cellphone = QStringLiteral("777 %1").arg(n);
        pupils.push_back(c);
    }
    load(pupils);
    page.resize(700, 400);
    page.show();
    auto name = [this] { return page.findChild<QLabel *>(QStringLiteral("Label8"))->text(); };
    // `Label8` shows the chosen contact's name, so reading it tells which row the page took as
    // current.
    EXPECT_EQ(name(), QStringLiteral("pupil 000")) << "the first row is chosen after a load";
    EXPECT_EQ(rows().size(), 300);

    QTest::keyClick(list(), Qt::Key_End);
    EXPECT_EQ(name(), QStringLiteral("Pupil 299"));
    EXPECT_TRUE(card().contains(QStringLiteral("Cellphone: 777 299")));
    QTest::keyClick(list(), Qt::Key_Up);
    EXPECT_EQ(name(), QStringLiteral("pupil 298"));
    QTest::keyClick(list(), Qt::Key_Home);
    QTest::keyClick(list(), Qt::Key_Down);
    // Home moves to row 0, then Down to row 1, which holds the odd, capitalised "Pupil 001".
    EXPECT_EQ(name(), QStringLiteral("Pupil 001"));
    const QRect third = list()->visualRect(list()->model()->index(2, 0));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(name(), QStringLiteral("pupil 002"));

    // The Delete key deletes the selected contact; the next takes its row.
    QTest::keyClick(list(), Qt::Key_Delete);
    // `RecordingPrompter` answers yes by default here, so the Delete key goes through.
    EXPECT_EQ(answers.questions.back(), ContactsPage::deletequestion);
    EXPECT_EQ(name(), QStringLiteral("Pupil 003"));
    // The row index stays at 2, and the old row 3 ("Pupil 003") moves up into it.
    EXPECT_EQ(currentrow(), 2);
    EXPECT_EQ(rows().size(), 299);
    EXPECT_FALSE(rows().contains(QStringLiteral("pupil 002")));
    // A second `Database` on the same folder shows that the delete was saved, not just dropped
    // from memory.
    Database reread(db.dbpath());
    reread.loadcontacts();
    EXPECT_EQ(reread.contacts.size(), 299u);

    auto *text = page.findChild<QPlainTextEdit *>(QStringLiteral("Memo2"));
    text->selectAll();
    page.Koprovat1Click();
    // The copy command must put the card's full text on the clipboard, matching what the card
    // shows.
    EXPECT_EQ(QApplication::clipboard()->text(), card());
    EXPECT_TRUE(card().contains(QStringLiteral("777 3\n")));
    page.hide();
}

TEST_F(ContactsTest, DeletingTheOnlyAndTheLastRow)
{
    load({contact("Ann"), contact("Bob")});
    setrow(1);
    // A "no" to the delete question leaves both rows in place.
    answers.answer = mb::idno;
    page.BitBtn2Click();
    EXPECT_EQ(rows().size(), 2);
    answers.answer = mb::idyes;
    page.BitBtn2Click();
    EXPECT_EQ(answers.questions.back(), ContactsPage::deletequestion);
    EXPECT_EQ(rows(), QStringList({"Ann"}));
    // Deleting the last row moves the current row back to the one before it.
    EXPECT_EQ(currentrow(), 0) << "the new last row";
    EXPECT_TRUE(card().startsWith(QString()) && page.findChild<QLabel *>(QStringLiteral("Label8"))->text() == "Ann");

    page.BitBtn2Click();
    EXPECT_TRUE(rows().isEmpty());
    // With no rows left, no contact is chosen: the index is -1 and the card and name are cleared.
    EXPECT_EQ(page.getcontactindex(), -1);
    EXPECT_TRUE(card().isEmpty());
    EXPECT_TRUE(page.findChild<QLabel *>(QStringLiteral("Label8"))->text().isEmpty());
    Database reread(db.dbpath());
    reread.loadcontacts();
    EXPECT_TRUE(reread.contacts.empty());
}

TEST_F(ContactsTest, ANewContactIsListedOnlyWithANameAndGetsAFreshPhoto)
{
    load({contact("Ann")});
    // Ann gives up photo number 1, so the next new contact takes it. A file left under that number
    // must not become the new contact's photo.
    db.contacts[0].photo = 0;
    ASSERT_TRUE(testsupport::writefile(photofile(db, 1), "a stranger's face"));
    // The editor is closed without OK. Nothing is listed, but a blank entry still holds photo 1 in
    // memory.
    whileediting([] {}, false); // closed with the close box
    page.BitBtn1Click();
    EXPECT_EQ(rows(), QStringList({"Ann"}));
    EXPECT_FALSE(QFile::exists(photofile(db, 1))) << "no stranger's photo for the new contact";
    ASSERT_EQ(db.contacts.size(), 2u);
    EXPECT_EQ(db.contacts[1].photo, 1);
    EXPECT_EQ(db.contacts[1].webpage, QStringLiteral("http://"));

    whileediting([this] { field<QLineEdit>("Edit1")->setText(QStringLiteral("Zoe")); });
    page.BitBtn1Click();
    // Photo 1 is still held by the abandoned entry, so Zoe gets 2.
    EXPECT_EQ(db.contacts[2].photo, 2) << "the abandoned one keeps its number until the next load";
    EXPECT_EQ(rows(), QStringList({"Ann", "Zoe"}));
    EXPECT_EQ(currentrow(), 0) << "the new row is not selected";
    Database reread(db.dbpath());
    reread.loadcontacts();
    // Only named contacts are saved: Ann and Zoe, not the abandoned entry.
    EXPECT_EQ(reread.contacts.size(), 2u);
}

TEST_F(ContactsTest, EditingKeepsTheRowSelectedInItsNewPlace)
{
    load({contact("Ann"), contact("Bob"), contact("Cyril")});
    setrow(0);
    whileediting([this] {
        field<QLineEdit>("Edit1")->setText(QStringLiteral("Zuzana"));
        field<QLineEdit>("Edit7")->setText(QStringLiteral("777"));
    });
    // Return on the list opens the editor for the current row, as the edit button does.
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(rows(), QStringList({"Bob", "Cyril", "Zuzana"}));
    // After the rename the row sorts to the end, and the current index follows it there.
    EXPECT_EQ(list()->currentIndex().data().toString(), QStringLiteral("Zuzana"));
    EXPECT_TRUE(card().contains(QStringLiteral("Cellphone: 777")));
    Database reread(db.dbpath());
    reread.loadcontacts();
    EXPECT_EQ(reread.contacts[0].name, QStringLiteral("Zuzana"));
}

TEST_F(ContactsTest, TheEditorWantsANameAndKeepsDatesAsTheBoxesSay)
{
    // The arguments give birthday 29 February 2004 and name day 26/7. `today` is in 2026, not a
    // leap year, but the day is still stored as given.
    load({contact("Ann", 29, 2, 2004, 26, 7)});
    setrow(0);
    whileediting([this] {
        field<QLineEdit>("Edit1")->clear();
        // OK with an empty name shows the `entername` box and keeps the editor open.
        editor.BitBtn1Click();
        EXPECT_TRUE(editor.isVisible()) << "stays open without a name";
        field<QLineEdit>("Edit1")->setText(QStringLiteral("Ann"));
        EXPECT_TRUE(field<QCheckBox>("CheckBox1")->isChecked());
        EXPECT_TRUE(field<QCheckBox>("CheckBox3")->isChecked());
        // CheckBox3 controls the year (age). Unchecked, the year is stored as 0 while day and
        // month stay.
        field<QCheckBox>("CheckBox3")->setChecked(false); // no more age
    });
    page.BitBtn9Click();
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(answers.boxes[0].text, TForm2::entername);
    EXPECT_EQ(db.contacts[0].birthday, 29) << "29 February stays as stored";
    EXPECT_EQ(db.contacts[0].birthmonth, 2);
    EXPECT_EQ(db.contacts[0].birthyear, 0);
    EXPECT_EQ(db.contacts[0].nameday, 26);

    whileediting([this] {
        // CheckBox2 off clears the name day to 0/0. CheckBox3 back on stores the year from the
        // picker.
        field<QCheckBox>("CheckBox2")->setChecked(false);
        field<QDateEdit>("DateTimePicker1")->setDate(QDate(1990, 5, 17));
        field<QCheckBox>("CheckBox3")->setChecked(true);
    });
    page.BitBtn9Click();
    EXPECT_EQ(db.contacts[0].nameday, 0);
    EXPECT_EQ(db.contacts[0].namedaymonth, 0);
    EXPECT_EQ(db.contacts[0].birthday, 17);
    EXPECT_EQ(db.contacts[0].birthyear, 1990);
    // From 17 May 1990 to 8 December 2026 the birthday has already passed this year, so the age is
    // 2026 - 1990 = 36.
    EXPECT_TRUE(card().contains(QStringLiteral("Birthday: May 17 1990, age: 36")));
}

// A contact's texts are kept in windows-1250: letters it lacks are named by
// OK, the editor stays open with the typed text, and nothing is stored
// until it is mended, so what the list shows is what comes back.
TEST_F(ContactsTest, LettersTheFileCannotHoldStayInTheEditorToMend)
{
    load({contact("Eva")});
    setrow(0);
    whileediting([this] {
        auto *name = field<QLineEdit>("Edit1");
        name->selectAll();
        // Typed key by key into the selected name, so the whole old name is replaced.
        testsupport::typetext(name, QStringLiteral("\u0418\u0432\u0430\u043d Petrov"));
        testsupport::typetext(field<QPlainTextEdit>("Memo3"), QStringLiteral("\u03a9 club"));
        QTest::mouseClick(field<QPushButton>("BitBtn1"), Qt::LeftButton);
        EXPECT_TRUE(editor.isVisible()) << "stays open to mend";
        EXPECT_EQ(name->text(), QStringLiteral("\u0418\u0432\u0430\u043d Petrov"));
        // Focus goes to the first field that holds a letter it cannot store.
        EXPECT_EQ(editor.focusWidget(), name);

        name->setText(QStringLiteral("Ivan Petrov"));
        QTest::mouseClick(field<QPushButton>("BitBtn1"), Qt::LeftButton);
        EXPECT_TRUE(editor.isVisible()) << "the note still holds one";
        EXPECT_EQ(editor.focusWidget(), field<QPlainTextEdit>("Memo3"));
        field<QPlainTextEdit>("Memo3")->setPlainText(QStringLiteral("Omega club"));
        QTest::mouseClick(field<QPushButton>("BitBtn1"), Qt::LeftButton);
        EXPECT_FALSE(editor.isVisible());
    }, false);
    page.BitBtn9Click();
    // One box for each refused OK: the first for the name, the second for the note.
    ASSERT_EQ(answers.boxes.size(), 2u);
    // Each letter that cannot be stored is listed once, separated by spaces, in the order typed.
    EXPECT_EQ(answers.boxes[0].text, QStringLiteral("These characters cannot be stored: \u0418 \u0432 \u0430 "
                                                    "\u043d\nPlease use other characters."));
    EXPECT_TRUE(answers.boxes[1].text.contains(QStringLiteral(": \u03a9\n")));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Ivan Petrov")});
    // Reloading from disk shows the stored text is exactly the one the list showed.
    db.loadall();
    EXPECT_EQ(db.contacts[0].name, QStringLiteral("Ivan Petrov")) << "what was shown is what is stored";
    EXPECT_EQ(db.contacts[0].note, QStringLiteral("Omega club"));
}

TEST_F(ContactsTest, DetectionAsksAboutEachMatchUntilAYes)
{
    QStringList list;
    // One entry per day of the leap year 2000, so February has 29 entries, and an empty entry
    // after each month: 378 in all.
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= QDate(2000, month, 1).daysInMonth(); ++day)
            list << QStringLiteral("x");
        list << QString();
    }
    // Index 4 is 5 January. January fills 0 to 30 and its separator is 31, so 32 is 1 February and
    // 32 + 9 is 10 February.
    list[4] = QStringLiteral("Jan");
    list[32 + 9] = QStringLiteral("Ema, Jan");
    db.setnamedays(list);
    // Two spaces in the name: detection still finds both "Jan" and "Ema".
    load({contact("Jan  Ema")});
    setrow(0);
    // Answering "no" makes detection go on: "Jan" matches 5 January and 10 February, then "Ema"
    // matches 10 February, which gives three questions.
    answers.answer = mb::idno;
    whileediting([this] { editor.BitBtn2Click(); }, false);
    page.BitBtn9Click();
    EXPECT_EQ(answers.questions.size(), 3u) << "Jan twice, then Ema";
    EXPECT_EQ(answers.questions[0], QStringLiteral("Is the first name of contact Jan?"));

    answers.questions.clear();
    answers.answer = mb::idyes;
    whileediting([this] {
        editor.BitBtn2Click();
        EXPECT_TRUE(field<QCheckBox>("CheckBox2")->isChecked());
        // The detected date takes the year of `today`, so 5 January comes out as 2026-01-05.
        EXPECT_EQ(field<QDateEdit>("DateTimePicker2")->date(), QDate(2026, 1, 5));
    });
    page.BitBtn9Click();
    // The first "yes" stops detection after one question.
    EXPECT_EQ(answers.questions.size(), 1u);
    EXPECT_EQ(db.contacts[0].nameday, 5);
    EXPECT_EQ(db.contacts[0].namedaymonth, 1);

    answers.boxes.clear();
    whileediting([this] {
        field<QLineEdit>("Edit1")->setText(QStringLiteral("Nobody"));
        editor.BitBtn2Click();
    }, false);
    page.BitBtn9Click();
    ASSERT_EQ(answers.boxes.size(), 1u);
    // A name matching no entry gives the `nodetection` box instead of any question.
    EXPECT_EQ(answers.boxes[0].text, TForm2::nodetection);
}

TEST_F(ContactsTest, APickedPictureIsStoredAtOnceAndABadOneIsReported)
{
    load({contact("Ann")});
    setrow(0);
    const QString picture = dir.filePath(QStringLiteral("face.png"));
    QImage face(300, 150, QImage::Format_RGB32);
    face.fill(Qt::blue);
    ASSERT_TRUE(face.save(picture));
    QString chosen = picture;
    // The chooser is swapped for one that returns `chosen`, so the test picks files without any
    // dialog.
    editor.setpicturechooser([&] { return chosen; });
    whileediting([this] { editor.BitBtn3Click(); }, false);
    page.BitBtn9Click();
    // The 300 x 150 picture is scaled to 80 wide and keeps its 2:1 shape, giving 80 x 40.
    EXPECT_EQ(QImage(photofile(db, db.contacts[0].photo)).size(), QSize(80, 40));

    chosen = dir.filePath(QStringLiteral("notapicture.png"));
    ASSERT_TRUE(testsupport::writefile(chosen, "no picture here"));
    whileediting([this] { editor.BitBtn3Click(); }, false);
    page.BitBtn9Click();
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_TRUE(answers.boxes[0].text.contains(QStringLiteral("notapicture.png")));
    // A file that cannot be read as a picture is named in an error box, and the stored photo is
    // left as it was.
    EXPECT_EQ(QImage(photofile(db, db.contacts[0].photo)).size(), QSize(80, 40)) << "the old photo stays";
}

// A phone's photo of 8000 x 6000 pixels (48 megapixels) is taken.
TEST_F(ContactsTest, APhonesLargePhotoIsTaken)
{
    load({contact("Ann")});
    setrow(0);
    const QString picture = dir.filePath(QStringLiteral("phone.jpg"));
    {
        // Kept in its own block so the large image is freed before the editor loads the saved
        // file.
        QImage phone(8000, 6000, QImage::Format_RGB32);
        phone.fill(QColor(200, 40, 40));
        ASSERT_TRUE(phone.save(picture, "JPG", 50));
    }
    editor.setpicturechooser([&] { return picture; });
    whileediting([this] { editor.BitBtn3Click(); }, false);
    page.BitBtn9Click();
    EXPECT_TRUE(answers.boxes.empty()) << (answers.boxes.empty() ? "" : answers.boxes[0].text.toStdString());
    const QImage photo(photofile(db, db.contacts[0].photo));
    // 8000 x 6000 is 4:3, so at 80 wide the photo is 60 high.
    ASSERT_EQ(photo.size(), QSize(80, 60));
    // JPEG at quality 50 shifts colours a little, so the red is checked within a small margin.
    EXPECT_LT(std::abs(photo.pixelColor(40, 30).red() - 200), 8);
}

// A birthday before the date picker's usual first day (an imported 1604) is
// shown as it is and stored as it was when the editor's OK is pressed with
// the dates untouched.
TEST_F(ContactsTest, ADateTheUserDidNotTouchIsStoredAsItWas)
{
    // Year 1604 lies before the picker's usual first date and year 12000 past its usual last. Both
    // must come back exactly as stored when OK is pressed without touching the dates.
    load({contact("Galileo", 15, 3, 1604, 0, 0), contact("Later", 1, 1, 12000, 0, 0)});
    for (int row : {0, 1}) {
        setrow(row);
        const TContactRec stored = db.contacts[row];
        whileediting([this, row] {
            if (row == 0) {
                EXPECT_EQ(field<QDateEdit>("DateTimePicker1")->date(), QDate(1604, 3, 15));
            }
            QTest::mouseClick(field<QPushButton>("BitBtn1"), Qt::LeftButton);
        });
        page.BitBtn9Click();
        EXPECT_EQ(db.contacts[row].birthday, stored.birthday) << row;
        EXPECT_EQ(db.contacts[row].birthmonth, stored.birthmonth) << row;
        EXPECT_EQ(db.contacts[row].birthyear, stored.birthyear) << row;
    }
    Database reread(db.dbpath());
    reread.loadcontacts();
    EXPECT_EQ(reread.contacts[0].birthyear, 1604);

    // Changed, it is the new date: a year later, by a click into the year
    // and the up key.
    setrow(0);
    whileediting([this] {
        auto *picker = field<QDateEdit>("DateTimePicker1");
        auto *text = picker->findChild<QLineEdit *>();
        const QString shown = picker->text();
        // The year is the last part: a click after the text is in it.
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 2, text->height() / 2));
        QTest::keyClick(picker, Qt::Key_Up);
        EXPECT_EQ(picker->date(), QDate(1605, 3, 15)) << shown.toStdString();
        QTest::mouseClick(field<QPushButton>("BitBtn1"), Qt::LeftButton);
    });
    page.BitBtn9Click();
    EXPECT_EQ(db.contacts[0].birthyear, 1605);
    EXPECT_EQ(db.contacts[0].birthmonth, 3);
}

// With every photo number held no contact can be added, neither by New nor
// by an import, and each says so; nothing of the contacts changes.
TEST_F(ContactsTest, NoContactIsAddedWhenNoPhotoNumberIsLeft)
{
    load({contact("Ann")});
    db.contacts[0].photo = 0;
    // Every photo number from 1 to `maxphotoid` is taken by a blank-named entry, and Ann holds
    // none, so no number is free.
    for (int n = 1; n <= maxphotoid; ++n) {
        db.contacts.push_back(contact("")); // deleted in this run: their numbers stay held
        db.contacts.back().photo = qint16(n);
    }
    const size_t count = db.contacts.size();
    bool opened = false;
    // Tied to the editor: if New opened it anyway, this records that and closes it, so the test
    // does not wait on the dialog.
    QTimer::singleShot(0, &editor, [&] {
        opened = editor.isVisible();
        if (opened)
            editor.reject();
    });
    page.BitBtn1Click();
    // Runs the timer when no dialog loop ran, so `opened` is set before it is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened) << "the editor is not opened";
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(answers.boxes[0].text, QStringLiteral("No more contacts can be added: every photo number up to 32767 is in use."));
    EXPECT_EQ(db.contacts.size(), count);

    const QString file = dir.filePath(QStringLiteral("class.vcf"));
    ASSERT_TRUE(testsupport::writefile(file, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bob\r\nEND:VCARD\r\n"));
    page.setcontactfilechooser([&] { return file; });
    answers.answer = mb::idyes;
    page.BitBtn5Click();
    ASSERT_EQ(answers.boxes.size(), 2u);
    EXPECT_EQ(answers.boxes[1].text,
              QStringLiteral("Unable to import the contacts of %1:\nIt holds more contacts than can still be added (0).").arg(file));
    EXPECT_EQ(db.contacts.size(), count);
    EXPECT_EQ(rows(), QStringList({"Ann"}));
}

TEST_F(ContactsTest, ImportAsksThenListsWhatTheFileHolds)
{
    load({contact("Ann")});
    const QString file = dir.filePath(QStringLiteral("contacts.vcf"));
    ASSERT_TRUE(testsupport::writefile(file, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bob Brown\r\nTEL;TYPE=CELL:555\r\n"
                                             "END:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Cyril\r\nEND:VCARD\r\n"));
    page.setcontactfilechooser([&] { return file; });
    // A "no" to the import question leaves the list as it was.
    answers.answer = mb::idno;
    page.BitBtn5Click();
    EXPECT_EQ(rows(), QStringList({"Ann"}));
    answers.answer = mb::idyes;
    page.BitBtn5Click();
    EXPECT_EQ(answers.questions.back(), ContactsPage::importquestion);
    EXPECT_EQ(rows(), QStringList({"Ann", "Bob Brown", "Cyril"}));
    Database reread(db.dbpath());
    reread.loadcontacts();
    ASSERT_EQ(reread.contacts.size(), 3u);
    // Imported contacts are added after the existing ones and saved, so Bob Brown is record 1 with
    // his cellphone.
    EXPECT_EQ(reread.contacts[1].cellphone, QStringLiteral("555"));

    // A missing file gives one box with the caption "Error" and adds nothing.
    page.setcontactfilechooser([&] { return dir.filePath(QStringLiteral("gone.vcf")); });
    page.BitBtn5Click();
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(answers.boxes[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(ContactsTest, AFileWithoutContactsSaysSo)
{
    load({contact("Ann")});
    page.setcontactfilechooser([&] { return dir.filePath(QStringLiteral("notes.txt")); });
    answers.answer = mb::idyes;
    // Plain text and a card for a group only: neither holds a single contact.
    const QByteArray files[] = {
        "Shopping: milk, bread\r\n",
        // Only a group of other cards.
        "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:group\r\nFN:Class\r\nEND:VCARD\r\n",
    };
    for (const QByteArray &content : files) {
        ASSERT_TRUE(testsupport::writefile(dir.filePath(QStringLiteral("notes.txt")), content));
        // Cleared on each pass so exactly one box is expected per file.
        answers.boxes.clear();
        page.BitBtn5Click();
        ASSERT_EQ(answers.boxes.size(), 1u) << content.constData();
        EXPECT_EQ(answers.boxes[0].text, QStringLiteral("No contacts were found in %1.")
                                             .arg(dir.filePath(QStringLiteral("notes.txt"))));
        EXPECT_EQ(answers.boxes[0].caption, QStringLiteral("Error"));
        EXPECT_EQ(rows(), QStringList({"Ann"}));
    }
}

// The birthday's field shows the weekday's name, with which Qt's field
// refuses a typed year: the year typed over its year is the one stored.
TEST_F(ContactsTest, ABirthdayYearTypedOverItsYearIsTheOneStored)
{
    load({contact("Ann", 17, 5, 2004)});
    setrow(0);
    whileediting([this] {
        auto *picker = field<QDateEdit>("DateTimePicker1");
        auto *line = picker->findChild<QLineEdit *>();
        picker->setFocus();
        // Selects just the year digits, as a drag would, so the typed digits replace the year.
        line->setSelection(int(line->text().indexOf(QStringLiteral("2004"))), 4); // as a drag across it
        QTest::keyClicks(picker, QStringLiteral("1990"));
        QTest::mouseClick(field<QPushButton>("BitBtn1"), Qt::LeftButton);
    });
    page.BitBtn9Click();
    // Only the year changes. Day and month keep what the picker showed.
    EXPECT_EQ(db.contacts[0].birthyear, 1990);
    EXPECT_EQ(db.contacts[0].birthmonth, 5);
    EXPECT_EQ(db.contacts[0].birthday, 17);
}
