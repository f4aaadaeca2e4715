#pragma once
// Reminders that ring: armed calendar records whose start falls in the
// minutes a tick works through.

#include "database/records.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

class Database;

struct DueReminder
{
    QString title; // the text before the first '#'
    int icon;
    int melody; // the stored byte, 0 to 255
};

// A minute of the local calendar: the day's number times 1440 plus the
// minute of the day.
qint64 minuteof(const QDateTime &moment);

// Disarms every armed record that occurs on its day at a minute from `first`
// to `last` (minuteof), saves the calendar when one is due, then rings each,
// earlier minutes first and in array order within a minute: a save that
// fails is reported after the reminders are up, never instead of them. A
// record rings once; repeating ones wait until they are armed again.
// Returns how many rang.
int takedue(Database &db, qint64 first, qint64 last, const std::function<void(const DueReminder &)> &ring);

// The minutes the ticks ring. Each tick works from the minute the last one
// reached up to its own, so a tick that came late (the program was busy, a
// box was up) loses no reminder, and one armed for the running minute rings
// at the next tick. Minutes before the start, and those the machine slept
// through (the wall clock ran on while the awake clock stood still), ring
// nothing: a reminder fires only while the program runs.
class DueMinutes
{
public:
    // The first tick works from the minute of `start` on.
    void begin(const QDateTime &start, qint64 awakems);
    // The first minute the tick at `now` works through (its last is now's);
    // remembers now's.
    qint64 next(const QDateTime &now, qint64 awakems);

private:
    qint64 minute_ = -1; // the minute last worked through; -1 before begin
    qint64 wallms_ = 0;
    qint64 awakems_ = 0;
};

// Whether some record (with a text) is armed to remind.
bool anyarmed(const std::vector<TCalItemRec> &calitems);
