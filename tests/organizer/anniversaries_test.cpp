// Name days, birthdays and ages.

#include "organizer/anniversaries.h"

#include "database/recordsample.h"
#include "platform/ansi.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// A list whose every day line names its own date ("d.m."), with 29 February.
QStringList selfnaminglist()
{
    QStringList lines;
    for (int month = 1; month <= 12; ++month) {
        // Year 2000 is a leap year, so February gets a 29th line. With an empty line after each
        // month, 366 day lines and 12 separators make 378 lines.
        for (int day = 1; day <= QDate(2000, month, 1).daysInMonth(); ++day)
            lines << QStringLiteral("%1.%2.").arg(day).arg(month);
        lines << QString();
    }
    return lines;
}

} // namespace

using testsupport::contact;

TEST(NameDays, EveryDateReadsItsOwnLineInAnyYear)
{
    const QStringList list = selfnaminglist();
    // The lookups below rely on this exact shape. A list of another length would put every date on
    // the wrong line.
    ASSERT_EQ(list.size(), namedaylines);
    // 2023 is a common year and 2024 a leap year, while 2100 and 1900 are century years that are
    // not leap years. In the common years the lookup must skip the 29 February line, so 1 March
    // 2023 must read "1.3.", not "29.2.".
    for (int year : {2023, 2024, 2100, 1900}) {
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
            ASSERT_EQ(getnameday(list, d), QStringLiteral("%1.%2.").arg(d.day()).arg(d.month())) << d.toString().toStdString();
    }
    EXPECT_EQ(getnameday(list, QDate(2024, 2, 29)), QStringLiteral("29.2."));
    // 365 day lines and 11 separators come before 31 December, so its line is at 376, just ahead
    // of the final separator.
    EXPECT_EQ(getnameday(list, QDate(2023, 12, 31)), list.at(376));
    // No list loaded, or a short one: nothing.
    EXPECT_EQ(getnameday({}, QDate(2024, 5, 1)), QString());
    // The first 40 lines hold only January, its separator and 8 February days. A May date lies
    // past the end and must give an empty text instead of reading out of range.
    EXPECT_EQ(getnameday(list.mid(0, 40), QDate(2024, 5, 1)), QString());
}

TEST(NameDays, TheShippedListsHaveTheirShape)
{
    const QDir folder(QStringLiteral(QM_PROGRAM_FILES));
    // Every shipped list must pass the loop's checks, not only the two named ones.
    const QStringList lists = folder.entryList({QStringLiteral("*.ani")}, QDir::Files);
    ASSERT_GE(lists.size(), 2);
    EXPECT_TRUE(lists.contains(QStringLiteral("czech.ani")));
    EXPECT_TRUE(lists.contains(QStringLiteral("slovak.ani")));
    for (const QString &name : lists) {
        const std::optional<QByteArray> bytes = testsupport::readfile(folder.filePath(name));
        ASSERT_TRUE(bytes);
        // A file ending with CR LF splits into one empty piece after its last line. Taking that
        // piece off leaves only the day and separator lines.
        QStringList lines = ansi::decode(*bytes).split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.takeLast(), QString()) << name.toStdString() << ": ends with CR LF";
        ASSERT_EQ(lines.size(), namedaylines) << name.toStdString();
        int line = 0;
        for (int month = 1; month <= 12; ++month) {
            // This walks the same leap-year layout as selfnaminglist. A day line must hold more
            // than white space, while a separator must be empty without trimming.
            for (int day = 1; day <= QDate(2000, month, 1).daysInMonth(); ++day, ++line)
                EXPECT_FALSE(lines[line].trimmed().isEmpty()) << name.toStdString() << " " << day << "." << month;
            EXPECT_TRUE(lines[line++].isEmpty()) << name.toStdString() << " separator after month " << month;
        }
        // Encoding the decoded text again must give back the same bytes, so decoding loses no
        // character of a shipped list.
        EXPECT_EQ(ansi::encode(ansi::decode(*bytes)), *bytes);
    }
}

