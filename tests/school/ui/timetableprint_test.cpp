// The timetable's print: where it lands on the page, what the printed file
// holds (read back with pdftotext), the print dialog's check for a printer,
// and the shared printer as it leaves it for the prints after it.

#include "school/ui/timetableprint.h"

#include "platform/ui/printer.h"
#include "platform/ui/printsupport.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <sys/resource.h>

#include <functional>

using printsupport::printedtext;
using printsupport::topdf;
using testsupport::RecordingPrompter;

namespace {

// Builds a white lesson (0xFFFFFF) holding only what the prints read, with its subject read as
// Latin-1. The week defaults to -1, which weekcodefor gives to week 1 of mode 0, so the lesson
// shows in tableview().
TLessonRec lesson(int day, int number, const char *subject, int week = -1, int start = 0, int end = 0)
{
    TLessonRec l;
    l.day = qint8(day);
    l.number = qint8(number);
    l.week = qint8(week);
    l.start = start;
    l.end = end;
    l.color = 0xFFFFFF;
    l.subject = QString::fromLatin1(subject);
    return l;
}

// The week -1 view with 75-pixel lessons and 8 lessons shown, so a lesson numbered 9 lies outside
// what is printed.
TtView tableview()
{
    TtView v;
    v.weekcode = -1;
    v.lessoninpixels = 75;
    v.showlessons = 8;
    return v;
}

// The process's peak resident size, which Linux reports in kilobytes. It is a high-water mark, so
// a difference taken around a print grows only if the print raises the peak. It is marked unused
// because the sanitizer build compiles out its one caller.
[[maybe_unused]] long maxrsskb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

TEST(TimetablePrint, GeometryAtTheChosenWidth)
{
    // Resolutions of 600 by 600 dpi and a 16 cm width: 16 / 2.54 × 600 ≈ 3779.5 gives the
    // 3780-pixel picture. The 472-pixel margins are 2 cm at 600 dpi (472.4).
    TtPrintGeometry at = ttprintgeometry(600, 600, 16, tableview());
    EXPECT_EQ(at.left, 472);
    EXPECT_EQ(at.top, 472);
    EXPECT_EQ(ttpicturesize(tableview(), at.scale, ttpictureheight).width(), 3780);

    TtView timeline;
    timeline.weekcode = 1;
    timeline.timelinetype = true;
    timeline.lessoninpixels = 75;
    ASSERT_EQ(ttpicturewidth(timeline), 810);
    // Only the second resolution drops, to 300. The scale still comes from the first: 3780 / 810 ≈
    // 4.67, where 810 is 10 × 75 + 60, as the edit tests expect for the width. The top falls to
    // 236, which is 2 cm at 300 dpi.
    at = ttprintgeometry(600, 300, 16, timeline);
    EXPECT_NEAR(at.scale, 4.67, 0.01);
    EXPECT_EQ(at.top, 236);
}

TEST(TimetablePrint, ThePrintedFileHoldsTheLessons)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("timetable.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    topdf(printer, path);
    const std::vector<TLessonRec> t = {lesson(1, 0, "Mathematics"), lesson(3, 2, "Chemistry"),
                                       lesson(2, 9, "Unshown")};
    ASSERT_TRUE(printtimetable(printer, t, tableview(), 16, QStringLiteral("Quillmoter Timetable")));
    const std::optional<QString> text = printedtext(path);
    // printedtext gives no value when pdftotext is missing, and then the test is skipped rather
    // than failed.
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text->contains(QStringLiteral("Mathematics"))) << qPrintable(*text);
    EXPECT_TRUE(text->contains(QStringLiteral("Chemistry")));
    EXPECT_TRUE(text->contains(QStringLiteral("Wednesday")));
    EXPECT_FALSE(text->contains(QStringLiteral("Unshown"))) << "column 9 of 8 shown";
}

TEST(TimetablePrint, AWidePrintAtHighResolutionNeedsNoPictureOfItsSize)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own memory hides what the print takes";
#else
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    topdf(printer, dir.filePath(QStringLiteral("wide.pdf")), 1200);
    std::vector<TLessonRec> t;
    for (int day = 1; day <= 5; ++day) {
        for (int n = 0; n < 8; ++n)
            t.push_back(lesson(day, n, "Physics"));
    }
    const long before = maxrsskb();
    // 99 cm at 1200 dpi: a picture of it would be 46,772 pixels wide.
    ASSERT_TRUE(printtimetable(printer, t, tableview(), 99, QStringLiteral("wide")));
    // The bound is 100 × 1024 kB. A picture 46,772 pixels wide at four bytes per pixel needs about
    // 183 kB per row, so some 560 rows would already pass it.
    EXPECT_LT(maxrsskb() - before, 100 * 1024);
