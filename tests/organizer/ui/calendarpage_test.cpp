// The Calendar page: the day list, the seven-day list, deletions and moves.

#include "organizer/ui/calendarpage.h"

#include "database/database.h"
#include "database/recordsample.h"
#include "database/settings.h"
#include "organizer/calendar.h"
#include "organizer/ui/calendareditor.h"
#include "organizer/ui/daylist.h"
#include "platform/clock.h"
#include "platform/daynumber.h"
#include "testsupport.h"
#include "uitestsupport.h"
#include "widgets/ui/fittedcontrols.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <QTreeView>

using testsupport::FakePlayer;
using testsupport::RecordingPrompter;

namespace {

const QDate today(2026, 12, 8); // a Tuesday

// Without a repetition argument the record happens once, "0".
TCalItemRec record(const QString &text, QDate date, const char *repetition = "0")
{
    TCalItemRec r;
    r.text = text;
    r.date = daynumber::fromdate(date);
    r.repetition = repetition;
    return r;
}

// Each test gets its own folder and database. The clock is fixed, and the editor and page are
// built over them, the page last.
class CalendarTest : public ::testing::Test
{
protected:
    CalendarTest()
    {
        db.createfolders();
        // The clock always reports 10:00 on the fixed Tuesday, so "today" does not depend on when
        // the test runs.
        clock.setsource([] { return QDateTime(today, QTime(10, 0)); });
        page.resize(800, 600);
        // The page starts on today; the picker shows it after a refresh.
        page.resetday();
    }

    QStringList rows(const QTreeView *list) const { return testsupport::listrows(list); }

    void selectrow(int row) { daylist()->setCurrentIndex(daylist()->model()->index(row, 0)); }
    int currentrow() const { return daylist()->currentIndex().row(); }
    QTreeView *daylist() const { return page.findChild<QTreeView *>(QStringLiteral("ListView1")); }
    // The selected day, as the date picker under the months shows it.
    QDate selected() const { return page.findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->date(); }
    // The next seven days as the Overview lists them.
    QStringList sevendays() const
    {
        // This builds a separate DayList straight from db.calitems, so it reflects the array as it
        // is at this call, apart from the page's own lists.
        DayList week(db.calitems);
        week.showweek(today, settings.text(Setting::dateformat));
        QStringList out;
        for (int row = 0; row < week.rowCount(); ++row)
            out << week.index(row).data().toString();
        return out;
    }

    QTemporaryDir dir;
    Database db{dir.filePath(QStringLiteral("Quillmoter/"))};
    Settings settings;
    FakePlayer player;
    RecordingPrompter answers;
    TForm3 editor{db, settings, player};
    Clock clock;
    CalendarPage page{db, settings, clock, editor};
};

} // namespace

TEST_F(CalendarTest, TheDayListShowsTheSelectedDaysRecordsInArrayOrder)
{
    // The empty text record never shows. "Gym" is weekly with only the second digit set, Tuesday,
    // so a Tuesday 14 days back also shows today. "Other day" is tomorrow.
    db.calitems = {record("Maths test", today), record("Other day", today.addDays(1)),
                   record("Gym", today.addDays(-14), "w0100000"), record("", today)};
    db.calitems[0].timemode = 1;
    db.calitems[0].timefrom = 705;
    page.refreshcalitems(0);
    // A record in timemode 1 gets its time before the text: 705 shows as "7:05". Rows follow array
    // order, not time order.
    EXPECT_EQ(rows(daylist()), QStringList({"7:05 Maths test", "Gym"}));
    EXPECT_EQ(currentrow(), 0);
    EXPECT_EQ(page.findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->date(), today);
}

