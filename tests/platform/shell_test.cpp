// Starting programs and opening files and addresses, never through a shell.

#include "platform/shell.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

TEST(Shell, AProgramGetsThePathAsOneWholeArgument)
{
    QTemporaryDir dir;
    const QString script = dir.filePath("record.sh");
    const QString out = dir.filePath("out.txt");
    // Writes how many arguments it got and the first one, then renames the
    // file into place, so it appears whole.
    ASSERT_TRUE(testsupport::writefile(
        script, QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1.part' && mv '%1.part' '%1'\n")
                    .arg(out)
                    .toUtf8()));
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString path = dir.filePath("my note; echo \"x\" $(id).rtf");
    ASSERT_TRUE(startprogram(script, path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(out); }, 30000)) << "the program did not run";
    EXPECT_EQ(testsupport::readfile(out).value_or(QByteArray()), ("1|" + path).toUtf8());
}

TEST(Shell, ProgramsThatCannotStartAreReported)
{
    QTemporaryDir dir;
    EXPECT_FALSE(startprogram(QString(), "a.rtf"));
    EXPECT_FALSE(startprogram(dir.filePath("no such program"), "a.rtf"));
    const QString notexecutable = dir.filePath("plain.txt");
    ASSERT_TRUE(testsupport::writefile(notexecutable, "text"));
    EXPECT_FALSE(startprogram(notexecutable, "a.rtf"));
}

TEST(Shell, FilesOpenAsLocalFileAddresses)
{
    QList<QUrl> opened;
    setwebpageopener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    QList<bool> answers;
    QObject context;
    openwithdefault("/tmp/a b#c.rtf", &context, [&](bool ok) { answers << ok; });
    openwithdefault(QString(), &context, [&](bool ok) { answers << ok; });
    setwebpageopener({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].toLocalFile(), QStringLiteral("/tmp/a b#c.rtf"));
    EXPECT_EQ(answers, QList<bool>({true, false}));
}

// The desktop's opener is a program that says by its exit code whether a
// program took the file; that answer comes when it ends, and the caller
// never waits for it.
TEST(Shell, TheDesktopsOpenerIsWatchedUntilItEnds)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("out.txt");
    const QString path = dir.filePath("my plan; $(id).rtf");
    QObject context;
    const auto open = [&] {
        std::optional<bool> answer;
        openwithdefault(path, &context, [&](bool ok) { answer = ok; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 30000));
        return answer.value_or(false);
    };

    // It finds a program: it gets the path as one argument.
    testsupport::fakeprogram(dir.path(), "xdg-open",
                             QStringLiteral("printf '%s|%s' \"$#\" \"$1\" > '%1'").arg(out).toUtf8());
    {
        testsupport::SearchPath only(dir.path());
        EXPECT_TRUE(open());
    }
    EXPECT_EQ(testsupport::readfile(out).value_or(QByteArray()), ("1|" + path).toUtf8());

    // It finds none ("no method available"), or there is no opener at all.
    testsupport::fakeprogram(dir.path(), "xdg-open", "echo 'xdg-open: no method available' >&2; exit 3");
    {
        testsupport::SearchPath only(dir.path());
        EXPECT_FALSE(open());
    }
    QDir(dir.path()).remove("xdg-open");
    {
        testsupport::SearchPath only(dir.path());
        EXPECT_FALSE(open());
    }

    // Once the caller is gone, nobody is told.
    testsupport::fakeprogram(dir.path(), "xdg-open", "exit 3");
    testsupport::SearchPath only(dir.path());
    bool told = false;
    {
        QObject gone;
        openwithdefault(path, &gone, [&](bool) { told = true; });
    }
    std::optional<bool> after;
    openwithdefault(path, &context, [&](bool ok) { after = ok; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return after.has_value(); }, 30000));
    EXPECT_FALSE(told);
}
