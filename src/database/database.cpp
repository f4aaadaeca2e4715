/*
 * Keeps the program's records and lists in memory and moves them to and from files in one folder,
 * whose path always ends with '/'. Record files go through examine, then loadrecords; every save
 * goes through savebytes. A file whose load failed is recorded in readonly_ by loadfailed, and
 * savebytes refuses to save it until a later load succeeds or finds the file missing. Each load or
 * save of a kind emits changed through told. loadall wraps the loads in loading_ and emits
 * reloaded at the end. Messages pass through reporterror, which holds them back while holdreports
 * calls are still open.
 */
#include "database/database.h"

#include "database/recordrules.h"
#include "platform/ansi.h"
#include "platform/collate.h"
#include "platform/folders.h"
#include "platform/wholefile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Records are read this many at a time, so a large file needs no second
// copy in memory and a read failure keeps the records before it.
constexpr qsizetype readchunk = 256;

} // namespace

// Each "%s" takes the next argument in order, and any other '%' is copied as it is. A "%s" with no
// argument left stays in the text: for the format "Unable to save %s:#%s", args {"a"} gives
// "Unable to save a:#%s", while {"a","b"} gives "Unable to save a:#b".
QString DbMessage::text() const
{
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format.at(i) == QLatin1Char('%') && i + 1 < format.size()
            && format.at(i + 1) == QLatin1Char('s') && next < args.size()) {
            out += args.at(next++);
            ++i;
        } else {
            out += format.at(i);
        }
    }
    return out;
}

// An empty appdata falls back to the home folder, and the result always ends with '/', for example
// "/home/u/Quillmoter/".
QString dbpathfor(const QString &appdata)
{
    return folders::withslash(appdata.isEmpty() ? QDir::homePath() : appdata) + QStringLiteral("Quillmoter/");
}

QString defaultdbpath()
{
    return dbpathfor(getspecialfolder(folders::CSIDL_APPDATA));
}

// defaultsubjects is filled here because loadsubjects seeds a missing subjects file from it.
Database::Database(QString dbpath, DbReporter reporter)
    : QObject(nullptr), defaultsubjects(defaultsubjectlist()), dbpath_(folders::withslash(std::move(dbpath))),
      reporter_(std::move(reporter))
{
}

void Database::report(const QString &format, const QStringList &args)
{
    reporterror({format, args});
}

// While a hold is open, the message is queued in held_. Otherwise it goes to the reporter, or to
// qWarning when no reporter was given.
void Database::reporterror(const DbMessage &message)
{
    if (holds_ > 0)
        held_ << message;
    else if (reporter_)
        reporter_(message);
    else
        qWarning().noquote() << message.text();
}

void Database::holdreports()
{
    ++holds_;
}

// Holds nest, so only the release that closes the last hold returns the queue. For example, hold,
// hold, release returns {} and leaves one hold open; the next release returns every queued
// message. A release with no hold open returns whatever is queued, which is empty.
QList<DbMessage> Database::releasereports()
{
    if (holds_ > 0 && --holds_ > 0)
        return {};
    return std::exchange(held_, {});
}

void Database::removeleftovers()
{
    // Saves happen in the folder and its three folders; only their own
    // temporaries go, and never a link (it leads somewhere else).
    for (const QString &folder : {dbpath_, path(dbfolder::photos), path(dbfolder::subjects), path(dbfolder::memos)}) {
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo &entry : entries) {
            if (wholefile::issavetemporary(entry.fileName()) && !entry.isSymLink())
                QFile::remove(entry.filePath());
        }
    }
}

bool Database::createfolders()
{
    // The folder above may be missing on a new account, so the database
    // folder itself is made with its parents.
    const QString folders[] = {dbpath_, path(dbfolder::photos), path(dbfolder::subjects),
                               path(dbfolder::memos)};
    for (const QString &folder : folders) {
        if (QFileInfo(folder).isDir())
            continue;
        // The first folder that cannot be made is reported and ends the loop, so later folders are
        // not tried.
        if (!QDir().mkpath(folder)) {
            report(QStringLiteral("Unable to create the folder %s."), {QDir::toNativeSeparators(folder)});
            return false;
        }
    }
    return true;
}

// The reason stays in readonly_ so that later saves of this file are refused with it.
void Database::loadfailed(const QString &filename, const QString &reason)
{
    readonly_.insert(filename, reason);
    report(unreadablefile, {QDir::toNativeSeparators(path(filename)), reason});
}

