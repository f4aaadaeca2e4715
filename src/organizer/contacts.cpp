/*
 * Builds contact cards, hands out photo numbers and files, reduces pictures to 80-pixel photos,
 * finds name days in a name-day list, and imports contacts from a ContactSource. Each record holds
 * one photo number; a new contact gets the smallest number no record holds. contactroom limits how
 * many more contacts fit, both by free numbers and by the whole file's record limit.
 * importcontacts reads every source item first, then numbers and appends the new records in one
 * pass and saves once. Imported texts pass through stored(), so they already equal what the file
 * will hold.
 */
#include "organizer/contacts.h"

#include "database/database.h"
#include "organizer/anniversaries.h"
#include "platform/ansi.h"
#include "platform/contactsource.h"
#include "platform/folders.h"
#include "platform/hashtext.h"
#include "platform/wholefile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

namespace {

constexpr int photoside = 80;

QSet<int> photosinuse(const std::vector<TContactRec> &contacts)
{
    QSet<int> taken;
    for (const TContactRec &c : contacts)
        taken.insert(c.photo);
    return taken;
}

// The smallest number no record holds, or -1 past what a record can hold.
int smallestfree(const QSet<int> &taken)
{
    // Taken numbers {0, 1, 3} give 2.
    int n = 0;
    while (taken.contains(n))
        ++n;
    return n <= maxphotoid ? n : -1;
}

// A text as the record keeps it: windows-1250, so what the list shows is
// what the file will hold.
QString stored(const QString &text)
{
    // Cut to 255 characters, then encoded and decoded again, so the text matches what reading the
    // file back would give.
    return ansi::decode(ansi::encode(ansi::cut(text, 255)));
}

// The lines of a multi-line value joined with '#'.
QString hashlines(const QString &value)
{
    // Both CRLF and LF end a line; a lone CR is kept as it is.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n"));
    return value.split(breaks).join(QLatin1Char('#'));
}

} // namespace

QString daymonthtext(int day, int month, int year, const QString &format)
{
    // The date is tried in the given year first, then in 2000; a day and month no year has is
    // shown as "d.m.".
    QDate date(year, month, day);
    if (!date.isValid())
        date = QDate(2000, month, day); // a leap year: 29 February stands
    if (!date.isValid())
        return QStringLiteral("%1.%2.").arg(day).arg(month);
    return QLocale().toString(date, format);
}

QStringList contactcard(const TContactRec &c, QDate today, const CardCaptions &captions)
{
    QStringList lines;
    auto block = [&](const QString &caption, const QString &phone, const QString &fax, const QString &address) {
        // A home or work block with nothing in it adds no caption and no blank line.
        if (phone.isEmpty() && fax.isEmpty() && address.isEmpty())
            return;
        lines << caption;
        if (!phone.isEmpty())
            lines << captions.phone + QLatin1Char(' ') + phone;
        if (!fax.isEmpty())
            lines << captions.fax + QLatin1Char(' ') + fax;
        if (!address.isEmpty())
            hashtolines(address, lines);
        lines << QString();
    };
    block(captions.home, c.homephone, c.homefax, c.homeaddress);
    block(captions.work, c.workphone, c.workfax, c.workaddress);
    if (!c.cellphone.isEmpty())
        lines << captions.cellphone + QLatin1Char(' ') + c.cellphone.text() << QString();
    if (!c.webpage.isEmpty() && c.webpage.text() != QLatin1String("http://"))
        lines << QStringLiteral("WWW: ") + c.webpage.text();
    if (!c.email1.isEmpty())
        lines << QStringLiteral("email1: ") + c.email1.text();
    if (!c.email2.isEmpty())
        lines << QStringLiteral("email2: ") + c.email2.text();
    if (!c.im1.isEmpty())
        lines << captions.im1 + QLatin1Char(' ') + c.im1.text();
    if (!c.im2.isEmpty())
        lines << captions.im2 + QLatin1Char(' ') + c.im2.text();
    lines << QString();
    if (c.nameday != 0)
        lines << captions.nameday + QLatin1Char(' ')
                     + daymonthtext(c.nameday, c.namedaymonth, today.year(), captions.dateformat);
    if (c.birthday != 0) {
        lines << captions.birthday + QLatin1Char(' ')
                     + daymonthtext(c.birthday, c.birthmonth, today.year(), captions.dateformat);
        if (c.birthyear != 0)
            lines.last() += QLatin1Char(' ') + QString::number(c.birthyear) + QStringLiteral(", ") + captions.age
                            + QStringLiteral(": ") + QString::number(countage(c, today));
    }
    lines << QString();
    if (!c.note.isEmpty())
        hashtolines(c.note, lines);
    return lines;
}

