/*
 * Brings a data folder's files up to the current version one step at a time. Each step reads files
 * through an UpgradeSource (a folder on disk via FolderSource, or an in-memory map via
 * MemorySource) and collects the new file contents in UpgradeChanges. runstep then stores them
 * together with the step's target version in dbversion.dat: through one journal change for a
 * folder, or straight into the map. upgradesteps lists the steps in order, stepsfrom keeps those
 * whose target is above the stored version, and runupgrade runs them in turn. checkfolderversion
 * and actualdb read the stored version, report or ask through DbPrompts, and start the upgrade.
 */
#include "database/upgrade.h"

#include "database/journal.h"
#include "database/recordbytes.h"
#include "platform/ansi.h"
#include "platform/folders.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdlib>
#include <cstring>
#include <utility>

using namespace recordbytes;

namespace {

// The starting value that steps 12→13, 15→16 and 20→21 write into the 32-bit fields they add.
constexpr qint32 white = 0xFFFFFF;

using Changes = UpgradeChanges;

// The files of a folder on disk.
class FolderSource : public UpgradeSource
{
public:
    // withslash makes folder_ end in a separator, so a relative name such as "subjects/a.dat" can
    // be appended directly.
    explicit FolderSource(const QString &folder) : folder_(folders::withslash(folder)) {}

    // Returns true with data empty for a missing file. It returns false, with the native path and
    // reason in error, only when the file exists but cannot be read within wholefile::recordlimit.
    bool read(const QString &name, std::optional<QByteArray> &data, QString *error) const override
    {
        const QString path = folder_ + name;
        QString reason;
        // Cleared first so that a missing file leaves data empty rather than holding an earlier
        // result.
        data.reset();
        // Only a missing path counts as absent; any other kind goes on to read, which reports why
        // it fails.
        if (wholefile::examine(path, &reason) == wholefile::PathKind::missing)
            return true;
        data = wholefile::read(path, &reason, wholefile::recordlimit);
        if (!data) {
            *error = where(name) + QStringLiteral(": ") + reason;
            return false;
        }
        return true;
    }
    // Lists only regular "*.dat" files in "subjects", sorted by name, and prefixes each with
    // "subjects/" so that read accepts it relative to the folder.
    QStringList termfiles() const override
    {
        QStringList names;
        const QStringList terms = QDir(folder_ + QStringLiteral("subjects"))
                                      .entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
        for (const QString &term : terms)
            names << QStringLiteral("subjects/") + term;
        return names;
    }
    // Used only for messages, so the path is shown with the platform's separators.
    QString where(const QString &name) const override { return QDir::toNativeSeparators(folder_ + name); }

private:
    QString folder_;
};

// Files held in memory, by name.
class MemorySource : public UpgradeSource
{
public:
    // files_ is a reference, so the map must outlive the source. runstep(map) destroys the source
    // before it inserts anything into the map.
    explicit MemorySource(const QMap<QString, QByteArray> &files) : files_(files) {}

