// Contacts without a window: card, photo numbers and files, name-day
// detection and the import's mapping.

#include "organizer/contacts.h"

#include "database/database.h"
#include "database/recordsample.h"
#include "platform/contactsource.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QTemporaryDir>

using testsupport::contact;

namespace {

// The fixed "now" that every card and age in this file is computed against, so the expectations
// don't drift with the clock. For example, a birthday of 10 December 2010 gives age 15 here: 2026
// − 2010 = 16, and 10 December has not yet come on the 8th.
const QDate today(2026, 12, 8);

// A source of contacts held in maps, failing at one item when told to.
class FakeSource : public ContactSource
{
public:
    int count() const override { return int(items.size()); }
    // Looks a property up by name in the item's map. A property the item lacks gives an empty
    // string, which the import tests use for the fields a contact does not fill.
    QString text(int item, const QString &property) const override
    {
        // Reading the marked item still returns its value as usual. The failure shows only through
        // failure(), so a failure that importcontacts reports can only have come from asking
        // failure() after reading.
        if (item == failat)
            failed = QStringLiteral("The contacts folder went away.");
        for (auto it = items[item].cbegin(); it != items[item].cend(); ++it) {
            // Keys match regardless of letter case, so the second import item's "FULLNAME" is
            // found just as "fullname" is.
            if (it.key().compare(property, Qt::CaseInsensitive) == 0)
                return it.value();
        }
        return {};
    }
    // An item with no entry in birthdays yields a default-constructed SourceDate.
    SourceDate birthday(int item) const override { return birthdays.value(item, SourceDate{}); }
    QString failure() const override { return failed; }

    // One map per contact, indexed as count() and the item numbers go. Keys are property names and
    // values are their text.
    QList<QMap<QString, QString>> items;
    QMap<int, SourceDate> birthdays;
    // Item indices start at 0, so -1 makes no item fail.
    int failat = -1;
    // Mutable because the const text() records the failure. The message stays until it is cleared,
    // so a test that reuses the source must clear it by hand.
    mutable QString failed;
};

} // namespace

TEST(ContactCard, SparseAndFullContacts)
{
    TContactRec only = contact("Ema");
    only.cellphone = "777 123 456";
    // A single filled field gives its line followed by three empty lines, one more than the two a
    // contact with nothing filled gets.
    EXPECT_EQ(contactcard(only, today), QStringList({"Cellphone: 777 123 456", "", "", ""}));

    // "http://" alone is no web page; nothing at all still gives the two fixed lines.
    TContactRec bare = contact("Jan");
    bare.webpage = "http://";
    EXPECT_EQ(contactcard(bare, today), QStringList({"", ""}));

    // The numbers after the name are the birthday's day, month and year, then the name day's day
    // and month, as the expected "Birthday: December 10 2010" and "Name day: December 8" show.
    TContactRec full = contact("Ema", 10, 12, 2010, 8, 12);
    full.homephone = "123";
    // A '#' in a stored field starts a new line on the card, both here and in the note.
    full.homeaddress = "Long Street 5#Brno";
    full.workfax = "456";
    full.webpage = "http://ema.example.org";
    full.email1 = "ema@example.org";
    full.im2 = "ema42";
    full.note = "likes cats#and dogs";
    // The card runs in sections, each closed by an empty line: home phone and address, work
    // numbers, then web, mail and messenger, then name day and birthday. The note's lines come
    // last, with no blank after them.
    EXPECT_EQ(contactcard(full, today),
              QStringList({"Home:", "Phone: 123", "Long Street 5", "Brno", "", "Work:", "Fax: 456", "",
                           "WWW: http://ema.example.org", "email1: ema@example.org", "IM2: ema42", "",
                           "Name day: December 8", "Birthday: December 10 2010, age: 15", "", "likes cats",
                           "and dogs"}));

    // Unticking the age stores no year, and the tail goes.
    full.birthyear = 0;
    // With no year, the birthday line ends after the day and the age is left out.
    EXPECT_TRUE(contactcard(full, today).contains(QStringLiteral("Birthday: December 10")));
}