int getnewphotoid(const std::vector<TContactRec> &contacts)
{
    return smallestfree(photosinuse(contacts));
}

int contactroom(const std::vector<TContactRec> &contacts)
{
    QSet<int> taken = photosinuse(contacts);
    // 0 counts as taken, so the room counts only numbers 1..maxphotoid, matching how
    // importcontacts hands them out.
    taken.insert(0);
    int room = 0;
    for (int n = 1; n <= maxphotoid; ++n)
        room += taken.contains(n) ? 0 : 1;
    qsizetype stored = 0;
    for (const TContactRec &c : contacts)
        stored += c.stored() ? 1 : 0;
    // How many more records the file can hold on top of those already stored.
    const qsizetype fits = wholefile::recordlimit / TContactRec::size - stored;
    // The smaller of free numbers and free file space, never below 0.
    return int(std::max<qsizetype>(0, std::min<qsizetype>(room, fits)));
}

QString photofile(const Database &db, int photo)
{
    return db.path(dbfolder::photos + QLatin1Char('/') + QString::number(photo) + QStringLiteral(".bmp"));
}

int handoutphotoid(const Database &db, const std::vector<TContactRec> &contacts)
{
    const int photo = getnewphotoid(contacts);
    if (photo >= 0)
        QFile::remove(photofile(db, photo)); // left by a contact never saved
    return photo;
}

QSize photosize(QSize picture)
{
    const int w = picture.width(), h = picture.height();
    // Empty, invalid or square sizes give 80 x 80.
    if (w <= 0 || h <= 0 || w == h)
        return {photoside, photoside};
    if (w > h)
        return {photoside, std::max(1, int(h * double(photoside) / w))};
    return {std::max(1, int(w * double(photoside) / h)), photoside};
}

QImage makephoto(const QImage &picture)
{
    return makephoto(picture, picture.size());
}

QImage makephoto(const QImage &picture, QSize original)
{
    const QSize size = photosize(original);
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(Qt::white);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, size.width() - 1, size.height() - 1), picture);
    return photo;
}

QImage readphoto(const QString &file)
{
    // Far more than a photo of 80 pixels needs, and far below what the
    // reader refuses to set aside (128 MB, some 32 megapixels).
    constexpr int readside = 2048;
    // What no camera makes: a picture that would take more memory is refused.
    constexpr qint64 largestmb = 1024;
    // The size comes from the file's header, so the picture is not decoded here.
    const QSize size = QImageReader(file).size();
    auto read = [&] {
        QImageReader reader(file);
        if (size.isValid() && std::max(size.width(), size.height()) > readside)
            reader.setScaledSize(size.scaled(readside, readside, Qt::KeepAspectRatio));
        return reader.read();
    };
    QImage picture = read();
    if (picture.isNull() && size.isValid()) {
        // A format read whole before it is scaled: allowed what it takes.
        const qint64 mb = (qint64(size.width()) * size.height() * 4 >> 20) + 1;
        const int limit = QImageReader::allocationLimit();
        // The limit is raised only when it blocked this picture and the need stays within
        // largestmb, and it is put back right after the retry.
        if (limit > 0 && mb > limit && mb <= largestmb) {
            QImageReader::setAllocationLimit(int(mb));
            picture = read();
            QImageReader::setAllocationLimit(limit);
        }
    }
    if (picture.isNull())
        return {};
    // The photo's shape follows the file's own size even when it was read scaled down.
    return makephoto(picture, size.isValid() ? size : picture.size());
}

bool savephoto(const QImage &photo, const QString &path, QString *error)
{
    QBuffer buffer;
    // Encoding into memory first means a failed encode leaves the file on disk untouched.
    buffer.open(QIODevice::WriteOnly);
    if (!photo.save(&buffer, "BMP")) {
        if (error)
            *error = QStringLiteral("The picture could not be turned into a bitmap.");
        return false;
    }
    return wholefile::save(path, buffer.data(), error);
}

