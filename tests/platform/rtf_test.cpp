/*
 * Tests the rtf reader and writer through QTextDocument. Documents are built with QTextCursor or
 * given as raw RTF bytes, read with rtf::read, then inspected block by block and run by run, or
 * written with rtf::write and compared byte for byte. The helpers in the anonymous namespace split
 * a block into runs, take a format's first font family, build character formats, and compare only
 * the attributes those formats set. rtf::read returns an rtf::Dropped whose flags say which kinds
 * of content were left out, and most tests check those flags beside the text. Round trips require
 * that writing a read document gives back the very same bytes.
 */
#include "platform/rtf.h"
#include "platform/rtfwords.h"

#include <gtest/gtest.h>

#include "testsupport.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

// One fragment of a block: text that shares a single character format.
struct Run
{
    QString text;
    QTextCharFormat format;
};

// Walks a block's fragments in order. QTextDocument merges neighbouring text with equal formats
// into one fragment, so the number of runs shows how many format changes the reader made.
std::vector<Run> runs(const QTextBlock &block)
{
    std::vector<Run> out;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        out.push_back({it.fragment().text(), it.fragment().charFormat()});
    return out;
}

// Only the first family counts; a format that names none gives an empty string, since value(0) on
// an empty list returns a default QString.
QString family(const QTextCharFormat &f)
{
    return f.fontFamilies().toStringList().value(0);
}

// n counts blocks from 0.
QTextBlock blockat(const QTextDocument &doc, int n)
{
    return doc.findBlockByNumber(n);
}

// Sets every attribute that expectformat compares, so an expected format leaves nothing unset;
// bold becomes QFont::Bold and anything else QFont::Normal.
QTextCharFormat styled(const QString &fontname, double size, QColor colour, bool bold = false, bool italic = false,
                       bool underline = false, bool strike = false)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{fontname});
    f.setFontPointSize(size);
    f.setForeground(colour);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    f.setFontUnderline(underline);
    f.setFontStrikeOut(strike);
    return f;
}

// Colour is compared through rgb(), which leaves alpha out, and bold through weight at least Bold.
// Properties the formats do not set are ignored. where names the case in failure messages.
void expectformat(const QTextCharFormat &actual, const QTextCharFormat &expected, const QString &where)
{
    EXPECT_EQ(family(actual), family(expected)) << where.toStdString();
    EXPECT_DOUBLE_EQ(actual.fontPointSize(), expected.fontPointSize()) << where.toStdString();
    EXPECT_EQ(actual.foreground().color().rgb(), expected.foreground().color().rgb()) << where.toStdString();
    EXPECT_EQ(actual.fontWeight() >= QFont::Bold, expected.fontWeight() >= QFont::Bold) << where.toStdString();
    EXPECT_EQ(actual.fontItalic(), expected.fontItalic()) << where.toStdString();
    EXPECT_EQ(actual.fontUnderline(), expected.fontUnderline()) << where.toStdString();
    EXPECT_EQ(actual.fontStrikeOut(), expected.fontStrikeOut()) << where.toStdString();
}

// Lets tests name the document first; returns what rtf::read reported as dropped.
rtf::Dropped readinto(QTextDocument &doc, const QByteArray &data)
{
    return rtf::read(data, doc);
}

} // namespace

