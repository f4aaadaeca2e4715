/*
 * Checks IniFile against real files in a fresh temporary folder. Each test writes raw bytes with
 * writefile, or builds an IniFile from nothing, then reads keys, writes keys, saves, and compares
 * the exact saved bytes with readfile. The checks cover lookup that ignores case and blanks, a
 * replaced key staying where it stood, which characters a key may hold, windows-1250 values cut to
 * 2047 characters on one line, LF input, a path that cannot be read, and files that begin with a
 * UTF-8 byte-order mark. fromdata and data give the same round trip on bytes in memory.
 */
#include "platform/inifile.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using testsupport::readfile;
using testsupport::writefile;

// Each test gets its own QTemporaryDir, so a file one test leaves behind never reaches another;
// the folder goes away with the fixture.
class IniFileTest : public ::testing::Test
{
protected:
    // Full path of a file in the temporary folder. Most tests use the default name; a second name
    // lets a test put a folder where an ini file would be.
    QString path(const char *name = "settings.ini") const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

TEST_F(IniFileTest, NamesMatchIgnoringCaseAndBlanks)
{
    // The header and key are written in other cases and with padding, and suma appears in two
    // sections, so the reads below show that lookup is per section and ignores case and
    // surrounding blanks.
    ASSERT_TRUE(writefile(path(), "[Settings]\r\n  InSchool = 0 \r\nsuma=2\r\n[Other]\r\nsuma=9\r\n"));
    const IniFile ini(path());
    EXPECT_EQ(ini.readstring("settings", "inschool", "x"), QStringLiteral("0"));
    EXPECT_EQ(ini.readstring("SETTINGS", " SUMA ", "x"), QStringLiteral("2"));
    EXPECT_EQ(ini.readstring("other", "suma", "x"), QStringLiteral("9"));
    // A missing key and a missing section both give back the caller's default.
    EXPECT_EQ(ini.readstring("Settings", "missing", "fallback"), QStringLiteral("fallback"));
    EXPECT_EQ(ini.readstring("Nowhere", "suma", "fallback"), QStringLiteral("fallback"));
    EXPECT_TRUE(ini.haskey("settings", "SUMA"));
    EXPECT_FALSE(ini.haskey("settings", "nothing"));
}

TEST_F(IniFileTest, AMissingFileReadsAsEmptyAndIsCreatedBySaving)
{
    // The file does not exist yet: reads give the defaults, and the save creates it with CRLF line
    // ends holding only the written section.
    IniFile ini(path());
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.readstring("Settings", "suma", "0"), QStringLiteral("0"));
    ini.writestring("Settings", "suma", "1");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readfile(path()), QByteArray("[Settings]\r\nsuma=1\r\n"));
}

TEST_F(IniFileTest, AWriteReplacesOneLineInPlaceAndKeepsTheRest)
{
    // The file holds a comment, a blank line and a key made of digits and dots; the expected bytes
    // show all of them kept in their places.
    ASSERT_TRUE(writefile(path(), "; notes of the user\r\n[Settings]\r\nInSchool=1\r\n\r\n12.1.2026=1\r\n"
                                  "suma=0\r\n[Language]\r\ndateformat=MMMM d\r\n"));
    IniFile ini(path());
    // The replaced line takes its key spelling from this call: the file then reads INSCHOOL=0, not
    // InSchool=0.
    ini.writestring("settings", "INSCHOOL", "0");     // replaced where it stands
    ini.writestring("Settings", "weekstarts", "1");   // new: after the section's last key
    ini.writestring("Language", "newkey", "v");       // new in another section
    ini.writestring("Extra", "a", "b");               // new section at the end
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readfile(path()),
              QByteArray("; notes of the user\r\n[Settings]\r\nINSCHOOL=0\r\n\r\n12.1.2026=1\r\nsuma=0\r\n"
                         "weekstarts=1\r\n[Language]\r\ndateformat=MMMM d\r\nnewkey=v\r\n[Extra]\r\na=b\r\n"));

    // A single-key write keeps every other key.
    ASSERT_TRUE(IniFile::writekey(path(), "Settings", "suma", "2"));
    // writekey opened, changed and saved the file by itself; reading it again shows suma changed
    // while keys in both sections stayed.
    const IniFile again(path());
    EXPECT_EQ(again.readstring("Settings", "suma", ""), QStringLiteral("2"));
    EXPECT_EQ(again.readstring("Settings", "12.1.2026", ""), QStringLiteral("1"));
    EXPECT_EQ(again.readstring("Language", "dateformat", ""), QStringLiteral("MMMM d"));
}

