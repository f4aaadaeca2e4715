// The language engine over a language file of any content: the stored
// choice selects it, the translation pass takes the windows' texts and the
// whole texts ('#' between lines) from it, and the lookups of captions and
// messages afterwards read the same file. Every text found is cut at a
// value's length, and the pass and the lookups agree.

#include "widgets/language.h"

#include "platform/ansi.h"
#include "platform/hashtext.h"
#include "platform/inifile.h"

#include "fuzzcheck.h"

#include <QFile>
#include <QTemporaryDir>

#include <tuple>
#include <vector>

namespace {

const QString name = QStringLiteral("fuzzed");

// The program's folder and data folder of the run, in one: the language
// file is written over for each input, the choice of it once.
QString folder()
{
    static QTemporaryDir dir;
    static const bool chosen = [] {
        QFile choice(dir.filePath(Language::languagefile));
        return choice.open(QIODevice::WriteOnly) && choice.write(name.toLatin1() + "\r\n") > 0;
    }();
    fuzzcheck::require(dir.isValid() && chosen, "a folder for the language file");
    return dir.path() + QLatin1Char('/');
}

bool writefile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// Keys the program looks up, and those of the input's own lines (up to a
// point), so that texts the file holds are found.
QStringList keysof(const QByteArray &data)
{
    QStringList keys = {QStringLiteral("Contacts"), QStringLiteral("Error"), QStringLiteral("Hide to tray"),
                        QStringLiteral("dateformat")};
    const QList<QByteArray> lines = data.split('\n');
    for (qsizetype i = 0; i < lines.size() && i < 64; ++i) {
        const qsizetype equals = lines[i].indexOf('=');
        if (equals > 0)
            keys << ansi::decode(lines[i].left(equals)).trimmed();
    }
    return keys;
}

QStringList hashlines(const QString &text)
{
    QStringList lines;
    hashtolines(text, lines);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzcheck::bytes(data, size);
    const QString dir = folder();
    fuzzcheck::require(writefile(dir + name + QStringLiteral(".lng"), bytes), "the language file is written");

    Language language;
    language.loadlanguage(dir, {dir});
    fuzzcheck::require(language.language() == name, "the stored choice selects the file");

    const QStringList keys = keysof(bytes);
    std::vector<std::tuple<QString, QString, QString>> passed; // section, key, text
    QStringList about = {QStringLiteral("Quillmoter")}, donate, subjects = {QStringLiteral("Mathematics")},
                tips = {QStringLiteral("A tip")};
    language.translate(
        [&](const TranslationTexts &texts) {
            for (const char *section :
                 {"Labels", "Buttons", "ComboBoxes", "Menus", "CheckBoxes", "RadioButtons", "Messages"}) {
                for (const QString &key : keys) {
                    const QString text = texts.text(QLatin1String(section), key);
                    fuzzcheck::require(text.size() <= IniFile::maxvalue || text == key,
                                       "a text is cut at a value's length");
                    passed.emplace_back(QLatin1String(section), key, text);
                }
            }
        },
        {&about, &donate, &subjects, &tips});
    fuzzcheck::require(!language.isenglish(), "a language file that is there stays the language");

    // The lookups after the pass read what the pass read.
    for (const auto &[section, key, text] : passed)
        fuzzcheck::require(language.lookup(section, key) == text, "a lookup gives what the pass gave");
    const QString memos = QStringLiteral("Memos");
    auto memo = [&](const char *key, const QString &english) {
        return hashlines(language.lookup(memos, QLatin1String(key), english));
    };
    fuzzcheck::require(about == memo("About", QStringLiteral("Quillmoter")) && donate == memo("Donate", QString())
                           && subjects == memo("Subjects", QStringLiteral("Mathematics")),
                       "a whole text is the file's, line by line");
    fuzzcheck::require(tips == memo("Tips", QStringLiteral("A tip")) + memo("Tips2", QString()),
                       "the tips are \"Tips\" and then \"Tips2\"");
    fuzzcheck::require(language.dateformat()
                           == language.lookup(QStringLiteral("Language"), QStringLiteral("dateformat"),
                                              QStringLiteral("MMMM d")),
                       "the date format is the file's");
    fuzzcheck::require(language.lookup(QStringLiteral("Labels"), QString(), QStringLiteral("shown")) == QStringLiteral("shown"),
                       "an empty key keeps what is shown");
    return 0;
}