TEST(Rtf, EveryAttributeAndCharacterSurvivesWriteAndRead)
{
    const QTextCharFormat plain = styled("Arial", 10, Qt::black);
    const QTextCharFormat fancy = styled("Times New Roman", 14.5, QColor(200, 30, 40), true, true, true, true);
    const QTextCharFormat big = styled("DejaVu Sans", 72, QColor(0, 0, 255), false, false, false, true);
    // Czech letters, the euro, an emoji (a surrogate pair), braces, a backslash.
    const QString tricky = QStringLiteral("P\u0159\u00edli\u0161 \u017elu\u0165ou\u010dk\u00fd k\u016f\u0148 "
                                          "\u20ac {a} \\ \U0001F600 \u00e4\u00df\u0416");

    // Builds six blocks: mixed runs with a tab and a line separator; a centred line; a
    // right-aligned first bullet; a second bullet; an empty 72-point line; and a last block whose
    // mark is styled differently from its text.
    QTextDocument source;
    QTextCursor c(&source);
    c.insertText(tricky, plain);
    c.insertText(QStringLiteral("\tbold"), fancy);
    // QChar::LineSeparator breaks the line inside a block, so it must come back inside the same
    // block, not as a new paragraph.
    c.insertText(QString(QChar::LineSeparator) + QStringLiteral("next line"), big);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centred, plain);
    c.insertText(QStringLiteral("centred"), plain);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right, plain);
    c.insertText(QStringLiteral("first bullet"), plain);
    QTextListFormat disc;
    disc.setStyle(QTextListFormat::ListDisc);
    // createList makes the current, right-aligned block the first item; the block inserted next
    // joins the same list.
    c.createList(disc);
    c.insertBlock();
    c.insertText(QStringLiteral("second bullet"), fancy);
    c.insertBlock(QTextBlockFormat(), big); // an empty line in 72 points, outside the list
    c.insertBlock(QTextBlockFormat(), fancy); // the mark styled, its text not
    c.insertText(QStringLiteral("last"), plain);

    const QByteArray written = rtf::write(source);
    EXPECT_TRUE(written.startsWith("{\\rtf1\\ansi\\ansicpg1250"));
    EXPECT_TRUE(written.contains("\\'f8"));        // ř as its windows-1250 byte
    EXPECT_TRUE(written.contains("\\'80"));        // €
    EXPECT_TRUE(written.contains("\\u-10179?"));   // the emoji's high surrogate
    EXPECT_TRUE(written.contains("\\u1046?"));     // Ж, which windows-1250 lacks
    EXPECT_TRUE(written.contains("\\{a\\} \\\\")); // braces and backslash escaped
    for (char byte : written)
        EXPECT_LT(static_cast<unsigned char>(byte), 0x80) << "RTF is 7-bit text";

    QTextDocument doc;
    const rtf::Dropped dropped = readinto(doc, written);
    // Nothing dropped, six blocks, and equal plain text: the line separator, the tab and every
    // character survived.
    EXPECT_FALSE(dropped.any());
    ASSERT_EQ(doc.blockCount(), 6);
    EXPECT_EQ(doc.toPlainText(), source.toPlainText());

    const auto first = runs(blockat(doc, 0));
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].text, tricky);
    expectformat(first[0].format, plain, "plain");
    EXPECT_EQ(first[1].text, QStringLiteral("\tbold"));
    expectformat(first[1].format, fancy, "every style");
    EXPECT_EQ(first[2].text, QString(QChar::LineSeparator) + QStringLiteral("next line"));
    expectformat(first[2].format, big, "big");

    // Only the horizontal alignment bits are compared; the mask hides any vertical flags.
    EXPECT_EQ(blockat(doc, 0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(blockat(doc, 1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(blockat(doc, 2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    EXPECT_EQ(blockat(doc, 1).textList(), nullptr);
    ASSERT_NE(blockat(doc, 2).textList(), nullptr);
    EXPECT_EQ(blockat(doc, 2).textList(), blockat(doc, 3).textList()) << "one list for both bullets";
    EXPECT_EQ(blockat(doc, 2).textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(blockat(doc, 4).textList(), nullptr);

    // The empty line keeps its size, so the gap it makes stays the same.
    EXPECT_TRUE(blockat(doc, 4).text().isEmpty());
    // An empty block has no fragments, so its size lives only in the block's char format, the
    // format of its paragraph mark.
    expectformat(blockat(doc, 4).charFormat(), big, "empty line");

    // The last block is one plain run although its mark was fancy: the mark's format did not spill
    // onto the text.
    ASSERT_EQ(runs(blockat(doc, 5)).size(), 1u);
    expectformat(runs(blockat(doc, 5))[0].format, plain, "text under a styled mark");

    // Written again, the read document gives the same bytes.
    EXPECT_EQ(rtf::write(doc), written);
}

TEST(Rtf, EmptyNoteReadsBackAsArialTenBlack)
{
    QTextDocument doc;
    // emptynote is the RTF of a blank note. The format a new cursor types with and the paragraph
    // mark's format must both equal defaultformat, and the read must leave no undo step.
    readinto(doc, rtf::emptynote());
    ASSERT_EQ(doc.blockCount(), 1);
    EXPECT_TRUE(doc.toPlainText().isEmpty());
    expectformat(QTextCursor(&doc).charFormat(), rtf::defaultformat(), "new text");
    expectformat(doc.begin().charFormat(), rtf::defaultformat(), "paragraph mark");
    EXPECT_FALSE(doc.isUndoAvailable());
}

TEST(Rtf, ClassicRichEditFileReadsWithItsBulletsAndCzechLetters)
{
    // In the style of a classic rich-edit control: bullets come as \pntext and \pn groups in a
    // Symbol font, and the Czech letters as \' escapes. The expected plain text holds no bullet
    // characters, so the reader turns the \pntext groups into a list rather than into text.
    const QByteArray file =
        "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1029{\\fonttbl{\\f0\\fswiss\\fcharset238{\\*\\fname Arial;}"
        "Arial CE;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "\\viewkind4\\uc1\\pard\\f0\\fs20 N\\'e1kup: \\'e8aj a \\'9a\\'ed\\'f8ka\\par\r\n"
        "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-200\\li200"
        "\\cf1\\b ml\\'e9ko\\cf0\\b0\\par\r\n"
        "{\\pntext\\f1\\'b7\\tab}chl\\'e9b\\par\r\n"
        "\\pard\\qc\\i konec\\i0\\par\r\n"
        "}\r\n\0";
    QTextDocument doc;
    const rtf::Dropped dropped = readinto(doc, file);
    EXPECT_FALSE(dropped.any());
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("N\u00e1kup: \u010daj a \u0161\u00ed\u0159ka\nml\u00e9ko\n"
                                                "chl\u00e9b\nkonec\n"));
    const auto first = runs(blockat(doc, 0));
    ASSERT_EQ(first.size(), 1u);
    // The family comes from the text of the font table entry, Arial CE, not from the \*\fname
    // group.
    expectformat(first[0].format, styled("Arial CE", 10, Qt::black), "first line");

    ASSERT_NE(blockat(doc, 1).textList(), nullptr);
    EXPECT_EQ(blockat(doc, 1).textList(), blockat(doc, 2).textList());
    EXPECT_EQ(blockat(doc, 3).textList(), nullptr);
    const auto milk = runs(blockat(doc, 1));
    ASSERT_FALSE(milk.empty());
    // \cf1 picks the colour table entry after the empty first one, which is red.
    expectformat(milk[0].format, styled("Arial CE", 10, Qt::red, true), "bullet");
    EXPECT_EQ(blockat(doc, 3).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(runs(blockat(doc, 3))[0].format.fontItalic());
}

TEST(Rtf, WordProcessorFileReadsItsTextAndReportsWhatItDrops)
{
    // A word processor's file full of groups the reader must skip: panose, stylesheet, list
    // tables, revision table, generator, info and page size. It also holds a hyperlink field, a
    // picture in both shppict and nonshppict forms, and a table row. After \bin6 the six raw bytes
    // are closing braces, so only the seventh brace closes the picture group, and "after" is still
    // read.
    const QByteArray file =
        "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0\\stshfdbch0"
        "{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
        "{\\f1\\fswiss\\fcharset238\\fprq2 Calibri CE;}{\\f2\\fnil\\fcharset2 Symbol;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red5\\green99\\blue193;}"
        "{\\*\\defchp \\f1\\fs22}"
        "{\\stylesheet{\\ql \\f1\\fs22 \\snext0 Normal;}{\\*\\cs10 \\additive Default Paragraph Font;}}"
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}"
        "{\\levelnumbers;}\\f2}{\\listname ;}\\listid7}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}"
        "{\\*\\rsidtbl \\rsid123}{\\*\\generator Some Word Processor 1.0;}"
        "{\\info{\\title Plan}{\\author Someone}{\\creatim\\yr2024\\mo3\\dy1}}"
        "\\paperw11906\\paperh16838\\margl1417\n"
        "\\pard\\plain \\ql \\f1\\fs22 Caf\\u233\\'e9 \\u269\\'e8aj\\par\n"
        "{\\listtext\\pard\\plain \\f2\\fs22 \\'b7\\tab}\\pard\\plain \\fi-360\\li720\\ls1 \\f1\\fs22 "
        "one\\par\n"
        "{\\listtext\\pard\\plain \\f2\\fs22 \\'b7\\tab}two\\par\n"
        "\\pard\\plain \\f1\\fs22 See {\\field{\\*\\fldinst {HYPERLINK \"https://example.org/\"}}"
        "{\\fldrslt {\\ul\\cf2 the page}}}.\\par\n"
        "{\\*\\shppict{\\pict{\\*\\picprop}\\pngblip\\picw10\\pich10 89504e470d0a}}"
        "{\\nonshppict{\\pict\\wmetafile8 0100 text that is no text}}\\par\n"
        "\\trowd\\cellx2000\\cellx4000\\pard\\intbl A1\\cell B1\\cell\\row\n"
        "\\pard end{\\pict\\bin6 }}}}}}}after\\par}";
    QTextDocument doc;
    const rtf::Dropped dropped = readinto(doc, file);
    // The pictures and the table row are flagged, but no embedded object.
    EXPECT_TRUE(dropped.pictures);
    EXPECT_TRUE(dropped.tables);
    EXPECT_FALSE(dropped.objects);

    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Caf\u00e9 \u010daj\none\ntwo\nSee the page.\n\nA1\tB1\nendafter\n"));
    ASSERT_NE(blockat(doc, 1).textList(), nullptr);
    EXPECT_EQ(blockat(doc, 1).textList(), blockat(doc, 2).textList());
    EXPECT_EQ(blockat(doc, 3).textList(), nullptr);
    const auto see = runs(blockat(doc, 3));
    ASSERT_EQ(see.size(), 3u);
    EXPECT_EQ(see[1].text, QStringLiteral("the page"));
    // The field result keeps its underline and colour 2, and it takes Calibri CE at 11 points from
    // \f1\fs22, since \fs counts half-points.
    expectformat(see[1].format, styled("Calibri CE", 11, QColor(5, 99, 193), false, false, true), "field result");
}

TEST(Rtf, EmbeddedObjectsAndShapesAreReported)
{
    QTextDocument doc;
    // The \object group, including its \result picture, and the \shp group are both left out and
    // reported as objects; only a, b and c remain, and no table is reported.
    const rtf::Dropped dropped = readinto(
        doc, "{\\rtf1 a{\\object\\objemb{\\*\\objdata 0102}{\\result{\\pict 00}}}b{\\shp{\\*\\shpinst x}}c}");
    EXPECT_TRUE(dropped.objects);
    EXPECT_FALSE(dropped.tables);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("abc"));
}

TEST(Rtf, MalformedInputReadsWithoutHarm)
{
    struct Case
    {
        const char *name;
        QByteArray data;
        QString text;
    };
    const std::vector<Case> cases = {
        {"truncated \\bin", "{\\rtf1 a\\bin999999999 xyz", "a"},
        {"negative \\bin", "{\\rtf1 a\\bin-5 xyz}", "axyz"},
        {"\\u-1", "{\\rtf1 a\\u-1?b}", QStringLiteral("a\uFFFDb")},
        {"lone surrogate", "{\\rtf1 a\\u-10179?b}", QStringLiteral("a\uFFFDb")},
        {"swapped surrogates", "{\\rtf1 \\u-8704?\\u-10179?}", QStringLiteral("\uFFFD")},
        {"huge number", "{\\rtf1 \\fs99999999999999999999 a\\u99999999999999 ?b}", QStringLiteral("a\uFFFDb")},
        {"bad hex", "{\\rtf1 a\\'zzb\\'4}", "azzb4"},
        {"backslash at the end", "{\\rtf1 a\\", "a"},
        {"quote at the end", "{\\rtf1 a\\'", "a"},
        {"unmatched closing", "{\\rtf1 a}}}b", "ab"},
        {"control characters", "{\\rtf1 a\x01\x02\\'00\\u0?\\u8233?b}", "a\nb"},
        {"object place", "{\\rtf1 a\\u65532?b}", "ab"},
        {"very long word", "{\\rtf1 \\" + QByteArray(10000, 'x') + "1 a}", "a"},
        {"skip after \\uc beyond reason", "{\\rtf1\\uc99999 \\u269 abc}", QStringLiteral("\u010d")},
    };
    // A fresh document for each case, so no case sees another's text.
    for (const Case &c : cases) {
        QTextDocument doc;
        readinto(doc, c.data);
        EXPECT_EQ(doc.toPlainText(), c.text) << c.name;
    }
}

TEST(Rtf, BadIndicesAndSizesFallBackToTheDefaults)
{
    QTextDocument doc;
    // Font 7 does not exist. Sizes 0, -20 and 3277 half-points are rejected, and colours 99 and -1
    // fall back to the automatic colour, so a, b and c share one format and merge into one run.
    // Only \fs3276 sets a size, 1638 points, the largest accepted; the default without any \fs is
    // 12 points.
    readinto(doc, "{\\rtf1{\\fonttbl{\\f0 Verdana;}}{\\colortbl;\\red9\\green9\\blue9;}"
                  "\\f7\\fs0\\cf99 a\\f-3\\fs-20\\cf-1 b\\f0\\fs3277 c\\fs3276\\cf1 d}");
    const auto r = runs(doc.begin());
    ASSERT_EQ(r.size(), 2u);
    // \f7 names no font: the default font (\deff0, Verdana); \fs0 and out of range sizes are ignored.
    EXPECT_EQ(r[0].text, QStringLiteral("abc"));
    expectformat(r[0].format, styled("Verdana", 12, Qt::black), "fallbacks");
    EXPECT_EQ(r[1].text, QStringLiteral("d"));
    expectformat(r[1].format, styled("Verdana", 1638, QColor(9, 9, 9)), "largest size");
}

TEST(Rtf, DeepNestingIsSkippedAndReadingGoesOn)
{
    QTextDocument doc;
    // 100000 braces are opened and none closed: their text is lost and the document stays empty.
    readinto(doc, "{\\rtf1 " + QByteArray(100000, '{') + "lost");
    EXPECT_TRUE(doc.toPlainText().isEmpty());

    // Groups deeper than rtf::maxdepth are skipped whole, text included, and reading resumes after
    // their closing braces: "before" and " after" remain.
    const int deep = rtf::maxdepth + 50;
    readinto(doc, "{\\rtf1 before" + QByteArray(deep, '{') + "deep" + QByteArray(deep, '}') + " after}");
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("before after"));

    // Nesting within the limit is read.
    readinto(doc, "{\\rtf1 " + QByteArray(100, '{') + "kept" + QByteArray(100, '}') + "}");
    // 100 levels are within the limit, so kept is read.
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("kept"));
}

TEST(Rtf, TextThatIsNotRtfReadsAsPlainText)
{
    QTextDocument doc;
    // Empty input gives an empty document whose cursor types in defaultformat.
    readinto(doc, QByteArray());
    EXPECT_TRUE(doc.toPlainText().isEmpty());
    expectformat(QTextCursor(&doc).charFormat(), rtf::defaultformat(), "empty file");

    // Bytes without an RTF header are plain text. Valid UTF-8 is read as UTF-8, with CRLF as one
    // line break; bytes that are not UTF-8 are read as windows-1250.
    readinto(doc, "ahoj\r\nsv\xc4\x9bte");
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("ahoj\nsv\u011bte"));
    readinto(doc, "sv\xecte");
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("sv\u011bte"));
    expectformat(runs(doc.begin())[0].format, rtf::defaultformat(), "plain text");
}

