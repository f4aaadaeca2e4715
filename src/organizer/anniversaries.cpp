/*
 * Works out name days from a name-day list, and the next birthdays and name days of contacts with
 * the ages they reach. getnameday turns a date into a fixed line of the list through the month
 * offsets. fallson is the single day-and-month test; nextoccurrence, the remaining-days text and
 * the name-day text all build on it. nextoccurrence looks only at this year and the next, and
 * getremainingdays picks the nearest contact from its results and puts the text together from the
 * captions.
 */
#include "organizer/anniversaries.h"

#include "platform/folders.h"

#include <algorithm>
#include <utility>

namespace {

// First line of each month: its days (February always 29) plus one separator.
constexpr int monthoffsets[12] = {0, 32, 62, 94, 125, 157, 188, 220, 252, 283, 315, 346};

// Whether some year has this day (2000 is a leap year, so 29 February counts).
bool validpair(int day, int month)
{
    // Month 0, day 0 and days past a month's end make an invalid date, so they fail here.
    return QDate(2000, month, day).isValid();
}

} // namespace

QString getnameday(const QStringList &anniversaries, QDate date)
{
    if (!date.isValid())
        return {};
    const int line = monthoffsets[date.month() - 1] + date.day() - 1;
    return line < anniversaries.size() ? anniversaries.at(line) : QString();
}

bool fallson(int day, int month, QDate date)
{
    return date.isValid() && date.day() == day && date.month() == month;
}

std::optional<QDate> nextoccurrence(int day, int month, QDate today)
{
    if (!validpair(day, month) || !today.isValid())
        return std::nullopt;
    // A 29 February outside a leap year and the year after it gives no date, so the result is
    // none.
    for (const int year : {today.year(), today.year() + 1}) {
        const QDate date(year, month, day);
        // QDate(year, 2, 29) of a common year is invalid, and fallson then rejects it.
        if (fallson(day, month, date) && date >= today)
            return date;
    }
    return std::nullopt;
}

int countage(const TContactRec &contact, QDate today)
{
    if (!validpair(contact.birthday, contact.birthmonth) || !today.isValid())
        return 0;
    // Born 10 May 1990: on 1 June 2024 past is true, giving 2024 + 1 - 1990 - 1 = 34; on 10 May
    // 2024 it is false, giving 33.
    const bool past = std::pair(int(contact.birthmonth), int(contact.birthday)) < std::pair(today.month(), today.day());
    return std::max(0, today.year() + (past ? 1 : 0) - contact.birthyear - 1);
}

int agereached(const TContactRec &contact, QDate date)
{
    // The callers here call it only for a nonzero birthyear.
    return std::max(0, date.year() - contact.birthyear);
}

QString getremainingdays(Anniversary kind, const std::vector<TContactRec> &contacts, QDate today,
                         const AnniversaryCaptions &captions)
{
    qint64 best = 366;
    const TContactRec *chosen = nullptr;
    for (const TContactRec &c : contacts) {
        if (c.name.isEmpty())
            continue;
        const int day = kind == Anniversary::birthday ? c.birthday : c.nameday;
        const int month = kind == Anniversary::birthday ? c.birthmonth : c.namedaymonth;
        if (day == 0 || month == 0)
            continue;
        const std::optional<QDate> next = nextoccurrence(day, month, today);
        if (!next)
            continue;
        const qint64 n = today.daysTo(*next);
        // The strict comparison keeps the earlier contact on a tie.
        if (n < best) {
            best = n;
            chosen = &c;
        }
    }
    if (!chosen)
        return captions.nobody;

    QString text = chosen->name;
    if (kind == Anniversary::birthday && chosen->birthyear != 0)
        text += QLatin1Char('(') + QString::number(agereached(*chosen, today.addDays(best))) + QLatin1Char(')');
    // A best of 0 means the occurrence is today.
    if (best > 0)
        text += QStringLiteral(", ") + captions.in + QLatin1Char(' ') + QString::number(best) + QLatin1Char(' ')
                + captions.days;
    else
        text += QStringLiteral(", ") + captions.todaytext;
    return text;
}

QString namedaytext(const QStringList &anniversaries, const std::vector<TContactRec> &contacts, QDate today,
                    const AnniversaryCaptions &captions)
{
    QString text = getnameday(anniversaries, today) + QStringLiteral(", ");
    bool first = true;
    for (const TContactRec &c : contacts) {
        if (c.name.isEmpty())
            continue;
        if (!fallson(c.nameday, c.namedaymonth, today))
            continue;
        if (first)
            text += captions.fromcontacts + QStringLiteral(": ");
        first = false;
        text += c.name.text() + QStringLiteral(", ");
    }
    // Drops the trailing ", ". With no matching contact that leaves just the name day, for example
    // "Jan"; otherwise "Jan, from contacts: Ema".
    text.chop(2);
    return text;
}

QMap<QString, QString> namedaylistfiles()
{
    return folders::filesbyname(folders::programfolders(), QStringLiteral("ani"));
}
