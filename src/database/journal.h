#pragma once
// Changes of several files and folders of one folder that happen wholly or
// not at all, across a crash at any instant: a backup import, a switch of
// terms, a step of the upgrade chain.
//
// What a change will do is written into the folder's journal file (and
// synced) before its first rename. A journal that is not yet committed lists
// moves that can still be undone; a committed one lists what must be carried
// through. Whoever finds a journal (the start, before anything loads) undoes
// or finishes it, then removes it. Nothing set aside is deleted before the
// change is committed and every rename is done.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace journal {

// The journal's name inside the folder it describes. Every name of our own
// work in the data folder begins with ".quillmoter-": no user gives a file
// such a name, so the start may clear what carries it and nothing else.
inline const QString filename = QStringLiteral(".quillmoter-journal");
// Folders of our own work inside the database folder: temporaries of a
// change not yet committed, the staging copy of an import, and what an
// import set aside. Each is the prefix and six random letters or digits.
inline const QString pendingprefix = QStringLiteral(".quillmoter-pending-");
inline const QString stagingprefix = QStringLiteral(".quillmoter-import-");
inline const QString asideprefix = QStringLiteral(".quillmoter-replaced-");
// A journal that could not be carried out is kept under this prefix and
// the time it was found, never removed.
inline const QString keptprefix = QStringLiteral(".quillmoter-journal-kept-");

// The names the program's previous version gave them. Its journal is
// carried out only when it begins as ours; without one, its folders are
// left alone, since nothing proves them ours.
namespace legacy {
inline const QString filename = QStringLiteral(".journal");
inline const QString pendingprefix = QStringLiteral(".pending-");
inline const QString stagingprefix = QStringLiteral(".import-");
inline const QString asideprefix = QStringLiteral(".replaced-");
} // namespace legacy

// Whether `name` (one part of a path) is a folder name our own work gives
// with `prefix` (or its previous version's `legacyprefix`).
bool isownfolder(const QString &name, const QString &prefix, const QString &legacyprefix = {});

// What a change is, for the message after a recovery.
enum class Kind { import, terms, upgrade };

// A seam for tests: called after every step of a change (each copy, rename,
// journal write, folder sync and removal) with a short description of it
// ("sync " and the folder relative to the change's own, "." for that one).
// A test stops the change there as a kill would, by throwing or by ending
// the process, or follows the order the steps come in.
using StepHook = std::function<void(const QString &step)>;
void setstephook(StepHook hook);
void step(const QString &what);

// Moves a file or folder; false with the reason in `error`. The usual one
// renames and never replaces what is at `to`; tests put one that refuses.
using Mover = std::function<bool(const QString &from, const QString &to, QString *error)>;
bool rename(const QString &from, const QString &to, QString *error);

// Whether anything (a link to nothing included) is at `path`.
bool present(const QString &path);

// Removes a file, or a folder with its contents; a link goes, never what it
// leads to.
bool removeall(const QString &path);

// Makes a new folder `prefix` + six random characters inside `folder`;
// its path, or nothing with the reason in `error`.
std::optional<QString> makefolder(const QString &folder, const QString &prefix, QString *error);

struct Entry
{
    enum Type {
        move,    // from -> to, done before the commit; undone while not committed
        rename,  // from -> to after the commit; only ever done forward
        replace, // a whole temporary `from` over `to`; only ever done forward
        aside,   // a folder the replaced items wait in: removed once done,
                 // after an undo only when nothing is left in it
        scratch, // our own temporaries: removed once the change is over
    } type;
    QString from, to; // relative to the folder; aside and scratch use `from`
};

class Journal
{
public:
    Journal(QString folder, Kind kind);

    const QString &folder() const { return folder_; }
    Kind kind() const { return kind_; }
    bool committed() const { return committed_; }
    const std::vector<Entry> &entries() const { return entries_; }
    QString path(const QString &name) const { return folder_ + name; }