TEST(ContactCard, LeapDaysAndImpossibleDatesNeverFail)
{
    TContactRec leap = contact("Leo", 29, 2, 2000, 29, 2);
    // 2027 has no 29 February, yet the card still names it as the name day. It counts the age as
    // 2027 − 2000 = 27, taking the birthday as passed by 1 March.
    const QStringList card = contactcard(leap, QDate(2027, 3, 1)); // 2027 has no 29 February
    EXPECT_TRUE(card.contains(QStringLiteral("Name day: February 29")));
    EXPECT_TRUE(card.contains(QStringLiteral("Birthday: February 29 2000, age: 27")));
    // The birthday picker left at today with the age shown: a newborn.
    EXPECT_TRUE(contactcard(contact("Ota", today.day(), today.month(), today.year()), today)
                    .contains(QStringLiteral("Birthday: December 8 2026, age: 0")));
    // A birthday of 31 February with no year and a name day of day 40 in month 13 have no calendar
    // date. Instead of month names they come out as "day.month." numbers, and building the card
    // does not fail.
    TContactRec broken = contact("Bad", 31, 2, 0, 40, 13);
    const QStringList odd = contactcard(broken, today);
    EXPECT_TRUE(odd.contains(QStringLiteral("Name day: 40.13.")));
    EXPECT_TRUE(odd.contains(QStringLiteral("Birthday: 31.2.")));
}

// A contact's print: two empty lines, the name, the company (or an empty
// line), an empty line, then the card.
TEST(ContactCard, ThePrintHoldsTheNameTheCompanyAndTheCard)
{
    // With no company, its place is an empty line; with no card lines, the print ends on the empty
    // line after it.
    EXPECT_EQ(contactprintlines(QStringLiteral("Ann"), QString(), {}),
              (QStringList{QString(), QString(), QStringLiteral("Ann"), QString(), QString()}));
    EXPECT_EQ(contactprintlines(QStringLiteral("Ann"), QStringLiteral("School"),
                                {QStringLiteral("Phone: 1"), QStringLiteral("Note")}),
              (QStringList{QString(), QString(), QStringLiteral("Ann"), QStringLiteral("School"), QString(),
                           QStringLiteral("Phone: 1"), QStringLiteral("Note")}));
}

TEST(Photos, NumbersAreTheSmallestFreeAndAStrayFileIsRemoved)
{
    std::vector<TContactRec> contacts = {contact("A"), contact("B"), contact("")};
    contacts[0].photo = 1;
    contacts[1].photo = 2;
    contacts[2].photo = 3; // a contact deleted in this run keeps its number
    contacts.push_back(contact("new")); // the new record holds 0 while it is searched
    // Numbers 1 to 3 are held and the new record holds 0, so the smallest number nobody holds is
    // 4.
    EXPECT_EQ(getnewphotoid(contacts), 4);
    // Only 0 is held, so the answer is 1.
    EXPECT_EQ(getnewphotoid({contact("new")}), 1);
    // Nothing is held, so even 0 counts as free.
    EXPECT_EQ(getnewphotoid({}), 0);

    QTemporaryDir dir;
    // The database path ends in a slash, and createfolders makes the folders before any file can
    // be written there.
    Database db(dir.filePath(QStringLiteral("Quillmoter/")));
    ASSERT_TRUE(db.createfolders());
    // A picture file already sits under number 4, though no contact holds 4.
    ASSERT_TRUE(testsupport::writefile(photofile(db, 4), "someone else's face"));
    // Handing out the number also deletes that leftover file, so the contact that gets 4 does not
    // show the old picture.
    EXPECT_EQ(handoutphotoid(db, contacts), 4);
    EXPECT_FALSE(QFile::exists(photofile(db, 4)));
}