TEST(Rtf, ReadingReplacesTheDocumentAndItsUndoHistory)
{
    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("old"));
    ASSERT_TRUE(doc.isUndoAvailable());
    // The read replaces the old text and clears the undo stack; the insertion after it shows that
    // undo still works, the stack only emptied.
    readinto(doc, "{\\rtf1 new}");
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("new"));
    EXPECT_FALSE(doc.isUndoAvailable());
    QTextCursor(&doc).insertText(QStringLiteral("x"));
    EXPECT_TRUE(doc.isUndoAvailable()) << "editing is undoable again";
}

TEST(Rtf, FontNamesKeepEveryLetter)
{
    // A family holding a Czech letter and Ж must come back letter for letter after a write and a
    // read.
    const QString name = QStringLiteral("P\u00edsmo \u0416 \u0159");
    QTextDocument source;
    QTextCursor(&source).insertText(QStringLiteral("x"), styled(name, 10, Qt::black));
    QTextDocument doc;
    readinto(doc, rtf::write(source));
    ASSERT_EQ(runs(doc.begin()).size(), 1u);
    EXPECT_EQ(family(runs(doc.begin())[0].format), name);

    // A foreign file's font name in its own code page, with a Unicode letter.
    readinto(doc, "{\\rtf1{\\fonttbl{\\f0\\fcharset204 \\'c6\\u1046?X;}}\\f0 y}");
    EXPECT_EQ(family(runs(doc.begin())[0].format), QStringLiteral("\u0416\u0416X"));
}