    void move(const QString &from, const QString &to) { entries_.push_back({Entry::move, from, to}); }
    void rename(const QString &from, const QString &to) { entries_.push_back({Entry::rename, from, to}); }
    void replace(const QString &from, const QString &to) { entries_.push_back({Entry::replace, from, to}); }
    void aside(const QString &name) { entries_.push_back({Entry::aside, name, {}}); }
    void scratch(const QString &name) { entries_.push_back({Entry::scratch, name, {}}); }

    // Writes the journal file, synced; committed or still undoable.
    bool write(bool committed, QString *error);
    // The journal `name` of `folder`; nothing with the reason in `error`
    // when it is damaged (a missing one gives nothing and no reason). A
    // journal is taken only when every entry has a shape our own changes
    // write (see check()) and it is a plain file, not a link.
    static std::optional<Journal> read(const QString &folder, QString *error, const QString &name = filename);
    // Why the journal must not be carried out, empty when it may: an entry
    // of a shape our changes never write (an import moves only the
    // database's items between their places and our two folders; a change
    // of terms or an upgrade replaces only its own files from our pending
    // folders, and renames only term files), or a path that passes through
    // a link (only a moved item may itself be one: a rename moves the link).
    QString check() const;

    // Does the moves in order; stops at the first that fails (reason in
    // `error`). Not committed: every move can still be undone.
    bool apply(const Mover &mover, QString *error);
    // Undoes, last first, every move that was done; the items that could not
    // be put back go to `stranded` (as "what: where it is"), those left as
    // they stand because what they held before was not found (so they may
    // hold what the change brought) to `left`. When all are back, removes
    // the temporaries, the aside folder if empty, and the journal. Never
    // deletes anything that was set aside.
    bool rollback(const Mover &mover, QStringList *stranded, QStringList *left = nullptr);
    // Commits (when not yet; the moves must be done), does the renames and
    // replaces not yet done, removes the aside
    // and scratch folders and then the journal. False with the first reason
    // in `error` and the files not yet in place in `notdone`: the journal
    // then stays. Items set aside that could not be removed go to
    // `undeleted`, and the journal stays for the next start to remove them.
    bool finish(QString *error, QStringList *undeleted = nullptr, QStringList *notdone = nullptr);

    // Where the replaced items wait, for a report; empty without one.
    QString asidefolder() const;

private:
    QString shapeerror() const;
    QString linkerror() const;
    bool removejournal(QString *error);
    void syncfolders() const;

    QString folder_;
    QString name_ = filename;
    Kind kind_;
    bool committed_ = false;
    std::vector<Entry> entries_;
};

// Whether the file `path` begins as a journal of ours does (a plain file,
// not a link): a file of another kind by that name is not ours.
bool beginsasjournal(const QString &path);

// Keeps the journal `name` of `folder` that could not be carried out: it is
// renamed to keptprefix and the time, never removed. Its new path, or
// nothing with the reason in `error`.
std::optional<QString> keep(const QString &folder, const QString &name, QString *error);

// The folders of our own work (of this version or the previous one) in
// `folder` and its "subjects" folder that hold anything, as the user reads
// their paths.
QStringList ownfolderswithdata(const QString &folder);

// New contents of files and moves inside one folder, made as one change:
// every file is written to a temporary first; only when all are written is
// the change committed in the journal and carried out.
class FileChange
{
public:
    FileChange(QString folder, Kind kind);

    // `name` relative to the folder gets `data` as its whole content.
    void write(const QString &name, QByteArray data);
    // `from` is renamed to `to`, which must not exist.
    void move(const QString &from, const QString &to);

    // All or nothing: false with the reason in `error` when it could not be
    // begun (nothing changed), or when it stopped after the commit: see
    // unfinished().
    bool commit(QString *error);
    // The commit stopped after its journal was committed: the journal stays
    // in the folder and the next start finishes the change. Until then
    // nothing of the folder may be saved (the start's finish would write
    // over it) and no other change begun (its journal would replace this
    // one), so the program must end.
    bool unfinished() const { return unfinished_; }

private:
    QString folder_;
    Kind kind_;
    bool unfinished_ = false;
    std::vector<std::pair<QString, QByteArray>> files_;
    std::vector<std::pair<QString, QString>> moves_;
};

} // namespace journal