TEST_F(CalendarTest, TheSevenDayListIsAlwaysRebuiltAndLeavesTheDayListAlone)
{
    // "Monthly" repeats every month from a date three months back plus two days, so it lands two
    // days from today, inside the seven days. "Far" is 20 days out, outside them.
    db.calitems = {record("Today", today), record("Monthly", today.addDays(2).addMonths(-3), "m111111111111"),
                   record("Far", today.addDays(20))};
    page.selectday(today.addDays(20));
    const QStringList far = rows(daylist());
    ASSERT_EQ(far, QStringList({"Far"}));
    db.savecalitems(); // the Overview rebuilds its seven days on this
    EXPECT_EQ(rows(daylist()), far);
    EXPECT_EQ(selected(), today.addDays(20));
    const QStringList list = sevendays();
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0], QStringLiteral("Today"));
    EXPECT_EQ(list[1], QString()) << "a blank row before each later day";
    EXPECT_TRUE(list[2].contains(QStringLiteral("2026"))) << "a header with the date";
    EXPECT_EQ(list[3], QStringLiteral("Monthly"));
}

TEST_F(CalendarTest, DeletionsEmptyTheRightRecordsAfterAYes)
{
    // Records dated before today go, even "Repeats onto today", which still repeats onto today.
    // The record dated today stays.
    db.calitems = {record("Old once", today.addDays(-3)), record("Old weekly", today.addDays(-7), "w1111111"),
                   record("Today", today), record("Repeats onto today", today.addDays(-14), "w0100000"),
                   record("Next week", today.addDays(7))};
    db.savecalitems();
    // The No deletes nothing and emits no change; the Yes emits exactly one.
    QSignalSpy counts(&db, &Database::changed);

    answers.answer = mb::idno;
    page.deleteoldrecords();
    EXPECT_FALSE(db.calitems[0].text.isEmpty());

    answers.answer = mb::idyes;
    page.deleteoldrecords();
    EXPECT_EQ(answers.questions.back(), CalendarPage::deleteold);
    EXPECT_TRUE(db.calitems[0].text.isEmpty());
    EXPECT_TRUE(db.calitems[1].text.isEmpty()) << "a repeating record dated before today goes too";
    EXPECT_TRUE(db.calitems[3].text.isEmpty());
    EXPECT_FALSE(db.calitems[2].text.isEmpty());
    EXPECT_EQ(counts.count(), 1);

    page.selectday(today.addDays(7));
    // answers.answer is still yes from above.
    page.deletedayrecords();
    EXPECT_TRUE(db.calitems[4].text.isEmpty());
    EXPECT_FALSE(db.calitems[2].text.isEmpty());

    page.selectday(today);
    selectrow(0);
    page.deleteclick();
    EXPECT_TRUE(db.calitems[2].text.isEmpty());
    // Every record now has an empty text, and the file reloads with none, so emptied records are
    // not written back.
    Database reread(db.dbpath());
    reread.loadcalitems();
    EXPECT_TRUE(reread.calitems.empty());
}

TEST_F(CalendarTest, MovesSwapRecordsInTheArrayAndTheList)
{
    db.calitems = {record("First", today), record("Elsewhere", today.addDays(1)), record("Second", today)};
    page.refreshcalitems(0);
    selectrow(0);
    // The move swaps array entries 0 and 2, the two records of the selected day, and skips
    // "Elsewhere". The selection follows to row 1.
    page.movedown();
    EXPECT_EQ(db.calitems[0].text, QStringLiteral("Second"));
    EXPECT_EQ(db.calitems[2].text, QStringLiteral("First"));
    EXPECT_EQ(rows(daylist()), QStringList({"Second", "First"}));
    EXPECT_EQ(currentrow(), 1);
    EXPECT_EQ(sevendays().first(), QStringLiteral("Second")) << "the seven days follow the move";
    // Row 1 is the day's last row, so the array stays as it is.
    page.movedown(); // already last
    EXPECT_EQ(db.calitems[2].text, QStringLiteral("First"));
    page.moveup();
    EXPECT_EQ(db.calitems[0].text, QStringLiteral("First"));
    Database reread(db.dbpath());
    reread.loadcalitems();
    EXPECT_EQ(reread.calitems[0].text, QStringLiteral("First"));
}

