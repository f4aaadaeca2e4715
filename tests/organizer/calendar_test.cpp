// When calendar records occur, and the arithmetic of the painted months.

#include "organizer/calendar.h"

#include "database/database.h"
#include "organizer/counts.h"
#include "platform/daynumber.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <QTemporaryDir>

namespace {

// The date is stored as a day number from daynumber::fromdate. Times are hour-and-minute numbers,
// so the defaults 800 and 900 read as 8:00 and 9:00, as the captions below show.
TCalItemRec record(const char *text, QDate date, const char *repetition, int mode = 0, int from = 800, int to = 900)
{
    TCalItemRec r;
    r.text = text;
    r.date = daynumber::fromdate(date);
    r.repetition = repetition;
    r.timemode = quint8(mode);
    r.timefrom = qint16(from);
    r.timeto = qint16(to);
    return r;
}

} // namespace

TEST(Occurrence, OnceWeeklyAndMonthly)
{
    const QDate monday(2026, 12, 7);
    // Weekly on Mondays, dated next year: every Monday, this week too.
    const TCalItemRec weekly = record("Gym", QDate(2027, 6, 1), "w1000000");
    // Weekly records ignore their date: one dated June 2027 occurs on Mondays in December 2026,
    // and also 70 days (ten weeks) earlier.
    EXPECT_TRUE(occurstoday(weekly, monday));
    EXPECT_TRUE(occurstoday(weekly, monday.addDays(-70)));
    EXPECT_FALSE(occurstoday(weekly, monday.addDays(1)));
    // The seventh flag is Sunday, and 13 December 2026 is the Sunday after Monday 7 December.
    EXPECT_TRUE(occurstoday(record("Sunday", monday, "w0000001"), QDate(2026, 12, 13)));

    // Monthly on the 31st in every month: only months that have a 31st.
    const TCalItemRec monthly = record("Rent", QDate(2026, 1, 31), "m111111111111");
    // The day of the month comes from the record's date (the 31st), and month flags run January
    // first.
    EXPECT_TRUE(occurstoday(monthly, QDate(2027, 1, 31)));
    EXPECT_TRUE(occurstoday(monthly, QDate(2027, 3, 31)));
    // April has no 31st, and the record is not moved to the 30th.
    EXPECT_FALSE(occurstoday(monthly, QDate(2027, 4, 30)));
    EXPECT_FALSE(occurstoday(record("Feb only", QDate(2026, 1, 15), "m010000000000"), QDate(2027, 1, 15)));
    EXPECT_TRUE(occurstoday(record("Feb only", QDate(2026, 1, 15), "m010000000000"), QDate(2027, 2, 15)));

    // Once: only the calendar date counts, not the time of day.
    TCalItemRec timed = record("Dentist", monday, "0");
    // Only the whole-day part is compared, so 0.6 of a day later is still Monday.
    timed.date += 0.6; // 14:24
    EXPECT_TRUE(occurstoday(timed, monday));
    EXPECT_FALSE(occurstoday(timed, monday.addDays(1)));

    // Malformed texts and emptied records never occur.
    for (const char *bad : {"", "x1111111", "W1111111", "1", "w", "m", "00"})
        EXPECT_FALSE(occurstoday(record("Bad", monday, bad), monday)) << bad;
    EXPECT_FALSE(occurstoday(record("", monday, "0"), monday));
    TCalItemRec nodate = record("No date", monday, "m111111111111");
    nodate.date = std::nan("");
    // A NaN day number matches no day, even with every month flag set.
    EXPECT_FALSE(occurstoday(nodate, monday));
}