namespace {

// The picture of a contact without a photo: read once, as most contacts
// show it; a plain head and shoulders when the file beside the program is
// missing or unreadable.
QImage nophoto()
{
    QImage picture(folders::programfile(QStringLiteral("nophoto.bmp")));
    if (!picture.isNull())
        return picture;
    QImage placeholder(photoside, photoside, QImage::Format_RGB32);
    placeholder.fill(QColor(0xE8, 0xEE, 0xF5));
    QPainter painter(&placeholder);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xA9, 0xBC, 0xD3));
    painter.drawEllipse(QRectF(26, 14, 28, 28));
    painter.drawEllipse(QRectF(12, 46, 56, 48));
    return placeholder;
}

} // namespace

QImage contactphoto(const QString &path)
{
    QImage photo;
    if (QFileInfo(path).isFile())
        photo.load(path);
    if (!photo.isNull())
        return photo;
    // The placeholder is made once, on first use, and shared after that.
    static const QImage none = nophoto();
    return none;
}

std::optional<QList<NameDayMatch>> detectnameday(const QString &name, const QStringList &namedays)
{
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<NameDayMatch> matches;
    for (const QString &word : words) {
        for (int i = 0; i < int(namedays.size()); ++i) {
            // The added comma ends the last name too, and removing spaces makes "Ema, Emília"
            // split into "Ema", "Emília" and "".
            QString line = namedays.at(i) + QLatin1Char(',');
            line.remove(QLatin1Char(' '));
            const QStringList pieces = line.split(QLatin1Char(','));
            // The piece after the last comma is what the comma added.
            for (qsizetype p = 0; p + 1 < pieces.size(); ++p) {
                if (!sameignoringasciicase(pieces.at(p), word))
                    continue;
                // Once the list holds maxnamedaymatches matches, a further match returns none
                // instead of a list.
                if (matches.size() == maxnamedaymatches)
                    return std::nullopt;
                // Each match keeps the list line and the word, so a word found on several lines
                // gives several matches.
                matches.push_back({i, word});
            }
        }
    }
    return matches;
}

std::optional<std::pair<int, int>> namedayofline(const QStringList &namedays, int line)
{
    if (line < 0 || line >= namedays.size())
        return std::nullopt;
    int month = 1;
    int lastempty = -1;
    for (int i = 0; i < line; ++i) {
        if (namedays.at(i).isEmpty()) {
            ++month;
            lastempty = i;
        }
    }
    const int day = lastempty < 0 ? line + 1 : line - lastempty;
    if (month > 12 || !QDate(2000, month, day).isValid())
        return std::nullopt;
    return std::make_pair(day, month);
}