// Photo numbers are 16 bits: past the last one no number is handed out, so
// none wraps to one another contact holds (and would lose with it).
TEST(Photos, NumbersNeverWrapAndTheRoomIsCountedBeforeAnImport)
{
    std::vector<TContactRec> contacts;
    // Fills every number from 1 to maxphotoid. Odd n gets a name and even n an empty one, so
    // deleted contacts hold half the numbers.
    for (int n = 1; n <= maxphotoid; ++n) {
        contacts.push_back(contact(n % 2 ? "A" : "")); // deleted ones keep theirs until the next load
        contacts.back().photo = qint16(n);
    }
    // Every number from 1 up is held but 0 is not, so 0 is what is left.
    EXPECT_EQ(getnewphotoid(contacts), 0);
    EXPECT_EQ(contactroom(contacts), 0) << "0 is held by each new record while it is looked for";
    contacts.push_back(contact("new"));
    // Once the new record holds 0 as well, no number is free, and the result is -1 rather than a
    // number that wrapped round.
    EXPECT_EQ(getnewphotoid(contacts), -1);
    contacts.pop_back();
    // contacts[4] held 5; giving it 0 frees 5, so exactly one number other than 0 is unheld.
    contacts[4].photo = 0;
    EXPECT_EQ(contactroom(contacts), 1);

    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("Quillmoter/")));
    ASSERT_TRUE(db.createfolders());
    db.contacts = contacts;
    FakeSource source;
    // Two named items and one nameless one. The nameless one is skipped, so two numbers are needed
    // against a room of one.
    source.items = {{{"fullname", "Ann"}}, {{"fullname", ""}}, {{"fullname", "Bob"}}};
    // The room is checked before any record is added, so a shortfall sets full and leaves both the
    // contacts and the file untouched.
    const ContactImport full = importcontacts(db, source);
    EXPECT_TRUE(full.full);
    EXPECT_EQ(db.contacts.size(), contacts.size()) << "nothing is added";
    EXPECT_FALSE(QFileInfo::exists(db.path(dbfile::contacts))) << "nor saved";

    // Dropping Bob leaves one named item, which fits the room of one and takes the freed number 5.
    source.items.removeLast();
    const ContactImport fits = importcontacts(db, source);
    EXPECT_TRUE(fits.done());
    ASSERT_EQ(db.contacts.size(), contacts.size() + 1);
    EXPECT_EQ(db.contacts.back().photo, 5);
}

// A phone's picture of 48 megapixels is more than the picture reader takes
// in whole; it is read scaled (or, where its format cannot be, with the
// room it takes) and stored as any other.
TEST(Photos, ALargePictureIsReadScaled)
{
    QTemporaryDir dir;
    // 7000 × 5000 pixels at 4 bytes each is 140,000,000 bytes, which the next check shows the
    // reader refuses to read whole.
    QImage large(7000, 5000, QImage::Format_RGB32);
    large.fill(Qt::blue);
    const QString png = dir.filePath(QStringLiteral("large.png"));
    ASSERT_TRUE(large.save(png));
    // Frees the big image before reading, so only the file is left to decode.
    large = QImage();
    EXPECT_TRUE(QImage(png).isNull()) << "read whole, it is more than the reader takes in";
    const QImage photo = readphoto(png);
    // The longer side becomes 80 and the shorter 5000 × 80 / 7000 = 57.1, kept as 57.
    ASSERT_EQ(photo.size(), QSize(80, 57));
    EXPECT_EQ(photo.pixelColor(40, 20), QColor(Qt::blue));
    // Column 79 is the last one and stays white, as it does in every made photo.
    EXPECT_EQ(photo.pixelColor(79, 20), QColor(Qt::white));
    // After a scaled read, the reader's global allocation limit must still be a positive number of
    // megabytes under 1024.
    EXPECT_GT(QImageReader::allocationLimit(), 0) << "the reader's limit is back as it was";
    EXPECT_LT(QImageReader::allocationLimit(), 1024);

    // A missing file and a file that is not a picture both give a null image rather than failing.
    EXPECT_TRUE(readphoto(dir.filePath(QStringLiteral("none.png"))).isNull());
    ASSERT_TRUE(testsupport::writefile(dir.filePath(QStringLiteral("bad.png")), "no picture"));
    EXPECT_TRUE(readphoto(dir.filePath(QStringLiteral("bad.png"))).isNull());
}