TEST(Occurrence, TheMarkedDaysAgreeWithTheRule)
{
    std::vector<TCalItemRec> items = {
        record("a", QDate(2026, 11, 3), "0"),
        record("b", QDate(2020, 1, 30), "m100000000001"),
        record("c", QDate(2026, 1, 1), "w0010000"),
        record("", QDate(2026, 11, 4), "0"),
        record("e", QDate(2025, 12, 31), "m111111111111"),
    };
    const QDate first(2026, 11, 1), last(2027, 2, 28);
    const QList<bool> marked = dayswithrecords(items, first, last);
    // The four months have 30, 31, 31 and 28 days, giving 120 flags, with both ends included.
    ASSERT_EQ(marked.size(), first.daysTo(last) + 1);
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        bool any = false;
        for (const TCalItemRec &r : items)
            any = any || occurstoday(r, d);
        // Each flag must equal what occurstoday says for that day, so the two cannot drift apart.
        ASSERT_EQ(marked[first.daysTo(d)], any) << d.toString(Qt::ISODate).toStdString();
    }
    // On 30 December 2026 record 1 matches by its December flag and its 30th. Record 2 matches
    // because the day is a Wednesday, its third flag. Record 4 wants the 31st. Indexes come in
    // record order.
    EXPECT_EQ(dayrecords(items, QDate(2026, 12, 30)), QList<int>({1, 2}));
}

TEST(CalendarText, CaptionsFollowTheTimeMode)
{
    const QDate d(2026, 12, 8);
    // Mode 0 shows no time, and the text is cut at "#".
    EXPECT_EQ(calcaption(record("Trip#take a map", d, "0", 0, 705, 900)), QStringLiteral("Trip"));
    // Mode 1 shows only the start, with 705 as "7:05", the hour without a leading zero.
    EXPECT_EQ(calcaption(record("Exam", d, "0", 1, 705, 900)), QStringLiteral("7:05 Exam"));
    EXPECT_EQ(calcaption(record("Lunch", d, "0", 2, 1000, 1130)), QStringLiteral("10:00 - 11:30 Lunch"));
    // A mode above 2 shows both times, like mode 2.
    EXPECT_EQ(calcaption(record("Odd", d, "0", 7, 1000, 1130)), QStringLiteral("10:00 - 11:30 Odd"));
    // 200 as a signed byte is −56, so no time is shown.
    EXPECT_EQ(calcaption(record("Neg", d, "0", 200, 1000, 1130)), QStringLiteral("Neg")) << "not positive as a signed byte";

    // The index is twice the number, plus 1 when the flag is set, so 3 gives 6 or 7. Both 9 and −4
    // give what 0 would.
    EXPECT_EQ(itemimageindex(3, false), 6);
    EXPECT_EQ(itemimageindex(3, true), 7);
    EXPECT_EQ(itemimageindex(9, true), 1);
    EXPECT_EQ(itemimageindex(-4, false), 0);

    // The six hex digits are red, green and blue. The result holds red in the low byte and blue in
    // the third: 0x43 + 0x7E·256 + 0xBB·65536. A leading "#" is allowed.
    EXPECT_EQ(htmltocolor("437ebb"), 0x43u + 0x7Eu * 256 + 0xBBu * 65536);
    EXPECT_EQ(htmltocolor("#65a7eb"), 0x65u + 0xA7u * 256 + 0xEBu * 65536);
    // A non-hex digit or fewer than six digits gives 0.
    EXPECT_EQ(htmltocolor("zz0000"), 0u);
    EXPECT_EQ(htmltocolor("12345"), 0u);
    EXPECT_EQ(firsttwochars(QStringLiteral("Monday")), QStringLiteral("Mo"));
    EXPECT_EQ(nextmonth(12), 1);
    EXPECT_EQ(nextmonth(5), 6);
}

TEST(CalendarMonths, BlocksCarryAcrossYearsAnyNumberOfTimes)
{
    EXPECT_EQ(addmonths(11, 2026, 0), std::make_pair(11, 2026));
    EXPECT_EQ(addmonths(11, 2026, 1), std::make_pair(12, 2026));
    EXPECT_EQ(addmonths(11, 2026, 2), std::make_pair(1, 2027));
    // 11 + 26 is month 37 counted from January 2026, three years on: January 2029.
    EXPECT_EQ(addmonths(11, 2026, 26), std::make_pair(1, 2029));
    EXPECT_EQ(addmonths(1, 2026, -1), std::make_pair(12, 2025));
    // Going back 25 months from January 2026 crosses three year ends, landing on December 2023.
    EXPECT_EQ(addmonths(1, 2026, -25), std::make_pair(12, 2023));
    // Blocks stand 165 pixels apart, as the hit test shows, so 595 pixels hold three and 99 hold
    // none.
    EXPECT_EQ(calgeometry::blockcount(595), 3);
    EXPECT_EQ(calgeometry::blockcount(99), 0);
}

