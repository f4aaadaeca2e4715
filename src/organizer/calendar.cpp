/*
 * Decides on which days calendar records occur and builds the captions, pictures and geometry of
 * the painted month blocks. A record's repetition text picks the rule: "0" for its one date, "w"
 * plus seven ISO-weekday flags, or "m" plus twelve month flags on the record's own day of the
 * month. occurstoday applies the rule to one day, and dayrecords and sevendayentries list days
 * through it. dayswithrecords folds the same rules into lookup tables for a range of days. daycell
 * and calendarhit share one 25-by-20 pixel grid, together with addmonths and weekdaycolumn, so a
 * click maps back to the day painted there.
 */
#include "organizer/calendar.h"

#include "organizer/anniversaries.h"
#include "platform/dateformat.h"
#include "platform/daynumber.h"
#include "platform/fonts.h"
#include "platform/hashtext.h"

#include <QHash>

namespace {

bool repetitionflag(const QString &text, int position)
{
    // The flags follow the letter at index 0, so "w1000000" flags Monday at position 1; a position
    // past the end reads as unset.
    return position < text.size() && text.at(position) == QLatin1Char('1');
}

} // namespace

bool occurstoday(const TCalItemRec &record, QDate date)
{
    if (record.text.isEmpty())
        return false;
    const QString &repetition = record.repetition;
    // Only the exact text "0" is a one-time record.
    if (repetition == QLatin1String("0"))
        return daynumber::todate(record.date) == date;
    if (repetition.isEmpty())
        return false;
    // dayOfWeek gives 1 for Monday through 7 for Sunday, the same as the flag positions.
    if (repetition.at(0) == QLatin1Char('w'))
        return repetitionflag(repetition, date.dayOfWeek());
    if (repetition.at(0) == QLatin1Char('m') && repetitionflag(repetition, date.month())) {
        const QDate own = daynumber::todate(record.date);
        // The day must match exactly, so a record on the 31st never occurs in a 30-day month.
        return own.isValid() && own.day() == date.day();
    }
    return false;
}

QList<int> dayrecords(const std::vector<TCalItemRec> &calitems, QDate date)
{
    QList<int> rows;
    for (int i = 0; i < int(calitems.size()); ++i) {
        if (occurstoday(calitems[i], date))
            rows << i;
    }
    return rows;
}

QList<bool> dayswithrecords(const std::vector<TCalItemRec> &calitems, QDate first, QDate last)
{
    // The span includes both ends; a last day before first gives an empty list.
    const qint64 span = first.daysTo(last) + 1;
    QList<bool> marked(span > 0 ? span : 0, false);
    if (marked.isEmpty())
        return marked;
    // Index 0 of weekdays and row 0 of monthdays are never set, because weekdays, months and days
    // count from 1.
    std::array<bool, 8> weekdays{};   // ISO weekday -> some weekly record
    std::array<std::array<bool, 32>, 13> monthdays{}; // month, day -> some monthly record
    for (const TCalItemRec &r : calitems) {
        if (r.text.isEmpty())
            continue;
        const QString &rep = r.repetition;
        if (rep == QLatin1String("0")) {
            const qint64 at = first.daysTo(daynumber::todate(r.date));
            // One-time records outside the range, or with an invalid date, mark nothing.
            if (daynumber::todate(r.date).isValid() && at >= 0 && at < span)
                marked[at] = true;
        } else if (!rep.isEmpty() && rep.at(0) == QLatin1Char('w')) {
            for (int d = 1; d <= 7; ++d)
                weekdays[d] = weekdays[d] || repetitionflag(rep, d);
        } else if (!rep.isEmpty() && rep.at(0) == QLatin1Char('m')) {
            const QDate own = daynumber::todate(r.date);
            if (!own.isValid())
                continue;
            for (int m = 1; m <= 12; ++m) {
                if (repetitionflag(rep, m))
                    monthdays[m][own.day()] = true;
            }
        }
    }
    QDate day = first;
    // Each day costs two table lookups, however many records there are.
    for (qint64 i = 0; i < span; ++i, day = day.addDays(1))
        marked[i] = marked[i] || weekdays[day.dayOfWeek()] || monthdays[day.month()][day.day()];
    return marked;
}