TEST_F(IniFileTest, KeysMayHoldAnyCharacterButTheEqualsSign)
{
    // Each key holds characters that are special in file names, comment markers or quotes; after
    // the round trip each must give back its own index.
    const QStringList keys = {
        QStringLiteral("This name cannot contain following characters: \\ / : * ? \" < > | ."),
        QStringLiteral("#"), QStringLiteral(";not a comment"), QStringLiteral("Marks/percents (averages)"),
        QStringLiteral("Use \"In school\" mode"), QStringLiteral("Name day:*"),
    };
    IniFile ini(path());
    for (int i = 0; i < keys.size(); ++i)
        ini.writestring("Labels", keys[i], QString::number(i));
    ASSERT_TRUE(ini.save());
    // The lowercase section name below still finds the keys written under Labels.
    const IniFile read(path());
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(read.readstring("labels", keys[i], "missing"), QString::number(i)) << keys[i].toStdString();
    // "Name day:" is not "Name day:*".
    EXPECT_EQ(read.readstring("Labels", "Name day:", "missing"), QStringLiteral("missing"));
}

TEST_F(IniFileTest, ValuesAreWindows1250CutAt2047CharactersAndKeptOnOneLine)
{
    IniFile ini(path());
    // The check below finds each of these Czech letters stored as a single byte.
    ini.writestring("Messages", "Error", QStringLiteral("Chyba \u0159\u00ed\u017ee"));
    // 3000 characters go in and 2047 come back.
    ini.writestring("Memos", "Tips", QString(3000, QLatin1Char('t')));
    // The CR and the LF each come back as a space, so the value stays on one line: "two  lines".
    ini.writestring("Settings", "welcomenote", QStringLiteral("two\r\nlines"));
    // An equals sign inside a value survives the round trip unchanged.
    ini.writestring("Settings", "eq", QStringLiteral("a=b"));
    ASSERT_TRUE(ini.save());
    const std::optional<QByteArray> bytes = readfile(path());
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->contains("Error=Chyba \xf8\xed\x9e" "e\r\n"));

    const IniFile read(path());
    EXPECT_EQ(read.readstring("Messages", "error", ""), QStringLiteral("Chyba \u0159\u00ed\u017ee"));
    EXPECT_EQ(read.readstring("Memos", "Tips", "").size(), 2047);
    EXPECT_EQ(read.readstring("Settings", "welcomenote", ""), QStringLiteral("two  lines"));
    EXPECT_EQ(read.readstring("Settings", "eq", ""), QStringLiteral("a=b"));
}

TEST_F(IniFileTest, ReadsLfFilesAndAFileThatCannotBeReadIsNotReplaced)
{
    // Bare LF line ends read the same as CRLF.
    ASSERT_TRUE(writefile(path(), "[Settings]\nsuma=1\n"));
    EXPECT_EQ(IniFile(path()).readstring("Settings", "suma", ""), QStringLiteral("1"));

    // A folder stands where the file should be: IniFile reports that it exists, records a read
    // error, and refuses to save over it, filling the error string.
    ASSERT_TRUE(QDir().mkpath(path("folder.ini")));
    IniFile unreadable(path("folder.ini"));
    EXPECT_TRUE(unreadable.exists());
    EXPECT_FALSE(unreadable.readerror().isEmpty());
    unreadable.writestring("Settings", "suma", "1");
    QString error;
    EXPECT_FALSE(unreadable.save(&error));
    EXPECT_FALSE(error.isEmpty());
}