TEST(CalendarMonths, FirstColumnFollowsTheWeekStart)
{
    // 1 March 2026 is a Sunday.
    EXPECT_EQ(weekdaycolumn(QDate(2026, 3, 1), 1), 0);
    // With Monday first (0), Sunday is the last column.
    EXPECT_EQ(weekdaycolumn(QDate(2026, 3, 1), 0), 6);
    EXPECT_EQ(weekdaycolumn(QDate(2026, 3, 2), 0), 0);
    EXPECT_EQ(weekdaycolumn(QDate(2026, 3, 2), 1), 1);
}

TEST(CalendarMonths, OnlyAClickOnAPaintedDaySelectsIt)
{
    // November 2026 starts on a Sunday: column 6 with Monday first.
    const int blocks = 3;
    // The hits assume columns 25 pixels wide from x 15, the first day row at y 95, rows 20 pixels
    // high and blocks 165 pixels apart. Each hit adds 3 pixels to land inside a cell.
    auto hit = [&](int x, int y, int weekstarts = 0) { return calendarhit(QPoint(x, y), 11, 2026, weekstarts, blocks); };
    EXPECT_EQ(hit(15 + 25 * 6 + 3, 95), QDate(2026, 11, 1));
    EXPECT_EQ(hit(15 + 3, 95 + 20), QDate(2026, 11, 2));
    EXPECT_EQ(hit(15 + 3, 95, 1), QDate(2026, 11, 1)) << "Sunday first";
    // Second block: December 2026 (starts Tuesday, column 1).
    EXPECT_EQ(hit(15 + 25 + 3, 165 + 95), QDate(2026, 12, 1));
    // Third block carries into the next year.
    EXPECT_EQ(hit(15 + 25 * 4 + 3, 330 + 95), QDate(2027, 1, 1));

    // Column 0 of the first row lies before 1 November, which is in column 6.
    EXPECT_FALSE(hit(15 + 3, 95)) << "before the first day";
    EXPECT_FALSE(hit(15 + 25 * 7 + 3, 95 + 20)) << "an eighth column";
    EXPECT_FALSE(hit(40, 72)) << "the weekday initials";
    EXPECT_FALSE(hit(40, 55)) << "the month's title bar";
    EXPECT_FALSE(hit(40, 165 + 72)) << "the second block's initials";
    EXPECT_FALSE(hit(5, 120)) << "left of the first column";
    EXPECT_FALSE(hit(40, 3 * 165 + 100)) << "below the last block";
    // Row 5 holds only 30 November, in column 0, so column 2 is empty.
    EXPECT_FALSE(hit(15 + 25 * 2, 95 + 20 * 5)) << "after the month's last day";
}

TEST(CalendarMonths, DayCellsFollowTheFirstColumn)
{
    // Day 1 in column 6 lands at x 15 + 25·6 = 165. Day 2 wraps to (15, 115). The second block
    // moves y by 165, to 260.
    EXPECT_EQ(calgeometry::daycell(0, 1, 6), QPoint(165, 95));
    EXPECT_EQ(calgeometry::daycell(0, 2, 6), QPoint(15, 115));
    EXPECT_EQ(calgeometry::daycell(1, 1, 0), QPoint(15, 260));
}

// Weekday initials and two-digit days must not touch their neighbours in
// the 25-pixel columns, in English or in Czech.
TEST(CalendarMonths, InitialsAndDaysLeaveAGapInTheirColumns)
{
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Czech, QLocale::Czechia), QLocale(QLocale::German)}) {
        const auto [regular, bold] = calgeometry::calendarfonts(locale);
        EXPECT_TRUE(bold.bold());
        EXPECT_FALSE(regular.bold());
        EXPECT_GE(bold.pixelSize(), 10) << "still readable";
        QStringList texts;
        for (int day = 1; day <= 7; ++day)
            texts << firsttwochars(locale.dayName(day, QLocale::ShortFormat));
        for (int day = 1; day <= 31; ++day)
            texts << QString::number(day);
        for (const QFont &font : {regular, bold}) {
            const QFontMetrics metrics(font);
            for (const QString &text : texts) {
                // Drawn 5 pixels into its 25-pixel column, it ends inside it,
                // so 5 clear pixels part it from the next column's text.
                EXPECT_LT(metrics.boundingRect(text).right() + 5, 25)
                    << text.toStdString() << " in " << locale.name().toStdString();
            }
        }
    }
}