QString hhmm(int time)
{
    // 905 gives "9:05" and 1430 gives "14:30".
    return QString::number(time / 100) + QLatin1Char(':') + QStringLiteral("%1").arg(time % 100, 2, 10, QLatin1Char('0'));
}

QString calcaption(const TCalItemRec &record)
{
    const QString title = firsthashpart(record.text);
    const qint8 mode = qint8(record.timemode);
    // Mode 0 or below shows the title alone, 1 shows the start time, and anything higher shows a
    // start-to-end range.
    if (mode <= 0)
        return title;
    if (mode == 1)
        return hhmm(record.timefrom) + QLatin1Char(' ') + title;
    return hhmm(record.timefrom) + QStringLiteral(" - ") + hhmm(record.timeto) + QLatin1Char(' ') + title;
}

int itemimageindex(int icon, bool remind)
{
    if (icon < 0 || icon >= calendariconcount)
        icon = 0;
    // Icon 3 with a reminder gives picture 7.
    return 2 * icon + (remind ? 1 : 0);
}

quint32 htmltocolor(const QString &text)
{
    const QString hex = text.startsWith(QLatin1Char('#')) ? text.mid(1) : text;
    if (hex.size() != 6)
        return 0;
    bool ok = false;
    const uint rgb = hex.toUInt(&ok, 16);
    if (!ok)
        return 0;
    const quint32 red = (rgb >> 16) & 0xFF, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
    // The channels are swapped into the low-red order: "#102030" gives 0x302010.
    return red + green * 256 + blue * 65536;
}

QString firsttwochars(const QString &text)
{
    return text.left(2);
}

int nextmonth(int month)
{
    return month < 12 ? month + 1 : 1;
}

std::pair<int, int> addmonths(int month, int year, int count)
{
    const int index = year * 12 + (month - 1) + count;
    // This is floor division, so negative indexes work: an index of -1 gives year -1 and month -1
    // + 12 + 1 = 12. January 2024 minus one month gives index 24287, which is December 2023.
    const int newyear = index >= 0 ? index / 12 : -((-index + 11) / 12);
    return {index - newyear * 12 + 1, newyear};
}

int weekdaycolumn(QDate date, int weekstarts)
{
    const int iso = date.dayOfWeek(); // Monday 1 .. Sunday 7
    // With Sunday first, Sunday (7) maps to 0 and Monday to 1.
    return weekstarts == 0 ? iso - 1 : iso % 7;
}

QPoint calgeometry::daycell(int block, int day, int firstcolumn)
{
    const int index = firstcolumn + day - 1;
    // With firstcolumn 2, day 10 is index 11: x = 15 + 25 * 4 = 115, in the second row of the
    // block.
    return {15 + 25 * (index % 7), block * blockheight + 95 + 20 * (index / 7)};
}

std::optional<QDate> calendarhit(QPoint pos, int month, int year, int weekstarts, int blocks)
{
    // Day rows start 90 pixels into a block; the bar and the weekday
    // initials above them select nothing.
    const int y = pos.y() - 90;
    const int x = pos.x() - 15;
    if (y < 0 || x < 0)
        return std::nullopt;
    const int block = y / calgeometry::blockheight;
    if (block >= blocks)
        return std::nullopt;
    const int row = (y - block * calgeometry::blockheight) / 20;
    const int column = x / 25;
    if (column > 6)
        return std::nullopt;
    const auto [m, yr] = addmonths(month, year, block);
    const QDate first(yr, m, 1);
    // This inverts daycell's index: row 1, column 4 and first column 2 give 7 + 4 + 1 - 2 = day
    // 10.
    const int day = 7 * row + column + 1 - weekdaycolumn(first, weekstarts);
    // Cells before the 1st or after the month's last day select nothing.
    if (day < 1 || day > first.daysInMonth())
        return std::nullopt;
    return QDate(yr, m, day);
}