#endif
}

TEST(TimetablePrint, ThePrintDialogRefusesWithoutAPrinter)
{
    RecordingPrompter answers;
    // This is the printer shared by the run. Its output file is cleared and it is given a name no
    // printer has, so the dialog's check has nothing to reach. The later test that uses it sets
    // its own output file with topdf.
    QPrinter &printer = printing::printer();
    printer.setOutputFileName(QString());
    printer.setPrinterName(QStringLiteral("no such printer"));
    Tprintttform form;
    EXPECT_EQ(form.getprintername(), QStringLiteral("None "));
    form.BitBtn1Click();
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(answers.boxes[0].text, QStringLiteral("Printer is not accessible!"));
}

namespace {

// Where each word of a PDF's first page sits: its text and top-left corner
// in points, from pdftotext's bounding boxes.
struct PlacedWord
{
    QString text;
    double x, y;
};
std::optional<std::vector<PlacedWord>> pdfwords(const QString &path)
{
    // Gives no value when pdftotext is not on the search path, which the caller turns into a skip.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return std::nullopt;
    QProcess p;
    // -bbox lists each word with its box, -f 1 -l 1 limits the output to page 1, and - sends it to
    // standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Takes xMin, yMin and the word's text, in that order within the tag. The expression is
    // static, so it is built once for every PDF read.
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re"));
    std::vector<PlacedWord> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Words keep pdftotext's order, so front() is the first word it lists on the page.
        out.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return out;
}

} // namespace

// The prints share one printer for the run: a text or rich-text print after
// a timetable print starts where it would have started alone, and loses no
// line at a page's end.
TEST(TimetablePrint, PrintsAfterItStartFromACleanPage)
{
    QTemporaryDir dir;
    // A list of tasks as the Tasks page prints it, and a note.
    QStringList lines = {QString(), QString(), QStringLiteral("Homework"), QString()};
    QStringList names;
    for (int i = 1; i <= 150; ++i) {
        // Zero-padded to three digits so that no name lies inside another: an unpadded Task1 would
        // be found in Task150 even if Task1 itself were lost.
        names << QStringLiteral("Task%1").arg(i, 3, 10, QLatin1Char('0'));
        lines << QStringLiteral("[ ] ") + names.back();
    }
    QTextDocument note;
    note.setPlainText(QStringLiteral("Homework\n") + names.join(u'\n'));

    const std::vector<std::pair<const char *, std::function<bool(QPrinter &)>>> prints = {
        {"tasks", [&](QPrinter &p) { return printing::printlines(p, QStringLiteral("tasks"), lines); }},
        {"note",
         [&](QPrinter &p) {
             note.print(&p);
             return true;
         }},
    };
    for (const auto &[what, print] : prints) {
        SCOPED_TRACE(what);
        // Alone, on a printer of its own.
        const QString alone = dir.filePath(QStringLiteral("alone-%1.pdf").arg(QLatin1String(what)));
        {
            QPrinter fresh(QPrinter::HighResolution);
            topdf(fresh, alone);
            ASSERT_TRUE(print(fresh));
        }
        // After the timetable, on the shared printer.
        QPrinter &shared = printing::printer();
        // The timetable is printed first on the shared printer, so the print after it starts from
        // whatever the timetable print left on it.
        topdf(shared, dir.filePath(QStringLiteral("timetable.pdf")));
        ASSERT_TRUE(
            printtimetable(shared, {lesson(1, 0, "Mathematics")}, tableview(), 16, QStringLiteral("timetable")));
        const QString after = dir.filePath(QStringLiteral("after-%1.pdf").arg(QLatin1String(what)));
        topdf(shared, after);
        ASSERT_TRUE(print(shared));
        // With no output file, a later print on the shared printer does not write into this
        // temporary folder, which is removed when the test ends.
        shared.setOutputFileName(QString());

        const std::optional<QString> text = printedtext(after);
        const std::optional<std::vector<PlacedWord>> first = pdfwords(alone), second = pdfwords(after);
        if (!text || !first || !second)
            GTEST_SKIP() << "pdftotext is not installed";
        for (const QString &name : names)
            EXPECT_TRUE(text->contains(name)) << qPrintable(name) << " is missing";
        ASSERT_FALSE(first->empty());
        ASSERT_FALSE(second->empty());
        EXPECT_EQ(second->front().text, QStringLiteral("Homework"));
        // The first word must land within half a point of where it lands when printed alone, so
        // the timetable print's margins and position do not carry over.
        EXPECT_NEAR(second->front().x, first->front().x, 0.5);
        EXPECT_NEAR(second->front().y, first->front().y, 0.5);
        EXPECT_EQ(second->size(), first->size()) << "the first page holds as many words as alone";
    }
}
