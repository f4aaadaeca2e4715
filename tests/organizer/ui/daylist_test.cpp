// The day lists as a model: the next seven days, with each record's picture
// and bold date headings, and a day's records.

#include "organizer/ui/daylist.h"

#include "organizer/ui/calendaricons.h"
#include "platform/daynumber.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFont>
#include <QIcon>
#include <QSignalSpy>

namespace {

TCalItemRec record(const char *text, QDate date, const char *repetition = "0", int icon = 0, bool armed = false)
{
    TCalItemRec r;
    r.text = text;
    r.date = daynumber::fromdate(date);
    r.repetition = repetition;
    r.icon = qint16(icon);
    r.remind = armed;
    r.timemode = timemode_one;
    r.timefrom = 730;
    return r;
}

// What a row should show: its text, whether it is a date heading (bold),
// and its picture (-1: none).
struct Shown
{
    QString caption;
    bool heading;
    int image;
};

void expectrows(const DayList &list, const std::vector<Shown> &expected)
{
    ASSERT_EQ(list.rowCount(), int(expected.size()));
    for (int row = 0; row < list.rowCount(); ++row) {
        const QModelIndex at = list.index(row);
        EXPECT_EQ(at.data().toString(), expected[size_t(row)].caption) << row;
        EXPECT_EQ(at.data(Qt::FontRole).value<QFont>().bold(), expected[size_t(row)].heading) << row;
        const QVariant picture = at.data(Qt::DecorationRole);
        if (expected[size_t(row)].image < 0) {
            EXPECT_FALSE(picture.isValid()) << row;
        } else {
            EXPECT_EQ(picture.value<QIcon>().cacheKey(), calendaricon(expected[size_t(row)].image).cacheKey()) << row;
        }
    }
}

} // namespace

// Today's records come first without a heading; each later day of the seven
// that has records follows under a blank row and its date, its records in
// the array's order. Repeating records show on every day they fall on.
TEST(DayList, TheSevenDaysTodayFirstThenEachDayUnderItsDate)
{
    const QDate today(2026, 12, 9); // a Wednesday
    std::vector<TCalItemRec> calitems = {
        record("Far", QDate(2026, 12, 18)),
        record("Gym", QDate(2026, 11, 4), "w0010100", 3, true), // Wednesdays and Fridays
        record("Exam#chapters 4 and 5", QDate(2026, 12, 10), "0", 5),
        record("", today), // deleted
        record("Library", QDate(2026, 11, 14), "m111111111111", 8), // the 14th of every month
    };
    const int gym = 2 * 3 + 1, exam = 2 * 5, library = 2 * 8; // the pictures: 2 * icon, + 1 armed
    DayList list(calitems);
    list.showweek(today, QStringLiteral("d.M.yyyy"));
    expectrows(list, {{"7:30 Gym", false, gym},
                      {"", false, -1},
                      {"10.12.2026", true, -1},
                      {"7:30 Exam", false, exam},
                      {"", false, -1},
                      {"11.12.2026", true, -1},
                      {"7:30 Gym", false, gym},
                      {"", false, -1},
                      {"14.12.2026", true, -1},
                      {"7:30 Library", false, library}});

    // Over the turn of the year, from a day without records.
    list.showweek(QDate(2026, 12, 26), QStringLiteral("d.M.yyyy"));
    expectrows(list, {{"", false, -1},
                      {"30.12.2026", true, -1},
                      {"7:30 Gym", false, gym},
                      {"", false, -1},
                      {"1.1.2027", true, -1},
                      {"7:30 Gym", false, gym}});
    // In another format, from a Saturday: a once-only record and a repeating
    // one on the same day, in the array's order.
    list.showweek(QDate(2026, 12, 12), QStringLiteral("d. M."));
    expectrows(list, {{"", false, -1},
                      {"14. 12.", true, -1},
                      {"7:30 Library", false, library},
                      {"", false, -1},
                      {"16. 12.", true, -1},
                      {"7:30 Gym", false, gym},
                      {"", false, -1},
                      {"18. 12.", true, -1},
                      {"7:30 Far", false, 0},
                      {"7:30 Gym", false, gym}});

    // Records gone from under the list show nothing, and rows past the end nothing.
    calitems.clear();
    EXPECT_TRUE(list.index(2).data().toString().isEmpty());
    EXPECT_FALSE(list.index(2).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(list.data(list.index(0).sibling(99, 0)).isValid());
}

// A day's records in the order given; rows changed in place tell the view.
TEST(DayList, ADaysRecords)
{
    const QDate today(2026, 12, 9);
    std::vector<TCalItemRec> calitems = {record("A", today), record("B", today), record("C", today)};
    DayList list(calitems);
    list.showrecords({2, 0});
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.index(0).data().toString(), QStringLiteral("7:30 C"));
    EXPECT_FALSE(list.index(0).data(Qt::FontRole).isValid());
    EXPECT_TRUE(list.index(1).data(Qt::DecorationRole).isValid());
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    std::swap(calitems[2], calitems[0]);
    list.rowschanged(0, 1);
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(list.index(0).data().toString(), QStringLiteral("7:30 A"));
    EXPECT_EQ(list.index(1).data().toString(), QStringLiteral("7:30 C"));
}

// Qt's model tester follows both lists through a busy week, another week,
// a day's records, rows changed in place, records gone from under the list
// and emptying, checking every row, signal and index it gives on the way.
TEST(DayList, KeepsTheModelRulesThroughEveryChange)
{
    const QDate today(2026, 12, 9);
    std::vector<TCalItemRec> calitems;
    for (int i = 0; i < 40; ++i)
        calitems.push_back(record("Lesson", today.addDays(i % 9), i % 3 ? "0" : "w1111111", i % 9, i % 2));
    DayList list(calitems);
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.showweek(today, QStringLiteral("d.M.yyyy"));
    EXPECT_GT(list.rowCount(), 40);
    list.showweek(today.addDays(30), QStringLiteral("d. mmmm"));
    list.showrecords({3, 1, 2});
    std::swap(calitems[1], calitems[2]);
    list.rowschanged(1, 2);
    list.showrecords({});
    EXPECT_EQ(list.rowCount(), 0);
    list.showweek(today, QString());
    calitems.resize(5); // records deleted before the list is refilled
    list.showrecords({0, 4});
    calitems.clear();
    list.showweek(today, QStringLiteral("d.M.yyyy"));
    EXPECT_EQ(list.rowCount(), 0);
}