TEST(Anniversaries, NextOccurrenceCopesWithLeapDaysAndImpossibleDates)
{
    const QDate today(2026, 12, 8);
    // The given day itself counts, so a date matching today returns today.
    EXPECT_EQ(nextoccurrence(8, 12, today), today);
    EXPECT_EQ(nextoccurrence(7, 12, today), QDate(2027, 12, 7));
    EXPECT_EQ(nextoccurrence(1, 1, today), QDate(2027, 1, 1));
    // 29 February only on 29 February: none this year or next, or next year's.
    EXPECT_FALSE(nextoccurrence(29, 2, today));
    EXPECT_EQ(nextoccurrence(29, 2, QDate(2028, 1, 1)), QDate(2028, 2, 29));
    // 29 February 2028 is 366 days from 28 February 2027 and is accepted. It is 448 days from 8
    // December 2026 and is not.
    EXPECT_EQ(nextoccurrence(29, 2, QDate(2027, 2, 28)), QDate(2028, 2, 29));
    EXPECT_EQ(nextoccurrence(29, 2, QDate(2027, 3, 1)), QDate(2028, 2, 29));
    // The next leap day after 2028 is in 2032, far past the reach seen above.
    EXPECT_FALSE(nextoccurrence(29, 2, QDate(2028, 3, 1)));
    // A leap-day date never moves to 28 February or 1 March in a common year.
    EXPECT_TRUE(fallson(29, 2, QDate(2028, 2, 29)));
    EXPECT_FALSE(fallson(29, 2, QDate(2027, 2, 28)));
    EXPECT_FALSE(fallson(29, 2, QDate(2027, 3, 1)));
    EXPECT_FALSE(fallson(8, 12, QDate()));
    // Days or months out of range, or a day the month lacks, give no occurrence rather than a
    // rolled-over date.
    for (auto [d, m] : {std::pair{31, 4}, {30, 2}, {0, 5}, {5, 0}, {1, 13}, {32, 1}, {65535, 65535}})
        EXPECT_FALSE(nextoccurrence(d, m, today)) << d << "." << m;
}

TEST(Anniversaries, AgeIsTheYearsCompletedBeforeTheNextBirthday)
{
    const TContactRec c = contact("Eva", 10, 12, 2000);
    // Age is the current year minus the birth year, less one more while the day is on or before
    // the birthday's day and month. So 9 December 2026 gives 2026 − 2000 − 1 = 25, and 11 December
    // gives 26.
    EXPECT_EQ(countage(c, QDate(2026, 12, 9)), 25);
    EXPECT_EQ(countage(c, QDate(2026, 12, 10)), 25) << "on the day, the age of the day before";
    EXPECT_EQ(countage(c, QDate(2026, 12, 11)), 26);
    const TContactRec leap = contact("Leo", 29, 2, 2008);
    // 27 February comes before 29 February, so 2027 − 2008 − 1 = 18. From 1 March the birthday has
    // passed, giving 19. On 29 February 2028 the day itself still takes one off: 19.
    EXPECT_EQ(countage(leap, QDate(2027, 2, 27)), 18);
    EXPECT_EQ(countage(leap, QDate(2027, 3, 1)), 19);
    EXPECT_EQ(countage(leap, QDate(2028, 2, 29)), 19) << "on the day";
    EXPECT_EQ(countage(contact("Nobody", 31, 4, 2000), QDate(2026, 1, 1)), 0);

    // Born today, or later (a date picked by mistake): no age below 0.
    const TContactRec newborn = contact("Ota", 8, 12, 2026);
    EXPECT_EQ(countage(newborn, QDate(2026, 12, 8)), 0);
    // These would give 2026 − 2026 − 1 = −1 and less, and are held at 0.
    EXPECT_EQ(countage(contact("Pia", 20, 12, 2026), QDate(2026, 12, 8)), 0);
    EXPECT_EQ(countage(contact("Rut", 1, 1, 2030), QDate(2026, 12, 8)), 0);
    EXPECT_EQ(agereached(newborn, QDate(2026, 12, 8)), 0);
    EXPECT_EQ(agereached(newborn, QDate(2025, 12, 8)), 0);
    EXPECT_EQ(getremainingdays(Anniversary::birthday, {newborn}, QDate(2026, 12, 8)),
              QStringLiteral("Ota(0), TODAY!"));
    // The birth year plays no part in finding the day, only in the age, which is clamped to 0.
    EXPECT_EQ(getremainingdays(Anniversary::birthday, {contact("Rut", 10, 12, 2030)}, QDate(2026, 12, 8)),
              QStringLiteral("Rut(0), in 2 days"));
}

