/*
 * Manages terms of marks: the open term's subjects file, copies of it stored under the subjects
 * folder, and the open term's name in the one line of subjfname.dat. Each operation first learns
 * the open term's name from getsubjfname, and checks the name the user typed before any file is
 * touched. Work that touches several files (newterm, loadterm, renaming the open term) gathers its
 * writes and moves into one journal::FileChange, and commit turns the result into a TermOutcome.
 * After a committed change, db_.loadsubjects brings the in-memory subjects in line with the new
 * file. Renaming a stored term that is not open and deleting a term act on one file directly.
 */
#include "school/terms.h"

#include "database/database.h"
#include "database/journal.h"
#include "database/recordrules.h"
#include "platform/ansi.h"
#include "platform/collate.h"
#include "platform/filenames.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The suffix serves three purposes: it builds each term's file name, it sets the limit
// isvalidfilename checks, and it is cut off again when termlist lists the folder.
const QString termsuffix = QStringLiteral(".dat");

// A term name the user typed: blank is no name at all (declined), one that
// Terms::namerefusal refuses failed.
TermOutcome checkname(const QString &name, TermError &error)
{
    // A blank name is caught here as declined, because namerefusal lets it through and it would
    // otherwise pass as done.
    if (name.trimmed().isEmpty())
        return TermOutcome::declined;
    if (std::optional<TermError> refusal = Terms::namerefusal(name)) {
        error = *refusal;
        return TermOutcome::failed;
    }
    return TermOutcome::done;
}

// A term's file by its name inside the database folder.
QString termname(const QString &name)
{
    // The path is relative to the database folder: journal writes take it as it is, and termpath
    // makes it absolute through db_.path.
    return dbfolder::subjects + QLatin1Char('/') + name + termsuffix;
}

std::optional<QByteArray> readterm(const QString &path, TermError &error)
{
    QString reason;
    std::optional<QByteArray> data = wholefile::read(path, &reason, wholefile::recordlimit);
    if (!data)
        error = {QStringLiteral("Unable to read %s:#%s"), {QDir::toNativeSeparators(path), reason}};
    return data;
}

TermOutcome commit(journal::FileChange &change, TermError &error)
{
    QString reason;
    if (change.commit(&reason))
        return TermOutcome::done;
    // An unfinished change has been committed but not completed, so the caller gets unfinished
    // instead of failed.
    if (change.unfinished()) {
        error = {Terms::changeunfinished, {reason}};
        return TermOutcome::unfinished;
    }
    error = {Terms::changefailed, {reason}};
    return TermOutcome::failed;
}

} // namespace

Terms::Terms(Database &db, QString previousterm) : db_(db), previousterm_(std::move(previousterm)) {}

// The checks run in a fixed order and the first refusal wins: forbidden characters, then validity
// with the suffix added, then characters windows-1250 cannot hold.
std::optional<TermError> Terms::namerefusal(const QString &name)
{
    // It must stand as a file name and survive "subjfname.dat", which holds windows-1250.
    if (name.trimmed().isEmpty())
        return std::nullopt;
    if (hasforbiddencharacters(name))
        return TermError{forbiddennamemessage, {}};
    if (!isvalidfilename(name, termsuffix))
        return TermError{toolongnamemessage, {}};
    if (!ansi::unstorable(name).isEmpty())
        return TermError{ansi::unstorablemessage, {ansi::unstorablechars(name)}};
    return std::nullopt;
}

std::optional<TermError> Terms::renamerefusal(const QString &name, const QStringList &listed) const
{
    if (std::optional<TermError> refusal = namerefusal(name))
        return refusal;
    // A blank name skips the existence check. listed also catches names shown in the list that
    // have no stored file, such as an open term that was never stored.
    if (!name.trimmed().isEmpty() && (termexists(name) || listed.contains(name)))
        return TermError{existsmessage, {}};
    return std::nullopt;
}

std::optional<QString> Terms::getsubjfname(TermError *error) const
{
    const QString path = db_.path(subjfnamefile);
    QString name = previousterm_;
    // If the file is missing or holds no line, previousterm_ stays the name.
    if (QFileInfo::exists(path)) {
        QString reason;
        const std::optional<QStringList> lines = wholefile::readlines(path, &reason);
        if (!lines) {
            if (error)
                *error = {QStringLiteral("Unable to read %s:#%s"), {QDir::toNativeSeparators(path), reason}};
            return std::nullopt;
        }
        if (!lines->isEmpty())
            name = lines->front();
    }
    // A backup or a language file can carry any text; it must not become a
    // path outside the terms' folder.
    if (isvalidfilename(name, termsuffix))
        return name;
    const QString safe = safefilename(name, termsuffix);
    if (!safe.isEmpty())
        return safe;
    const QString caption = safefilename(previousterm_, termsuffix);
    return caption.isEmpty() ? QStringLiteral("Previous term") : caption;
}

bool Terms::setsubjfname(const QString &name, TermError *error)
{
    const QString path = db_.path(subjfnamefile);
    QString reason;
    // The name is written as a single line, which is the line getsubjfname reads back first.
    if (wholefile::save(path, wholefile::joinlines({name}), &reason))
        return true;
    if (error)
        *error = {QStringLiteral("Unable to save %s:#%s"), {QDir::toNativeSeparators(path), reason}};
    return false;
}

QString Terms::termpath(const QString &name) const
{
    return db_.path(termname(name));
}

bool Terms::termexists(const QString &name) const
{
    return QFileInfo(termpath(name)).isFile();
}