// loadrecords and loadorcreate clear the in-memory records before or after a failed load. Saving
// them would therefore replace the file's records with fewer or none; a file in readonly_ is
// refused for this reason.
bool Database::savebytes(const QString &filename, const QByteArray &data)
{
    if (readonly(filename)) {
        report(notsavedunreadable, {QDir::toNativeSeparators(path(filename)), readonly_.value(filename)});
        return false;
    }
    QString reason;
    if (!wholefile::save(path(filename), data, &reason)) {
        report(QStringLiteral("Unable to save %s:#%s"), {QDir::toNativeSeparators(path(filename)), reason});
        return false;
    }
    return true;
}

bool Database::createempty(const QString &filename)
{
    return savebytes(filename, QByteArray());
}

// out is cleared first. The record count is the file size divided by Rec::size, so 1,000 bytes of
// 300-byte records give 3 records and the last 100 bytes are ignored. With skipempty, records
// whose stored() is false are dropped. On a read failure, out keeps the records of the chunks read
// before it, and the file goes into readonly_.
template <class Rec>
bool Database::loadrecords(const QString &filename, std::vector<Rec> &out, bool skipempty)
{
    out.clear();
    QFile file;
    QString reason;
    if (!wholefile::openplain(file, path(filename), wholefile::recordlimit, &reason)) {
        loadfailed(filename, reason);
        return false;
    }
    // A trailing piece shorter than one record is ignored.
    const qsizetype count = file.size() / Rec::size;
    out.reserve(count);
    QByteArray buffer(readchunk * Rec::size, Qt::Uninitialized);
    for (qsizetype done = 0; done < count;) {
        const qsizetype n = std::min(readchunk, count - done);
        const qint64 want = n * Rec::size;
        // A short read with no device error means the file held less than its size promised, and
        // it is reported as ending early.
        if (file.read(buffer.data(), want) != want) {
            loadfailed(filename, file.error() != QFileDevice::NoError
                                     ? file.errorString()
                                     : QStringLiteral("The file ended early."));
            return false;
        }
        for (qsizetype i = 0; i < n; ++i) {
            Rec r = Rec::decode(buffer.constData() + i * Rec::size);
            if (!skipempty || r.stored())
                out.push_back(std::move(r));
        }
        done += n;
    }
    readonly_.remove(filename);
    return true;
}

template <class Rec>
bool Database::saverecords(const QString &filename, const std::vector<Rec> &records)
{
    return savebytes(filename, encoderecords(records));
}

// A missing file gives an empty list, a new empty file and no read-only mark. An unusable path
// gives an empty list and stays read-only, because examine has already called loadfailed.
template <class Rec>
bool Database::loadorcreate(const QString &filename, std::vector<Rec> &out)
{
    switch (examine(filename)) {
    case Found::missing:
        out.clear();
        readonly_.remove(filename);
        return createempty(filename);
    case Found::unusable:
        out.clear();
        return false;
    case Found::plain:
        break;
    }
    return loadrecords(filename, out, false);
}

// Any path that is neither missing nor a plain file is recorded through loadfailed with the reason
// wholefile gave.
Database::Found Database::examine(const QString &filename)
{
    QString reason;
    switch (wholefile::examine(path(filename), &reason)) {
    case wholefile::PathKind::missing:
        return Found::missing;
    case wholefile::PathKind::plain:
        return Found::plain;
    case wholefile::PathKind::other:
        break;
    }
    loadfailed(filename, reason);
    return Found::unusable;
}

// changed is emitted whether or not the load or save worked, so views refresh even after a
// failure.
bool Database::told(DbKind kind, bool ok)
{
    emit changed(kind);
    return ok;
}

void Database::setnamedays(const QStringList &lines)
{
    namedays = lines;
    emit changed(DbKind::namedays);
}

// Seven files are loaded here, in this order; the custom melodies are loaded only by
// loadcustommelodies.
void Database::loadall()
{
    loading_ = true;
    loadcontacts();
    loadcalitems();
    loadsubjects();
    loadtasks();
    loadcategories(dbfile::categories, taskcategories);
    loadcategories(dbfile::memocategories, memocategories);
    loadtimetable();
    loading_ = false;
    emit reloaded();
}

bool Database::loadcontacts() { return told(DbKind::contacts, loadorcreate(dbfile::contacts, contacts)); }
bool Database::loadcalitems() { return told(DbKind::calendar, loadorcreate(dbfile::calitems, calitems)); }
bool Database::loadtasks() { return told(DbKind::tasks, loadorcreate(dbfile::tasks, tasks)); }

