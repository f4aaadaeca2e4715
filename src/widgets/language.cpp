/*
 * Keeps the chosen interface language and looks texts up in its file. loadlanguage lists the "lng"
 * files of the program folders after English and reads the stored choice from a file in the
 * database folder; savelanguage writes the selection back. lookup and translate read from the
 * chosen file, opened once and shared through openedfile, and translate hands a FilePass to the
 * window callback before rewriting the memos and the date format. While a LookupRecorder exists,
 * every section and key looked up is noted through one file-level pointer. The message helpers
 * translate formats and captions, turn "#" into line breaks and show the result through the
 * prompter.
 */
#include "widgets/language.h"

#include "database/database.h"
#include "platform/folders.h"
#include "platform/hashtext.h"
#include "platform/inifile.h"
#include "platform/prompter.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The one recorder in use; null when there is none, so lookups note nothing.
LookupRecorder *recorder = nullptr;

void notelookup(const QString &section, const QString &key)
{
    // Empty keys are never noted; lookup also returns the fallback for them.
    if (recorder && !key.isEmpty())
        recorder->note(section, key);
}

// Looks texts up in one opened language file for the whole pass.
class FilePass : public TranslationTexts
{
public:
    explicit FilePass(std::shared_ptr<const IniFile> ini) : ini_(std::move(ini)) {}
    QString lookup(const QString &section, const QString &key, const QString &shown) const override
    {
        notelookup(section, key);
        return ini_->readstring(section, key, shown);
    }

private:
    std::shared_ptr<const IniFile> ini_;
};

// The lines, joined by linestohash, are the default text, so a memo with no key in the file comes
// back unchanged; a null pointer skips the memo.
void translatememo(const TranslationTexts &pass, const QString &key, QStringList *lines)
{
    if (!lines)
        return;
    const QString value = pass.text(QStringLiteral("Memos"), key, linestohash(*lines));
    lines->clear();
    hashtolines(value, *lines);
}

} // namespace

void Language::loadlanguage(const QString &dbpath, const QStringList &programfolders)
{
    // English is always entry 0, ahead of the sorted file names.
    entries_ = {english};
    files_ = folders::filesbyname(programfolders, QStringLiteral("lng"));
    const QStringList names = folders::sortednames(files_);
    entries_ << names;

    language_ = english;
    storederror_.clear();
    const QString stored = dbpath + languagefile;
    // A missing file just leaves English with no error; a file that exists but cannot be read
    // keeps its error, and savelanguage then refuses to write over it.
    if (wholefile::examine(stored, &storederror_) != wholefile::PathKind::missing) {
        const std::optional<QStringList> lines = wholefile::readlines(stored, &storederror_);
        // Only the first line counts; an empty file gives an empty name.
        language_ = !lines || lines->isEmpty() ? QString() : lines->first();
        if (lines)
            storederror_.clear();
    }
    // The stored text is the entry's base name, compared exactly.
    selected_ = -1;
    // With repeated names the last match wins.
    for (int i = 0; i < entries_.size(); ++i) {
        if (entries_[i] == language_)
            selected_ = i;
    }
    if (selected_ < 0)
        language_ = english;
}

bool Language::savelanguage(const QString &dbpath, QString *error) const
{
    // A choice that could not be read is not written over.
    if (!storederror_.isEmpty()) {
        if (error)
            *error = storederror_;
        return false;
    }
    // A selection out of range is saved as an empty name.
    const QString name = (selected_ >= 0 && selected_ < entries_.size()) ? entries_[selected_] : QString();
    return wholefile::save(dbpath + languagefile, wholefile::joinlines({name}), error);
}

bool Language::choose(int entry)
{
    // True only when the selection really changes. Only the selection that savelanguage writes
    // changes here; language_, which lookups use, is left as it is.
    if (entry < 0 || entry >= entries_.size() || entry == selected_)
        return false;
    selected_ = entry;
    return true;
}

QString Language::filepath() const
{
    // A name with no file gives an empty path.
    return files_.value(language_);
}

QString Language::lookup(const QString &section, const QString &key, const QString &fallback) const
{
    // Noted before the English check, so a recorder gathers keys whatever the language.
    notelookup(section, key);
    if (isenglish() || key.isEmpty())
        return fallback;
    const QString path = filepath();
    if (path.isEmpty())
        return fallback;
    return openedfile(path)->readstring(section, key, fallback);
}

