#include "database/journal.h"

#include "database/backup.h"
#include "database/database.h"
#include "platform/folders.h"
#include "platform/wholefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>

namespace journal {
namespace {

StepHook &hook()
{
    static StepHook h;
    return h;
}

const QByteArray header = "Quillmoter journal 1";

QString systemreason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

void fail(QString *error, const QString &path, const QString &reason)
{
    if (error && error->isEmpty())
        *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
}

QByteArray kindword(Kind kind)
{
    switch (kind) {
    case Kind::import:
        return "import";
    case Kind::terms:
        return "terms";
    case Kind::upgrade:
        return "upgrade";
    }
    return {};
}

QByteArray typeword(Entry::Type type)
{
    switch (type) {
    case Entry::move:
        return "move";
    case Entry::rename:
        return "rename";
    case Entry::replace:
        return "replace";
    case Entry::aside:
        return "aside";
    case Entry::scratch:
        return "scratch";
    }
    return {};
}

// Names in the journal are UTF-8, as file names are on disk, and escaped so
// that no space or line break inside a name can be misread.
QByteArray encodename(const QString &name)
{
    return name.toUtf8().toPercentEncoding("/");
}

// A name read back must stay inside the folder: no absolute path, no "..".
std::optional<QString> decodename(const QByteArray &text)
{
    const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(text));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0)))
        return std::nullopt;
    for (const QString &part : name.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return std::nullopt;
    }
    return name;
}

const QString notours = QStringLiteral("It holds entries that Quillmoter never writes.");