    // Never fails, so error is not touched; a name that is absent from the map counts as a missing
    // file.
    bool read(const QString &name, std::optional<QByteArray> &data, QString *) const override
    {
        const auto it = files_.find(name);
        if (it == files_.end())
            data.reset();
        else
            data = *it;
        return true;
    }
    // Matches FolderSource's listing: keys directly under "subjects/" ending in ".dat". The
    // single-slash test leaves out deeper paths, and QMap's key order keeps the names sorted.
    QStringList termfiles() const override
    {
        QStringList names;
        for (auto it = files_.begin(); it != files_.end(); ++it) {
            const QString &name = it.key();
            if (name.startsWith(QStringLiteral("subjects/")) && name.endsWith(QStringLiteral(".dat"))
                && name.count(QLatin1Char('/')) == 1)
                names << name;
        }
        return names;
    }
    QString where(const QString &name) const override { return name; }

private:
    const QMap<QString, QByteArray> &files_;
};

// A file a step converts: false only when it exists and cannot be read.
// A missing file gives `exists` false and nothing to convert.
bool readinput(const UpgradeSource &source, const QString &name, QByteArray &data, bool &exists, QString *error)
{
    std::optional<QByteArray> read;
    if (!source.read(name, read, error))
        return false;
    exists = read.has_value();
    // The value is moved out of the optional rather than copied; a missing file gives an empty
    // array.
    data = exists ? std::move(*read) : QByteArray();
    return true;
}

const QString timetablefile = QStringLiteral("timetable.dat");

// The one grid record of "timetable.dat".
bool readgrid(const UpgradeSource &folder, qsizetype size, QByteArray &grid, bool &exists, QString *error)
{
    if (!readinput(folder, timetablefile, grid, exists, error))
        return false;
    // Only a file that is too short is rejected. Bytes past the grid are accepted and dropped,
    // because convertgrid writes a file holding only the new grid.
    if (exists && grid.size() < size) {
        *error = folder.where(timetablefile)
                 + QStringLiteral(": the file is shorter than its timetable.");
        return false;
    }
    return true;
}

// A grid of counted strings of 255, `rows` rows of `rowsize` bytes with
// cells `cellsize` apart.
struct Grid
{
    qsizetype rows, rowsize, cellsize;
    // For example, grid16.size() is 15 × 9264 = 138960 bytes.
    qsizetype size() const { return rows * rowsize; }
    // For example, grid16.cell(2, 3) = 2 × 9264 + 3 × 772 = 20844.
    qsizetype cell(qsizetype row, qsizetype column) const { return row * rowsize + column * cellsize; }
};
// 1792 = 7 × 256, so a row holds seven cells of one counted string each.
constexpr Grid grid10{10, 1792, 256};
constexpr Grid grid11{11, 1792, 256};
// The row count stays 11 but the row widens to 3072 = 12 × 256, giving twelve columns.
constexpr Grid grid12{11, 3072, 256};
// Fifteen rows of twelve 768-byte cells (9216 = 12 × 768); each cell holds three counted strings
// of 256 bytes.
constexpr Grid grid14{15, 9216, 768};
// 772 = 768 + 4: each cell gains a 32-bit value after its three strings, and 9264 = 12 × 772.
constexpr Grid grid16{15, 9264, 772};

// Rewrites the one grid of "timetable.dat" from layout `from` to `to`
// (a missing file stays missing); `fill` writes the new grid's texts from
// the old grid into a zeroed one.
template <class Fill>
bool convertgrid(const UpgradeSource &folder, const Grid &from, const Grid &to, Changes &changes, QString *error,
                 Fill fill)
{
    QByteArray old;
    bool exists = false;
    if (!readgrid(folder, from.size(), old, exists, error))
        return false;
    if (exists) {
        // Starts zeroed, so every cell that fill does not write is an empty counted string.
        QByteArray grid(to.size(), '\0');
        fill(old.constData(), grid.data());
        changes.put(timetablefile, grid);
    }
    return true;
}

// Converts every whole record of `in` whose key (a counted string at
// `keyoffset`) is not empty; `convert` fills a zeroed record of `outsize`.
template <class Convert>
QByteArray convertrecords(const QByteArray &in, qsizetype insize, qsizetype keyoffset, qsizetype outsize,
                          Convert convert)
{
    // Integer division drops a trailing partial record: 2000 bytes of 744-byte records give 2
    // records, and the last 512 bytes are lost.
    const qsizetype count = in.size() / insize;
    QByteArray out;
    out.reserve(count * outsize);
    // One buffer is reused for every record; the fill below stops bytes of the previous record
    // from carrying into the next.
    QByteArray rec(outsize, '\0');
    for (qsizetype i = 0; i < count; ++i) {
        const char *old = in.constData() + i * insize;
        // Records with an empty key are left out, so the output can hold fewer records than the
        // input.
        if (strempty(old, keyoffset))
            continue;
        rec.fill('\0');
        convert(old, rec.data());
        out += rec;
    }
    return out;
}

// "subjects.dat" and every stored term: they hold the same records.
QStringList subjectfiles(const UpgradeSource &folder)
{
    // The main file comes first, then the terms in the order termfiles gives.
    return QStringList{QStringLiteral("subjects.dat")} + folder.termfiles();
}

// Converts the records of each subject file into `changes`.
template <class Convert>
bool convertsubjects(const UpgradeSource &folder, qsizetype insize, qsizetype outsize, Changes &changes, QString *error,
                     Convert convert)
{
    for (const QString &name : subjectfiles(folder)) {
        QByteArray data;
        bool exists = false;
        if (!readinput(folder, name, data, exists, error))
            return false;
        // A missing file is skipped and stays missing; the subject key is the counted string at
        // offset 0.
        if (exists)
            changes.put(name, convertrecords(data, insize, 0, outsize, convert));
    }
    return true;
}


} // namespace

