#include "database/recovery.h"

#include "database/backup.h"
#include "platform/folders.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A journal that cannot be carried out stays for the user to look at, under
// a name of its own, so that no later start acts on it.
void keepjournal(const QString &dbpath, const QString &name, Recovery &recovery)
{
    QString reason;
    if (const std::optional<QString> kept = journal::keep(dbpath, name, &reason))
        recovery.problems << DbMessage{journalkept, {native(*kept)}};
    else
        recovery.problems << DbMessage{journalnotkept, {native(dbpath + name), reason}};
}

// Undoes or finishes the journal `name`; true when it had to be kept aside.
bool replay(const QString &dbpath, const QString &name, const journal::Mover &mover, Recovery &recovery)
{
    QString error;
    std::optional<journal::Journal> j = journal::Journal::read(dbpath, &error, name);
    if (!j) {
        recovery.problems << DbMessage{journaldamaged, {error}};
        keepjournal(dbpath, name, recovery);
        return true;
    }
    if (j->committed()) {
        QStringList undeleted, notdone;
        if (!j->finish(&error, &undeleted, &notdone)) {
            recovery.problems << DbMessage{notfinished, {error, notdone.join(QStringLiteral(", "))}};
            keepjournal(dbpath, name, recovery);
            return true;
        }
        switch (j->kind()) {
        case journal::Kind::import:
            recovery.notes << DbMessage{importfinished, {}};
            break;
        case journal::Kind::terms:
            recovery.notes << DbMessage{termsfinished, {}};
            break;
        case journal::Kind::upgrade:
            recovery.notes << DbMessage{upgradefinished, {}};
            break;
        }
        if (!undeleted.isEmpty())
            recovery.problems << DbMessage{notremoved, {undeleted.join(QStringLiteral(", "))}};
        return false;
    }
    QStringList stranded, left;
    if (!j->rollback(mover, &stranded, &left)) {
        recovery.problems << DbMessage{notputback, {stranded.join(QLatin1Char('#')), j->asidefolder()}};
        keepjournal(dbpath, name, recovery);
        return true;
    }
    if (!left.isEmpty())
        recovery.problems << DbMessage{importleft, {left.join(QLatin1Char('#'))}};
    else
        recovery.notes << DbMessage{j->kind() == journal::Kind::import ? importundone : changeundone, {}};
    return false;
}

// An aside folder of ours without a journal: items the database folder
// lacks go back. True when the folder is still there (it holds the rest).
bool restoreaside(const QString &dbpath, const QString &aside, Recovery &recovery)
{
    QStringList back;
    for (const backup::Item &item : backup::importitems()) {
        const QString from = aside + QLatin1Char('/') + item.name;
        const QString to = dbpath + item.name;
        if (journal::present(from) && !journal::present(to) && journal::rename(from, to, nullptr))
            back << item.name;
    }
    if (!back.isEmpty()) {
        wholefile::syncfolder(dbpath);
        recovery.notes << DbMessage{asideputback, {back.join(QStringLiteral(", "))}};
    }
    return !QDir().rmdir(aside);
}

// Our own folders of the database folder (never a link, never a name of
// the previous version, which nothing proves ours): `asides` the folders an
// import set aside, `others` the staging copies and temporaries.
void ownfolders(const QString &dbpath, QStringList *asides, QStringList *others)
{
    for (const QString &where : {dbpath, dbpath + dbfolder::subjects + QLatin1Char('/')}) {
        const QFileInfoList entries = QDir(where).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : entries) {
            const QString name = entry.fileName();
            if (entry.isSymLink())
                continue;
            if (where == dbpath && journal::isownfolder(name, journal::asideprefix))
                *asides << entry.filePath();
            else if (journal::isownfolder(name, journal::pendingprefix)
                     || (where == dbpath && journal::isownfolder(name, journal::stagingprefix)))
                *others << entry.filePath();
        }
    }
}

} // namespace

Recovery recoverdatabase(const QString &dbpath, const journal::Mover &mover)
{
    Recovery recovery;
    const QString folder = folders::withslash(dbpath);
    if (!QFileInfo(folder).isDir())
        return recovery;
    bool kept = false;
    // The previous version's journal, only when it is one: a file of that
    // name may be the user's.
    if (journal::beginsasjournal(folder + journal::legacy::filename))
        kept = replay(folder, journal::legacy::filename, mover, recovery);
    if (journal::present(folder + journal::filename))
        kept = replay(folder, journal::filename, mover, recovery) || kept;

    QStringList asides, others;
    ownfolders(folder, &asides, &others);
    if (kept) {
        // What the journal left stays where it is, named for the user; only
        // what the database lacks comes back from an aside folder.
        for (const QString &aside : std::as_const(asides))
            restoreaside(folder, aside, recovery);
        const QStringList held = journal::ownfolderswithdata(folder);
        if (!held.isEmpty())
            recovery.problems << DbMessage{foldersheld, {held.join(QLatin1Char('#'))}};
        return recovery;
    }
    // With a journal still there (its clean-up is tried again), its folders
    // must stay.
    if (journal::present(folder + journal::filename) || journal::beginsasjournal(folder + journal::legacy::filename))
        return recovery;
    // Staging copies and temporaries of changes never committed: copies,
    // never the only one.
    for (const QString &other : std::as_const(others))
        journal::removeall(other);
    for (const QString &aside : std::as_const(asides)) {
        if (restoreaside(folder, aside, recovery))
            recovery.problems << DbMessage{asidekept, {native(aside)}};
    }
    return recovery;
}