bool israndompart(QStringView text)
{
    if (text.size() != 6)
        return false;
    for (QChar c : text) {
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

// The part of a name before its last '/', with the '/': where it lies.
QString parentof(const QString &name)
{
    return name.left(name.lastIndexOf(QLatin1Char('/')) + 1);
}

const QString termfolder = dbfolder::subjects + QLatin1Char('/');

// A stored term's file: "subjects/" and one name ending in ".dat".
bool isterm(const QString &name)
{
    if (!name.startsWith(termfolder))
        return false;
    const QString file = name.mid(termfolder.size());
    return file.size() > 4 && file.endsWith(QLatin1String(".dat")) && !file.contains(QLatin1Char('/'));
}

// The items an import moves, as they are named in the database folder.
bool isimportitem(const QString &name)
{
    const std::vector<backup::Item> &items = backup::importitems();
    return std::any_of(items.cbegin(), items.cend(), [&](const backup::Item &item) { return item.name == name; });
}

// The files a change of terms or an upgrade step writes.
bool istarget(Kind kind, const QString &name)
{
    static const QStringList terms = {dbfile::subjects, dbfile::subjfname};
    static const QStringList upgrade = {dbfile::contacts,   dbfile::calitems,   dbfile::tasks,
                                        dbfile::timetable,  dbfile::subjects,   dbfile::categories,
                                        dbfile::memocategories, dbfile::dbversion};
    if (isterm(name))
        return kind != Kind::import;
    return (kind == Kind::terms && terms.contains(name)) || (kind == Kind::upgrade && upgrade.contains(name));
}

bool isnumber(const QString &text)
{
    if (text.isEmpty() || text.size() > 9)
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool isownfolder(const QString &name, const QString &prefix, const QString &legacyprefix)
{
    for (const QString &p : {prefix, legacyprefix}) {
        if (!p.isEmpty() && name.startsWith(p) && israndompart(QStringView(name).mid(p.size())))
            return true;
    }
    return false;
}

bool removeall(const QString &path)
{
    std::error_code ec;
    std::filesystem::remove_all(QFile::encodeName(path).toStdString(), ec);
    return !ec;
}

void setstephook(StepHook h)
{
    hook() = std::move(h);
}

void step(const QString &what)
{
    if (hook())
        hook()(what);
}

bool present(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool rename(const QString &from, const QString &to, QString *error)
{
    const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
    // Never over something that is there: that could be the only copy.
    int result = ::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the flag: look first.
        if (present(to)) {
            fail(error, to, systemreason(EEXIST));
            return false;
        }
        result = ::rename(f.constData(), t.constData());
    }
    if (result != 0) {
        fail(error, from, systemreason(errno));
        return false;
    }
    return true;
}

std::optional<QString> makefolder(const QString &folder, const QString &prefix, QString *error)
{
    QByteArray name = QFile::encodeName(folder + prefix + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(name.data())) {
        fail(error, folder, systemreason(errno));
        return std::nullopt;
    }
    wholefile::syncfolder(folder);
    return QFile::decodeName(name);
}

Journal::Journal(QString folder, Kind kind) : folder_(folders::withslash(std::move(folder))), kind_(kind) {}

QString Journal::asidefolder() const
{
    for (const Entry &e : entries_) {
        if (e.type == Entry::aside)
            return QDir::toNativeSeparators(path(e.from));
    }
    return {};
}

bool Journal::write(bool committed, QString *error)
{
    QByteArray text = header + '\n';
    text += "kind " + kindword(kind_) + '\n';
    text += committed ? "state committed\n" : "state prepared\n";
    for (const Entry &e : entries_) {
        text += typeword(e.type) + ' ' + encodename(e.from);
        if (e.type != Entry::aside && e.type != Entry::scratch)
            text += ' ' + encodename(e.to);
        text += '\n';
    }
    text += "end\n";
    QString reason;
    if (!wholefile::save(path(name_), text, &reason)) {
        fail(error, path(name_), reason);
        return false;
    }
    committed_ = committed;
    step(committed ? QStringLiteral("journal committed") : QStringLiteral("journal written"));
    return true;
}

std::optional<Journal> Journal::read(const QString &folder, QString *error, const QString &name)
{
    Journal j(folder, Kind::import);
    j.name_ = name;
    const QString file = j.path(name);
    struct stat st;
    if (::lstat(QFile::encodeName(file).constData(), &st) != 0)
        return std::nullopt;
    if (S_ISLNK(st.st_mode)) {
        fail(error, file, QStringLiteral("It is a link to another place."));
        return std::nullopt;
    }
    QString reason;
    const std::optional<QByteArray> data = wholefile::read(file, &reason);
    if (!data) {
        fail(error, file, reason);
        return std::nullopt;
    }
    const QList<QByteArray> lines = data->split('\n');
    auto damaged = [&] {
        fail(error, file, QStringLiteral("The file is damaged."));
        return std::nullopt;
    };
    // The header, kind, state, at least "end", and the empty piece after
    // the last line break.
    if (lines.size() < 5 || lines.front() != header || lines.back() != QByteArray()
        || lines.at(lines.size() - 2) != "end")
        return damaged();
    const QByteArray kind = lines.at(1), state = lines.at(2);
    bool known = false;
    for (Kind k : {Kind::import, Kind::terms, Kind::upgrade}) {
        if (kind == "kind " + kindword(k)) {
            j.kind_ = k;
            known = true;
        }
    }
    if (!known || (state != "state committed" && state != "state prepared"))
        return damaged();
    j.committed_ = state == "state committed";
    for (qsizetype i = 3; i < lines.size() - 2; ++i) {
        const QList<QByteArray> words = lines.at(i).split(' ');
        bool read = false;
        for (Entry::Type type : {Entry::move, Entry::rename, Entry::replace, Entry::aside, Entry::scratch}) {
            if (words.front() != typeword(type))
                continue;
            const bool pair = type != Entry::aside && type != Entry::scratch;
            if (words.size() != (pair ? 3 : 2))
                return damaged();
            const std::optional<QString> from = decodename(words.at(1));
            const std::optional<QString> to = pair ? decodename(words.at(2)) : QString();
            if (!from || !to)
                return damaged();
            j.entries_.push_back({type, *from, *to});
            read = true;
        }
        if (!read)
            return damaged();
    }
    if (const QString why = j.check(); !why.isEmpty()) {
        fail(error, file, why);
        return std::nullopt;
    }
    return j;
}

QString Journal::check() const
{
    const QString shape = shapeerror();
    return shape.isEmpty() ? linkerror() : shape;
}

QString Journal::shapeerror() const
{
    if (kind_ == Kind::import) {
        // One folder set aside, one staging copy; each item moves out to the
        // one, or in from the other.
        QString aside, staging;
        for (const Entry &e : entries_) {
            if (e.type == Entry::move)
                continue;
            const bool isaside = e.type == Entry::aside;
            QString &which = isaside ? aside : staging;
            const bool own = isaside ? isownfolder(e.from, asideprefix, legacy::asideprefix)
                                     : isownfolder(e.from, stagingprefix, legacy::stagingprefix);
            if ((!isaside && e.type != Entry::scratch) || !which.isEmpty() || !own)
                return notours;
            which = e.from;
        }
        if (aside.isEmpty() || staging.isEmpty())
            return notours;
        QSet<QString> moved;
        for (const Entry &e : entries_) {
            if (e.type != Entry::move)
                continue;
            const bool out = isimportitem(e.from) && e.to == aside + QLatin1Char('/') + e.from;
            const bool in = isimportitem(e.to) && e.from == staging + QLatin1Char('/') + e.to;
            if ((!out && !in) || moved.contains(e.from))
                return notours;
            moved.insert(e.from);
        }
        return {};
    }
    // A change of files: our pending folders beside the files they replace.
    QSet<QString> pending;
    for (const Entry &e : entries_) {
        if (e.type != Entry::scratch)
            continue;
        const QString where = parentof(e.from);
        if ((!where.isEmpty() && where != termfolder)
            || !isownfolder(e.from.mid(where.size()), pendingprefix, legacy::pendingprefix))
            return notours;
        pending.insert(e.from);
    }
    for (const Entry &e : entries_) {
        switch (e.type) {
        case Entry::scratch:
            break;
        case Entry::replace: {
            const QString temp = parentof(e.from);
            if (temp.isEmpty() || !pending.contains(temp.chopped(1)) || !isnumber(e.from.mid(temp.size()))
                || !istarget(kind_, e.to) || parentof(temp.chopped(1)) != parentof(e.to))
                return notours;
            break;
        }
        case Entry::rename:
            if (kind_ != Kind::terms || !isterm(e.from) || !isterm(e.to))
                return notours;
            break;
        case Entry::move:
        case Entry::aside:
            return notours;
        }
    }
    return {};
}

QString Journal::linkerror() const
{
    for (const Entry &e : entries_) {
        for (const QString &name : {e.from, e.to}) {
            if (name.isEmpty())
                continue;
            // A rename moves a link itself, never what it leads to; every
            // other part must be a real folder or file of the database.
            const bool maybelink = e.type == Entry::move || e.type == Entry::rename;
            const QStringList parts = name.split(QLatin1Char('/'));
            QString at = folder_;
            for (qsizetype i = 0; i < parts.size(); ++i) {
                at += parts.at(i);
                const bool last = i + 1 == parts.size();
                struct stat st;
                if (::lstat(QFile::encodeName(at).constData(), &st) != 0)
                    break; // nothing there, so nothing below it either
                if (S_ISLNK(st.st_mode) && !(last && maybelink))
                    return QDir::toNativeSeparators(at) + QStringLiteral(": It is a link to another place.");
                if ((e.type == Entry::aside || e.type == Entry::scratch) && last && !S_ISDIR(st.st_mode))
                    return QDir::toNativeSeparators(at) + QStringLiteral(": It is not a folder.");
                at += QLatin1Char('/');
            }
        }
    }
    return {};
}

bool Journal::apply(const Mover &mover, QString *error)
{
    for (const Entry &e : entries_) {
        if (e.type != Entry::move)
            continue;
        if (!mover(path(e.from), path(e.to), error))
            return false;
        step(QStringLiteral("move %1 -> %2").arg(e.from, e.to));
    }
    return true;
}

bool Journal::rollback(const Mover &mover, QStringList *stranded, QStringList *left)
{
    // Which moves were done, judged before any is undone. Each move is made
    // only after the one before it, so all are done up to the last one known
    // to be. A move is known by its folder of ours: one into it is done when
    // its item is there; one out of it when the item has left it and
    // arrived, or, after an earlier move cleared its place, when anything
    // stands there. With that folder gone, it is not known.
    enum class Done { yes, no, unknown };
    auto ourfolder = [&](const QString &name) {
        const QString folder = parentof(name);
        for (const Entry &e : entries_) {
            if ((e.type == Entry::aside || e.type == Entry::scratch) && folder == e.from + QLatin1Char('/'))
                return true;
        }
        return false;
    };
    const int count = int(entries_.size());
    std::vector<Done> done(count, Done::no);
    std::vector<int> clearedby(count, -1);
    int last = -1;
    for (int i = 0; i < count; ++i) {
        const Entry &e = entries_[i];
        if (e.type != Entry::move)
            continue;
        for (int k = 0; k < i; ++k) {
            if (entries_[k].type == Entry::move && entries_[k].from == e.to)
                clearedby[i] = k;
        }
        const bool arrived = present(path(e.to));
        if (ourfolder(e.to)) {
            done[i] = !present(path(parentof(e.to))) ? Done::unknown : arrived ? Done::yes : Done::no;
        } else if (clearedby[i] >= 0 && done[clearedby[i]] != Done::unknown) {
            done[i] = done[clearedby[i]] == Done::yes && arrived ? Done::yes : Done::no;
        } else if (present(path(parentof(e.from)))) {
            done[i] = !present(path(e.from)) && arrived ? Done::yes : Done::no;
        } else {
            done[i] = arrived ? Done::unknown : Done::no;
        }
        if (done[i] == Done::yes)
            last = i;
    }

    bool ok = true;
    for (int i = count - 1; i >= 0; --i) {
        const Entry &e = entries_[i];
        if (e.type != Entry::move || done[i] == Done::no)
            continue;
        const QString from = path(e.from), to = path(e.to);
        // Whether it happened nobody can tell: what stands there stays, and
        // the report names it.
        const bool untold = done[i] == Done::unknown && i > last;
        // What came over a place an earlier move cleared goes back only when
        // what was there waits to come back: else it is all there is.
        const bool alone = clearedby[i] >= 0 && !present(path(entries_[clearedby[i]].to));
        if ((untold || alone) && !ourfolder(e.to) && present(to)) {
            if (left)
                *left << e.to;
            continue;
        }
        if (untold || !present(to) || present(from))
            continue;
        // The way back into a folder of ours that has gone is made again:
        // it is ours, and whatever goes into it is a copy.
        if (ourfolder(e.from) && !present(path(parentof(e.from))))
            QDir().mkdir(path(parentof(e.from)));
        QString reason;
        if (!mover(to, from, &reason)) {
            ok = false;
            if (stranded)
                *stranded << QDir::toNativeSeparators(to) + QStringLiteral(" (") + reason + QLatin1Char(')');
            continue;
        }
        step(QStringLiteral("move back %1 -> %2").arg(e.to, e.from));
    }
    if (!ok)
        return false; // the journal stays: the next start tries again
    syncfolders();
    for (const Entry &e : entries_) {
        if (e.type == Entry::scratch || e.type == Entry::replace) {
            // A replace that never happened leaves its temporary.
            if (present(path(e.from)))
                removeall(path(e.from));
            step(QStringLiteral("remove %1").arg(e.from));
        } else if (e.type == Entry::aside) {
            // Only ever an empty folder: what is in it is someone's data.
            QDir().rmdir(path(e.from));
            step(QStringLiteral("remove %1").arg(e.from));
        }
    }
    return removejournal(nullptr);
}

bool Journal::finish(QString *error, QStringList *undeleted, QStringList *notdone)
{
    if (!committed_ && !write(true, error))
        return false;
    // What is not yet in place, for the report of a finish that stops.
    auto stopped = [&](std::vector<Entry>::const_iterator at) {
        if (!notdone)
            return false;
        for (; at != entries_.cend(); ++at) {
            if ((at->type == Entry::rename || at->type == Entry::replace) && present(path(at->from)))
                *notdone << at->to;
        }
        return false;
    };
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) {
        const Entry &e = *it;
        const QString from = path(e.from), to = path(e.to);
        if (e.type == Entry::rename) {
            if (!present(from) || present(to))
                continue; // done before
            if (!journal::rename(from, to, error))
                return stopped(it);
            step(QStringLiteral("rename %1 -> %2").arg(e.from, e.to));
        } else if (e.type == Entry::replace) {
            if (!present(from))
                continue; // done before
            if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
                fail(error, to, systemreason(errno));
                return stopped(it);
            }
            step(QStringLiteral("replace %1").arg(e.to));
        }
    }
    syncfolders();
    bool removed = true;
    for (const Entry &e : entries_) {
        if (e.type == Entry::aside) {
            // Item by item, so a report can name what stayed.
            const QString folder = path(e.from);
            const QFileInfoList items =
                QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QFileInfo &item : items) {
                if (!removeall(item.filePath())) {
                    removed = false;
                    if (undeleted)
                        *undeleted << item.fileName();
                }
            }
            if (present(folder) && !QDir().rmdir(folder))
                removed = false;
            step(QStringLiteral("remove %1").arg(e.from));
        } else if (e.type == Entry::scratch) {
            if (present(path(e.from)) && !removeall(path(e.from))) {
                removed = false;
                if (undeleted)
                    *undeleted << e.from;
            }
            step(QStringLiteral("remove %1").arg(e.from));
        }
    }
    // What could not be removed is tried again at the next start.
    return !removed || removejournal(error);
}

