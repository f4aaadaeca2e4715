/*
 * Keeps notes as rich-text files in one folder, working only with names and paths: the file name
 * is built from category and name, and read back by splitting at the first full stop. `notefiles`
 * lists the candidates, and `notesof` sorts them into categories by the user-category list the
 * caller passes in. Each change first runs `checknotename` on the new name, then touches the file
 * system without ever replacing another file. Changes to a whole category run over a name list the
 * caller supplies rather than over the folder.
 */
#include "organizer/notes.h"

#include "platform/collate.h"
#include "platform/filenames.h"
#include "platform/rtf.h"
#include "platform/shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Every operation here finds a note's file through this, so listing and opening always agree on
// where a note lives.
QString notepath(const QString &folder, const QString &category, const QString &name)
{
    return QDir(folder).filePath(notefilename(category, name));
}

} // namespace

QStringList notefiles(const QString &folder)
{
    QStringList files;
    // Listed as they are and filtered here: the name filters of QDir ignore
    // case, and a ".RTF" file is not a note whose path can be rebuilt.
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::NoSort);
    for (const QString &name : names) {
        // The size test leaves out a file named only ".rtf", whose note name would be empty.
        if (name.endsWith(noteextension) && name.size() > noteextension.size())
            files << name;
    }
    return files;
}

QStringList notesof(const QStringList &files, const QString &category, const QStringList &usercategories)
{
    QStringList names;
    for (const QString &file : files) {
        // Example with user categories {"Work"}: "Work.Plan.rtf" is Plan in Work, "Old.Plan.rtf"
        // is "Old.Plan" in the default category, and "Plan.rtf" is Plan in the default category.
        const QString base = file.chopped(noteextension.size());
        const qsizetype stop = base.indexOf(QLatin1Char('.'));
        const bool filed = stop >= 0 && usercategories.contains(base.left(stop));
        QString name;
        if (category.isEmpty() && !filed)
            name = base;
        else if (!category.isEmpty() && filed && base.left(stop) == category)
            name = base.mid(stop + 1);
        // A file such as "Work..rtf" yields an empty name and is left out of every category.
        if (!name.isEmpty())
            names << name;
    }
    sortalphabetically(names);
    return names;
}

QString notefilename(const QString &category, const QString &name)
{
    const QString note = name + noteextension;
    return category.isEmpty() ? note : category + QLatin1Char('.') + note;
}

QString memofilename(const QString &folder, const QString &category, const QString &name)
{
    return notepath(folder, category, name);
}

NoteName checknotename(const QString &category, const QString &name)
{
    if (name.isEmpty() || hasforbiddencharacters(name) || hasforbiddencharacters(category))
        return NoteName::badcharacters;
    // The length is counted in bytes of the file system's encoding, so a name with accented
    // letters reaches the limit sooner than its character count suggests.
    if (QFile::encodeName(notefilename(category, name)).size() > maxfilenamebytes)
        return NoteName::toolong;
    return NoteName::ok;
}

QByteArray emptynote()
{
    return rtf::emptynote();
}

namespace {

NoteResult fromcheck(NoteName check)
{
    switch (check) {
    case NoteName::ok: return NoteResult::done;
    case NoteName::badcharacters: return NoteResult::badcharacters;
    case NoteName::toolong: return NoteResult::toolong;
    }
    // Reached only for a value outside the three enumerators.
    return NoteResult::failed;
}

// Moves a file, never onto another one. A change of case only moves the
// file onto its own name.
NoteResult movefile(const QString &from, const QString &to)
{
    // A name that differs only in case may be seen as existing on a case-insensitive file system,
    // so that case alone is let through to the rename.
    if (QFileInfo::exists(to) && from.compare(to, Qt::CaseInsensitive) != 0)
        return NoteResult::exists;
    return QFile::rename(from, to) ? NoteResult::done : NoteResult::failed;
}

} // namespace

NoteResult createnote(const QString &folder, const QString &category, const QString &name)
{
    if (const NoteResult check = fromcheck(checknotename(category, name)); check != NoteResult::done)
        return check;
    const QString path = notepath(folder, category, name);
    QFile file(path);
    // NewOnly: made here or not at all, never over a file already there.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QFileInfo::exists(path) ? NoteResult::exists : NoteResult::failed;
    const QByteArray content = emptynote();
    // A failed or partial write removes the file, so no broken note is left behind to be listed.
    if (file.write(content) != content.size() || !file.flush()) {
        file.close();
        file.remove();
        return NoteResult::failed;
    }
    return NoteResult::done;
}

NoteResult renamenote(const QString &folder, const QString &category, const QString &old, const QString &name)
{
    // Only the new name is checked; the old one is taken as the file that exists.
    if (const NoteResult check = fromcheck(checknotename(category, name)); check != NoteResult::done)
        return check;
    return movefile(notepath(folder, category, old), notepath(folder, category, name));
}

bool deletenote(const QString &folder, const QString &category, const QString &name)
{
    // False also when there was no such file.
    return QFile::remove(notepath(folder, category, name));
}

NoteResult renamenotecategory(const QString &folder, const QString &old, const QString &name,
                              const QStringList &names)
{
    if (name.isEmpty() || hasforbiddencharacters(name))
        return NoteResult::badcharacters;
    // Every note is checked before any moves, so a bad category name leaves all files in place.
    for (const QString &note : names) {
        if (const NoteResult check = fromcheck(checknotename(name, note)); check != NoteResult::done)
            return check;
    }
    bool failed = false;
    // A failed move does not stop the loop; the notes after it are still moved.
    for (const QString &note : names) {
        if (movefile(notepath(folder, old, note), notepath(folder, name, note)) != NoteResult::done)
            failed = true;
    }
    return failed ? NoteResult::failed : NoteResult::done;
}

bool deletenotecategory(const QString &folder, const QString &category, const QStringList &names)
{
    bool deleted = true;
    // Deletion goes on past a failure; the result is false when any one failed.
    for (const QString &note : names) {
        if (!deletenote(folder, category, note))
            deleted = false;
    }
    return deleted;
}

void openexternal(int choice, const QString &program, const QString &path, QObject *context,
                  std::function<void(bool)> done)
{
    switch (choice) {
    // Choice 1 reports through `done` later; choices 2 and 3 call it before returning.
    case 1: openwithdefault(path, context, std::move(done)); return;
    case 2: done(startprogram(wordprocessor(), path)); return;
    case 3: done(startprogram(program, path)); return;
    default: done(false); return;
    }
}
