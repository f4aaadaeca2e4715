#include "organizer/reminders.h"

#include "database/database.h"
#include "organizer/calendar.h"
#include "platform/hashtext.h"

#include <QList>

#include <algorithm>

namespace {

constexpr qint64 minutesaday = 24 * 60;
// More wall time than awake time between two ticks: the machine slept, or
// the clock was set forward.
constexpr qint64 sleptms = 60 * 1000;

} // namespace

qint64 minuteof(const QDateTime &moment)
{
    const QTime time = moment.time();
    return moment.date().toJulianDay() * minutesaday + time.hour() * 60 + time.minute();
}

int takedue(Database &db, qint64 first, qint64 last, const std::function<void(const DueReminder &)> &ring)
{
    // All are disarmed before the first rings: ringing may show a message
    // box, whose event loop lets the timer tick (and the records change).
    struct Due
    {
        qint64 minute;
        DueReminder reminder;
    };
    QList<Due> due;
    for (TCalItemRec &r : db.calitems) {
        const int hour = r.timefrom / 100;
        const int minute = r.timefrom % 100;
        if (!r.remind || r.timefrom < 0 || hour > 23 || minute > 59)
            continue;
        for (qint64 day = first / minutesaday; day <= last / minutesaday; ++day) {
            const qint64 at = day * minutesaday + hour * 60 + minute;
            if (at < first || at > last || !occurstoday(r, QDate::fromJulianDay(day)))
                continue;
            r.remind = false;
            due.push_back({at, {firsthashpart(r.text), r.icon, r.melody}});
            break;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Due &a, const Due &b) { return a.minute < b.minute; });
    // Saved before anything rings: ringing starts the sound system, which
    // may be slow or stuck, and must never keep a reminder armed. A failed
    // save is told after the reminders are up, never instead of them.
    QList<DbMessage> failures;
    if (!due.isEmpty()) {
        db.holdreports();
        db.savecalitems();
        failures = db.releasereports();
    }
    for (const Due &d : std::as_const(due))
        ring(d.reminder);
    for (const DbMessage &failure : std::as_const(failures))
        db.reporterror(failure);
    return int(due.size());
}

void DueMinutes::begin(const QDateTime &start, qint64 awakems)
{
    minute_ = minuteof(start);
    wallms_ = start.toMSecsSinceEpoch();
    awakems_ = awakems;
}

qint64 DueMinutes::next(const QDateTime &now, qint64 awakems)
{
    const qint64 minute = minuteof(now);
    const qint64 wallms = now.toMSecsSinceEpoch();
    const bool slept = (wallms - wallms_) - (awakems - awakems_) > sleptms;
    // Nothing before the start; after a sleep, or a clock set back, only
    // the minute now.
    const qint64 first = minute_ < 0 || slept || minute_ > minute ? minute : minute_;
    minute_ = minute;
    wallms_ = wallms;
    awakems_ = awakems;
    return first;
}

bool anyarmed(const std::vector<TCalItemRec> &calitems)
{
    return std::any_of(calitems.begin(), calitems.end(),
                       [](const TCalItemRec &r) { return r.remind && !r.text.isEmpty(); });
}