std::shared_ptr<const IniFile> Language::openedfile(const QString &path) const
{
    // Read once, for the translation pass and every lookup after it:
    // captions are looked up whenever a list is rebuilt.
    if (!lookupfile_ || lookupfile_->path() != path)
        lookupfile_ = std::make_shared<const IniFile>(path);
    return lookupfile_;
}

void Language::translate(const std::function<void(const TranslationTexts &)> &windows,
                         const TranslatedMemos &memos)
{
    if (isenglish())
        return;
    const QString path = filepath();
    // A file gone since the list was made drops to English, so later lookups return their
    // fallbacks.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        language_ = english;
        return;
    }
    const FilePass pass(openedfile(path));
    windows(pass);

    translatememo(pass, QStringLiteral("About"), memos.about);
    translatememo(pass, QStringLiteral("Donate"), memos.donate);
    translatememo(pass, QStringLiteral("Subjects"), memos.subjects);
    translatememo(pass, QStringLiteral("Tips"), memos.tips);
    // Not cleared first, so the Tips2 text is added to the Tips lines; its fallback is empty.
    if (memos.tips)
        hashtolines(pass.text(QStringLiteral("Memos"), QStringLiteral("Tips2"), QString()), *memos.tips);

    dateformat_ = pass.text(QStringLiteral("Language"), QStringLiteral("dateformat"), dateformat_);
}

LookupRecorder::LookupRecorder()
{
    // Only one recorder may exist at a time.
    Q_ASSERT(!recorder);
    recorder = this;
}

LookupRecorder::~LookupRecorder()
{
    recorder = nullptr;
}

void LookupRecorder::note(const QString &section, const QString &key)
{
    const TransKey k{section, key};
    // Keeps the order keys were first seen in and drops repeats.
    if (!keys_.contains(k))
        keys_.append(k);
}

Language &currentlanguage()
{
    // One language for the whole program, made on first use.
    static Language language;
    return language;
}

int trans_messagebox(const QString &text, const QString &caption, int flags)
{
    return trans_messagebox(text, {}, caption, flags);
}

namespace {

// A message translated, its "#" line breaks made real ones, then filled in:
// a "#" in what is filled in (a file name) stays as it is.
QString filledin(const DbMessage &message)
{
    QString format = currentlanguage().lookup(QStringLiteral("Messages"), message.format);
    // Breaks are made before filling in: "Cannot open %s#Retry?" with "a#b" gives two lines, and
    // "a#b" stays whole.
    return DbMessage{format.replace(QLatin1Char('#'), QLatin1Char('\n')), message.args}.text();
}

} // namespace

int trans_messagebox(const QString &format, const QStringList &args, const QString &caption, int flags)
{
    const QString title = currentlanguage().lookup(QStringLiteral("Messages"), caption);
    return prompter().messagebox(nullptr, filledin({format, args}), title, flags);
}

DbMessage joinmessages(const QList<DbMessage> &messages)
{
    // Two messages give the format "%s##%s"; shown through trans_messagebox, its "#"s become two
    // breaks, so a blank line separates the parts.
    if (messages.size() == 1)
        return messages.first();
    // Each part is translated and filled in here; the joined format has
    // nothing to translate.
    DbMessage joined;
    for (const DbMessage &m : messages) {
        joined.format += joined.format.isEmpty() ? QStringLiteral("%s") : QStringLiteral("##%s");
        joined.args << filledin(m);
    }
    return joined;
}

int trans_confirmation(const QString &text)
{
    const QString shown = currentlanguage().lookup(QStringLiteral("Messages"), text);
    const int answer = prompter().confirmation(nullptr, QString(shown).replace(QLatin1Char('#'), QLatin1Char('\n')));
    // Any answer other than yes counts as no.
    return answer == mb::idyes ? mb::idyes : mb::idno;
}

DbPrompts messageprompts()
{
    // The error prompt ignores the button pressed.
    return {[](const DbMessage &m) { trans_messagebox(m.format, m.args, QStringLiteral("Error"), mb::iconwarning); },
            [](const QString &question) { return trans_confirmation(question) == mb::idyes; }};
}