bool Database::savecontacts() { return told(DbKind::contacts, saverecords(dbfile::contacts, contacts)); }
bool Database::savecalitems() { return told(DbKind::calendar, saverecords(dbfile::calitems, calitems)); }
bool Database::savetasks() { return told(DbKind::tasks, saverecords(dbfile::tasks, tasks)); }
bool Database::savetimetable() { return told(DbKind::timetable, saverecords(dbfile::timetable, timetable)); }
bool Database::savesubjects() { return told(DbKind::subjects, saverecords(dbfile::subjects, subjects)); }

bool Database::defaulttimetable()
{
    filldefaulttimetable(timetable);
    return savetimetable();
}

// A missing timetable is replaced by the default one and saved. The table is sorted in all three
// cases, including when it is empty after an unusable file.
bool Database::loadtimetable()
{
    bool ok = false;
    switch (examine(dbfile::timetable)) {
    case Found::plain:
        ok = loadrecords(dbfile::timetable, timetable, false);
        break;
    case Found::missing:
        readonly_.remove(dbfile::timetable);
        ok = defaulttimetable();
        break;
    case Found::unusable:
        timetable.clear();
        break;
    }
    int noselection = -1;
    sorttimetable(timetable, noselection);
    return told(DbKind::timetable, ok);
}

// A missing subjects file is seeded from defaultsubjects, leaving out any subject that newsubject
// leaves unstored, and then saved; savesubjects emits changed. An existing file is loaded with
// unstored records skipped.
bool Database::loadsubjects()
{
    const Found found = examine(dbfile::subjects);
    if (found == Found::unusable) {
        subjects.clear();
        return told(DbKind::subjects, false);
    }
    if (found == Found::missing) {
        readonly_.remove(dbfile::subjects);
        subjects.clear();
        for (const QString &name : std::as_const(defaultsubjects)) {
            TSubjectRec s;
            newsubject(s, name);
            if (s.stored())
                subjects.push_back(std::move(s));
        }
        return savesubjects();
    }
    return told(DbKind::subjects, loadrecords(dbfile::subjects, subjects, true));
}

bool Database::listexists(const QString &filename) const
{
    return wholefile::examine(path(filename)) != wholefile::PathKind::missing;
}

// A missing list gives an empty result without a report and does not touch readonly_. Only a
// successful read clears the file's read-only mark.
QStringList Database::loadlist(const QString &filename)
{
    if (!listexists(filename))
        return {};
    QString reason;
    std::optional<QStringList> lines = wholefile::readlines(path(filename), &reason);
    if (!lines) {
        loadfailed(filename, reason);
        return {};
    }
    readonly_.remove(filename);
    return *lines;
}

// The signal goes out even when the save failed. Only the two category files and the melody file
// emit a signal.
bool Database::savelist(const QString &filename, const QStringList &lines)
{
    const bool ok = savebytes(filename, wholefile::joinlines(lines));
    if (filename == dbfile::categories || filename == dbfile::memocategories)
        emit changed(DbKind::categories);
    else if (filename == dbfile::custommelodies)
        emit changed(DbKind::melodies);
    return ok;
}

bool Database::savecategories(const QStringList &names, const QString &filename)
{
    return savelist(filename, names);
}

// When the file is missing, it is written from the names already in memory. The names are sorted
// and changed is emitted on both paths.
void Database::loadcategories(const QString &filename, QStringList &names)
{
    if (listexists(filename))
        names = loadlist(filename);
    else
        savelist(filename, names);
    sortalphabetically(names);
    emit changed(DbKind::categories);
}

// Both paths end in a melodies signal, because savelist emits one for this file.
void Database::loadcustommelodies()
{
    if (listexists(dbfile::custommelodies)) {
        custommelodies = loadlist(dbfile::custommelodies);
        emit changed(DbKind::melodies);
    } else {
        custommelodies.clear();
        savelist(dbfile::custommelodies, custommelodies);
    }
}

bool Database::hasversionfile() const
{
    // Anything but "no such file" is left for the version check to refuse.
    return wholefile::examine(path(dbfile::dbversion)) != wholefile::PathKind::missing;
}

std::optional<QString> Database::readversion(QString *error) const
{
    return readdbversion(dbpath_, error);
}

// Like any save, this is refused while the version file is marked read-only.
bool Database::writeversion()
{
    return savebytes(dbfile::dbversion, ansi::encode(currentdbversion));
}