TEST(Photos, TheLongerSideIsEightyAndTheLastColumnAndRowStayWhite)
{
    // 480 × 80 / 640 = 60.
    EXPECT_EQ(photosize({640, 480}), QSize(80, 60));
    // 33 × 80 / 100 = 26.4, and the fraction is dropped, giving 26.
    EXPECT_EQ(photosize({100, 33}), QSize(80, 26));
    // 1 × 80 / 200 = 0.4 would drop to 0, so the side is kept at 1.
    EXPECT_EQ(photosize({1, 200}), QSize(1, 80)) << "never a side of 0";
    EXPECT_EQ(photosize({500, 500}), QSize(80, 80));
    // An empty size gives a full 80 × 80 square.
    EXPECT_EQ(photosize({}), QSize(80, 80));

    QImage red(640, 480, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The 640 × 480 red picture comes out 80 × 60, red inside, with its last column (79) and last
    // row (59) white.
    const QImage photo = makephoto(red);
    ASSERT_EQ(photo.size(), QSize(80, 60));
    EXPECT_EQ(photo.pixelColor(40, 30), QColor(Qt::red));
    EXPECT_EQ(photo.pixelColor(79, 30), QColor(Qt::white));
    EXPECT_EQ(photo.pixelColor(40, 59), QColor(Qt::white));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("7.bmp"));
    // Saved as a Windows bitmap, so the file starts with the signature bytes "BM".
    ASSERT_TRUE(savephoto(photo, path));
    EXPECT_EQ(QImage(path).size(), QSize(80, 60));
    EXPECT_EQ(testsupport::readfile(path)->left(2), QByteArray("BM"));
}

TEST(Photos, APictureThatCannotBeReadShowsTheNoPhotoPicture)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("1.bmp"));
    ASSERT_TRUE(testsupport::writefile(garbage, "BM not a bitmap at all"));
    // A file that starts like a bitmap but is not one, and a file that does not exist, both give
    // the 80 × 80 no-photo picture rather than a null image.
    for (const QString &path : {garbage, dir.filePath(QStringLiteral("missing.bmp"))}) {
        const QImage shown = contactphoto(path);
        EXPECT_FALSE(shown.isNull()) << path.toStdString();
        EXPECT_EQ(shown.size(), QSize(80, 80));
    }
}

TEST(NameDayDetection, WordsBlanksCaseAndTheLine)
{
    // A list laid out as the shipped ones: each month's days, then one empty line.
    QStringList list;
    // Each month's line count comes from the year 2000, a leap year, so February gets 29 lines.
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= QDate(2000, month, 1).daysInMonth(); ++day)
            list << QStringLiteral("x");
        list << QString();
    }
    // 366 day lines plus 12 empty ones.
    ASSERT_EQ(list.size(), 378);
    list[0] = QStringLiteral("Nov\u00fd rok");
    list[6] = QStringLiteral(" vilma , Bohdan ");
    list[32 + 16] = QStringLiteral("\u0160imon");
    list[32 + 28] = QStringLiteral("Leap");
    // Two blanks between the words: both are tried, the first first.
    auto found = detectnameday(QStringLiteral("  Bohdan  Vilma "), list);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 2);
    EXPECT_EQ((*found)[0].word, QStringLiteral("Bohdan"));
    EXPECT_EQ((*found)[0].line, 6);
    EXPECT_EQ((*found)[1].word, QStringLiteral("Vilma")) << "case of A to Z does not count";
    // namedayofline gives (day, month), counting each empty line as the end of a month.
    EXPECT_EQ(namedayofline(list, 6), std::make_pair(7, 1));
    // An accented letter must match exactly.
    EXPECT_TRUE(detectnameday(QStringLiteral("\u0161imon"), list)->isEmpty());
    found = detectnameday(QStringLiteral("\u0160imon"), list);
    ASSERT_EQ(found->size(), 1);
    EXPECT_EQ(namedayofline(list, found->first().line), std::make_pair(17, 2));
    EXPECT_EQ(namedayofline(list, 32 + 28), std::make_pair(29, 2)) << "February always has 29 lines";
    EXPECT_EQ(namedayofline(list, 62), std::make_pair(1, 3));
    // No match gives an empty list, not a missing result; a missing result is kept for too many
    // matches.
    EXPECT_TRUE(detectnameday(QStringLiteral("Nobody"), list)->isEmpty());
    EXPECT_TRUE(detectnameday(QString(), list)->isEmpty());
}