// A double click on a record of the day list opens the editor on that
// record; Enter does the same for the selected one.
TEST_F(CalendarTest, ADoubleClickOnARecordEditsIt)
{
    db.calitems = {record("First", today), record("Second", today), record("Elsewhere", today.addDays(3))};
    page.refreshcalitems(0);
    page.show();
    // Queued before the clicks, because the double click opens the editor modally and the timer
    // fires inside it.
    QTimer::singleShot(0, [this] {
        auto *text = editor.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        EXPECT_EQ(text->toPlainText(), QStringLiteral("Second")) << "the record clicked";
        text->selectAll();
        QTest::keyClicks(text, QStringLiteral("Second, moved to noon"));
        QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("okbutton")), Qt::LeftButton);
    });
    const QRect second = daylist()->visualRect(daylist()->model()->index(1, 0));
    // The first click selects, the second opens.
    QTest::mouseClick(daylist()->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(daylist()->viewport(), Qt::LeftButton, {}, second.center());
    // Row 1 of the day list maps to array index 1, so that record gets the new text.
    EXPECT_EQ(db.calitems[1].text, QStringLiteral("Second, moved to noon"));
    EXPECT_EQ(rows(daylist()), QStringList({"First", "Second, moved to noon"}));
    EXPECT_EQ(currentrow(), 1) << "the edited row stays selected";
    page.hide();
}

TEST_F(CalendarTest, ANewRecordIsMadeOnTheSelectedDay)
{
    page.selectday(today.addDays(2));
    QTimer::singleShot(0, [this] {
        QTest::keyClicks(editor.findChild<QPlainTextEdit *>(QStringLiteral("Memo1")), QStringLiteral("Concert"));
        QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("okbutton")), Qt::LeftButton);
    });
    // The new record takes the selected day. Its timefrom 800 comes from the editor, since the
    // test sets none.
    page.BitBtn6Click();
    ASSERT_EQ(db.calitems.size(), 1u);
    EXPECT_EQ(daynumber::todate(db.calitems[0].date), today.addDays(2));
    EXPECT_EQ(db.calitems[0].timefrom, 800);
    EXPECT_EQ(rows(daylist()), QStringList({"Concert"}));

    // Cancelled: nothing written.
    QTimer::singleShot(0, [this] { editor.reject(); });
    page.BitBtn6Click();
    Database reread(db.dbpath());
    reread.loadcalitems();
    EXPECT_EQ(reread.calitems.size(), 1u);
}

TEST_F(CalendarTest, KeysMoveTheSelectionAndMakeItTheFirstMonth)
{
    auto *calendar = page.findChild<QWidget *>(QStringLiteral("calendar"));
    calendar->setFixedHeight(600);
    // A click on the first day of the first month painted: which month that is.
    auto firstmonth = [&](QDate month) {
        // Day 1 in the first painted month is at row 0. Its column comes from weekdaycolumn for
        // that month, and clicking it selects that date only if that month is painted first.
        const QPoint cell = calgeometry::daycell(0, 1, weekdaycolumn(month, 0));
        QTest::mouseClick(calendar, Qt::LeftButton, {}, cell + QPoint(5, 5));
        return selected() == month;
    };
    auto *back = page.findChild<QToolButton *>(QStringLiteral("prevbutton"));
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(firstmonth(QDate(2026, 9, 1)));
    page.selectday(today);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(back, Qt::LeftButton);
    // Down +7, Right +1 twice, Up -7, Left -1: from the 8th this goes to 15, 16, 17, 10, 9, so
    // today+1.
    page.keyboardeditKeyDown(Qt::Key_Down);
    EXPECT_EQ(selected(), today.addDays(7));
    page.keyboardeditKeyDown(Qt::Key_Right);
    page.keyboardeditKeyDown(Qt::Key_Right);
    page.keyboardeditKeyDown(Qt::Key_Up);
    page.keyboardeditKeyDown(Qt::Key_Left);
    EXPECT_EQ(selected(), today.addDays(1));
    // The keys brought December back to the first month, so one step forward makes January first
    // while the selection stays.
    page.nextmonthclick();
    EXPECT_EQ(selected(), today.addDays(1));
    EXPECT_TRUE(firstmonth(QDate(2027, 1, 1)));
}