TEST(Rtf, FontNamesTheTableCannotHoldAreSavedTheSameEachTime)
{
    // An object or a control character in a foreign file's font name is not
    // written; a name of nothing else was saved as an empty name once and as
    // the default font the next time. A ";" ends a name, so it becomes ",";
    // spaces around a name are not read. Names that write alike share one
    // entry and one run.
    QTextDocument source;
    QTextCursor cursor(&source);
    // A family made only of the object replacement character writes as nothing and reads back as
    // rtf::defaultfamily.
    cursor.insertText(QStringLiteral("a"), styled(QString(QChar::ObjectReplacementCharacter), 10, Qt::black));
    // The control character is dropped and ; becomes , so this name writes as Serif,Bold, like the
    // next two.
    cursor.insertText(QStringLiteral("b"), styled(QStringLiteral("Serif;Bold\x01"), 10, Qt::black));
    cursor.insertText(QStringLiteral("c"), styled(QStringLiteral("Serif,Bold"), 10, Qt::black));
    cursor.insertText(QStringLiteral("d"), styled(QStringLiteral(" Serif,Bold\u00a0"), 10, Qt::black));
    // A piece of nothing but what is not written leaves no trace.
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), styled(QStringLiteral("Courier"), 10, Qt::red));
    // Courier's only text is an object replacement character, which is not written, so its font
    // never reaches the table.
    const QByteArray first = rtf::write(source);
    EXPECT_FALSE(first.contains("Courier"));
    QTextDocument doc;
    EXPECT_FALSE(readinto(doc, first).any());
    // The second write equals the first, so every name is written the same way each time.
    EXPECT_EQ(rtf::write(doc), first);
    const auto read = runs(doc.begin());
    ASSERT_EQ(read.size(), 2u);
    // Three runs fall to two: the b, c and d runs wrote the same font name and merged into one run
    // on reading.
    EXPECT_EQ(family(read[0].format), rtf::defaultfamily);
    EXPECT_EQ(family(read[1].format), QStringLiteral("Serif,Bold"));
    EXPECT_EQ(read[1].text, QStringLiteral("bcd"));
}