QString weeklyrepetition(const std::array<bool, 7> &mondayfirst)
{
    QString text = QStringLiteral("w");
    // The flags are written in array order, so mondayfirst[0] lands at position 1, where
    // occurstoday reads Monday.
    for (bool f : mondayfirst)
        text += f ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

QString monthlyrepetition(const std::array<bool, 12> &months)
{
    QString text = QStringLiteral("m");
    for (bool f : months)
        text += f ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

std::array<bool, 7> weekflags(const QString &repetition)
{
    std::array<bool, 7> flags{};
    if (repetition.contains(QLatin1Char('w'))) {
        // Flag d + 1 is read at text position d + 1, right after the letter.
        for (int d = 0; d < 7; ++d)
            flags[d] = repetitionflag(repetition, d + 1);
    }
    return flags;
}

std::array<bool, 12> monthflags(const QString &repetition)
{
    std::array<bool, 12> flags{};
    if (repetition.contains(QLatin1Char('m'))) {
        for (int m = 0; m < 12; ++m)
            flags[m] = repetitionflag(repetition, m + 1);
    }
    return flags;
}

QString birthdaytext(const std::vector<TContactRec> &contacts, QDate date, const QString &nobody)
{
    QString text;
    for (const TContactRec &c : contacts) {
        if (c.name.isEmpty() || !fallson(c.birthday, c.birthmonth, date))
            continue;
        text += c.name.text();
        if (c.birthyear != 0)
            text += QLatin1Char('(') + QString::number(agereached(c, date)) + QLatin1Char(')');
        text += QStringLiteral(", ");
    }
    // Drops the trailing ", "; when no contact matched, `nobody` is returned instead.
    text.chop(2);
    return text.isEmpty() ? nobody : text;
}

calgeometry::CalendarFonts calgeometry::calendarfonts(const QLocale &locale)
{
    // Fonts are cached per locale name, so repeated calls for a locale measure only once.
    static QHash<QString, CalendarFonts> made;
    if (const auto found = made.constFind(locale.name()); found != made.constEnd())
        return *found;
    QStringList samples;
    // The samples are the two-character weekday initials shown over the columns, and the two-digit
    // day numbers.
    for (int day = 1; day <= 7; ++day)
        samples << firsttwochars(locale.dayName(day, QLocale::ShortFormat));
    for (int day = 10; day <= 31; ++day)
        samples << QString::number(day);
    // Size 11 of the painted months is about 15 pixels.
    const QFont bold = fittingfont(condensedfont(15, true), samples, calcolumntext);
    // The regular face keeps the size that was fitted in bold.
    QFont regular = bold;
    regular.setBold(false);
    const CalendarFonts fonts{regular, bold};
    made.insert(locale.name(), fonts);
    return fonts;
}

QList<DayEntry> sevendayentries(const std::vector<TCalItemRec> &calitems, QDate today)
{
    QList<DayEntry> entries;
    for (int n = 0; n < 7; ++n) {
        const QDate day = today.addDays(n);
        const QList<int> records = dayrecords(calitems, day);
        // Today's records come first with no spacer or heading, and days without records add no
        // rows.
        if (n > 0 && !records.isEmpty()) {
            entries.push_back({});
            entries.push_back({-1, day});
        }
        for (int record : records)
            entries.push_back({record, QDate()});
    }
    return entries;
}

DayRow dayrow(const std::vector<TCalItemRec> &calitems, const DayEntry &entry, const QString &dateformat)
{
    // An index outside the array is not shown as a record; the entry then counts as a heading if
    // it has a date, otherwise as a blank row.
    if (entry.record >= 0 && entry.record < int(calitems.size())) {
        const TCalItemRec &r = calitems[size_t(entry.record)];
        return {calcaption(r), itemimageindex(r.icon, r.remind), false};
    }
    if (entry.heading.isValid())
        return {formatdate(dateformat, entry.heading), -1, true};
    return {};
}

