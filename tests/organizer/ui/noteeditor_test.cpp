// The note editor window, on a temporary note file.

#include "organizer/ui/noteeditor.h"

#include "database/settings.h"
#include "organizer/memo.h"
#include "platform/clock.h"
#include "platform/dateformat.h"
#include "platform/collate.h"
#include "platform/ui/printer.h"
#include "platform/shell.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

using testsupport::pdftext;
using testsupport::readfile;
using testsupport::RecordingPrompter;
using testsupport::writefile;

namespace {

// A note as a classic rich-edit control writes it: saving it in any way
// changes its bytes, so an unchanged file proves nothing was written.
const QByteArray foreignnote =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs20 \\'c8tvrtek: see www.example.org now\\par\r\n"
    "second line\\par\r\n}\r\n";

// Each test gets its own temporary folder holding plan.rtf with the foreign note, a clock fixed at
// 1 March 2024 10:00, and a web-page opener that only records addresses. Members are built in
// declaration order and destroyed in reverse, so settings and clock exist before the form that
// takes them and outlive it, and the folder with its files goes last.
class MemoFormTest : public ::testing::Test
{
protected:
    MemoFormTest()
    {
        // A fixed instant makes the inserted date predictable; the date test formats this same day
        // with the saved date format and compares.
        clock.setsource([] { return QDateTime(QDate(2024, 3, 1), QTime(10, 0)); });
        path = dir.filePath(QStringLiteral("plan.rtf"));
        // Every test starts from these bytes, so a later byte-for-byte comparison shows whether
        // anything was written.
        writefile(path, foreignnote);
        // The print tests look for this caption in the PDF, because printing uses the window title
        // as the document title.
        form.setWindowTitle(QStringLiteral("plan - Built-in editor"));
        // Links clicked in the note land in opened instead of a browser; returning true reports
        // the page as opened.
        setwebpageopener([this](const QUrl &url) {
            opened << url.toString();
            return true;
        });
    }
    // Resetting the opener to an empty function keeps the lambda, which captures this, from being
    // called after the fixture is gone.
    ~MemoFormTest() override { setwebpageopener({}); }

    // The path must be set before show; the form reads the note on showing, so reopening reads the
    // file again.
    void open(const QString &note)
    {
        form.memopath = note;
        form.show();
        // Lets anything the form queued while showing run before the test inspects it.
        QCoreApplication::processEvents();
    }

    // Looked up by object name on each call rather than kept, so it always finds the form's
    // current editor.
    MemoEdit *edit() { return form.findChild<MemoEdit *>(QStringLiteral("RichEdit1")); }
    QToolButton *button(const char *name) { return form.findChild<QToolButton *>(QLatin1String(name)); }

    // Focus first, then real key events, so typing goes through the editor's own key handling as a
    // user's would, and not through a cursor insert.
    void type(const QString &text)
    {
        edit()->setFocus();
        QTest::keyClicks(edit(), text);
    }

    // Selects the whole document through the cursor, so format changes apply to all of it and the
    // toolbar shows the selection's format.
    void selectall()
    {
        QTextCursor c = edit()->textCursor();
        c.select(QTextCursor::Document);
        edit()->setTextCursor(c);
    }

    QTemporaryDir dir;
    QString path;
    Settings settings;
    Clock clock;
    RecordingPrompter prompter;
    // Built from the settings and clock declared above it; the declaration order is what makes
    // them ready in time.
    Tmemoform form{settings, clock};
    // URLs in the order they were opened, filled by the opener set in the constructor.
    QStringList opened;
};

} // namespace

TEST_F(MemoFormTest, OpeningAndClosingWithoutChangeAsksAndWritesNothing)
{
    open(path);
    // Each paragraph, the last included, ends with a newline in the plain text.
    EXPECT_EQ(edit()->toPlainText(), QStringLiteral("\u010ctvrtek: see www.example.org now\nsecond line\n"));
    EXPECT_FALSE(edit()->document()->isModified());

    // Undo right after opening leaves the note whole.
    edit()->undo();
    // Loading must not be an undo step: undo straight after opening leaves the text and the
    // modified flag as they were.
    EXPECT_TRUE(edit()->toPlainText().startsWith(QStringLiteral("\u010ctvrtek")));
    EXPECT_FALSE(edit()->document()->isModified());

    // Ctrl+S without a change writes nothing.
    QTest::keyClick(edit(), Qt::Key_S, Qt::ControlModifier);
    form.close();
    EXPECT_FALSE(form.isVisible());
    // A document that was never modified closes without any question.
    EXPECT_TRUE(prompter.questions.empty());
    // Any save would rewrite these bytes, so equality proves nothing was written, not even by
    // Ctrl+S.
    EXPECT_EQ(*readfile(path), foreignnote);
}