QStringList Terms::termlist() const
{
    QStringList list;
    const QDir folder(db_.path(dbfolder::subjects));
    // Hidden files are listed too. chopped removes the four characters of ".dat", so "Autumn.dat"
    // becomes "Autumn".
    for (const QString &file : folder.entryList({QLatin1Char('*') + termsuffix}, QDir::Files | QDir::Hidden))
        list << file.chopped(termsuffix.size());
    // The open term is added when it has no stored file yet. If its name cannot be read, it is
    // left out without an error.
    const std::optional<QString> open = getsubjfname();
    if (open && !list.contains(*open))
        list << *open;
    sortalphabetically(list);
    return list;
}

TermOutcome Terms::newterm(const QString &name, const std::function<bool()> &overwrite, TermError &error)
{
    if (const TermOutcome checked = checkname(name, error); checked != TermOutcome::done)
        return checked;
    const std::optional<QString> open = getsubjfname(&error);
    if (!open)
        return TermOutcome::failed;
    // The open term is read before overwrite is asked, because both answers store it.
    const std::optional<QByteArray> stored = readterm(db_.path(dbfile::subjects), error);
    if (!stored)
        return TermOutcome::failed;
    // The open term is stored whatever the answer; its own name counts as
    // taken, since storing it makes its file.
    if ((name == *open || termexists(name)) && !overwrite()) {
        QString reason;
        if (!wholefile::save(termpath(*open), *stored, &reason)) {
            error = {QStringLiteral("Unable to save %s:#%s"), {QDir::toNativeSeparators(termpath(*open)), reason}};
            return TermOutcome::failed;
        }
        return TermOutcome::declined;
    }
    // The open term stored, the new name and the cleared marks: one change.
    std::vector<TSubjectRec> cleared = db_.subjects;
    for (TSubjectRec &subject : cleared)
        newsubject(subject, subject.name);
    // The three writes form one change: the old term stored under its name, the new name, and the
    // cleared subjects.
    journal::FileChange change(db_.dbpath(), journal::Kind::terms);
    change.write(termname(*open), *stored);
    change.write(subjfnamefile, wholefile::joinlines({name}));
    change.write(dbfile::subjects, encoderecords(cleared));
    if (const TermOutcome outcome = commit(change, error); outcome != TermOutcome::done)
        return outcome;
    // Subjects are reloaded only after a full commit, so a failed change leaves db_.subjects as it
    // was.
    db_.loadsubjects();
    return TermOutcome::done;
}

TermOutcome Terms::loadterm(const QString &name, TermError &error)
{
    const std::optional<QString> open = getsubjfname(&error);
    if (!open)
        return TermOutcome::failed;
    // Opening the term that is already open is nothing to do.
    if (name == *open)
        return TermOutcome::declined;
    // Both files are read before any write, so a read failure changes nothing.
    const std::optional<QByteArray> current = readterm(db_.path(dbfile::subjects), error);
    if (!current)
        return TermOutcome::failed;
    const std::optional<QByteArray> chosen = readterm(termpath(name), error);
    if (!chosen)
        return TermOutcome::failed;
    // The open term stored, the chosen one opened and named: one change,
    // or a later switch would store one term's marks over another's.
    journal::FileChange change(db_.dbpath(), journal::Kind::terms);
    change.write(termname(*open), *current);
    change.write(dbfile::subjects, *chosen);
    change.write(subjfnamefile, wholefile::joinlines({name}));
    if (const TermOutcome outcome = commit(change, error); outcome != TermOutcome::done)
        return outcome;
    db_.loadsubjects();
    return TermOutcome::done;
}

TermOutcome Terms::renameterm(const QString &from, const QString &to, const QStringList &listed, TermError &error)
{
    if (const TermOutcome checked = checkname(to, error); checked != TermOutcome::done)
        return checked;
    // renamerefusal repeats namerefusal and also refuses names already stored or listed.
    if (std::optional<TermError> refusal = renamerefusal(to, listed)) {
        error = *refusal;
        return TermOutcome::failed;
    }
    const std::optional<QString> open = getsubjfname(&error);
    if (!open)
        return TermOutcome::failed;
    // moved is false when from has no stored file, as with an open term never stored. Then only
    // the name in subjfname.dat changes.
    const bool moved = termexists(from);
    if (from == *open && moved) {
        // The open term's file and its name move together.
        journal::FileChange change(db_.dbpath(), journal::Kind::terms);
        change.move(termname(from), termname(to));
        change.write(subjfnamefile, wholefile::joinlines({to}));
        return commit(change, error);
    }
    // Renaming a stored term that is not open touches one file, so a plain rename is used without
    // the journal.
    if (moved) {
        QFile file(termpath(from));
        if (!file.rename(termpath(to))) {
            error = {QStringLiteral("Unable to rename %s:#%s"),
                     {QDir::toNativeSeparators(termpath(from)), file.errorString()}};
            return TermOutcome::failed;
        }
    }
    if (from == *open && !setsubjfname(to, &error))
        return TermOutcome::failed;
    return TermOutcome::done;
}

TermOutcome Terms::deleteterm(const QString &name, const std::function<bool()> &confirm, TermError &error)
{
    const std::optional<QString> open = getsubjfname(&error);
    if (!open)
        return TermOutcome::failed;
    // The open term is refused before confirm is asked, so the user is never asked for nothing.
    if (name == *open) {
        error = {openmessage, {}};
        return TermOutcome::failed;
    }
    if (!confirm())
        return TermOutcome::declined;
    QFile file(termpath(name));
    // A file that is already gone counts as deleted.
    if (file.exists() && !file.remove()) {
        error = {QStringLiteral("Unable to delete %s:#%s"), {QDir::toNativeSeparators(termpath(name)), file.errorString()}};
        return TermOutcome::failed;
    }
    return TermOutcome::done;
}
