// Text prints on the shared printer: lines that wrap and pages that follow,
// and no print without a printer or when the dialog is cancelled.

#include "platform/ui/printer.h"

#include "platform/ui/printsupport.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

using printsupport::printedtext;
using printsupport::topdf;
using testsupport::RecordingPrompter;

TEST(TextPrint, LongLinesWrapAtBlanksAndPagesFollow)
{
    // Each predicate accepts a piece only while its length is at most the width, so wrapat returns
    // how many leading characters go on one line.
    auto fits = [](int width) { return [width](const QString &piece) { return piece.size() <= width; }; };
    EXPECT_EQ(printing::wrapat(QStringLiteral("short"), fits(10)), 5);
    // With width 10, "one two th" would split a word, so the cut moves back to just after the last
    // blank that fits, which gives 8.
    EXPECT_EQ(printing::wrapat(QStringLiteral("one two three"), fits(10)), 8); // "one two "
    // With no blank among the first five characters, the word is cut at the width itself.
    EXPECT_EQ(printing::wrapat(QStringLiteral("abcdefghijkl"), fits(5)), 5);
    EXPECT_EQ(printing::wrapat(QStringLiteral("abc"), fits(0)), 1) << "always at least one character";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    topdf(printer, path);
    // Sixty words make one line far wider than the page, and the 150 short lines after it overflow
    // a single page, so both wrapping and page breaks are exercised.
    QStringList lines = {QStringLiteral("Start")};
    QString longline;
    for (int i = 0; i < 60; ++i)
        longline += QStringLiteral("word%1 ").arg(i);
    lines << longline.trimmed();
    for (int i = 0; i < 150; ++i)
        lines << QStringLiteral("line %1").arg(i);
    ASSERT_TRUE(printing::printlines(printer, QStringLiteral("test"), lines));
    const std::optional<QString> text = printedtext(path);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text->contains(QStringLiteral("word59"))) << "the end of the long line is printed";
    EXPECT_TRUE(text->contains(QStringLiteral("line 149")));
    // pdftotext ends each page with a form feed, so two of them mean at least two pages.
    EXPECT_GE(text->count(QChar(u'\f')), 2) << "more than one page";
}

TEST(TextPrint, NothingPrintsWithoutAPrinterOrWhenTheDialogIsCancelled)
{
    RecordingPrompter answers;
    QTemporaryDir dir;
    // The printer is shared across calls, so whatever this test sets on it stays set until it is
    // cleared at the end.
    QPrinter &printer = printing::printer();
    printer.setOutputFileName(QString());
    printer.setPrinterName(QStringLiteral("no such printer"));
    // A setup dialog that returns false acts as a cancel.
    printing::setsetupdialog([](QPrinter &, QWidget *) { return false; });
    EXPECT_FALSE(printing::printtext(nullptr, QStringLiteral("t"), {QStringLiteral("x")}));
    EXPECT_TRUE(answers.boxes.empty()) << "cancelled: nothing to say";

    printing::setsetupdialog([](QPrinter &, QWidget *) { return true; });
    EXPECT_FALSE(printing::printtext(nullptr, QStringLiteral("t"), {QStringLiteral("x")}));
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(answers.boxes[0].text, QStringLiteral("Printer is not accessible!"));
    EXPECT_EQ(answers.boxes[0].flags, mb::iconwarning);

    // The dialog's print to a PDF file counts as a printer.
    const QString path = dir.filePath(QStringLiteral("card.pdf"));
    printing::setsetupdialog([path](QPrinter &p, QWidget *) {
        topdf(p, path);
        return true;
    });
    EXPECT_TRUE(printing::printtext(nullptr, QStringLiteral("t"),
                                    {QString(), QString(), QStringLiteral("Ann Smith"), QString(), QString()}));
    EXPECT_TRUE(QFileInfo(path).size() > 0);
    // An empty function restores the real dialog, and clearing the file name keeps later prints
    // out of the temporary PDF.
    printing::setsetupdialog({});
    printer.setOutputFileName(QString());
}