namespace {

// The list kind and the number each paragraph shows, "-" for none.
QStringList listitems(const QTextDocument &doc)
{
    // Each block gives "-" outside a list, a bullet character in a disc list, and otherwise the
    // text Qt shows for its item, such as "2." or "b.".
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextList *list = b.textList();
        if (!list)
            out << QStringLiteral("-");
        else if (list->format().style() == QTextListFormat::ListDisc)
            out << QString(QChar(0x2022));
        else
            out << list->itemText(b);
    }
    return out;
}

} // namespace

TEST(Rtf, NumberedListsReadAsNumberedAndAreWrittenSo)
{
    // A classic rich-edit control: the numbering once, the items after it.
    const QByteArray classic =
        "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\r\n"
        "\\viewkind4\\uc1\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec"
        "{\\pntxta.}}\\fi-360\\li720\\f0\\fs20 Physics\\par\r\n"
        "{\\pntext\\f0 2.\\tab}Chemistry\\par\r\n"
        "\\pard{\\pntext\\f0 A.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pnucltr{\\pntxta.}}Art\\par\r\n"
        "\\pard{\\pntext\\f0\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'b7}}Dot\\par\r\n"
        "\\pard Plain\\par\r\n}\r\n";
    QTextDocument doc;
    // \pnlvlbody with \pndec and with \pnucltr gives decimal and upper-letter lists, and \pnlvlblt
    // gives a disc. The second item, which has only \pntext and no \pn of its own, still joins the
    // first item's list.
    EXPECT_FALSE(readinto(doc, classic).any());
    EXPECT_EQ(listitems(doc), QStringList({"1.", "2.", "A.", QString(QChar(0x2022)), "-", "-"}));
    EXPECT_EQ(blockat(doc, 0).textList(), blockat(doc, 1).textList());
    EXPECT_EQ(blockat(doc, 3).textList()->format().style(), QTextListFormat::ListDisc);

    // A word processor's list table: level 0 counts, level 1 in letters, a
    // second list of bullets; numbering goes on across a plain paragraph and
    // starts again in another list.
    const QByteArray word =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Calibri;}{\\f1\\fcharset2 Symbol;}}"
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}"
        "{\\levelnumbers\\'01;}}{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01.;}{\\levelnumbers\\'01;}}"
        "{\\listname ;}\\listid10}"
        "{\\list\\listtemplateid2{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}\\f1}"
        "\\listid20}}"
        "{\\*\\listoverridetable{\\listoverride\\listid10\\listoverridecount0\\ls1}"
        "{\\listoverride\\listid20\\listoverridecount0\\ls2}{\\listoverride\\listid10\\listoverridecount0\\ls3}}\n"
        "{\\listtext\\pard\\plain\\f0 1.\\tab}\\pard\\plain\\fi-360\\li720\\ls1\\f0 Physics\\par\n"
        "{\\listtext\\pard\\plain\\f0 a.\\tab}\\pard\\plain\\fi-360\\li1440\\ls1\\ilvl1\\f0 Mechanics\\par\n"
        "\\pard\\plain\\f0 A note between\\par\n"
        "{\\listtext\\pard\\plain\\f0 2.\\tab}\\pard\\plain\\ls1\\f0 Chemistry\\par\n"
        "{\\listtext\\pard\\plain\\f1 \\'b7\\tab}\\pard\\plain\\ls2\\f0 Pens\\par\n"
        "{\\listtext\\pard\\plain\\f0 1.\\tab}\\pard\\plain\\ls3\\f0 Again\\par\n"
        "{\\listtext\\pard\\plain\\f0 3.\\tab}\\pard\\plain\\ls1\\f0 Biology\\par}";
    // ls1 and ls3 both point to list 10 but are separate overrides: ls3 starts again at 1, while
    // ls1 resumes at 2 after the note and at 3 after Pens and Again. \ilvl1 uses level 1 in lower
    // letters. The last \par leaves an empty final block, the trailing "-".
    EXPECT_FALSE(readinto(doc, word).any());
    const QStringList expected = {"1.", "a.", "-", "2.", QString(QChar(0x2022)), "1.", "3.", "-"};
    EXPECT_EQ(listitems(doc), expected);
    // Blocks 0 and 6, Physics and Biology, share one QTextList even though other lists come
    // between them.
    EXPECT_EQ(blockat(doc, 0).textList(), blockat(doc, 6).textList()) << "one list across the others";

    // Saved, the numbers stay numbers, also for readers that only show them.
    const QByteArray written = rtf::write(doc);
    // The writer adds the classic \pn group with \pnstart set to the item's own number, so readers
    // that ignore list tables still show 2.
    EXPECT_TRUE(written.contains("{\\pntext 2.\\tab}{\\*\\pn\\pnlvlbody\\pnindent360\\pnstart2\\pndec{\\pntxta .}}"))
        << written.constData();
    // Mechanics, the lower-letter level, is written as classic lower-case letters.
    EXPECT_TRUE(written.contains("\\pnlcltr"));
    EXPECT_TRUE(written.contains("{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pnindent360\\pnstart1\\pndec"));
    QTextDocument again;
    EXPECT_FALSE(readinto(again, written).any());
    EXPECT_EQ(listitems(again), expected);
    EXPECT_EQ(rtf::write(again), written);
}