TContactRec importedcontact(const ContactSource &source, int item, const ImportCaptions &captions)
{
    auto value = [&](const char *property) { return source.text(item, QLatin1String(property)); };
    TContactRec c;
    c.name = stored(value("fullname"));
    c.company = stored(value("companyname"));
    // Both home numbers are joined with a space.
    c.homephone = stored(value("HomeTelephoneNumber") + QLatin1Char(' ') + value("Home2TelephoneNumber"));
    c.homefax = stored(value("HomeFaxNumber"));
    c.workphone = stored(value("Businesstelephonenumber") + QLatin1Char(' ') + value("business2telephonenumber"));
    c.workfax = stored(value("businessfaxnumber"));
    c.cellphone = stored(value("mobiletelephonenumber"));
    c.email1 = stored(value("email1address"));
    c.email2 = stored(value("email2address"));
    const QString home = value("homeaddress");
    const QString business = value("businessaddress");
    c.homeaddress = stored(hashlines(home));
    c.workaddress = stored(hashlines(business));

    // Each note line only when its value is there; a full note takes no more.
    QString note;
    auto addline = [&](const QString &caption, const QString &text) {
        if (!text.isEmpty())
            note = stored(note + QLatin1Char('#') + caption + text);
    };
    auto withcaption = [](const QString &caption) { return caption + QStringLiteral(": "); };
    addline(withcaption(captions.mainwork), value("CompanyMainTelephoneNumber"));
    addline(QStringLiteral("email3: "), value("email3address"));
    const QString mailing = value("mailingaddress");
    // The mailing address is kept only when it differs from both the home and the business
    // address.
    if (mailing != home && mailing != business)
        addline(withcaption(captions.mailing), hashlines(mailing));
    addline(withcaption(captions.nickname), value("nickname"));
    addline(withcaption(captions.jobtitle), value("jobtitle"));

    QString web = value("webpage");
    for (const char *other : {"businesshomepage", "personalhomepage"}) {
        const QString page = value(other);
        // Other home pages are added only when they are not empty and differ from the main web
        // page.
        if (!page.isEmpty() && page != value("webpage"))
            web += QStringLiteral(", ") + page;
    }
    c.webpage = stored(web);

    addline(withcaption(captions.profession), value("Profession"));
    addline(withcaption(captions.language), value("Language"));
    addline(QStringLiteral("FTP: "), value("FTPSite"));
    addline(withcaption(captions.hobbies), value("Hobby"));
    addline(QStringLiteral("ISDN: "), value("ISDNnumber"));
    addline(withcaption(captions.network), value("ComputerNetworkName"));
    addline(withcaption(captions.office), value("OfficeLocation"));
    addline(QStringLiteral("GovernmentIDNumber: "), value("GovernmentIDNumber"));
    addline(QStringLiteral("OrganizationalIDNumber: "), value("OrganizationalIDNumber"));
    addline(withcaption(captions.department), value("Department"));
    addline(withcaption(captions.primary), value("PrimaryTelephoneNumber"));
    addline(withcaption(captions.other), value("OtherTelephoneNumber"));
    addline(withcaption(captions.otheremail), value("OtherEmailAddress"));
    addline(withcaption(captions.otherweb), value("OtherWebPage"));
    // Each non-empty line of the other addresses gets its own note line.
    for (const QString &address : wholefile::splitlines(value("OtherAddress"))) {
        if (!address.isEmpty())
            addline(withcaption(captions.otheraddress), address);
    }
    c.note = note;

    const SourceDate birthday = source.birthday(item);
    // A year of 4501, or a day and month that no year has, leaves the birthday unset.
    if (birthday.year != 4501 && QDate(2000, birthday.month, birthday.day).isValid()) {
        c.birthday = quint16(birthday.day);
        c.birthmonth = quint16(birthday.month);
        // The year is clamped into the 16-bit field.
        c.birthyear = quint16(std::clamp(birthday.year, 0, 65535));
    }
    return c;
}

ContactImport importcontacts(Database &db, const ContactSource &source, const ImportCaptions &captions)
{
    ContactImport result;
    // Everything is read before anything is added: a failure part-way leaves
    // the contacts as they were, and a second try adds nothing twice.
    const int count = source.count();
    if (!source.failure().isEmpty()) {
        result.failure = source.failure();
        return result;
    }
    // More than fit is known as soon as one more is read.
    const int room = contactroom(db.contacts);
    std::vector<TContactRec> fresh;
    for (int item = 0; item < count; ++item) {
        TContactRec c = importedcontact(source, item, captions);
        if (!source.failure().isEmpty()) {
            result.failure = source.failure();
            return result;
        }
        if (c.name.isEmpty())
            continue;
        // Reaching one named item past the room returns `full` with nothing added and the contacts
        // unchanged.
        if (int(fresh.size()) == room) {
            result.full = true;
            return result;
        }
        fresh.push_back(std::move(c));
    }
    QSet<int> taken = photosinuse(db.contacts);
    // 0 is kept out of the numbers handed out here, as it is in contactroom.
    taken.insert(0); // held by each new record while its number is looked for
    for (TContactRec &c : fresh) {
        // Never -1 here, since no more records were kept than there are free numbers.
        c.photo = qint16(smallestfree(taken)); // within the room counted above
        taken.insert(c.photo);
        // Clears any picture left under the number, as handoutphotoid does.
        QFile::remove(photofile(db, c.photo));
        db.contacts.push_back(std::move(c));
    }
    result.added = int(fresh.size());
    // One save covers every added contact.
    db.savecontacts();
    return result;
}

QStringList contactprintlines(const QString &name, const QString &company, const QStringList &card)
{
    // Two blank lines, the name, the company and one blank line come before the card.
    return QStringList{QString(), QString(), name, company, QString()} + card;
}