// Returns minutes since midnight, 0 for blank text, and nullopt for anything else that is not H:M
// or H:M:S within a day. Seconds are checked but dropped: "7:05:30" gives 425, while "24:00" and
// "7:60" give nullopt.
std::optional<int> gridtime(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    // Static, so the pattern is compiled once and shared by every call.
    static const QRegularExpression time(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const QRegularExpressionMatch m = time.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const int hours = m.captured(1).toInt();
    const int minutes = m.captured(2).toInt();
    const int seconds = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    if (hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    return hours * 60 + minutes;
}

namespace {

bool step10to11(const UpgradeSource &folder, Changes &changes, QString *error)
{
    // The old ten rows move down by one, and a new first row gets the times 7:05 and 7:50 in its
    // first two columns.
    const bool gridok = convertgrid(folder, grid10, grid11, changes, error, [](const char *old, char *grid) {
        putstr(grid, grid11.cell(0, 0), QStringLiteral("7:05"), 255);
        putstr(grid, grid11.cell(0, 1), QStringLiteral("7:50"), 255);
        for (int r = 0; r < grid10.rows; ++r) {
            for (int c = 0; c < 7; ++c)
                copystr(old, grid10.cell(r, c), 255, grid, grid11.cell(r + 1, c), 255);
        }
    });
    if (!gridok)
        return false;

    // Photo numbers: each contact in turn gets the smallest number that no
    // contact holds at that moment (its own old number counts as held).
    QByteArray contacts;
    bool exists = false;
    if (!readinput(folder, QStringLiteral("contacts.dat"), contacts, exists, error))
        return false;
    if (exists) {
        const qsizetype size = TContactRec::size;
        const qsizetype count = contacts.size() / size;
        // One counter per 16-bit value. slot casts to quint16, so negative numbers land in
        // 32768..65535 and every qint16 has its own counter.
        std::vector<int> held(65536, 0);
        auto slot = [](qint16 number) { return size_t(quint16(number)); };
        for (qsizetype i = 0; i < count; ++i)
            ++held[slot(getint<qint16>(contacts.constData(), i * size + 3840))];
        for (qsizetype i = 0; i < count; ++i) {
            char *rec = contacts.data() + i * size;
            // Only 0..32767 is tried; if all are held, the contact keeps its number. For example,
            // two contacts that both hold 0 give held[0] = 2. The first takes 1, since 0 is still
            // held, and the second then finds 0 and 1 held and takes 2.
            for (int number = 0; number <= 32767; ++number) {
                if (held[slot(qint16(number))] == 0) {
                    // The old number is released before the new one is counted, so a number
                    // dropped here can go to a later contact.
                    --held[slot(getint<qint16>(rec, 3840))];
                    ++held[slot(qint16(number))];
                    putint<qint16>(rec, 3840, qint16(number));
                    break;
                }
            }
        }
        // Each record is copied unchanged; going through convertrecords still drops contacts whose
        // key at offset 0 is empty, as well as any trailing partial record.
        changes.put(QStringLiteral("contacts.dat"), convertrecords(contacts, size, 0, size, [](const char *in, char *out) {
                        std::memcpy(out, in, TContactRec::size);
                    }));
    }
    return true;
}

bool step11to12(const UpgradeSource &folder, Changes &changes, QString *error)
{
    // Columns widen from 7 to 12. Columns 0–6 keep their place, and columns 2–6 are copied again
    // into 7–11.
    const bool gridok = convertgrid(folder, grid11, grid12, changes, error, [](const char *old, char *grid) {
        for (int r = 0; r < grid11.rows; ++r) {
            for (int c = 0; c < 7; ++c)
                copystr(old, grid11.cell(r, c), 255, grid, grid12.cell(r, c), 255);
            // The second week starts as a copy of the first.
            for (int c = 2; c < 7; ++c)
                copystr(old, grid11.cell(r, c), 255, grid, grid12.cell(r, c + 5), 255);
        }
    });
    // The && skips the subject files when the grid failed, leaving error as the grid set it.
    const bool ok = gridok && convertsubjects(folder, 744, 943, changes, error, [](const char *in, char *out) {
        copystr(in, 0, 30, out, 0, 30);
        for (int i = 0; i < 100; ++i) {
            // There are 100 marks of 16 bits from offset 32, and -1 means no mark, which stays
            // empty. Any other mark becomes decimal text of at most 3 characters: -12 gives "-12",
            // 1234 gives "123".
            const qint16 mark = getint<qint16>(in, 32 + 2 * i);
            if (mark != -1)
                putstr(out, 31 + 4 * i, QString::number(mark).left(3), 3);
        }
        // The two 255-character strings move from 232 and 488 to 431 and 687, after the hundred
        // 4-byte mark texts (31 + 400).
        copystr(in, 232, 255, out, 431, 255);
        copystr(in, 488, 255, out, 687, 255);
    });
    return ok;
}

bool step12to13(const UpgradeSource &folder, Changes &changes, QString *error)
{
    // Each mark slot widens from 4 to 8 bytes: its text plus a 32-bit value set to white. The
    // strings after the marks move to 832 = 32 + 100 × 8 and 1088, and the record grows to 1344.
    const bool ok = convertsubjects(folder, 943, 1344, changes, error, [](const char *in, char *out) {
        copystr(in, 0, 30, out, 0, 30);
        for (int i = 0; i < 100; ++i) {
            copystr(in, 31 + 4 * i, 3, out, 32 + 8 * i, 3);
            putint<qint32>(out, 32 + 8 * i + 4, white);
        }
        copystr(in, 431, 255, out, 832, 255);
        copystr(in, 687, 255, out, 1088, 255);
    });
    if (!ok)
        return false;
    QByteArray calitems;
    bool exists = false;
    if (!readinput(folder, QStringLiteral("calitems.dat"), calitems, exists, error))
        return false;
    if (exists) {
        // The key is the counted string at offset 7. Bytes 7 and 8 of the new record stay zero,
        // the string moves to 9, and the last 8 bytes move from 264 to 272.
        changes.put(QStringLiteral("calitems.dat"), convertrecords(calitems, 272, 7, 280, [](const char *in, char *out) {
                        std::memcpy(out, in, 7); // icon, start, end, time mode
                        copystr(in, 7, 255, out, 9, 255); // melody 0, not armed
                        std::memcpy(out + 272, in + 264, 8);
                    }));
    }
    return true;
}

bool step13to14(const UpgradeSource &folder, Changes &changes, QString *error)
{
    // Rows grow from 11 to 15 and cells from 256 to 768 bytes; the old text goes into the first
    // string of each cell. Columns 0 and 1 of the four new rows get fixed start and end times.
    const bool ok = convertgrid(folder, grid12, grid14, changes, error, [](const char *old, char *grid) {
        for (int r = 0; r < grid12.rows; ++r) {
            for (int c = 0; c < 12; ++c)
                copystr(old, grid12.cell(r, c), 255, grid, grid14.cell(r, c), 255);
        }
        const char *times[4][2] = {{"17:35", "17:40"}, {"17:45", "18:30"}, {"18:35", "19:20"}, {"19:25", "20:10"}};
        for (int i = 0; i < 4; ++i) {
            putstr(grid, grid14.cell(11 + i, 0), QLatin1String(times[i][0]), 255);
            putstr(grid, grid14.cell(11 + i, 1), QLatin1String(times[i][1]), 255);
        }
    });
    return ok;
}

// Changes no files; runstep still records the step's target version.
bool step14to15(const UpgradeSource &, Changes &, QString *)
{
    return true;
}

bool step15to16(const UpgradeSource &folder, Changes &changes, QString *error)
{
    // In each cell, all three strings keep their offsets, and the new 32-bit value at 768 starts
    // as white.
    const bool gridok = convertgrid(folder, grid14, grid16, changes, error, [](const char *old, char *grid) {
        for (int r = 0; r < grid14.rows; ++r) {
            for (int c = 0; c < 12; ++c) {
                for (int t = 0; t < 3; ++t)
                    copystr(old, grid14.cell(r, c) + 256 * t, 255, grid, grid16.cell(r, c) + 256 * t, 255);
                putint<qint32>(grid, grid16.cell(r, c) + 768, white);
            }
        }
    });
    const bool ok =
        gridok && convertsubjects(folder, 1344, TSubjectRec::size, changes, error, [](const char *in, char *out) {
            copystr(in, 0, 30, out, 0, 30);
            for (int i = 0; i < TSubjectRec::markcount; ++i) {
                char *mark = out + 32 + i * TMarkRec::size;
                copystr(in, 32 + 8 * i, 3, mark, 0, 3);
                putint<qint32>(mark, 260, getint<qint32>(in, 32 + 8 * i + 4));
                putdouble(mark, 264, 1.0);
            }
            // The two trailing strings move from 832 and 1088 to 27232 and 27488.
            copystr(in, 832, 255, out, 27232, 255);
            copystr(in, 1088, 255, out, 27488, 255);
        });
    return ok;
}

// Changes no files; only the version is recorded.
bool step16to17(const UpgradeSource &, Changes &, QString *)
{
    return true;
}

// Changes no files; only the version is recorded.
bool step17to18(const UpgradeSource &, Changes &, QString *)
{
    return true;
}

bool step18to19(const UpgradeSource &folder, Changes &changes, QString *error)
{
    QByteArray calitems;
    bool exists = false;
    if (!readinput(folder, QStringLiteral("calitems.dat"), calitems, exists, error))
        return false;
    if (exists) {
        changes.put(QStringLiteral("calitems.dat"),
                    convertrecords(calitems, 280, 9, TCalItemRec::size, [](const char *in, char *out) {
                        std::memcpy(out, in, 9); // icon, start, end, time mode, melody, reminder
                        copystr(in, 9, 255, out, 9, 255);
                        putstr(out, 265, QStringLiteral("0"), 13);
                        std::memcpy(out + 280, in + 272, 8);
                    }));
    }
    return true;
}

bool step19to20(const UpgradeSource &folder, Changes &changes, QString *error)
{
    // Shared by every readinput below, which sets it again each time.
    bool exists = false;
    for (const QString &name : {QStringLiteral("categories.dat"), QStringLiteral("memocategories.dat")}) {
        QByteArray data;
        if (!readinput(folder, name, data, exists, error))
            return false;
        if (!exists)
            continue;
        // The list is decoded from the ANSI code page, so the case-insensitive comparison works on
        // text.
        QStringList lines = wholefile::splitlines(ansi::decode(data));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Only the first line that matches is removed; later duplicates stay.
            if (lines.at(i).compare(olddefaultcategory, Qt::CaseInsensitive) == 0) {
                lines.removeAt(i);
                break;
            }
        }
        // A file that exists is rewritten even when no line matched.
        changes.put(name, wholefile::joinlines(lines));
    }

    // The tasks follow the category lists: ignoring case as well, or a task
    // of a differently written default category would point at a category
    // that no longer exists.
    QByteArray tasks;
    if (!readinput(folder, QStringLiteral("tasks.dat"), tasks, exists, error))
        return false;
    if (exists) {
        // The task key is the counted string at offset 1. A category at 257 that matches has all
        // 256 of its bytes cleared, which leaves an empty string.
        changes.put(QStringLiteral("tasks.dat"), convertrecords(tasks, TTaskRec::size, 1, TTaskRec::size,
                                                                [](const char *in, char *out) {
                                                                    std::memcpy(out, in, TTaskRec::size);
                                                                    if (getstr(in, 257, 255).compare(
                                                                            olddefaultcategory, Qt::CaseInsensitive)
                                                                        == 0)
                                                                        std::memset(out + 257, 0, 256);
                                                                }));
    }
    return true;
}

// Replaces the grid with one lesson record per row, day and week. Both times of every row must
// read as a time of day, otherwise the step fails and nothing is written.
bool step20to21(const UpgradeSource &folder, Changes &changes, QString *error)
{
    QByteArray grid;
    bool exists = false;
    if (!readgrid(folder, grid16.size(), grid, exists, error))
        return false;
    // Without a timetable the load builds the default one: the folder is
    // current all the same.
    if (!exists)
        return true;

    // 15 matches grid16.rows, one start and one end per row.
    int starts[15], ends[15];
    for (int r = 0; r < grid16.rows; ++r) {
        for (int c = 0; c < 2; ++c) {
            const QString text = getstr(grid.constData(), grid16.cell(r, c), 255);
            const std::optional<int> minutes = gridtime(text);
            if (!minutes) {
                *error = folder.where(timetablefile)
                         + QStringLiteral(": \"%1\" is not a time of day.").arg(text);
                return false;
            }
            (c == 0 ? starts : ends)[r] = *minutes;
        }
    }

    QByteArray lessons;
    // 210 = 10 columns × 15 rows of grid cells + 4 × 15 added empty lessons.
    lessons.reserve(210 * TLessonRec::size);
    QByteArray lesson(TLessonRec::size, '\0');
    // A null or empty cell gives a lesson with no texts and the white value. Every lesson carries
    // its row's times at 768 and 772, and its day, week and row as single bytes at 776–778.
    auto add = [&](const char *cell, int row, int day, int week) {
        lesson.fill('\0');
        char *out = lesson.data();
        if (cell && !strempty(cell, 0)) {
            for (int t = 0; t < 3; ++t)
                copystr(cell, 256 * t, 255, out, 256 * t, 255);
            putint<qint32>(out, 780, getint<qint32>(cell, 768));
        } else {
            putint<qint32>(out, 780, white);
        }
        putint<qint32>(out, 768, starts[row]);
        putint<qint32>(out, 772, ends[row]);
        putint<qint8>(out, 776, qint8(day));
        putint<qint8>(out, 777, qint8(week));
        putint<qint8>(out, 778, qint8(row));
        lessons += lesson;
    };
    // Columns 2–6 become days 1–5 of week -1, and columns 7–11 days 1–5 of week -2; for example,
    // column 8 gives day 2, week -2.
    for (int c = 2; c <= 11; ++c) {
        for (int r = 0; r < grid16.rows; ++r)
            add(grid.constData() + grid16.cell(r, c), r, c <= 6 ? c - 1 : c - 6, c <= 6 ? -1 : -2);
    }
    // k = 0..3 gives day 6 in weeks -2 and -1, then day 7 in weeks -2 and -1, all with empty
    // lessons.
    for (int k = 0; k < 4; ++k) {
        for (int r = 0; r < grid16.rows; ++r)
            add(nullptr, r, k < 2 ? 6 : 7, k % 2 == 0 ? -2 : -1);
    }
    changes.put(timetablefile, lessons);
    return true;
}

} // namespace

// Built once, in order; stepsfrom and runupgrade run the steps in this order.
const std::vector<UpgradeStep> &upgradesteps()
{
    static const std::vector<UpgradeStep> steps = {
        {QStringLiteral("convert10to11"), QStringLiteral("1.1"), step10to11},
        {QStringLiteral("convert11to12"), QStringLiteral("1.2"), step11to12},
        {QStringLiteral("convert12to13"), QStringLiteral("1.3"), step12to13},
        {QStringLiteral("convert13to14"), QStringLiteral("1.4"), step13to14},
        {QStringLiteral("convert14to15"), QStringLiteral("1.5"), step14to15},
        {QStringLiteral("convert15to16"), QStringLiteral("1.6"), step15to16},
        {QStringLiteral("convert16to17"), QStringLiteral("1.7"), step16to17},
        {QStringLiteral("convert17to18"), QStringLiteral("1.8"), step17to18},
        {QStringLiteral("convert18to19"), QStringLiteral("1.9"), step18to19},
        {QStringLiteral("convert19to20"), QStringLiteral("2.0"), step19to20},
        {QStringLiteral("convert20to21"), QStringLiteral("2.1"), step20to21},
    };
    return steps;
}

bool runstep(const QString &folder, const UpgradeStep &step, QString *error)
{
    const FolderSource source(folder);
    UpgradeChanges changes;
    // A failed conversion writes nothing, so the folder keeps its old files and version.
    if (!step.convert(source, changes, error))
        return false;
    // The converted files and the version they reach, all in one change:
    // a step is never half done, so never done twice.
    journal::FileChange change(folder, journal::Kind::upgrade);
    for (auto &[name, data] : changes.files)
        change.write(name, std::move(data));
    change.write(QStringLiteral("dbversion.dat"), ansi::encode(step.target));
    return change.commit(error);
}

// The same step on a map of files. On success the converted files and the new version replace the
// map's entries; on failure the map is untouched.
bool runstep(QMap<QString, QByteArray> &files, const UpgradeStep &step, QString *error)
{
    UpgradeChanges changes;
    {
        const MemorySource source(files);
        if (!step.convert(source, changes, error))
            return false;
    }
    for (auto &[name, data] : changes.files)
        files.insert(name, std::move(data));
    files.insert(QStringLiteral("dbversion.dat"), ansi::encode(step.target));
    return true;
}

namespace {

// Aborts when no step has the name; each convertXtoY below asks for a name that the list holds.
const UpgradeStep &stepnamed(const char *name)
{
    for (const UpgradeStep &step : upgradesteps()) {
        if (step.name == QLatin1String(name))
            return step;
    }
    std::abort();
}

} // namespace

// Each wrapper runs one named step on a folder through runstep.
bool convert10to11(const QString &folder, QString *error) { return runstep(folder, stepnamed("convert10to11"), error); }
bool convert11to12(const QString &folder, QString *error) { return runstep(folder, stepnamed("convert11to12"), error); }
bool convert12to13(const QString &folder, QString *error) { return runstep(folder, stepnamed("convert12to13"), error); }
bool convert13to14(const QString &folder, QString *error) { return runstep(folder, stepnamed("convert13to14"), error); }
bool convert14to15(const QString &folder, QString *error) { return runstep(folder, stepnamed("convert14to15"), error); }
bool convert15to16(const QString &folder, QString *error) { return runstep(folder, stepnamed("convert15to16"), error); }
bool convert16to17(const QString &folder, QString *error) { return runstep(folder, stepnamed("convert16to17"), error); }
bool convert17to18(const QString &folder, QString *error) { return runstep(folder, stepnamed("convert17to18"), error); }
bool convert18to19(const QString &folder, QString *error) { return runstep(folder, stepnamed("convert18to19"), error); }
bool convert19to20(const QString &folder, QString *error) { return runstep(folder, stepnamed("convert19to20"), error); }
bool convert20to21(const QString &folder, QString *error) { return runstep(folder, stepnamed("convert20to21"), error); }

// For example, from 1.3 gives the eight steps to 1.4 through 2.1, and from 2.1 gives none.
std::vector<const UpgradeStep *> stepsfrom(double from)
{
    std::vector<const UpgradeStep *> out;
    // Targets are read the way the stored version was, so equal texts
    // compare equal: a stored 1.2 never runs the step to 1.2 again.
    for (const UpgradeStep &step : upgradesteps()) {
        if (step.target.toDouble() > from)
            out.push_back(&step);
    }
    return out;
}

// Stops at the first failure. Each earlier step is already committed with its version, so running
// again resumes at the failed step.
bool runupgrade(const QString &folder, double from, QString *error)
{
    for (const UpgradeStep *step : stepsfrom(from)) {
        if (!runstep(folder, *step, error))
            return false;
    }
    return true;
}

// On failure the map keeps the changes of the steps that succeeded, including their version.
bool runupgrade(QMap<QString, QByteArray> &files, double from, QString *error)
{
    for (const UpgradeStep *step : stepsfrom(from)) {
        if (!runstep(files, *step, error))
            return false;
    }
    return true;
}

// Returns a default VersionCheck after every error message or refusal. It returns check.result set
// to current or upgrade, with from filled in by checkdbversion, only when the version is current
// or the user agrees to upgrade.
VersionCheck checkfolderversion(const QString &folder, const DbPrompts &prompts)
{
    const QString path = folders::withslash(folder);
    const QString file = path + QStringLiteral("dbversion.dat");
    QString reason;
    std::optional<QString> text;
    // A missing file is never read and leaves reason empty, which gives the plain missing message
    // below.
    if (wholefile::examine(file, &reason) != wholefile::PathKind::missing)
        text = readdbversion(path, &reason);
    if (!text) {
        // A file that is there but cannot be read says why.
        if (reason.isEmpty())
            prompts.error({dbversionmissing, {}});
        else
            prompts.error({dbversionmissing + QStringLiteral("##%s:#%s"), {QDir::toNativeSeparators(file), reason}});
        return {};
    }
    VersionCheck check;
    switch (checkdbversion(*text, &check.from)) {
    case DbVersion::current:
        check.result = VersionCheck::current;
        return check;
    case DbVersion::unreadable:
        prompts.error({QStringLiteral("%s") + dbversiondamaged, {quotedversion(*text)}});
        return {};
    case DbVersion::newer:
        prompts.error({dbversionnewer(), {}});
        return {};
    case DbVersion::older:
        break;
    }
    // Only an older version reaches this point; declining ends with the default result.
    if (!prompts.confirm(actualizequestion))
        return {};
    check.result = VersionCheck::upgrade;
    return check;
}

// True when the folder was already current or every needed step succeeded; a failed step's error
// is shown through prompts.
bool actualdb(const QString &folder, const DbPrompts &prompts)
{
    const VersionCheck check = checkfolderversion(folder, prompts);
    if (check.result != VersionCheck::upgrade)
        return check.result == VersionCheck::current;
    QString error;
    if (!runupgrade(folder, check.from, &error)) {
        prompts.error({actualizefailed, {error}});
        return false;
    }
    return true;
}