bool Journal::removejournal(QString *error)
{
    if (!QFile::remove(path(name_)) && present(path(name_))) {
        fail(error, path(name_), QStringLiteral("The file cannot be removed."));
        return false;
    }
    wholefile::syncfolder(folder_);
    step(QStringLiteral("journal removed"));
    return true;
}

void Journal::syncfolders() const
{
    const QDir top(folder_);
    std::set<QString> folders{QStringLiteral(".")};
    for (const Entry &e : entries_) {
        for (const QString &name : {e.from, e.to}) {
            if (!name.isEmpty())
                folders.insert(top.relativeFilePath(QFileInfo(path(name)).absolutePath()));
        }
    }
    for (const QString &folder : folders) {
        wholefile::syncfolder(top.filePath(folder));
        step(QStringLiteral("sync ") + folder);
    }
}

bool beginsasjournal(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return wholefile::readhead(path, header.size() + 1) == header + '\n';
}

std::optional<QString> keep(const QString &folder, const QString &name, QString *error)
{
    const QString base = folders::withslash(folder);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString reason;
    for (int n = 1; n < 100; ++n) {
        const QString kept = base + keptprefix + stamp + (n > 1 ? QStringLiteral("-%1").arg(n) : QString());
        reason.clear();
        if (journal::rename(base + name, kept, &reason)) {
            wholefile::syncfolder(base);
            return kept;
        }
        if (present(base + name) && !present(kept))
            break; // the rename itself fails, under any name
    }
    if (error)
        *error = reason;
    return std::nullopt;
}