TEST(NameDayDetection, TwentyMatchesAtMostAndImpossibleLines)
{
    // Thirty lines all holding "Jan", the first holding it twice.
    QStringList list(30, QStringLiteral("Jan"));
    list[0] = QStringLiteral("Jan, Jan"); // two matches on one line
    // The first 19 lines carry 2 + 18 = 20 matches, the most allowed.
    QStringList twenty = list.mid(0, 19);
    ASSERT_TRUE(detectnameday(QStringLiteral("Jan"), twenty));
    EXPECT_EQ(detectnameday(QStringLiteral("Jan"), twenty)->size(), 20);
    EXPECT_FALSE(detectnameday(QStringLiteral("Jan"), list.mid(0, 20))) << "the 21st match ends it";

    // Past the end of a month, past December, and lines that do not exist.
    QStringList days(40, QStringLiteral("x"));
    EXPECT_EQ(namedayofline(days, 30), std::make_pair(31, 1));
    EXPECT_FALSE(namedayofline(days, 31)) << "32 January";
    // Thirteen empty lines end more months than the year has, so the line after them has no month.
    QStringList months(13, QString());
    months << QStringLiteral("x");
    EXPECT_FALSE(namedayofline(months, 13)) << "a thirteenth month";
    // Index 40 is one past the end and -1 is before the start; both give no date.
    EXPECT_FALSE(namedayofline(days, 40));
    EXPECT_FALSE(namedayofline(days, -1));
}

TEST(ContactImport, FieldsAreMappedAsTheMailClientGivesThem)
{
    FakeSource source;
    source.items = {
        {{"fullname", "Ema Nov\u00e1"}, {"HomeTelephoneNumber", "123"}, {"webpage", ""},
         {"businesshomepage", "http://work.example"}, {"personalhomepage", ""}, {"nickname", "Emi"},
         {"homeaddress", "Long Street 5\r\nBrno"}, {"mailingaddress", "Long Street 5\r\nBrno"},
         {"email3address", "e3@example.org"}, {"PrimaryTelephoneNumber", "999"},
         {"OtherTelephoneNumber", "5, 6"}, {"OtherEmailAddress", "e4@example.org"},
         {"OtherWebPage", "http://more.example"}, {"OtherAddress", "Cottage 7, Lhota\r\nHill 2, Brno"}},
        {{"FULLNAME", "Jan"}, {"webpage", "http://jan.example"}, {"personalhomepage", "http://jan.example"},
         {"businesshomepage", "http://firm.example"}, {"jobtitle", QString(300, QLatin1Char('j'))},
         {"Department", "never reached"}},
    };
    // Item 0's date is expected to give no birthday at all (day and year 0), while item 1's is
    // kept as it is.
    source.birthdays = {{0, SourceDate{1, 1, 4501}}, {1, SourceDate{17, 5, 1990}}};

    const TContactRec ema = importedcontact(source, 0);
    EXPECT_EQ(ema.name, QStringLiteral("Ema Nov\u00e1"));
    EXPECT_EQ(ema.homephone, QStringLiteral("123 ")) << "the blank stands even without a second number";
    // With neither work number given, the field is still a single blank, so the two parts are
    // always joined by one space.
    EXPECT_EQ(ema.workphone, QStringLiteral(" "));
    // The empty web page and the business page are joined with ", " even though the first is
    // empty.
    EXPECT_EQ(ema.webpage, QStringLiteral(", http://work.example"));
    // The "\r\n" in an address becomes the card's '#' line break.
    EXPECT_EQ(ema.homeaddress, QStringLiteral("Long Street 5#Brno"));
    // Fields with no field of their own are appended to the note, each as "#Label: value". An
    // other address with two lines gives two separate "Other address:" entries.
    EXPECT_EQ(ema.note, QStringLiteral("#email3: e3@example.org#Nickname: Emi#Primary telephone: 999"
                                       "#Other telephone: 5, 6#Other e-mail: e4@example.org"
                                       "#Other web page: http://more.example"
                                       "#Other address: Cottage 7, Lhota#Other address: Hill 2, Brno"))
        << "a mailing address equal to the home one adds no line";
    EXPECT_EQ(ema.birthday, 0);
    EXPECT_EQ(ema.birthyear, 0);

    const TContactRec jan = importedcontact(source, 1);
    // The personal page equals the web page and is not repeated, while the business page is
    // appended after ", ".
    EXPECT_EQ(jan.webpage, QStringLiteral("http://jan.example, http://firm.example"));
    // The 300-character job title fills the note to its 255 characters, so nothing read after it,
    // such as the department, gets in.
    EXPECT_EQ(jan.note.text().size(), 255) << "a full note takes no more lines";
    EXPECT_FALSE(jan.note.text().contains(QStringLiteral("never")));
    EXPECT_EQ(jan.birthday, 17);
    EXPECT_EQ(jan.birthmonth, 5);
    EXPECT_EQ(jan.birthyear, 1990);
}

