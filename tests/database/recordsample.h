#pragma once
// Records for the tests: a contact, a task, a calendar record with its
// reminder armed; and the fixed-size strings as texts in failure messages.

#include "database/records.h"
#include "database/shortstring.h"
#include "platform/daynumber.h"
#include "testsupport.h"

#include <QDate>

#include <ostream>

template <int N>
void PrintTo(const ShortString<N> &s, std::ostream *os)
{
    PrintTo(s.text(), os);
}

namespace testsupport {

// A contact with its birthday and name day (0 = none).
inline TContactRec contact(const char *name, int day = 0, int month = 0, int year = 0, int nameday = 0,
                           int namemonth = 0)
{
    TContactRec c;
    c.name = name;
    c.birthday = quint16(day);
    c.birthmonth = quint16(month);
    c.birthyear = quint16(year);
    c.nameday = quint16(nameday);
    c.namedaymonth = quint16(namemonth);
    return c;
}

// A task of `category` (empty: the default one).
inline TTaskRec task(const char *text, const char *category = "", bool done = false)
{
    TTaskRec t;
    t.text = text;
    t.category = category;
    t.done = done;
    return t;
}

// A calendar record with its reminder armed at hour * 100 + minute `from`.
inline TCalItemRec armedrecord(const char *text, QDate date, int from, const char *repetition = "0", int melody = 0)
{
    TCalItemRec r;
    r.text = text;
    r.date = daynumber::fromdate(date);
    r.timefrom = qint16(from);
    r.timemode = 1;
    r.remind = true;
    r.melody = quint8(melody);
    r.repetition = repetition;
    return r;
}

} // namespace testsupport
