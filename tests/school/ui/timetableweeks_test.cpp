// Which week and mode the timetable shows.

#include "school/timetablemodel.h"
#include "school/ui/timetablepage.h"
#include "school/ui/timetableprint.h"

#include "database/database.h"
#include "database/settings.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

TEST(TimetableWeeks, WeekCodesOfBothModes)
{
    // The first argument is the week and the second the mode. Mode 0 gives negative codes and mode
    // 1 positive ones, so week 2 becomes -2 and 2. Week -1 in mode 1 still gives 1, and week 0
    // stays 0.
    EXPECT_EQ(weekcodefor(1, 0), -1);
    EXPECT_EQ(weekcodefor(2, 0), -2);
    EXPECT_EQ(weekcodefor(2, 1), 2);
    EXPECT_EQ(weekcodefor(-1, 1), 1);
    EXPECT_EQ(weekcodefor(0, 0), 0);
}

// Odd ISO weeks give 2 and even ones give 1. Week 53 of 2026 and week 1 of 2027 therefore both
// give 2, two such weeks in a row.
TEST(TimetableWeeks, ThisWeekAroundTheYearsEnd)
{
    // 31 December 2026 and 1 January 2027 lie in ISO week 53 of 2026 (odd).
    EXPECT_EQ(thisweek(QDate(2026, 12, 31), true), 2);
    EXPECT_EQ(thisweek(QDate(2027, 1, 1), true), 2);
    EXPECT_EQ(thisweek(QDate(2027, 1, 4), true), 2); // week 1
    EXPECT_EQ(thisweek(QDate(2027, 1, 11), true), 1); // week 2
    EXPECT_EQ(thisweek(QDate(2026, 12, 28), true), 2);
    // Without the option always week 1.
    EXPECT_EQ(thisweek(QDate(2027, 1, 1), false), 1);
}

TEST(TimetableWeeks, SwitchingExchangesOnlyOneModesWeeks)
{
    // Each of the four codes appears once, so every swap can be seen: mode 0 exchanges only -1 and
    // -2, and mode 1 only 1 and 2.
    std::vector<TLessonRec> t(4);
    t[0].week = -1;
    t[1].week = -2;
    t[2].week = 1;
    t[3].week = 2;
    switchweeks(t, 0);
    EXPECT_EQ(t[0].week, -2);
    EXPECT_EQ(t[1].week, -1);
    EXPECT_EQ(t[2].week, 1);
    EXPECT_EQ(t[3].week, 2);
    switchweeks(t, 1);
    EXPECT_EQ(t[2].week, 2);
    EXPECT_EQ(t[3].week, 1);
    EXPECT_EQ(t[0].week, -2);
}

namespace {

// A point inside the Table lesson `number` of row `day`, clear of its edges.
QPoint lessonat(const TimetablePage &page, int day, int number)
{
    // Only number is set. The row enters through day in the y alone, 15 pixels below the row's
    // top, and the x is 5 pixels right of where ttlessonx places the lesson.
    TLessonRec lesson;
    lesson.number = quint8(number);
    return {ttlessonx(page.view(), lesson, true) + 5, day * ttrowheight + tttop + 15};
}

// Selects a lesson with the mouse and rests the pointer on another, as
// the box's mouse events do.
void selectandhover(TimetablePage &page, QPoint selected, QPoint hovered)
{
    // Down then up selects a lesson. The move after it leaves the pointer on `hovered`, so a
    // hovered lesson is set as well.
    page.timetableboxMouseDown(selected);
    page.timetableboxMouseUp();
    page.timetableboxMouseMove(hovered);
}

} // namespace

TEST(TimetablePage, AWeekOrModeChangeForgetsTheSelection)
{
    QTemporaryDir dir;
    Database db(dir.path());
    db.loadtimetable();
    Settings settings;
    Clock clock;
    // ISO week 2 is even, which thisweek maps to week 1.
    clock.setsource([] { return QDateTime(QDate(2027, 1, 11), QTime(8, 0)); }); // ISO week 2
    Tprintttform printform;
    TimetablePage page(db, settings, clock, printform);
    auto *evenbutton = page.findChild<QToolButton *>(QStringLiteral("evenbutton"));
    auto *oddbutton = page.findChild<QToolButton *>(QStringLiteral("oddbutton"));
    auto *switchbutton = page.findChild<QPushButton *>(QStringLiteral("SpeedButton3"));
    auto *subject = page.findChild<QLineEdit *>(QStringLiteral("subjectedit"));
    ASSERT_TRUE(evenbutton && oddbutton && switchbutton && subject);

    page.BitBtn29Click();
    EXPECT_EQ(page.view().weekcode, -1);

    // The option shows the week buttons and picks the current week.
    settings.setflag(Setting::twoweeks, true);
    EXPECT_FALSE(evenbutton->isHidden());
    EXPECT_TRUE(evenbutton->isChecked()) << "ISO week 2 is even";

    selectandhover(page, lessonat(page, 1, 5), lessonat(page, 1, 3));
    ASSERT_TRUE(subject->isEnabled());
    ASSERT_GE(page.view().hovered, 0);
    // The odd week in mode 0 gives -2. The change must clear both the selection and the hovered
    // lesson.
    QTest::mouseClick(oddbutton, Qt::LeftButton);
    EXPECT_EQ(page.view().weekcode, -2);
    EXPECT_FALSE(subject->isEnabled()) << "no lesson selected";
    EXPECT_EQ(page.view().hovered, -1);

    selectandhover(page, lessonat(page, 2, 4), lessonat(page, 2, 4));
    ASSERT_TRUE(subject->isEnabled());
    // Changing the mode keeps the odd week, now coded 2, and again drops the selection.
    settings.setnumber(Setting::tttype, 1);
    EXPECT_EQ(page.view().weekcode, 2) << "the odd week of the Timeline type";
    EXPECT_FALSE(subject->isEnabled());

    settings.setflag(Setting::twoweeks, false);
    EXPECT_TRUE(switchbutton->isHidden());
    EXPECT_EQ(page.view().weekcode, 1);
}

TEST(TimetablePage, SwitchWeeksSavesAndClearsTheSelection)
{
    QTemporaryDir dir;
    Database db(dir.path());
    Settings settings;
    db.loadtimetable();
    Clock clock;
    Tprintttform printform;
    TimetablePage page(db, settings, clock, printform);
    page.BitBtn29Click();
    auto *subject = page.findChild<QLineEdit *>(QStringLiteral("subjectedit"));
    selectandhover(page, lessonat(page, 1, 2), lessonat(page, 1, 2));
    ASSERT_TRUE(subject->isEnabled());
    page.SpeedButton3Click();
    EXPECT_FALSE(subject->isEnabled());
    Database reread(dir.path());
    reread.loadtimetable();
    // The reread file still holds 105 week -1 lessons, half of the 210 default ones the edit tests
    // count. The switch exchanges the two weeks rather than merging them.
    int first = 0;
    for (const TLessonRec &l : reread.timetable)
        first += l.week == -1 ? 1 : 0;
    EXPECT_EQ(first, 105);
    EXPECT_EQ(reread.timetable.front().week, -2);
}