QStringList ownfolderswithdata(const QString &folder)
{
    const QString base = folders::withslash(folder);
    QStringList found;
    for (const QString &where : {base, base + termfolder}) {
        const QFileInfoList entries = QDir(where).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : entries) {
            const QString name = entry.fileName();
            const bool own = isownfolder(name, pendingprefix, legacy::pendingprefix)
                             || isownfolder(name, stagingprefix, legacy::stagingprefix)
                             || isownfolder(name, asideprefix, legacy::asideprefix);
            if (own && !entry.isSymLink() && !QDir(entry.filePath()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
                found << QDir::toNativeSeparators(entry.filePath());
        }
    }
    return found;
}

FileChange::FileChange(QString folder, Kind kind) : folder_(folders::withslash(std::move(folder))), kind_(kind) {}

void FileChange::write(const QString &name, QByteArray data)
{
    files_.emplace_back(name, std::move(data));
}

void FileChange::move(const QString &from, const QString &to)
{
    moves_.emplace_back(from, to);
}

bool FileChange::commit(QString *error)
{
    // A change that stopped after its commit waits for the next start to
    // finish it: a second journal would take its place.
    if (present(folder_ + filename)) {
        fail(error, folder_ + filename, QStringLiteral("An unfinished change waits for the next start."));
        return false;
    }
    // Whatever would stop a rename is found before anything changes, so a
    // committed change can always be carried through. A link is never
    // renamed over: it leads to a file elsewhere.
    for (const auto &[name, data] : files_) {
        const QString target = folder_ + name;
        if (QFileInfo(target).isSymLink()) {
            fail(error, target, QStringLiteral("It is a link to another place."));
            return false;
        }
        if (present(target) && wholefile::examine(target) != wholefile::PathKind::plain) {
            fail(error, target, QStringLiteral("It is not a plain file."));
            return false;
        }
    }
    for (const auto &[from, to] : moves_) {
        if (!present(folder_ + from)) {
            fail(error, folder_ + from, systemreason(ENOENT));
            return false;
        }
        if (present(folder_ + to)) {
            fail(error, folder_ + to, systemreason(EEXIST));
            return false;
        }
    }
    // The temporaries lie in a folder of their own beside their files (a
    // term's long name with a suffix could be longer than a file name may
    // be, and a linked folder may be on another disk), named by number.
    QMap<QString, QString> pending; // folder of the files -> pending folder in it
    auto discard = [&] {
        for (const QString &folder : std::as_const(pending))
            removeall(folder_ + folder);
    };
    Journal j(folder_, kind_);
    for (size_t i = 0; i < files_.size(); ++i) {
        const QString &name = files_[i].first;
        const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
        const QString dir = slash < 0 ? QString() : name.left(slash + 1);
        if (!pending.contains(dir)) {
            const std::optional<QString> made = makefolder(folder_ + dir, pendingprefix, error);
            if (!made) {
                discard();
                return false;
            }
            pending.insert(dir, dir + QFileInfo(*made).fileName());
            step(QStringLiteral("pending folder %1").arg(pending.value(dir)));
        }
        const QString temp = pending.value(dir) + QLatin1Char('/') + QString::number(i);
        QString reason;
        if (!wholefile::save(folder_ + temp, files_[i].second, &reason)) {
            discard();
            fail(error, folder_ + name, reason);
            return false;
        }
        step(QStringLiteral("write %1").arg(name));
        j.replace(temp, name);
    }
    for (const auto &[from, to] : moves_)
        j.rename(from, to);
    for (const QString &folder : std::as_const(pending))
        j.scratch(folder);
    if (!j.write(true, error)) {
        discard();
        return false;
    }
    unfinished_ = !j.finish(error);
    return !unfinished_;
}

} // namespace journal