TEST(ContactImport, AllOrNothingWithAPhotoEachAndNamesAsStored)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("Quillmoter/")));
    ASSERT_TRUE(db.createfolders());
    db.contacts = {contact("Old")};
    // The old contact holds 0, so the imported ones must start from 1.
    db.contacts[0].photo = 0;
    FakeSource source;
    source.items = {{{"fullname", "Ann"}}, {{"fullname", ""}}, {{"fullname", QStringLiteral("Li \u674e")}}};

    // Reading item 1 fails after item 0 has already been read.
    source.failat = 1;
    EXPECT_FALSE(importcontacts(db, source).failure.isEmpty());
    EXPECT_EQ(db.contacts.size(), 1u) << "a failure part-way adds nothing";

    source.failat = -1;
    // The message stays in the mutable field until it is cleared; without this, the next import
    // would still see a failure.
    source.failed.clear();
    const ContactImport result = importcontacts(db, source);
    EXPECT_TRUE(result.done());
    EXPECT_EQ(result.added, 2) << "an item without a name is skipped";
    ASSERT_EQ(db.contacts.size(), 3u);
    EXPECT_EQ(db.contacts[1].photo, 1);
    EXPECT_EQ(db.contacts[2].photo, 2);
    EXPECT_EQ(db.contacts[2].name, QStringLiteral("Li ?")) << "the name as the file will hold it";
    // A fresh Database loaded from the same path shows that the import saved all three contacts to
    // disk.
    Database reread(db.dbpath());
    reread.loadcontacts();
    EXPECT_EQ(reread.contacts.size(), 3u);
}

TEST(ContactImport, NoImportedContactGetsPhotoZero)
{
    QTemporaryDir dir;
    Database db(dir.filePath(QStringLiteral("Quillmoter/")));
    ASSERT_TRUE(db.createfolders());
    FakeSource source;
    // Both items are named, so both are added, each taking the next number nobody holds.
    source.items = {{{"fullname", "Ann"}}, {{"fullname", "Bob"}}};
    EXPECT_TRUE(importcontacts(db, source).done());
    ASSERT_EQ(db.contacts.size(), 2u);
    EXPECT_EQ(db.contacts[0].photo, 1) << "a new record holds 0 while its number is looked for";
    EXPECT_EQ(db.contacts[1].photo, 2);
}