// Paragraphs numbered the classic way without the text of their number:
// the numbering of their "\pn" holds, also beside a "\ls" that no list
// table explains.
TEST(Rtf, ClassicNumberingWithoutItsTextKeepsItsStyle)
{
    // \ls1 and \ls2 name no entry in any list table, so the \pn group alone decides the style:
    // decimal, lower letters, upper roman.
    const QByteArray classic = "{\\rtf1\\ansi\\pard{\\*\\pn\\pnlvlbody\\pndec}One\\par Two\\par"
                               "\\pard\\ls1{\\*\\pn\\pnlvlbody\\pnlcltr}Alpha\\par Beta\\par"
                               "\\pard\\ls2{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart1}First\\par\\pard Plain}";
    QTextDocument doc;
    EXPECT_FALSE(readinto(doc, classic).any());
    EXPECT_EQ(listitems(doc), QStringList({"1.", "2.", "a.", "b.", "I.", "-"}));
}

// Lists here always count from 1: a list that starts elsewhere, or an item
// that shows another number than it gets, is reported, so the editor asks
// before a save renumbers it. Lists that count from 1, also across other
// paragraphs, are not.
TEST(Rtf, ListsThatDoNotStartAtOneAreReported)
{
    // Three ways a list can start at a number other than 1: \pnstart7; an item text of 7. on a
    // fresh list; and a list table level with \levelstartat3.
    const QByteArray lost[] = {
        // The classic numbering's start, without the item's text.
        "{\\rtf1\\ansi\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart7}Seven\\par Eight\\par}",
        // An item that shows 7 on a new list.
        "{\\rtf1\\ansi\\pard{\\pntext 7.\\tab}{\\*\\pn\\pnlvlbody\\pndec}Seven Start\\par}",
        // A list table's level that starts at 3.
        "{\\rtf1\\ansi{\\*\\listtable{\\list{\\listlevel\\levelnfc4\\levelstartat3}\\listid5}}"
        "{\\*\\listoverridetable{\\listoverride\\listid5\\ls1}}\\pard\\ls1 Gamma\\par}",
    };
    for (const QByteArray &data : lost) {
        QTextDocument doc;
        const rtf::Dropped dropped = readinto(doc, data);
        EXPECT_TRUE(dropped.liststarts) << data.constData();
        EXPECT_TRUE(dropped.any());
    }
    // Counting from 1 is not reported. This includes an item showing 2. with \pnstart2 after a
    // plain paragraph, which carries on the list from One.
    const QByteArray kept[] = {
        "{\\rtf1\\ansi\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1}One\\par Two\\par}",
        "{\\rtf1\\ansi\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec}One\\par\\pard Between\\par"
        "\\pard{\\pntext 2.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart2}Two\\par}",
        "{\\rtf1\\ansi{\\*\\listtable{\\list{\\listlevel\\levelnfc4\\levelstartat1}\\listid5}}"
        "{\\*\\listoverridetable{\\listoverride\\listid5\\ls1}}\\pard\\ls1 Alpha\\par Beta\\par}",
    };
    for (const QByteArray &data : kept) {
        QTextDocument doc;
        EXPECT_FALSE(readinto(doc, data).any()) << data.constData();
    }
}