TEST_F(MemoFormTest, CloseQuestionNoKeepsTheFileAndEscapeKeepsTheEditorOpen)
{
    open(path);
    type(QStringLiteral("new "));
    ASSERT_TRUE(edit()->document()->isModified());

    // Escape on the question: nothing happens, the editor stays.
    prompter.answer = mb::idcancel;
    // Escape goes through the same close path as closing the window, so it asks the changed-note
    // question.
    QTest::keyClick(edit(), Qt::Key_Escape);
    ASSERT_EQ(prompter.questions.size(), 1u);
    EXPECT_EQ(prompter.questions[0], Tmemoform::changedquestion);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(edit()->toPlainText().startsWith(QStringLiteral("new ")));

    // No: closed, the file as it was; the next show reads it again.
    prompter.answer = mb::idno;
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(*readfile(path), foreignnote);
    open(path);
    EXPECT_TRUE(edit()->toPlainText().startsWith(QStringLiteral("\u010ctvrtek")));
    form.close();
}

// The cursor stays at the start after opening, so each typed letter goes before the earlier ones:
// A, then B gives AB, then C gives CAB.
TEST_F(MemoFormTest, SavingWritesTheNoteAndYesOnCloseSavesIt)
{
    open(path);
    type(QStringLiteral("A"));
    QTest::keyClick(edit(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(edit()->document()->isModified());
    std::optional<memo::Loaded> saved = memo::load(path);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->document->toPlainText().startsWith(QStringLiteral("A\u010ctvrtek")));

    type(QStringLiteral("B"));
    prompter.answer = mb::idyes;
    // The OK button saves and closes without a question, even though an answer is ready.
    form.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click(); // OK saves without asking
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(memo::load(path)->document->toPlainText().startsWith(QStringLiteral("AB")));

    open(path);
    type(QStringLiteral("C"));
    form.close();
    // Closing a modified note asks once; with the answer still yes it saves before closing.
    EXPECT_EQ(prompter.questions.size(), 1u);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(memo::load(path)->document->toPlainText().startsWith(QStringLiteral("CAB")));
}

// The file size limit holds only inside the braces; 20000 extra characters make the note larger
// than 1024 bytes, so that save fails.
TEST_F(MemoFormTest, AFailedSaveAfterYesKeepsTheEditorOpenWithItsChanges)
{
    open(path);
    type(QStringLiteral("x"));
    QTextCursor c = edit()->textCursor();
    c.insertText(QString(20000, QChar('y')));
    prompter.answer = mb::idyes;
    {
        testsupport::FileSizeLimit limit(1024);
        form.close();
    }
    // After a failed save with yes, the form stays open and still modified, shows an Error box,
    // and the file keeps its old bytes.
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(edit()->document()->isModified());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(*readfile(path), foreignnote);

    // The limit is gone and the answer is still yes, so the same close now saves and closes.
    form.close(); // now it can be written
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(memo::load(path)->document->toPlainText().startsWith(QStringLiteral("x")));
}

// The note holds a picture and a table, which a save does not keep, so the first save asks before
// dropping them.
TEST_F(MemoFormTest, ANoteWithPicturesWarnsBeforeItsFirstSave)
{
    writefile(path, "{\\rtf1 text{\\pict\\pngblip 89504e47}\\par\\trowd a\\cell b\\cell\\row}");
    open(path);
    type(QStringLiteral("1"));
    prompter.answer = mb::idno;
    QTest::keyClick(edit(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(prompter.questions.size(), 1u);
    // The question text keeps its line breaks as '#' in the constant; the shown question has real
    // newlines.
    EXPECT_EQ(prompter.questions[0],
              QString(Tmemoform::droppedquestion).replace(QLatin1Char('#'), QLatin1Char('\n')));
    EXPECT_TRUE(edit()->document()->isModified());
    // Declining leaves the document modified and the file untouched.
    EXPECT_TRUE(readfile(path)->contains("\\pict")) << "declined: the picture stays in the file";

    prompter.answer = mb::idyes;
    QTest::keyClick(edit(), Qt::Key_S, Qt::ControlModifier);
    // Yes saves without the picture; the second save asks again because the first was declined.
    EXPECT_EQ(prompter.questions.size(), 2u);
    EXPECT_FALSE(readfile(path)->contains("\\pict"));
    type(QStringLiteral("2"));
    QTest::keyClick(edit(), Qt::Key_S, Qt::ControlModifier);
    // Once the user has agreed, later saves of the same note do not ask.
    EXPECT_EQ(prompter.questions.size(), 2u) << "asked once only";
    form.close();
}

TEST_F(MemoFormTest, HeadersFootnotesHiddenTextAndListStartsWarnToo)
{
    // Headers, footnotes, annotations, hidden text and a list that starts at 7 are each kept only
    // in part on saving, so each one asks like a picture does.
    const QByteArray notes[] = {
        "{\\rtf1 {\\header \\pard Page 1\\par}Body}",
        "{\\rtf1 Body{\\footnote\\pard A footnote.}}",
        "{\\rtf1 Body{\\*\\annotation\\pard A comment.}}",
        "{\\rtf1 Body \\v hidden}",
        "{\\rtf1 {\\pntext 7.\\tab}{\\*\\pn\\pnlvlbody\\pndec}Seven Start\\par}", // counted from 1 here
    };
    for (const QByteArray &note : notes) {
        writefile(path, note);
        open(path);
        type(QStringLiteral("1"));
        prompter.answer = mb::idno;
        // Cleared on each pass so the count is for this note alone.
        prompter.questions.clear();
        QTest::keyClick(edit(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(prompter.questions.size(), 1u) << note.constData();
        EXPECT_EQ(*readfile(path), note) << "declined: the file stays as it was";
        // The same No answers the changed-note question on close, so the edit is dropped and the
        // next pass starts from the file.
        prompter.answer = mb::idno; // and closing drops the change
        form.close();
        // Must be closed so the next open is a fresh show that reads the next note.
        ASSERT_FALSE(form.isVisible());
    }
}

TEST_F(MemoFormTest, ANumberedListStaysNumberedAndShowsNoBullet)
{
    // Two numbered items with their own text after the number, then a bullet item under a new
    // paragraph group.
    writefile(path, "{\\rtf1\\ansi\\ansicpg1250\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta.}}"
                    "Physics\\par{\\pntext 2.\\tab}Chemistry\\par\\pard{\\pntext\\'95\\tab}{\\*\\pn\\pnlvlblt}Pens}");
    open(path);
    QTextCursor c = edit()->textCursor();
    // End of the first block, still inside the numbered list.
    c.movePosition(QTextCursor::EndOfBlock);
    edit()->setTextCursor(c);
    ASSERT_NE(edit()->textCursor().currentList(), nullptr);
    // A numbered list must not show as pressed on the bullet button.
    EXPECT_FALSE(button("ToolButton7")->isChecked()) << "numbers are no bullets";
    type(QStringLiteral("!"));
    QTest::keyClick(edit(), Qt::Key_Down);
    // Two Downs move from Physics past Chemistry to the bullet item Pens.
    QTest::keyClick(edit(), Qt::Key_Down);
    EXPECT_TRUE(button("ToolButton7")->isChecked()) << "the bullet item";
    QTest::keyClick(edit(), Qt::Key_S, Qt::ControlModifier);
    const QByteArray saved = *readfile(path);
    // The second item keeps its number text and its level-body numbering on saving, so the list
    // stays numbered.
    EXPECT_TRUE(saved.contains("{\\pntext 2.\\tab}{\\*\\pn\\pnlvlbody")) << saved.constData();
    EXPECT_TRUE(saved.contains("\\pnlvlblt"));
    form.close();
}

// Enter as a pupil presses it: each press is a paragraph of its own in the
// format being typed, so two make one blank line, on a note read from a file
// (whose paragraphs all carry their alignment) as on a new one.
TEST_F(MemoFormTest, EnterTwiceLeavesABlankLineInTheFormatBeingTyped)
{
    // RTF sizes are in half points, so \fs32 is 16 points; \cf1 picks the first real entry of the
    // colour table, red, and \qc centres the paragraph.
    writefile(path, "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Verdana;}}"
                    "{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\qc\\f1\\fs32\\cf1 first paragraph\\par}");
    // Saves, reads the file back, and checks that the blank line and the second paragraph both
    // kept the centring, 16 points and red.
    const auto expectparagraphs = [&](const char *when) {
        QTest::keyClick(edit(), Qt::Key_S, Qt::ControlModifier);
        const std::optional<memo::Loaded> saved = memo::load(path);
        ASSERT_TRUE(saved) << when;
        const QTextDocument &doc = *saved->document;
        ASSERT_GE(doc.blockCount(), 3) << when;
        EXPECT_EQ(doc.findBlockByNumber(0).text(), QStringLiteral("first paragraph")) << when;
        EXPECT_EQ(doc.findBlockByNumber(1).text(), QString()) << when;
        const QTextBlock second = doc.findBlockByNumber(2);
        EXPECT_EQ(second.text(), QStringLiteral("second paragraph")) << when;
        for (const QTextBlock &b : {doc.findBlockByNumber(1), second}) {
            EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << when;
            // An empty block has no fragment, so its format is read from the block's own character
            // format.
            const QTextCharFormat f = b.begin().atEnd() ? b.charFormat() : b.begin().fragment().charFormat();
            EXPECT_DOUBLE_EQ(f.fontPointSize(), 16) << when;
            EXPECT_EQ(f.foreground().color(), QColor(Qt::red)) << when;
        }
    };

    open(path);
    QTest::keyClick(edit(), Qt::Key_End);
    // End, then Enter twice: one blank paragraph and then a new one, both in the format at the
    // cursor.
    QTest::keyClick(edit(), Qt::Key_Return);
    QTest::keyClick(edit(), Qt::Key_Return);
    type(QStringLiteral("second paragraph"));
    expectparagraphs("a loaded note");
    // The font box shows the face of \f1, the font the cursor is in.
    EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("ComboBox2"))->currentText(), QStringLiteral("Verdana"));
    form.close();

    // A new note, formatted with the toolbar as it is typed.
    writefile(path, rtf::emptynote());
    open(path);
    // Ctrl+E gives the centring that expectparagraphs checks.
    QTest::keyClick(edit(), Qt::Key_E, Qt::ControlModifier);
    auto *size = form.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    size->lineEdit()->selectAll();
    QTest::keyClicks(size->lineEdit(), QStringLiteral("16"));
    // Return applies the typed size to the format being typed.
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    QTextCharFormat red;
    red.setForeground(QColor(Qt::red));
    // Red is merged straight into the cursor's format, as a colour choice would be.
    edit()->mergeCurrentCharFormat(red);
    type(QStringLiteral("first paragraph"));
    QTest::keyClick(edit(), Qt::Key_Return);
    QTest::keyClick(edit(), Qt::Key_Return);
    type(QStringLiteral("second paragraph"));
    expectparagraphs("a new note");

    // Undo takes back the paragraphs one press at a time.
    edit()->undo();
    edit()->undo();
    // Two undos leave two blocks, first paragraph and one empty one, so the typed words and the
    // second Enter were separate steps.
    EXPECT_EQ(edit()->document()->blockCount(), 2);
    form.close();
}

// Enter on an empty item ends the list, as word processors do; the line
// stays, without its bullet.
TEST_F(MemoFormTest, EnterOnAnEmptyItemEndsTheList)
{
    writefile(path, rtf::emptynote());
    open(path);
    // Starts a bullet list on the empty paragraph.
    button("ToolButton7")->click();
    type(QStringLiteral("pens"));
    QTest::keyClick(edit(), Qt::Key_Return);
    EXPECT_NE(edit()->textCursor().currentList(), nullptr) << "the next item";
    // A second Enter on the new empty item ends the list instead of adding another item; the line
    // remains, unindented.
    QTest::keyClick(edit(), Qt::Key_Return);
    EXPECT_EQ(edit()->textCursor().currentList(), nullptr);
    EXPECT_FALSE(button("ToolButton7")->isChecked());
    EXPECT_EQ(edit()->textCursor().blockFormat().indent(), 0);
    type(QStringLiteral("done"));
    // The empty item becomes the done line, so there is no extra empty paragraph.
    EXPECT_EQ(edit()->toPlainText(), QStringLiteral("pens\ndone"));
    prompter.answer = mb::idno;
    form.close();
}

TEST_F(MemoFormTest, StyleButtonsToggleAndShowTheSelection)
{
    open(path);
    selectall();
    QToolButton *strike = button("ToolButton17");
    // With the whole document selected, the strike-out button applies to all of it and stays down
    // while it does.
    strike->click();
    EXPECT_TRUE(strike->isChecked());
    EXPECT_TRUE(edit()->currentCharFormat().fontStrikeOut());
    strike->click();
    EXPECT_FALSE(strike->isChecked());
    EXPECT_FALSE(edit()->currentCharFormat().fontStrikeOut());

    QTest::keyClick(edit(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(button("ToolButton1")->isChecked());
    EXPECT_EQ(edit()->document()->begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    QTest::keyClick(edit(), Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(edit(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(button("ToolButton2")->isChecked());
    EXPECT_TRUE(button("ToolButton3")->isChecked());

    // Moving into plain text shows the buttons up again.
    type(QStringLiteral("z"));
    QTextCursor c = edit()->textCursor();
    c.movePosition(QTextCursor::Start);
    edit()->setTextCursor(c);
    // The p goes in with the default format and the cursor is set after it, so the cursor's format
    // is plain and the buttons must come up.
    c.insertText(QStringLiteral("p"), rtf::defaultformat());
    edit()->setTextCursor(c);
    EXPECT_FALSE(button("ToolButton1")->isChecked());
    EXPECT_FALSE(button("ToolButton2")->isChecked());

    // Alignment by the buttons' tags, one shown down.
    QTest::keyClick(edit(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(edit()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_TRUE(button("ToolButton6")->isChecked());
    EXPECT_FALSE(button("ToolButton4")->isChecked());
    button("ToolButton5")->click();
    EXPECT_EQ(edit()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(button("ToolButton5")->isChecked());
    EXPECT_FALSE(button("ToolButton6")->isChecked());

    // The bullet button toggles a list on the current paragraph and off again.
    button("ToolButton7")->click();
    EXPECT_NE(edit()->textCursor().currentList(), nullptr);
    EXPECT_TRUE(button("ToolButton7")->isChecked());
    button("ToolButton7")->click();
    EXPECT_EQ(edit()->textCursor().currentList(), nullptr);
    prompter.answer = mb::idno;
    form.close();
}

TEST_F(MemoFormTest, SizeBoxIgnoresWhatIsNoSize)
{
    open(path);
    selectall();
    auto *size = form.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    // \fs20 in the note is 10 points.
    EXPECT_EQ(size->currentText(), QStringLiteral("10"));
    // A fraction, letters, zero and an oversized number are each ignored, so the selection stays
    // 10 points.
    for (const char *typed : {"12.5", "abc", "0", "2000"}) {
        size->lineEdit()->selectAll();
        QTest::keyClicks(size->lineEdit(), QLatin1String(typed));
        QTest::keyClick(size->lineEdit(), Qt::Key_Return);
        selectall();
        EXPECT_DOUBLE_EQ(edit()->currentCharFormat().fontPointSize(), 10) << typed;
    }
    size->lineEdit()->selectAll();
    QTest::keyClicks(size->lineEdit(), QStringLiteral("14"));
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    // After a size is accepted, focus goes back to the editor; when the window is not active there
    // may be no focus widget at all.
    EXPECT_TRUE(edit()->hasFocus() || !QApplication::focusWidget());
    EXPECT_DOUBLE_EQ(edit()->document()->begin().begin().fragment().charFormat().fontPointSize(), 14);
    selectall();
    EXPECT_EQ(size->currentText(), QStringLiteral("14"));
    prompter.answer = mb::idno;
    form.close();
}

TEST_F(MemoFormTest, ZoomScalesTheTextWithoutChangingTheNote)
{
    open(path);
    auto *zoom = form.findChild<QSpinBox *>(QStringLiteral("SpinEdit1"));
    EXPECT_EQ(zoom->value(), 100);
    QTextDocument *doc = edit()->document();
    // The note's RTF before zooming, to prove zoom leaves the content alone.
    const QByteArray before = rtf::write(*doc);
    const qreal height = doc->documentLayout()->documentSize().height();

    zoom->setValue(200);
    EXPECT_EQ(edit()->zoom(), 200);
    // Doubling the zoom should nearly double the layout height; 1.6 allows for margins that do not
    // scale.
    EXPECT_GT(doc->documentLayout()->documentSize().height(), height * 1.6);
    EXPECT_FALSE(doc->isModified());
    // Zoom is display only: not modified, no undo step, and the same RTF.
    EXPECT_FALSE(doc->isUndoAvailable());
    EXPECT_EQ(rtf::write(*doc), before);

    zoom->setValue(5);
    // The spin box asks for 5 %, but the editor does not go below 25 %.
    EXPECT_EQ(edit()->zoom(), 25);

    // Ctrl and the wheel zoom too, and the box follows within its timer's tick.
    zoom->setValue(100);
    // One notch is 120 in the angle delta; with Ctrl it zooms one step, 100 to 110.
    QWheelEvent wheel(QPointF(10, 10), edit()->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit()->viewport(), &wheel);
    EXPECT_EQ(edit()->zoom(), 110);
    // The box is updated from a timer, so the test waits up to ten seconds for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return zoom->value() == 110; }, 10000));
    EXPECT_FALSE(doc->isModified());

    // The next show starts at 100 %.
    form.close();
    // Zoom is not kept between shows; each open starts at 100.
    open(path);
    EXPECT_EQ(edit()->zoom(), 100);
    EXPECT_EQ(zoom->value(), 100);
    form.close();
}

TEST_F(MemoFormTest, WebAddressesOpenOnALeftClickOnly)
{
    open(path);
    // Without a context menu a right click cannot open a menu that would block the test.
    edit()->setContextMenuPolicy(Qt::NoContextMenu);
    QTextCursor at(edit()->document());
    at.setPosition(int(QStringLiteral("\u010ctvrtek: see www.ex").size()));
    // Two pixels left of the cursor's centre lands on the character just before it, inside the
    // address.
    const QPoint link = edit()->cursorRect(at).center() - QPoint(2, 0);
    QTest::mouseClick(edit()->viewport(), Qt::RightButton, {}, link);
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseClick(edit()->viewport(), Qt::LeftButton, {}, link);
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://www.example.org")});

    // Plain words open nothing.
    at.setPosition(3);
    QTest::mouseClick(edit()->viewport(), Qt::LeftButton, {}, edit()->cursorRect(at).center());
    EXPECT_EQ(opened.size(), 1);
    // Clicking a link edits nothing.
    EXPECT_FALSE(edit()->document()->isModified());
    form.close();
}

TEST_F(MemoFormTest, DateFindAndNotFound)
{
    open(path);
    // Inserts the fixed clock's date in the settings' date format at the cursor, the start of the
    // note.
    button("ToolButton13")->click();
    const QString today = formatdate(settings.text(Setting::dateformat), QDate(2024, 3, 1));
    EXPECT_TRUE(edit()->toPlainText().startsWith(today));
    edit()->undo();
    // The whole date insert is a single undo step.
    EXPECT_TRUE(edit()->toPlainText().startsWith(QStringLiteral("\u010ctvrtek"))) << "one undo step";

    // The find dialog starts from the selection and finds the next one.
    QTextCursor c = edit()->textCursor();
    c.setPosition(0);
    c.setPosition(3, QTextCursor::KeepAnchor);
    // The first three characters selected; the find dialog takes them as its starting text.
    edit()->setTextCursor(c);
    QTest::keyClick(edit(), Qt::Key_F, Qt::ControlModifier);
    auto *find = form.findChild<MemoFindDialog *>(QStringLiteral("FindDialog1"));
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    EXPECT_EQ(find->findtext(), QStringLiteral("\u010ctv"));
    find->findChild<QLineEdit *>(QStringLiteral("findtext"))->setText(QStringLiteral("line"));
    find->findChild<QPushButton *>(QStringLiteral("findnext"))->click();
    // Find next selects the only match, in second line.
    EXPECT_EQ(edit()->textCursor().selectedText(), QStringLiteral("line"));
    EXPECT_TRUE(prompter.boxes.empty());
    find->findChild<QPushButton *>(QStringLiteral("findnext"))->click();
    ASSERT_EQ(prompter.boxes.size(), 1u);
    // There is no later match, and the search does not go round, so an information box says so.
    EXPECT_EQ(prompter.boxes[0].text, Tmemoform::notfoundtext);
    EXPECT_EQ(prompter.boxes[0].caption, Tmemoform::notfoundcaption);
    EXPECT_EQ(prompter.boxes[0].flags, mb::iconinformation);

    // Replace starts with the selection in both boxes.
    QTest::keyClick(edit(), Qt::Key_H, Qt::ControlModifier);
    auto *replace = form.findChild<MemoFindDialog *>(QStringLiteral("ReplaceDialog1"));
    ASSERT_NE(replace, nullptr);
    EXPECT_EQ(replace->findtext(), QStringLiteral("line"));
    // Both the find and the replace box start from the selection, line.
    EXPECT_EQ(replace->replacement(), QStringLiteral("line"));
    replace->findChild<QLineEdit *>(QStringLiteral("replacetext"))->setText(QStringLiteral("row"));
    replace->findChild<QPushButton *>(QStringLiteral("replaceall"))->click();
    EXPECT_TRUE(edit()->toPlainText().contains(QStringLiteral("second row")));
    prompter.answer = mb::idno;
    form.close();
    // The replace dialog is closed together with the form.
    EXPECT_FALSE(replace->isVisible());
}

TEST_F(MemoFormTest, PasteKeepsOnlyWhatNotesStore)
{
    open(path);
    QTextCursor c = edit()->textCursor();
    c.movePosition(QTextCursor::End);
    edit()->setTextCursor(c);

    // The clipboard takes ownership of the mime data, which is why it is created with new and
    // never deleted.
    auto *html = new QMimeData;
    html->setHtml(QStringLiteral("<b style='font-size:40pt'>web</b>"));
    html->setText(QStringLiteral("web"));
    QApplication::clipboard()->setMimeData(html);
    edit()->paste();
    QTextBlock last = edit()->document()->lastBlock();
    EXPECT_EQ(last.text(), QStringLiteral("web"));
    // HTML is pasted as plain text: the bold and the 40 points are dropped and the text gets the
    // note's 10 points.
    EXPECT_NE(last.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(last.begin().fragment().charFormat().fontPointSize(), 10);

    auto *rich = new QMimeData;
    rich->setData(QStringLiteral("text/rtf"), "{\\rtf1 {\\b bold}}");
    rich->setText(QStringLiteral("bold"));
    QApplication::clipboard()->setMimeData(rich);
    edit()->paste();
    last = edit()->document()->lastBlock();
    EXPECT_EQ(last.text(), QStringLiteral("webbold"));
    // The first fragment is the plain web; the bold one after it must come from the RTF data.
    auto it = last.begin();
    ++it;
    ASSERT_FALSE(it.atEnd());
    EXPECT_EQ(it.fragment().charFormat().fontWeight(), QFont::Bold);

    // Copy and paste inside the note keeps the format through RTF.
    c = edit()->textCursor();
    c.setPosition(last.position() + 3);
    // Positions 3 to 7 of webbold select bold.
    c.setPosition(last.position() + 7, QTextCursor::KeepAnchor);
    edit()->setTextCursor(c);
    edit()->copy();
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/rtf")));
    // Copying from the note offers RTF and no HTML, so pasting it back goes through the RTF path.
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasHtml());
    c.movePosition(QTextCursor::Start);
    edit()->setTextCursor(c);
    edit()->paste();
    EXPECT_EQ(edit()->document()->begin().begin().fragment().text(), QStringLiteral("bold"));
    EXPECT_EQ(edit()->document()->begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    prompter.answer = mb::idno;
    form.close();
}

TEST_F(MemoFormTest, PrintsWithTheCaptionAsTitle)
{
    open(path);
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    // A replacement for the printer setup dialog that sends the output to a PDF file instead of
    // asking.
    printing::setsetupdialog([&](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    button("ToolButton18")->click();
    ASSERT_TRUE(readfile(pdf));
    // The PDF carries the window title as the page title; pdftext gives the form the text takes
    // inside the file.
    EXPECT_TRUE(readfile(pdf)->contains(pdftext("plan - Built-in editor")));

    // A setup dialog that returns false is a cancelled print, and no file is made.
    printing::setsetupdialog([](QPrinter &, QWidget *) { return false; }); // cancelled
    QFile::remove(pdf);
    button("ToolButton18")->click();
    EXPECT_FALSE(QFile::exists(pdf));
    printing::setsetupdialog({});
    // The printer object is shared, so its output file is cleared before the next test prints.
    printing::printer().setOutputFileName(QString());
    form.close();
}

TEST_F(MemoFormTest, ANoteThatCannotBeReadIsReportedAndNeverWritten)
{
    const QString missing = dir.filePath(QStringLiteral("missing.rtf"));
    // A note that does not exist shows an Error box and the form closes itself, later rather than
    // at once.
    open(missing);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].caption, QStringLiteral("Error"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 10000));
    // Failing to read must not create the file by saving.
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(MemoFormTest, TheFontBoxListsEachFaceOnceInOrderAndAFaceThisSystemLacksInItsPlace)
{
    auto *fonts = form.findChild<QComboBox *>(QStringLiteral("ComboBox2"));
    ASSERT_NE(fonts, nullptr);
    const auto items = [fonts] {
        QStringList out;
        for (int i = 0; i < fonts->count(); ++i)
            out << fonts->itemText(i);
        return out;
    };
    const auto expectsorted = [&](const char *when) {
        const QStringList listed = items();
        // The box order must already match the program's alphabetical sort and hold each face
        // once, with no face carrying a trailing bracket.
        QStringList sorted = listed;
        sortalphabetically(sorted);
        EXPECT_EQ(listed, sorted) << when;
        EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()).size(), listed.size()) << when;
        for (const QString &face : listed)
            EXPECT_FALSE(face.endsWith(u']')) << face.toStdString();
    };
    expectsorted("at creation");

    // Faces this system lacks, one of them near the start of the alphabet and one differing only
    // in case from the first.
    for (const char *face : {"No Such Face Here", "Aaa Missing", "no such face here"}) {
        writefile(path, QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil ") + face + ";}}\\f0\\fs20 text\\par}");
        open(path);
        QTextCursor inside = edit()->textCursor();
        // Position 2 lies inside text, which uses the missing face.
        inside.setPosition(2);
        edit()->setTextCursor(inside);
        EXPECT_EQ(fonts->currentText(), QLatin1String(face));
        EXPECT_EQ(items().count(QLatin1String(face)), 1);
        expectsorted(face);
        form.close();
    }
    // Showing a missing face in the box neither modifies the note nor asks on closing.
    EXPECT_TRUE(prompter.questions.empty()) << "showing the face changes nothing";
}

TEST_F(MemoFormTest, EachNoteStartsFromItsOwnFormatNotThePreviousNotes)
{
    // The first note: the cursor left in red underlined Calibri 11.
    writefile(path, "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Calibri;}}"
                    "{\\colortbl ;\\red255\\green0\\blue0;}\\f0\\fs20 plain {\\f1\\fs22\\cf1\\ul red words}\\par}");
    open(path);
    QTest::keyClick(edit(), Qt::Key_End);
    ASSERT_TRUE(edit()->currentCharFormat().fontUnderline());
    ASSERT_TRUE(button("ToolButton3")->isChecked());
    form.close();

    // A new note: typing gives Arial 10 black, and the toolbar says so.
    const QString fresh = dir.filePath(QStringLiteral("fresh.rtf"));
    writefile(fresh, rtf::emptynote());
    open(fresh);
    // A new note must not carry the last note's underline, face or size into the toolbar.
    EXPECT_FALSE(button("ToolButton3")->isChecked());
    EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("ComboBox2"))->currentText(), QStringLiteral("Arial"));
    EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->currentText(), QStringLiteral("10"));
    type(QStringLiteral("new"));
    const QTextCharFormat typed = edit()->document()->begin().begin().fragment().charFormat();
    EXPECT_FALSE(typed.fontUnderline());
    // Typing into the new note uses Arial 10 in black, not the format the previous note ended in.
    EXPECT_EQ(typed.fontFamilies().toStringList(), QStringList({"Arial"}));
    EXPECT_DOUBLE_EQ(typed.fontPointSize(), 10);
    EXPECT_EQ(typed.foreground().color(), QColor(Qt::black));
    QTest::keyClick(edit(), Qt::Key_S, Qt::ControlModifier);
    form.close();

    // Another note shows its own first character's format, bold 14.
    writefile(path, "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs28\\b bold\\b0  plain\\par}");
    open(path);
    EXPECT_TRUE(button("ToolButton1")->isChecked());
    EXPECT_FALSE(button("ToolButton3")->isChecked());
    EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->currentText(), QStringLiteral("14"));
    form.close();
}

TEST(Memo, PrintsTheNoteWithItsTitle)
{
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("note.pdf"));
    printer.setOutputFileName(pdf);
    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("Printed note"), rtf::defaultformat());
    // memo::print names the print job after the title and prints the title into the document.
    memo::print(doc, printer, QStringLiteral("plan - Built-in editor"));
    EXPECT_EQ(printer.docName(), QStringLiteral("plan - Built-in editor"));
    const std::optional<QByteArray> out = readfile(pdf);
    ASSERT_TRUE(out);
    // The output is a real PDF file, which starts with %PDF.
    EXPECT_TRUE(out->startsWith("%PDF"));
    EXPECT_TRUE(out->contains(pdftext("plan - Built-in editor"))) << "the title goes into the document";
}