TEST_F(CalendarTest, AClickOffTheDaysKeepsTheSelectionButRefreshes)
{
    db.calitems = {record("A", today)};
    page.findChild<QWidget *>(QStringLiteral("calendar"))->setFixedHeight(600);
    page.selectday(today.addDays(1));
    // This point hits no day, so the selection stays. The day list is still rebuilt for the
    // selected day, which has no records.
    page.calendarMouseDown(QPoint(40, 72)); // the weekday initials
    EXPECT_EQ(selected(), today.addDays(1));
    EXPECT_TRUE(rows(daylist()).isEmpty());
    // December 2026 starts on a Tuesday (column 1): the 8th is row 1, column 1.
    page.calendarMouseDown(QPoint(15 + 25 + 5, 95 + 20 + 5));
    EXPECT_EQ(selected(), today);
    EXPECT_EQ(rows(daylist()), QStringList({"A"}));
}

TEST_F(CalendarTest, PaintingMarksSelectedAndTodayInTheirColours)
{
    page.selectday(today.addDays(1));
    // calendarPaint draws into any painter, so a plain image is used as the canvas and its pixels
    // are read back.
    QImage image(201, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    page.calendarPaint(painter, image.size());
    painter.end();
    // The 9th is selected: filled in light blue; the 8th is outlined in red.
    const QPoint ninth = calgeometry::daycell(0, 9, 1);
    EXPECT_EQ(image.pixelColor(ninth.x() + 2, ninth.y() + 15), QColor(0x65, 0xa7, 0xeb));
    const QPoint eighth = calgeometry::daycell(0, 8, 1);
    EXPECT_EQ(image.pixelColor(eighth.x() + 1, eighth.y() + 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(30, 60), QColor(0x43, 0x7e, 0xbb)) << "the month bar";
}

// The long date of the picker is never cut off, in English or Czech.
TEST(CalendarPicker, IsWideEnoughForTheLongestDate)
{
    // Days 22 to 28 in every month cover all seven weekday names with two-digit days, against
    // every month name in both languages.
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Czech, QLocale::Czechia)}) {
        QDateEdit picker;
        picker.setLocale(locale);
        picker.setCalendarPopup(true);
        picker.setDisplayFormat(locale.dateFormat(QLocale::LongFormat));
        // The picker must come out at least the calendar width.
        fitdatepicker(&picker, calgeometry::width);
        EXPECT_GE(picker.width(), calgeometry::width);
        picker.show();
        auto *edit = picker.findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        for (int month = 1; month <= 12; ++month) {
            for (int day = 22; day <= 28; ++day) {
                picker.setDate(QDate(2026, month, day));
                const int needed = edit->fontMetrics().horizontalAdvance(edit->text());
                // A 2 px margin is kept inside the line edit's contents.
                EXPECT_LE(needed, edit->contentsRect().width() - 2)
                    << edit->text().toStdString() << " in " << locale.name().toStdString();
            }
        }
    }
}

// The picker shows the weekday's name, with which Qt's field refuses a
// typed year: the year typed selects its day, once it is typed whole.
TEST_F(CalendarTest, AYearTypedIntoThePickerSelectsItsDayOnceWhole)
{
    db.calitems = {record("Today", today), record("Next year", QDate(2027, 12, 8))};
    page.refreshcalitems(0);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto *picker = page.findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"));
    auto *line = picker->findChild<QLineEdit *>();
    picker->setFocus();
    // Only the year is selected, as a drag across it would select it.
    line->setSelection(int(line->text().indexOf(QStringLiteral("2026"))), 4); // as a drag across it
    QTest::keyClicks(picker, QStringLiteral("20"));
    // "20" is not yet a whole year, so nothing is selected.
    EXPECT_EQ(rows(daylist()), QStringList({"Today"})) << "nothing while typing";
    QTest::keyClicks(picker, QStringLiteral("27"));
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_EQ(picker->date(), QDate(2027, 12, 8));
    EXPECT_EQ(rows(daylist()), QStringList({"Next year"})) << "the day typed is selected";
    // The weekday name in the picker follows the system locale and matches the new date.
    EXPECT_TRUE(line->text().contains(QLocale::system().dayName(QDate(2027, 12, 8).dayOfWeek())));
}