// The lists the editor writes: a list table with one list per list of the
// note, in its style, and the paragraphs naming their list's override,
// beside the classic numbering for older readers. Read back, each list is
// itself again, also when two lists of one kind take turns.
TEST(Rtf, WrittenListsAreListsOfTheirOwnInTheirStyle)
{
    QTextDocument source;
    QTextCursor c(&source);
    // The block char format is set as well, so the first paragraph mark carries defaultformat like
    // its text.
    c.setBlockCharFormat(rtf::defaultformat());
    c.insertText(QStringLiteral("Plain"), rtf::defaultformat());
    // Adds a block with text and puts it in list. On the first call for a given pointer it creates
    // the list and stores it through the reference, so later calls reach the same list.
    const auto item = [&](QTextList *&list, QTextListFormat::Style style, const QString &text) {
        c.insertBlock(QTextBlockFormat(), rtf::defaultformat());
        c.insertText(text, rtf::defaultformat());
        if (list) {
            list->add(c.block());
        } else {
            QTextListFormat format;
            format.setStyle(style);
            list = c.createList(format);
        }
    };
    QTextList *decimal = nullptr, *lower = nullptr, *roman = nullptr, *upper = nullptr, *bigroman = nullptr,
              *bullets = nullptr, *second = nullptr;
    item(decimal, QTextListFormat::ListDecimal, "One");
    item(decimal, QTextListFormat::ListDecimal, "Two");
    item(lower, QTextListFormat::ListLowerAlpha, "Alpha");
    item(roman, QTextListFormat::ListLowerRoman, "Little one");
    item(upper, QTextListFormat::ListUpperAlpha, "Big A");
    item(bigroman, QTextListFormat::ListUpperRoman, "Big one");
    item(bullets, QTextListFormat::ListDisc, "Dot");
    item(second, QTextListFormat::ListDecimal, "Again one"); // a list of its own
    item(decimal, QTextListFormat::ListDecimal, "Three");     // the first goes on
    item(second, QTextListFormat::ListDecimal, "Again two");

    // Lists are numbered in the order they first appear: decimal 1, lower letters 2, lower roman
    // 3, upper letters 4, upper roman 5, bullets 6, second 7, which makes the second decimal list
    // \ls7.
    const QByteArray written = rtf::write(source);
    EXPECT_TRUE(written.contains("{\\*\\listtable{\\list\\listtemplateid1\\listsimple1{\\listlevel\\levelnfc0\\"))
        << written.constData();
    for (const char *nfc : {"\\levelnfc4\\", "\\levelnfc2\\", "\\levelnfc3\\", "\\levelnfc1\\", "\\levelnfc23\\"})
        EXPECT_TRUE(written.contains(nfc)) << nfc;
    EXPECT_TRUE(written.contains("{\\leveltext\\'01\\u8226 ?;}"));
    EXPECT_TRUE(written.contains("{\\listoverride\\listid7\\listoverridecount0\\ls7}"));
    // Three, the first list's third item, carries \pnstart3 with \ls1, and Again two carries
    // \pnstart2 with \ls7.
    EXPECT_TRUE(written.contains("{\\pntext 3.\\tab}{\\*\\pn\\pnlvlbody\\pnindent360\\pnstart3\\pndec{\\pntxta .}}"
                                 "\\fi-360\\li360\\ls1\\plain"));
    EXPECT_TRUE(written.contains("{\\pntext 2.\\tab}{\\*\\pn\\pnlvlbody\\pnindent360\\pnstart2\\pndec{\\pntxta .}}"
                                 "\\fi-360\\li360\\ls7\\plain"));
    // A document without lists writes no list table.
    EXPECT_FALSE(rtf::write(QTextDocument()).contains("listtable")) << "no lists, no table";

    QTextDocument doc;
    EXPECT_FALSE(readinto(doc, written).any());
    const QStringList expected = {"-", "1.", "2.", "a.", "i.", "A.", "I.", QString(QChar(0x2022)), "1.", "3.", "2."};
    EXPECT_EQ(listitems(doc), expected);
    // Blocks 1 and 9, One and Three, form one list again, and blocks 8 and 10 form the second; the
    // two never merge.
    EXPECT_EQ(blockat(doc, 1).textList(), blockat(doc, 9).textList());
    EXPECT_EQ(blockat(doc, 8).textList(), blockat(doc, 10).textList());
    EXPECT_NE(blockat(doc, 1).textList(), blockat(doc, 8).textList());
    EXPECT_EQ(rtf::write(doc), written);

    // Two lists of one kind that take turns item by item stay apart.
    QTextDocument turns;
    QTextCursor t(&turns);
    QTextList *a = nullptr, *b = nullptr;
    // The lambda holds c by reference, so assigning t to it makes item write into turns.
    c = t;
    for (int i = 0; i < 3; ++i) {
        item(a, QTextListFormat::ListDecimal, QStringLiteral("a%1").arg(i));
        item(b, QTextListFormat::ListDecimal, QStringLiteral("b%1").arg(i));
    }
    const QByteArray alternating = rtf::write(turns);
    QTextDocument back;
    EXPECT_FALSE(readinto(back, alternating).any());
    // Interleaved items still count each list apart: a0 and b0 both show 1, then a1 and b1 both
    // show 2, and so on.
    EXPECT_EQ(listitems(back), QStringList({"-", "1.", "1.", "2.", "2.", "3.", "3."}));
    EXPECT_EQ(rtf::write(back), alternating);
}

// Text word processors give only to readers without nested tables is
// left out; the nested cells' own text is read.
TEST(Rtf, TheFallbackOfNestedTablesIsLeftOut)
{
    // The \nonesttables group repeats the nested cells for readers without nested tables. The read
    // must keep Deep A and Deep B from the \nestcell marks, joined by a tab, and drop the fallback
    // copy.
    const QByteArray nested =
        "{\\rtf1\\ansi\\trowd\\cellx4000\\pard\\intbl Outer\\par"
        "\\pard\\intbl\\itap2 Deep A\\nestcell Deep B\\nestcell{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}"
        "{\\nonesttables\\par NESTED FALLBACK ONE\\par}\\cell\\row\\pard After\\par}";
    QTextDocument doc;
    EXPECT_TRUE(readinto(doc, nested).tables);
    EXPECT_FALSE(doc.toPlainText().contains(QStringLiteral("FALLBACK"))) << doc.toPlainText().toStdString();
    EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("Deep A\tDeep B")));
    EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("After")));
}