// A text editor saves the file as UTF-8 with a byte-order mark before the
// first header: it reads as the same keys, and a save writes it back as the
// program's own windows-1250 file, one section, without the mark.
TEST_F(IniFileTest, AFileSavedWithAByteOrderMarkReadsAndSavesAsOne)
{
    // After the mark the bytes are valid UTF-8, including a check mark that windows-1250 cannot
    // hold; the read already shows that character as ?, as it will be stored.
    ASSERT_TRUE(writefile(path(), "\xEF\xBB\xBF[Settings]\r\nsuma=2\r\nwelcomenote=V\xC3\xADtej, \xC5\xA1kolo \xE2\x9C\x93\r\n"));
    IniFile ini(path());
    EXPECT_EQ(ini.readstring("Settings", "suma", "0"), QStringLiteral("2"));
    EXPECT_EQ(ini.readstring("Settings", "welcomenote", ""), QStringLiteral("V\u00edtej, \u0161kolo ?"))
        << "shown as it will be stored";
    ini.writestring("Settings", "suma", "1");
    ini.writestring("Settings", "InSchool", "0");
    ASSERT_TRUE(ini.save());
    // The save drops the mark, keeps welcomenote where it was, and appends InSchool after the
    // section's last key.
    EXPECT_EQ(readfile(path()), QByteArray("[Settings]\r\nsuma=1\r\nwelcomenote=V\xEDtej, \x9Akolo ?\r\nInSchool=0\r\n"));

    // Not UTF-8 after all: the bytes after the mark read as windows-1250.
    ASSERT_TRUE(writefile(path(), "\xEF\xBB\xBF[Settings]\r\nwelcomenote=\x9Akola\r\n"));
    // 0x9A is not valid UTF-8, so everything after the mark is read as windows-1250 instead.
    EXPECT_EQ(IniFile(path()).readstring("Settings", "welcomenote", ""), QStringLiteral("\u0161kola"));
    // The mark's bytes anywhere else are text like any other.
    ASSERT_TRUE(writefile(path(), "[Settings]\r\nwelcomenote=\xEF\xBB\xBF\r\n"));
    // These three bytes follow the header, so each is read as its own windows-1250 character.
    EXPECT_EQ(IniFile(path()).readstring("Settings", "welcomenote", ""), QStringLiteral("\u010f\u00bb\u017c"));

    // Marks repeated, or one read as windows-1250 and saved as UTF-8 by an
    // editor, are no text either: the save starts with the section. Whatever
    // follows the marks, the save reads back as it was saved.
    const QByteArray mark("\xEF\xBB\xBF"), mangled("\xC4\x8F\xC2\xBB\xC5\xBC");
    const QByteArray utf8("[Settings]\r\nsuma=2\r\n"), notutf8("[Settings]\r\nsuma=\x9A\r\n");
    // Each case pairs content with whether the save must begin with the section header. Only the
    // mangled mark followed by bytes that are not UTF-8 makes no promise about the first line.
    // Every case must still be a fixed point: saving what was saved gives the same bytes.
    for (const auto &[content, sectionfirst] : {std::pair{mark + mark + utf8, true}, std::pair{mark + mark + notutf8, true},
                                                std::pair{mark + mangled + utf8, true}, std::pair{mark + mangled + notutf8, false}}) {
        // fromdata and data work on bytes in memory, so these cases need no file.
        const QByteArray saved = IniFile::fromdata(content).data();
        if (sectionfirst) {
            EXPECT_TRUE(saved.startsWith("[Settings]\r\n")) << content.toHex().toStdString();
        }
        EXPECT_EQ(IniFile::fromdata(saved).data(), saved) << content.toHex().toStdString();
    }
}
