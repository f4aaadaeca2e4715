// Reminders due in the minutes a tick works through: picked, disarmed, rung
// and saved.

#include "organizer/reminders.h"

#include "database/database.h"
#include "database/recordsample.h"
#include "platform/daynumber.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using testsupport::armedrecord;

const QDate wednesday(2026, 12, 9);

// The minute of `time` on `day`.
qint64 at(QTime time, QDate day = wednesday)
{
    return minuteof(QDateTime(day, time));
}

// Takes what is due in the one minute of `time`.
int takeminute(Database &db, QTime time, const std::function<void(const DueReminder &)> &ring, QDate day = wednesday)
{
    return takedue(db, at(time, day), at(time, day), ring);
}

} // namespace

TEST(Reminders, OnlyArmedRecordsOfThisMinuteRingAndAreSavedDisarmed)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("Quillmoter/")));
    ASSERT_TRUE(db.createfolders());
    db.calitems = {armedrecord("Dentist#bring the card", wednesday, 1030, "0", 2),
                   armedrecord("Tomorrow", wednesday.addDays(1), 1030),
                   armedrecord("Gym", wednesday.addDays(-30), 1030, "w0010000", -1 & 0xFF),
                   armedrecord("Later", wednesday, 1031)};
    db.calitems.push_back(armedrecord("Not armed", wednesday, 1030));
    db.calitems.back().remind = false;

    QList<DueReminder> rung;
    auto ring = [&](const DueReminder &r) {
        rung << r;
        EXPECT_FALSE(db.calitems[0].remind) << "disarmed before ringing";
    };
    EXPECT_EQ(takeminute(db, QTime(10, 29, 59), ring), 0);
    EXPECT_EQ(takeminute(db, QTime(10, 30, 0), ring), 2);
    ASSERT_EQ(rung.size(), 2);
    EXPECT_EQ(rung[0].title, QStringLiteral("Dentist"));
    EXPECT_EQ(rung[0].melody, 2);
    EXPECT_EQ(rung[1].title, QStringLiteral("Gym"));
    EXPECT_EQ(rung[1].melody, 255) << "the melody byte is unsigned";
    EXPECT_TRUE(db.calitems[1].remind);
    EXPECT_TRUE(db.calitems[3].remind);

    Database reread(db.dbpath());
    reread.loadcalitems();
    ASSERT_EQ(reread.calitems.size(), 5u);
    EXPECT_FALSE(reread.calitems[0].remind);
    EXPECT_FALSE(reread.calitems[2].remind);
    EXPECT_TRUE(reread.calitems[1].remind);

    // Later in the minute, and a week later, the weekly one stays quiet.
    EXPECT_EQ(takeminute(db, QTime(10, 30, 40), ring), 0);
    EXPECT_EQ(takeminute(db, QTime(10, 30, 0), ring, wednesday.addDays(7)), 0);
}

// Ringing may run a message box's event loop, in which records are added.
TEST(Reminders, RecordsAddedWhileRingingDoNotUpsetTheRound)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("Quillmoter/")));
    ASSERT_TRUE(db.createfolders());
    db.calitems = {armedrecord("First", wednesday, 900), armedrecord("Second", wednesday, 900)};
    QStringList titles;
    const int rang = takeminute(db, QTime(9, 0), [&](const DueReminder &r) {
        titles << r.title;
        for (int i = 0; i < 100; ++i)
            db.calitems.push_back(armedrecord("Added", wednesday, 900));
        // A tick inside the box rings what was added, never the round's own.
        EXPECT_EQ(takeminute(db, QTime(9, 0), [](const DueReminder &) {}), 100);
    });
    EXPECT_EQ(rang, 2);
    EXPECT_EQ(titles, QStringList({"First", "Second"}));
}

// A tick that comes late works through every minute since the last one, over
// midnight too: each reminder rings once, earlier minutes first.
TEST(Reminders, MinutesATickMissedRingOnceInOrderAcrossMidnight)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("Quillmoter/")));
    ASSERT_TRUE(db.createfolders());
    const QDate thursday = wednesday.addDays(1);
    db.calitems = {armedrecord("At one past", thursday, 1),
                   armedrecord("At midnight", thursday, 0),
                   armedrecord("Thursdays only", wednesday.addDays(-6), 1, "w0001000"),
                   armedrecord("Before midnight", wednesday, 2359),
                   armedrecord("Too late", thursday, 3),
                   armedrecord("Wednesday's midnight", wednesday, 0),
                   armedrecord("Damaged time", thursday, 60)};
    QStringList titles;
    auto ring = [&](const DueReminder &r) { titles << r.title; };
    EXPECT_EQ(takedue(db, at(QTime(23, 59), wednesday), at(QTime(0, 2), thursday), ring), 4);
    EXPECT_EQ(titles, QStringList({"Before midnight", "At midnight", "At one past", "Thursdays only"}));
    EXPECT_TRUE(db.calitems[4].remind);
    EXPECT_TRUE(db.calitems[5].remind) << "its minute lies before the range";
    EXPECT_TRUE(db.calitems[6].remind);
    // Once rung, never again.
    EXPECT_EQ(takedue(db, at(QTime(23, 0), wednesday), at(QTime(0, 3), thursday), ring), 1);
    EXPECT_EQ(titles.last(), QStringLiteral("Too late"));
}

TEST(Reminders, TheMinutesATickWorksThrough)
{
    const QDateTime start(wednesday, QTime(10, 30, 5));
    DueMinutes minutes;
    qint64 awake = 5000;
    auto after = [&](qint64 ms) {
        awake += ms;
        return start.addMSecs(awake - 5000);
    };
    minutes.begin(start, awake);
    // The first tick from the start's minute on, never before it.
    EXPECT_EQ(minutes.next(after(50), awake), at(QTime(10, 30)));
    EXPECT_EQ(minutes.next(after(1000), awake), at(QTime(10, 30)));
    // Busy for three minutes: the next tick takes them all.
    const QDateTime late = after(3 * 60 * 1000);
    EXPECT_EQ(minutes.next(late, awake), at(QTime(10, 30)));
    EXPECT_EQ(minutes.next(after(1000), awake), at(QTime(10, 33)));

    // Asleep for two hours: the wall clock ran on, the awake one did not.
    const QDateTime woken = after(0).addSecs(2 * 3600);
    EXPECT_EQ(minutes.next(woken, awake + 500), at(QTime(12, 33)));
    // The clock set back an hour: only the minute now.
    const QDateTime back = woken.addSecs(-3600);
    EXPECT_EQ(minutes.next(back, awake + 600), at(QTime(11, 33)));
}