TEST(Rtf, ItemNumbersOfEveryKind)
{
    using rtf::reading::Numbering;
    using rtf::reading::itemnumber;
    EXPECT_EQ(itemnumber(u"12.", Numbering::decimal), 12);
    EXPECT_EQ(itemnumber(u"1.2.", Numbering::decimal), 2) << "the last number counts in 1.2.";
    // Letters count from a = 1 and carry on past z as two letters: AB is 26 + 2 = 28.
    EXPECT_EQ(itemnumber(u"(c)", Numbering::loweralpha), 3);
    EXPECT_EQ(itemnumber(u"AB.", Numbering::upperalpha), 28);
    EXPECT_EQ(itemnumber(u"xiv.", Numbering::lowerroman), 14);
    // A smaller numeral before a larger one subtracts: MCMXC is 1000 + 900 + 90 = 1990.
    EXPECT_EQ(itemnumber(u"MCMXC", Numbering::upperroman), 1990);
    // Text that does not fit the numbering, or a number too large, gives 0.
    EXPECT_EQ(itemnumber(u"\u2022", Numbering::decimal), 0);
    EXPECT_EQ(itemnumber(u"a.", Numbering::decimal), 0);
    EXPECT_EQ(itemnumber(u"99999999999999.", Numbering::decimal), 0);
    EXPECT_EQ(itemnumber(u"zzzzzzzzzzzz", Numbering::loweralpha), 0);
    // What the editor's lists show reads back as the same number.
    QTextDocument doc;
    QTextCursor c(&doc);
    // For lower letters and upper roman, one list of 800 items is built, and the text Qt shows for
    // each must read back as its position, 1 to 800.
    for (auto style : {QTextListFormat::ListLowerAlpha, QTextListFormat::ListUpperRoman}) {
        QTextListFormat format;
        format.setStyle(style);
        QTextList *list = c.insertList(format);
        for (int i = 1; i < 800; ++i)
            c.insertBlock();
        const Numbering numbering = style == QTextListFormat::ListLowerAlpha ? Numbering::loweralpha
                                                                             : Numbering::upperroman;
        for (int i = 0; i < list->count(); ++i)
            ASSERT_EQ(itemnumber(list->itemText(list->item(i)), numbering), i + 1)
                << list->itemText(list->item(i)).toStdString();
        // The new block is taken out of the list, so the next style's insertList starts outside
        // it.
        c.insertBlock();
        list->remove(c.block());
    }
}

TEST(Rtf, HeadersFootersFootnotesCommentsAndHiddenTextAreReported)
{
    struct Case
    {
        const char *name;
        QByteArray data;
        QString text;
        bool asides;
        bool hidden;
    };
    // Headers, footers, footnotes and comments count as asides; an empty header and an empty
    // footer report nothing. \chftn and \chatn marks vanish with their notes. \v hides text until
    // \v0, the end of the group, or \plain, and a hidden \par joins its neighbours.
    const std::vector<Case> cases = {
        {"header", "{\\rtf1 {\\header \\pard\\plain\\qc Page header\\par}Body\\par}", "Body\n", true, false},
        {"footer with a page number", "{\\rtf1 {\\footerr {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}Body}", "Body",
         true, false},
        {"footnote", "{\\rtf1 Body{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} A note.} end.}", "Body end.",
         true, false},
        {"comment", "{\\rtf1 Body{\\*\\atnid A}{\\*\\atnauthor Ann}\\chatn{\\*\\annotation{\\*\\atnref 1}"
                    "\\pard\\plain \\u269?esky} end.}",
         "Body end.", true, false},
        {"empty header", "{\\rtf1 {\\header \\pard\\plain\\par}{\\footer }Body}", "Body", false, false},
        {"hidden words", "{\\rtf1 \\v hidden\\v0 visible {\\v \\'e8}\\u269?}", QStringLiteral("visible \u010d"),
         false, true},
        {"a hidden paragraph mark joins", "{\\rtf1 one\\par{\\v secret\\par}two\\par}", "one\ntwo\n", false, true},
        {"\\plain shows text again", "{\\rtf1 \\v a\\plain b}", "b", false, true},
    };
    for (const Case &c : cases) {
        QTextDocument doc;
        const rtf::Dropped dropped = readinto(doc, c.data);
        EXPECT_EQ(doc.toPlainText(), c.text) << c.name;
        EXPECT_EQ(dropped.asides, c.asides) << c.name;
        EXPECT_EQ(dropped.hidden, c.hidden) << c.name;
        EXPECT_EQ(dropped.any(), c.asides || c.hidden) << c.name;
    }
}

TEST(Rtf, BytesReadInCodePage1252UnlessTheFileSaysOtherwise)
{
    // Without \ansicpg, \' bytes read as code page 1252, and \ansicpg1250 switches to
    // windows-1250. A font's \fcharset238 or \fcharset0 overrides this per font, so the same byte
    // gives ů under \f0 and ù under \f1.
    const struct
    {
        QByteArray data;
        QString text;
    } cases[] = {
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}\\f0 o\\'f9 cr\\'e8me \\'80}",
         QStringLiteral("o\u00f9 cr\u00e8me \u20ac")},
        {"{\\rtf1 o\\'f9}", QStringLiteral("o\u00f9")},
        {"{\\rtf1\\ansi\\ansicpg1250 o\\'f9 cr\\'e8me}", QStringLiteral("o\u016f cr\u010dme")},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238 Arial CE;}{\\f1\\fcharset0 Arial;}}\\f0 o\\'f9\\f1 o\\'f9}",
         QStringLiteral("o\u016fo\u00f9")},
    };
    for (const auto &c : cases) {
        QTextDocument doc;
        readinto(doc, c.data);
        EXPECT_EQ(doc.toPlainText(), c.text) << c.data.constData();
    }
}