TEST(Anniversaries, TheNextBirthdayAndNameDayTexts)
{
    const QDate today(2026, 12, 8);
    std::vector<TContactRec> contacts = {
        contact("", 9, 12, 2000),             // deleted: skipped
        contact("Adam", 11, 12, 2001),         // three days away, first in the array
        contact("Bara", 11, 12, 1990),         // also three days away
        contact("Cyril", 7, 12, 2000),         // just past: next year
        contact("Dana", 31, 4, 2000, 8, 12),   // impossible birthday, name day today
        contact("Emil", 0, 12, 2000, 9, 0),    // no day
    };
    // Adam and Bara tie at three days, and the earlier record wins. The number is the age turned
    // on that birthday, 2026 − 2001 = 25, not countage's 24. Cyril, 364 days off, loses.
    EXPECT_EQ(getremainingdays(Anniversary::birthday, contacts, today), QStringLiteral("Adam(25), in 3 days"));
    // Name-day texts carry no age. Dana's impossible birthday does not stop her name day, and
    // Emil's month 0 matches nothing.
    EXPECT_EQ(getremainingdays(Anniversary::nameday, contacts, today), QStringLiteral("Dana, TODAY!"));

    contacts.push_back(contact("Filip", 8, 12, 2001));
    // A birthday today beats one three days away, whatever its place in the array.
    EXPECT_EQ(getremainingdays(Anniversary::birthday, contacts, today), QStringLiteral("Filip(25), TODAY!"));
    contacts.push_back(contact("Gita", 8, 12, 0));
    // Birth year 0 leaves the age out.
    EXPECT_EQ(getremainingdays(Anniversary::birthday, {contacts.back()}, today), QStringLiteral("Gita, TODAY!"));

    // Across the year end, and a leap-day birthday in a common year.
    EXPECT_EQ(getremainingdays(Anniversary::birthday, {contact("Hana", 2, 1, 0)}, QDate(2026, 12, 31)),
              QStringLiteral("Hana, in 2 days"));
    // A leap-day birthday: next on 29 February of the next leap year, when
    // that comes within the year.
    EXPECT_EQ(getremainingdays(Anniversary::birthday, {contact("Ivo", 29, 2, 2004)}, QDate(2027, 2, 20)),
              QStringLiteral("nobody"));
    // From 1 March 2027 the leap day is 365 days off, so it is found, with age 2028 − 2004 = 24.
    // From 20 February it is 374 days off, hence "nobody".
    EXPECT_EQ(getremainingdays(Anniversary::birthday, {contact("Ivo", 29, 2, 2004)}, QDate(2027, 3, 1)),
              QStringLiteral("Ivo(24), in 365 days"));
    EXPECT_EQ(getremainingdays(Anniversary::birthday, {contact("Ivo", 29, 2, 2004)}, QDate(2028, 2, 29)),
              QStringLiteral("Ivo(24), TODAY!"));

    EXPECT_EQ(getremainingdays(Anniversary::birthday, {}, today), QStringLiteral("nobody"));
    EXPECT_EQ(getremainingdays(Anniversary::nameday, {contact("Jan", 1, 1, 2000)}, today), QStringLiteral("nobody"));

    // The Czech words replace, in order, those for nobody, "in", "days", "TODAY!" and "from
    // contacts".
    AnniversaryCaptions czech{"nikdo", "za", "dn\u00ed", "DNES!", "z kontakt\u016f"};
    EXPECT_EQ(getremainingdays(Anniversary::birthday, {contact("Adam", 11, 12)}, today, czech),
              QStringLiteral("Adam, za 3 dn\u00ed"));
}

TEST(Anniversaries, TodaysNameDayNamesTheContactsWhoCelebrateIt)
{
    QStringList list = selfnaminglist();
    const QDate today(2026, 12, 8);
    EXPECT_EQ(namedaytext(list, {}, today), QStringLiteral("8.12."));
    const std::vector<TContactRec> contacts = {contact("Ema", 0, 0, 0, 8, 12), contact("", 0, 0, 0, 8, 12),
                                               contact("Olga", 0, 0, 0, 8, 11), contact("Iva", 0, 0, 0, 8, 12)};
    // Ema and Iva match and are joined by ", " in record order. The unnamed record is skipped, and
    // Olga's 8 November does not match.
    EXPECT_EQ(namedaytext(list, contacts, today), QStringLiteral("8.12., from contacts: Ema, Iva"));
    // Without a list the text starts with the separator.
    EXPECT_EQ(namedaytext({}, contacts, today), QStringLiteral(", from contacts: Ema, Iva"));
    // A leap-day name day falls on 29 February alone.
    EXPECT_EQ(namedaytext(list, {contact("Horymir", 0, 0, 0, 29, 2)}, QDate(2027, 2, 28)), QStringLiteral("28.2."));
    EXPECT_EQ(namedaytext(list, {contact("Horymir", 0, 0, 0, 29, 2)}, QDate(2028, 2, 29)),
              QStringLiteral("29.2., from contacts: Horymir"));
}