TEST(Repetition, FlagsAreStoredMondayFirst)
{
    // Both texts are Monday first and January first, so Monday and Sunday ticked give "w1000001".
    EXPECT_EQ(weeklyrepetition({true, false, false, false, false, false, true}), QStringLiteral("w1000001"));
    EXPECT_EQ(monthlyrepetition({true, false, false, false, false, false, false, false, false, false, false, true}),
              QStringLiteral("m100000000001"));
    const std::array<bool, 7> days = weekflags(QStringLiteral("w0100001"));
    EXPECT_TRUE(days[1] && days[6] && !days[0]);
    // The once-only text "0" ticks no weekday.
    EXPECT_FALSE(weekflags(QStringLiteral("0"))[0]);
    EXPECT_TRUE(monthflags(QStringLiteral("m000000000001"))[11]);
    EXPECT_FALSE(monthflags(QStringLiteral("m1"))[1]) << "a short text leaves the rest unticked";
}

TEST(Repetition, BirthdaysOnADayWithTheirAge)
{
    std::vector<TContactRec> contacts(3);
    contacts[0].name = "Petr";
    contacts[0].birthday = 3;
    contacts[0].birthmonth = 2;
    contacts[0].birthyear = 1990;
    contacts[1].name = "Eva";
    contacts[1].birthday = 3;
    contacts[1].birthmonth = 2;
    contacts[2].birthday = 3; // deleted contact
    contacts[2].birthmonth = 2;
    // The age is the one turned that day, 2015 − 1990 = 25. Eva has no birth year, and the unnamed
    // third record is left out.
    EXPECT_EQ(birthdaytext(contacts, QDate(2015, 2, 3), "nobody"), QStringLiteral("Petr(25), Eva"));
    EXPECT_EQ(birthdaytext(contacts, QDate(2015, 2, 4), "nobody"), QStringLiteral("nobody"));
    // 29 February falls on no day of a common year; a day before the birth
    // gives no age below 0.
    contacts[0].birthday = 29;
    EXPECT_EQ(birthdaytext(contacts, QDate(2027, 2, 28), "nobody"), QStringLiteral("nobody"));
    EXPECT_EQ(birthdaytext(contacts, QDate(2028, 2, 29), "nobody"), QStringLiteral("Petr(38)"));
    // 1988 − 1990 is −2, held at 0.
    EXPECT_EQ(birthdaytext(contacts, QDate(1988, 2, 29), "nobody"), QStringLiteral("Petr(0)"));
}

TEST(Counts, ActiveAndTotalRecordsTasksAndContacts)
{
    QTemporaryDir dir;
    Database db(dir.path());
    const QDate today(2026, 12, 8);
    db.calitems = {record("past", today.addDays(-1), "0"), record("today", today, "0"),
                   record("future", today.addDays(3), "0"), record("weekly", today.addDays(-30), "w1111111"),
                   record("", today, "0")};
    // All four named records count in the total. Only the one dated yesterday is left out of the
    // first figure, while the weekly one still recurs.
    EXPECT_EQ(countcalitems(db, today), QStringLiteral("3/4"));
    db.tasks.resize(3);
    db.tasks[0].text = "a";
    db.tasks[1].text = "b";
    db.tasks[1].done = true;
    // The unnamed task is not counted, leaving two tasks with one not done.
    EXPECT_EQ(counttasks(db), QStringLiteral("1/2"));
    db.contacts.resize(2);
    db.contacts[1].name = "x";
    EXPECT_EQ(countcontacts(db), QStringLiteral("1"));
    // The folders must exist before memo files can be written into them.
    db.createfolders();
    testsupport::writefile(db.path("memos/a.rtf"), "{\\rtf1}");
    testsupport::writefile(db.path("memos/School.b.rtf"), "{\\rtf1}");
    testsupport::writefile(db.path("memos/c.txt"), "x");
    // Only files ending in ".rtf" count, including one with a dot in its name.
    EXPECT_EQ(countmemos(db), QStringLiteral("2"));
}
