#pragma once
// The start's first look at the database folder, before anything is loaded:
// a change of several files that a crash interrupted (an import, a switch of
// terms, an upgrade step) is undone or finished from its journal, and what
// our own interrupted work left behind is cleared away. Data that may be
// the user's only copy is put back or reported, never removed, and nothing
// here stops a start: a journal that cannot be carried out is kept aside and
// reported, and the database is used as it stands.

#include "database/database.h"
#include "database/journal.h"

#include <QList>
#include <QString>

struct Recovery
{
    // What was undone or finished as a whole, for the user (information).
    QList<DbMessage> notes;
    // What could not be, said item by item, and what was kept (a warning).
    QList<DbMessage> problems;
};

// Works on `dbpath` (ending with '/'); a missing folder needs nothing. Must
// run only while this copy of the program holds the folder's lock. Items
// move with `mover` (a seam for tests).
Recovery recoverdatabase(const QString &dbpath, const journal::Mover &mover = journal::rename);

// Messages of a recovery that did its work.
inline const QString importundone = QStringLiteral(
    "The import of a backup was interrupted. The database was put back as it was before the import.");
inline const QString importfinished = QStringLiteral(
    "The import of a backup was interrupted after the backup was in place. The import has now been finished.");
inline const QString termsfinished =
    QStringLiteral("A change of the open term was interrupted. It has now been finished.");
inline const QString upgradefinished =
    QStringLiteral("An upgrade of the database was interrupted. The step under way has now been finished.");
inline const QString changeundone =
    QStringLiteral("A change of the database was interrupted. It has been undone.");
inline const QString asideputback =
    QStringLiteral("Items of your database that an interrupted import had set aside were put back: %s");

// Messages of what it could not do.
inline const QString importleft = QStringLiteral(
    "The import of a backup was interrupted. The database was put back as it was before the import, except for "
    "these items: what they held before was not found, so they were left as they are and may hold the backup:#%s");
inline const QString notputback = QStringLiteral(
    "The import of a backup was interrupted, and these items could not be put back:#%s##Nothing was deleted: what "
    "was set aside of your database is in the folder %s.");
inline const QString notfinished = QStringLiteral(
    "An interrupted change of the database could not be finished:#%s##These files are not in their new place: %s");
inline const QString notremoved = QStringLiteral(
    "An interrupted change of the database was finished, but these items of its own could not be removed yet: "
    "%s#Quillmoter tries again at its next start.");
inline const QString journaldamaged = QStringLiteral(
    "The journal of an interrupted change of the database cannot be used:#%s##Nothing it names was changed.");
inline const QString journalkept = QStringLiteral(
    "The journal was kept as %s. Quillmoter starts with the database as it stands.");
inline const QString journalnotkept = QStringLiteral(
    "The journal %s could not be set aside: %s#Quillmoter starts with the database as it stands.");
inline const QString foldersheld = QStringLiteral(
    "These folders of an interrupted change still hold data, which may be your only copy:#%s##They were left as "
    "they are.");
inline const QString asidekept = QStringLiteral(
    "A folder left by an interrupted import still holds data that may be your only copy:#%s##It was left as it is.");
