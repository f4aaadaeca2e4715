/*
 * The note editor dialog and its rich-text control. MemoEdit extends QTextEdit in several ways. It
 * zooms by laying text out for ZoomDevice, a paint device whose resolution scales with the zoom.
 * Pasting accepts only RTF or plain text, and copying writes RTF plus plain text. Clicks on web
 * addresses, which WebLinkHighlighter underlines, become the urlclicked signal. Tmemoform builds
 * the toolbar and boxes around one MemoEdit, loads the note from memopath on each non-spontaneous
 * show and saves it through memo::save. RichEdit1SelectionChange runs on every cursor, selection
 * or format change to keep the toolbar in step, and a 500 ms timer copies the control's zoom into
 * the zoom box.
 */
#include "organizer/ui/noteeditor.h"

#include "database/settings.h"
#include "organizer/memo.h"
#include "platform/clock.h"
#include "platform/collate.h"
#include "platform/dateformat.h"
#include "platform/fonts.h"
#include "platform/pictures.h"
#include "platform/prompter.h"
#include "platform/shell.h"
#include "platform/ui/icons.h"
#include "platform/ui/printer.h"
#include "widgets/language.h"
#include "widgets/ui/colorbox.h"
#include "widgets/ui/framedbox.h"
#include "widgets/ui/translation.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

// Web addresses shown as links; the document's own formats stay untouched.
class WebLinkHighlighter : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    // Runs for each block whose text changes. setFormat only overlays the look during layout, so
    // the link colour and underline never enter the document's formats or a saved note.
    void highlightBlock(const QString &text) override
    {
        if (text.size() < 4)
            return;
        QTextCharFormat link;
        link.setForeground(QColor(0, 0, 0xEE));
        link.setFontUnderline(true);
        // Each Link gives a start and length within this block's text, so the range formatted is
        // in block offsets.
        for (const memo::Link &l : memo::weblinks(text))
            setFormat(l.start, l.length, link);
    }
};

// The document is const here: printing changes neither the note nor its modified flag.
void memo::print(const QTextDocument &document, QPrinter &printer, const QString &title)
{
    // The title becomes the print job's document name.
    printer.setDocName(title);
    // Printing lays out a copy at the printer's resolution, so the editor's
    // zoom stays on the screen.
    document.print(&printer);
}

namespace {

// The order matters twice. insertFromMimeData takes the first type the source has, and
// createMimeDataFromSelection writes only entries 0 and 1.
const QStringList &rtfmimetypes()
{
    static const QStringList types = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                      QStringLiteral("text/richtext")};
    return types;
}

// The selected text up to its first paragraph break: what the find boxes start with.
QString selectedline(const QTextCursor &cursor)
{
    // QTextCursor::selectedText marks paragraph breaks with U+2029. A selection "abc", a break,
    // then "def" gives "abc", and no selection gives an empty string.
    return cursor.selectedText().section(QChar::ParagraphSeparator, 0, 0);
}

} // namespace

// ---------------------------------------------------------------- MemoEdit

int ZoomDevice::metric(PaintDeviceMetric metric) const
{
    // The text layout reads its resolution from here to turn point sizes into pixels. At 192 dpi a
    // 12 pt font lays out 32 pixels high, against 16 at 96 dpi.
    switch (metric) {
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi_;
    // A ratio of 1 means the layout applies no second scale on top of the chosen resolution.
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    case PdmDepth:
        return 32;
    default:
        return 1; // a one-pixel device: nothing is ever painted on it
    }
}

// The highlighter is attached to the control's first document, so links show even before any note
// is set.
MemoEdit::MemoEdit(QWidget *parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("RichEdit1"));
    // Text with no face or size of its own falls back to this font. RichEdit1SelectionChange also
    // reads it when a format names neither.
    document()->setDefaultFont(rtf::defaultfont());
    // Owned by the editor: a note's document, and what it owns, goes with the note.
    links_ = new WebLinkHighlighter(static_cast<QObject *>(this));
    links_->setDocument(document());
}

void MemoEdit::setnote(QTextDocument *note)
{
    // The highlighter lets go of the outgoing document before the swap, so it holds no pointer to
    // the note being replaced.
    links_->setDocument(nullptr);
    // Parenting the note to the editor ties its lifetime to the editor and lets the next setnote
    // dispose of it.
    note->setParent(this);
    setDocument(note); // a previous note, a child of this, is deleted
    // The control keeps the old cursor's format for new text: each note
    // starts from its own first character's.
    setTextCursor(QTextCursor(note));
    // The highlighter is re-attached only after the swap, so the new note's addresses get marked.
    links_->setDocument(note);
    // A new document has a fresh layout with no zoom device, so the current zoom must be applied
    // to it again.
    applyzoom();
}

void MemoEdit::setzoom(int percent)
{
    // Values outside the range are pulled in: 450 becomes 400 and 20 becomes 25.
    percent = std::clamp(percent, minzoom, maxzoom);
    // Without this early return, an unchanged value would trigger a full relayout. It also ends
    // the round trip from Timer1Timer through SpinEdit1Change back here.
    if (percent == zoom_)
        return;
    zoom_ = percent;
    applyzoom();
}

void MemoEdit::applyzoom()
{
    // Text is laid out for a device of zoomed resolution: every size in
    // points, explicit or not, grows with it, while the formats stay.
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    // At 100 percent the layout returns to the screen's own resolution.
    if (zoom_ == 100) {
        layout->setPaintDevice(nullptr);
    } else {
        // The resolution is rounded to the nearest dot. A 96 dpi screen at 150 percent gives
        // (14400 + 50) / 100 = 144, and at 33 percent gives (3168 + 50) / 100 = 32.
        zoomdevice_.setdpi((logicalDpiY() * zoom_ + 50) / 100);
        layout->setPaintDevice(&zoomdevice_);
    }
    // The layout keeps its old line breaks until told otherwise. Marking every character dirty
    // relays the whole document at the new resolution.
    document()->markContentsDirty(0, document()->characterCount());
    ensureCursorVisible();
}

// Accepts exactly what insertFromMimeData can take. A source with neither an RTF type nor text,
// such as only an image, is refused.
bool MemoEdit::canInsertFromMimeData(const QMimeData *source) const
{
    for (const QString &type : rtfmimetypes()) {
        if (source->hasFormat(type))
            return true;
    }
    return source->hasText();
}

void MemoEdit::insertFromMimeData(const QMimeData *source)
{
    // Only what notes can store comes in: rich text through our reader,
    // everything else as plain text in the current format.
    for (const QString &type : rtfmimetypes()) {
        // The first RTF type found in rtfmimetypes order is read, and the rest are ignored.
        if (source->hasFormat(type)) {
            // rtf::read parses into a scratch document. Its content then enters the note as a
            // fragment at the cursor.
            QTextDocument pasted;
            rtf::read(source->data(type), pasted);
            textCursor().insertFragment(QTextDocumentFragment(&pasted));
            ensureCursorVisible();
            return;
        }
    }
    // Plain text takes the cursor's current character format.
    if (source->hasText())
        insertPlainText(source->text());
}

// The selection is copied into a scratch document so rtf::write gets a whole document. The same
// bytes go under the first two RTF types, text/richtext is not written, and plain text is added
// for other programs.
QMimeData *MemoEdit::createMimeDataFromSelection() const
{
    const QTextDocumentFragment selection = textCursor().selection();
    QTextDocument copy;
    QTextCursor(&copy).insertFragment(selection);
    const QByteArray data = rtf::write(copy);
    auto *mime = new QMimeData;
    mime->setData(rtfmimetypes().at(0), data);
    mime->setData(rtfmimetypes().at(1), data);
    mime->setText(selection.toPlainText());
    return mime;
}

void MemoEdit::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // angleDelta counts eighths of a degree, 120 per notch. A delta of 240 gives 2 steps, or
        // +20 percent. Finer deltas under 120 give 0 and are dropped, not summed.
        const int steps = event->angleDelta().y() / 120;
        if (steps != 0)
            setzoom(zoom_ + 10 * steps);
        // The event is accepted even at 0 steps, so Ctrl with the wheel never scrolls.
        event->accept();
        return;
    }
    QTextEdit::wheelEvent(event);
}

void MemoEdit::keyPressEvent(QKeyEvent *event)
{
    // Ctrl and "+" zooms in also where "+" needs Shift, and on the "=" key under it.
    const bool ctrlplus = (event->modifiers() & Qt::ControlModifier) &&
                          (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal);
    // Zoom keys are handled before QTextEdit sees them.
    if (event->matches(QKeySequence::ZoomIn) || ctrlplus) {
        setzoom(zoom_ + 10);
        return;
    }
    if (event->matches(QKeySequence::ZoomOut)) {
        setzoom(zoom_ - 10);
        return;
    }
    // A read-only control passes Enter on to QTextEdit.
    if (event->matches(QKeySequence::InsertParagraphSeparator) && !isReadOnly()) {
        newparagraph();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void MemoEdit::newparagraph()
{
    // Qt's own Enter on an empty paragraph only resets its format when that
    // differs from the default, which every loaded paragraph's does: nothing
    // is inserted and the text falls back to the default face. Here each
    // Enter makes a paragraph in the format the user was typing in.
    QTextCursor cursor = textCursor();
    // Only an empty list item with no selection ends the list. A list item with text, or any
    // selection, gets a new paragraph instead.
    if (!cursor.hasSelection() && cursor.currentList() && cursor.block().text().isEmpty()) {
        memo::togglebullets(cursor); // Enter on an empty item ends the list
        // Toggling bullets does not move the cursor, so without this signal nothing would refresh
        // the bullets button.
        emit cursorPositionChanged(); // the cursor stays, but its paragraph changed
    } else {
        // The cursor's charFormat is that of the character before it: the format the user was
        // typing in.
        const QTextCharFormat typing = cursor.charFormat();
        // The block format is repeated, so alignment and indent carry over to the new paragraph.
        cursor.insertBlock(cursor.blockFormat(), typing);
        // Hands the moved cursor, with its typing format, back to the control.
        setTextCursor(cursor);
    }
    ensureCursorVisible();
}

void MemoEdit::mousePressEvent(QMouseEvent *event)
{
    // The press point is kept so the release can tell a click from a drag.
    pressedat_ = event->position().toPoint();
    QTextEdit::mousePressEvent(event);
}

void MemoEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    // Manhattan distance is compared with the platform's drag threshold. A move of 3 right and 2
    // down counts as 5.
    if ((at - pressedat_).manhattanLength() >= QApplication::startDragDistance())
        return; // a selection was dragged, not a click
    // The event is in viewport coordinates, and adding the scroll offsets turns it into layout
    // coordinates.
    const QPoint indocument = at + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // ExactHit gives -1 for a click that lands on no text, such as past the end of a line.
    const int position = document()->documentLayout()->hitTest(indocument, Qt::ExactHit);
    if (position < 0)
        return;
    const QTextBlock block = document()->findBlock(position);
    const int offset = position - block.position();
    QString address = memo::weblinkat(block.text(), offset);
    // hitTest gives a position between characters. A click on the right half of an address's last
    // character yields the position after it, so the offset one back is tried too.
    if (address.isEmpty() && offset > 0)
        address = memo::weblinkat(block.text(), offset - 1);
    // Every button is reported, and RichEdit1URLClick decides what to do with each.
    if (!address.isEmpty())
        emit urlclicked(address, event->button());
}

// ---------------------------------------------------------------- Tmemoform

Tmemoform::Tmemoform(Settings &settings, Clock &clock, QWidget *parent)
    : QDialog(parent), settings_(settings), clock_(clock)
{
    setObjectName(QStringLiteral("memoform"));
    setModal(true);
    setresizabledialogframe(this);
    // The window starts at 543 by 412, and the user may shrink it to no less than 480 by 250.
    resize(543, 412);
    setMinimumSize(480, 250);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    auto *band = new FramedBox(this);
    auto *bandrows = band->insidelayout<QVBoxLayout>();
    bandrows->setSpacing(4);
    column->addWidget(band);

    auto *textbox = new FramedBox(this);
    auto *textlayout = textbox->insidelayout<QVBoxLayout>();
    // RichEdit1 must exist before buildtoolbar, which connects undo, redo and the clipboard
    // buttons straight to it.
    RichEdit1 = new MemoEdit(textbox);
    RichEdit1->setFrameShape(QFrame::NoFrame);
    textlayout->addWidget(RichEdit1);
    column->addWidget(textbox, 1);

    // The toolbar row is added before the boxes row, so it sits above it in the band.
    buildtoolbar(band);
    buildboxes(band);

    auto *okrow = new QHBoxLayout;
    okrow->addStretch(1);
    BitBtn1 = namedbutton("BitBtn1", QStringLiteral("OK"), this);
    // With autoDefault off, OK never becomes the default button when it takes focus, so Enter in
    // the dialog does not press it.
    BitBtn1->setAutoDefault(false);
    okrow->addWidget(BitBtn1);
    column->addLayout(okrow);
    connect(BitBtn1, &QPushButton::clicked, this, &Tmemoform::BitBtn1Click);

    // All three signals refresh the toolbar. currentCharFormatChanged also covers format changes
    // made without moving the cursor.
    connect(RichEdit1, &QTextEdit::cursorPositionChanged, this, &Tmemoform::RichEdit1SelectionChange);
    connect(RichEdit1, &QTextEdit::selectionChanged, this, &Tmemoform::RichEdit1SelectionChange);
    connect(RichEdit1, &QTextEdit::currentCharFormatChanged, this, &Tmemoform::RichEdit1SelectionChange);
    connect(RichEdit1, &MemoEdit::urlclicked, this, &Tmemoform::RichEdit1URLClick);

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &Tmemoform::Timer1Timer);
    // The timer is started here and never stopped in this file, so it also runs while the dialog
    // is hidden.
    Timer1->start();
}

// Every button is a 16 by 16 icon with a tooltip. The checkable ones show a format's on or off
// state.
QToolButton *Tmemoform::toolbutton(const char *name, const char *icon, const QString &hint, bool checkable)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(iconpixmap(QLatin1String(icon), QSize(16, 16))));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setCheckable(checkable);
    // The text keeps the focus, and with it its selection.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void Tmemoform::buildtoolbar(QWidget *band)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    // Puts a 6 pixel space between the button groups.
    auto gap = [row] { row->addSpacing(6); };

    ToolButton1 = toolbutton("ToolButton1", "memobold.svg", QStringLiteral("Tučné (CTRL+B)"), true);
    ToolButton2 = toolbutton("ToolButton2", "memoitalic.svg", QStringLiteral("Kurzíva (CTRL+I)"), true);
    ToolButton3 = toolbutton("ToolButton3", "memounderline.svg", QStringLiteral("Podtržené (CTRL+U)"), true);
    ToolButton17 = toolbutton("ToolButton17", "memostrike.svg", QStringLiteral("Přeškrtnuté"), true);
    ToolButton4 = toolbutton("ToolButton4", "memoalignleft.svg", QStringLiteral("Zarovnat vlevo (CTRL+L)"), true);
    ToolButton5 = toolbutton("ToolButton5", "memoaligncenter.svg", QStringLiteral("Zarovnat uprostřed (CTRL+E)"), true);
    ToolButton6 = toolbutton("ToolButton6", "memoalignright.svg", QStringLiteral("Zarovnat vpravo (CTRL+R)"), true);
    ToolButton7 = toolbutton("ToolButton7", "memobullets.svg", QStringLiteral("Odrážky"), true);
    QToolButton *save = toolbutton("ToolButton8", "memosave.svg", QStringLiteral("Uložit (CTRL+S)"), false);
    QToolButton *undo = toolbutton("ToolButton9", "memoundo.svg", QStringLiteral("Zpět (CTRL+Z)"), false);
    QToolButton *redo = toolbutton("ToolButton16", "memoredo.svg", QStringLiteral("Vpřed (CTRL+Y)"), false);
    QToolButton *cut = toolbutton("ToolButton10", "memocut.svg", QStringLiteral("Vyjmout (CTRL+X)"), false);
    QToolButton *copy = toolbutton("ToolButton11", "memocopy.svg", QStringLiteral("Kopírovat (CTRL+C)"), false);
    QToolButton *paste = toolbutton("ToolButton12", "memopaste.svg", QStringLiteral("Vložit (CTRL+V)"), false);
    QToolButton *date = toolbutton("ToolButton13", "memodate.svg", QStringLiteral("Vložit datum a čas"), false);
    QToolButton *find = toolbutton("ToolButton15", "memofind.svg", QStringLiteral("Najít (CTRL+F)"), false);
    QToolButton *replace = toolbutton("ToolButton14", "memoreplace.svg", QStringLiteral("Nahradit (CTRL+H)"), false);
    QToolButton *print = toolbutton("ToolButton18", "memoprint.svg", QStringLiteral("Tisk"), false);

    // The platform's alignment numbers: left 0, right 1, centre 2.
    ToolButton4->setProperty("tag", 0);
    ToolButton6->setProperty("tag", 1);
    ToolButton5->setProperty("tag", 2);

    for (QToolButton *b : {ToolButton1, ToolButton2, ToolButton3, ToolButton17})
        row->addWidget(b);
    gap();
    for (QToolButton *b : {ToolButton4, ToolButton5, ToolButton6, ToolButton7})
        row->addWidget(b);
    gap();
    for (QToolButton *b : {save, undo, redo})
        row->addWidget(b);
    gap();
    for (QToolButton *b : {cut, copy, paste, date})
        row->addWidget(b);
    gap();
    for (QToolButton *b : {find, replace, print})
        row->addWidget(b);
    row->addStretch(1);
    // The band's layout is the QVBoxLayout made in the constructor, so the cast holds.
    static_cast<QBoxLayout *>(band->layout())->addLayout(row);

    connect(ToolButton1, &QToolButton::clicked, this, &Tmemoform::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &Tmemoform::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &Tmemoform::ToolButton3Click);
    connect(ToolButton17, &QToolButton::clicked, this, &Tmemoform::ToolButton17Click);
    // Each button passes its own tag, so alignclick receives 0 for left, 1 for right and 2 for
    // centre.
    for (QToolButton *b : {ToolButton4, ToolButton5, ToolButton6})
        connect(b, &QToolButton::clicked, this, [this, b] { alignclick(b->property("tag").toInt()); });
    connect(ToolButton7, &QToolButton::clicked, this, &Tmemoform::ToolButton7Click);
    connect(save, &QToolButton::clicked, this, &Tmemoform::ToolButton8Click);
    // These five buttons go straight to the control's own slots, with no handler in this class.
    connect(undo, &QToolButton::clicked, RichEdit1, &QTextEdit::undo);
    connect(redo, &QToolButton::clicked, RichEdit1, &QTextEdit::redo);
    connect(cut, &QToolButton::clicked, RichEdit1, &QTextEdit::cut);
    connect(copy, &QToolButton::clicked, RichEdit1, &QTextEdit::copy);
    connect(paste, &QToolButton::clicked, RichEdit1, &QTextEdit::paste);
    connect(date, &QToolButton::clicked, this, &Tmemoform::ToolButton13Click);
    connect(find, &QToolButton::clicked, this, &Tmemoform::ToolButton15Click);
    connect(replace, &QToolButton::clicked, this, &Tmemoform::ToolButton14Click);
    connect(print, &QToolButton::clicked, this, &Tmemoform::ToolButton18Click);

    // Shortcuts the text control has no own use for run the buttons' clicks.
    const struct
    {
        QKeySequence keys;
        QToolButton *button;
    } shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_B), ToolButton1}, {QKeySequence(Qt::CTRL | Qt::Key_I), ToolButton2},
        {QKeySequence(Qt::CTRL | Qt::Key_U), ToolButton3}, {QKeySequence(Qt::CTRL | Qt::Key_L), ToolButton4},
        {QKeySequence(Qt::CTRL | Qt::Key_R), ToolButton6}, {QKeySequence(Qt::CTRL | Qt::Key_E), ToolButton5},
        {QKeySequence(Qt::CTRL | Qt::Key_S), save},        {QKeySequence(Qt::CTRL | Qt::Key_F), find},
        {QKeySequence(Qt::CTRL | Qt::Key_H), replace},     {QKeySequence(Qt::CTRL | Qt::Key_Y), redo},
    };
    // The actions belong to the dialog, so their shortcuts work while the text has focus.
    for (const auto &s : shortcuts) {
        auto *action = new QAction(this);
        action->setShortcut(s.keys);
        // click() toggles a checkable button before emitting clicked. Ctrl+B therefore flips
        // ToolButton1 first, and ToolButton1Click reads the new state.
        connect(action, &QAction::triggered, s.button, &QToolButton::click);
        addAction(action);
    }
}

void Tmemoform::buildboxes(QWidget *band)
{
    auto *row = new QHBoxLayout;
    ComboBox2 = new QComboBox(band);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setMinimumContentsLength(14);
    ComboBox2->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The boxes of fonts, sizes and colours are not translated: font names and
    // numbers are no texts, and the colour names stay as the editor's own.
    // FormCreate: the screen fonts, "Arial" selected.
    ComboBox2->addItems(fontboxfamilies(QFontDatabase::families()));
    // The match is exact and case-sensitive. Without "Arial", the box keeps the index addItems
    // left.
    const int arial = ComboBox2->findText(QStringLiteral("Arial"), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (arial >= 0)
        ComboBox2->setCurrentIndex(arial);

    ComboBox1 = new QComboBox(band);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMinimumContentsLength(4);
    // The box is editable, so sizes missing from this list can still be typed.
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        ComboBox1->addItem(QString::number(size));

    ColorBox1 = new ColorBox(band);
    ColorBox1->setObjectName(QStringLiteral("ColorBox1"));
    // Starts at black, the colour RichEdit1SelectionChange shows for text with no colour of its
    // own.
    ColorBox1->setcolour(0x000000);

    SpinEdit1 = new QSpinBox(band);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // The range matches MemoEdit's clamp, so the box can never show a zoom the control would
    // refuse.
    SpinEdit1->setRange(MemoEdit::minzoom, MemoEdit::maxzoom);
    SpinEdit1->setSingleStep(10);
    // This value is set before valueChanged is connected below, so building the form calls no
    // setzoom.
    SpinEdit1->setValue(100);
    SpinEdit1->setSuffix(QStringLiteral(" %"));
    SpinEdit1->setToolTip(QStringLiteral("Zvětšení"));

    // The stretch factors 3:1:2:1 share the row's width among font, size, colour and zoom.
    row->addWidget(ComboBox2, 3);
    row->addWidget(ComboBox1, 1);
    row->addWidget(ColorBox1, 2);
    row->addWidget(SpinEdit1, 1);
    static_cast<QBoxLayout *>(band->layout())->addLayout(row);

    // A size applies once it is picked or typed and confirmed with Enter, so
    // typing "12" does not first make the text one point high.
    connect(ComboBox1, &QComboBox::textActivated, this, &Tmemoform::ComboBox1Change);
    // activated fires even when the same face is picked again, which re-applies it to the
    // selection.
    connect(ComboBox2, &QComboBox::activated, this, &Tmemoform::ComboBox2Change);
    connect(ColorBox1, &ColorBox::colourchosen, this, &Tmemoform::ColorBox1Change);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &Tmemoform::SpinEdit1Change);
}

void Tmemoform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return; // back from the window manager, not a new show
    // The window is centred only on its first show, and later shows keep the user's position.
    if (!placed_) {
        placed_ = true;
        if (const QScreen *s = screen())
            move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    // The note is reloaded at every show, replacing whatever the editor held.
    FormShow();
}

void Tmemoform::FormShow()
{
    QString error;
    // The result is empty when loading fails, and error then holds the reason.
    std::optional<memo::Loaded> loaded = memo::load(memopath, &error);
    if (!loaded) {
        // Nothing to edit: an empty editor saved over the file would lose it.
        RichEdit1->setnote(new QTextDocument);
        trans_messagebox(loadfailed, {memopath, error}, QStringLiteral("Error"), mb::iconerror);
        // QDialog::done is called directly, so the override's question about unsaved changes is
        // skipped. Queuing lets the show finish before the dialog closes.
        QMetaObject::invokeMethod(this, [this] { QDialog::done(Rejected); }, Qt::QueuedConnection);
        return;
    }
    // What the reader dropped is kept for the save question. The reset makes each loaded note ask
    // again.
    dropped_ = loaded->dropped;
    droppedaccepted_ = false;
    // release hands the document to the editor, and setnote parents it there.
    RichEdit1->setnote(loaded->document.release());
    // Loading must not count as a change, or closing would ask to save.
    RichEdit1->document()->setModified(false);
    RichEdit1->setFocus();
    // Changing the box reaches setzoom only when its value differs. The next line sets the zoom
    // whether or not it did.
    SpinEdit1->setValue(100);
    RichEdit1->setzoom(100);
    // The toolbar and boxes show the format at the start of the freshly loaded note.
    RichEdit1SelectionChange();
}

// Returns true both when there is nothing to save and after a successful save.
bool Tmemoform::ToolButton8Click()
{
    QTextDocument *document = RichEdit1->document();
    if (!document->isModified())
        return true;
    // The question comes only while the note has dropped content the user has not yet accepted.
    // "No" leaves the note unsaved and returns false.
    if (dropped_.any() && !droppedaccepted_ && trans_confirmation(droppedquestion) != mb::idyes)
        return false;
    QString error;
    if (!memo::save(memopath, *document, &error)) {
        trans_messagebox(savefailed, {memopath, error}, QStringLiteral("Error"), mb::iconerror);
        return false;
    }
    // After one successful save the file no longer holds the dropped content, so the question is
    // not asked again for this load.
    droppedaccepted_ = true;
    document->setModified(false);
    return true;
}

void Tmemoform::BitBtn1Click()
{
    // Since the save just cleared the modified flag, done closes without asking.
    if (ToolButton8Click())
        done(Accepted);
}

void Tmemoform::done(int result)
{
    if (RichEdit1->document()->isModified()) {
        // This is a three-way answer. "No" falls through and closes, and the changes are lost.
        const int answer = prompter().confirmationorcancel(this, changedquestion);
        if (answer == mb::idcancel)
            return;
        if (answer == mb::idyes && !ToolButton8Click())
            return; // not saved: the changes stay in the editor
    }
    // The find and replace dialogs are separate windows with this form as parent, and they are
    // hidden so they do not stay on screen.
    for (QDialog *d : {static_cast<QDialog *>(finddialog_), static_cast<QDialog *>(replacedialog_)}) {
        if (d)
            d->hide();
    }
    QDialog::done(result);
}

void Tmemoform::ToolButton1Click()
{
    QTextCharFormat f;
    // The click has already toggled the button, so its checked state is the new weight. Only the
    // weight is merged, into the selection or the format of text typed next.
    f.setFontWeight(ToolButton1->isChecked() ? QFont::Bold : QFont::Normal);
    RichEdit1->mergeCurrentCharFormat(f);
}

void Tmemoform::ToolButton2Click()
{
    QTextCharFormat f;
    f.setFontItalic(ToolButton2->isChecked());
    RichEdit1->mergeCurrentCharFormat(f);
}

void Tmemoform::ToolButton3Click()
{
    QTextCharFormat f;
    f.setFontUnderline(ToolButton3->isChecked());
    RichEdit1->mergeCurrentCharFormat(f);
}

void Tmemoform::ToolButton17Click()
{
    QTextCharFormat f;
    f.setFontStrikeOut(ToolButton17->isChecked());
    RichEdit1->mergeCurrentCharFormat(f);
}

void Tmemoform::alignclick(int tag)
{
    // The table is indexed by the button tags from buildtoolbar: tag 2 gives centre. The clamp
    // keeps any other value inside the table.
    static constexpr Qt::Alignment bytag[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    RichEdit1->setAlignment(bytag[std::clamp(tag, 0, 2)]);
    // All three buttons are set, so exactly one stays checked, like radio buttons.
    ToolButton4->setChecked(tag == 0);
    ToolButton6->setChecked(tag == 1);
    ToolButton5->setChecked(tag == 2);
}

void Tmemoform::ToolButton7Click()
{
    // textCursor returns a copy, but it edits the same document.
    memo::togglebullets(RichEdit1->textCursor());
    // Toggling a list changes neither the cursor nor its character format, so no control signal
    // would refresh the bullets button.
    RichEdit1SelectionChange();
}

void Tmemoform::ToolButton13Click()
{
    QTextCursor cursor = RichEdit1->textCursor();
    // The date takes the format named in the settings. The text takes the cursor's current
    // character format.
    cursor.insertText(formatdate(settings_.text(Setting::dateformat), clock_.today()));
    // Moves the control's cursor past the inserted date.
    RichEdit1->setTextCursor(cursor);
}

void Tmemoform::ToolButton15Click()
{
    // The dialog is built once and kept, so it remembers its texts and options between uses.
    if (!finddialog_) {
        finddialog_ = new MemoFindDialog(false, this);
        connect(finddialog_, &MemoFindDialog::findnext, this, [this] { findnext(); });
    }
    // Only one of the two dialogs shows at a time.
    if (replacedialog_)
        replacedialog_->hide();
    // The find box starts with the first line of the selection, and the second box starts empty.
    finddialog_->start(selectedline(RichEdit1->textCursor()), QString());
    finddialog_->show();
    finddialog_->raise();
    finddialog_->activateWindow();
}

void Tmemoform::ToolButton14Click()
{
    if (!replacedialog_) {
        replacedialog_ = new MemoFindDialog(true, this);
        connect(replacedialog_, &MemoFindDialog::findnext, this, [this] { findnext(); });
        connect(replacedialog_, &MemoFindDialog::replace, this, &Tmemoform::replaceone);
        connect(replacedialog_, &MemoFindDialog::replaceall, this, &Tmemoform::replaceevery);
    }
    if (finddialog_)
        finddialog_->hide();
    const QString selected = selectedline(RichEdit1->textCursor());
    // Find and replacement both start as the selected line, ready to be edited into the new text.
    replacedialog_->start(selected, selected);
    replacedialog_->show();
    replacedialog_->raise();
    replacedialog_->activateWindow();
}

void Tmemoform::findnext()
{
    // A visible replace dialog takes precedence. Otherwise the find dialog is used, even when
    // hidden.
    const MemoFindDialog *d = replacedialog_ && replacedialog_->isVisible() ? replacedialog_ : finddialog_;
    if (!d)
        return;
    QTextCursor cursor = RichEdit1->textCursor();
    // The match is searched from the control's cursor. If none is found, the control's cursor
    // stays where it was.
    if (memo::findnext(cursor, d->findtext(), d->flags()))
        RichEdit1->setTextCursor(cursor);
    else
        RichEdit1TextNotFound();
}

void Tmemoform::replaceone()
{
    QTextCursor cursor = RichEdit1->textCursor();
    // When replaceselection returns true, the changed cursor is taken over. Either way findnext
    // then selects the next match, which the next click replaces.
    if (memo::replaceselection(cursor, replacedialog_->findtext(), replacedialog_->replacement(),
                               replacedialog_->flags()))
        RichEdit1->setTextCursor(cursor);
    findnext();
}

void Tmemoform::replaceevery()
{
    // A count of zero means nothing matched, which gets the same message as an unsuccessful find.
    if (memo::replaceall(*RichEdit1->document(), replacedialog_->findtext(), replacedialog_->replacement(),
                         replacedialog_->flags()) == 0)
        RichEdit1TextNotFound();
}

// A cancelled setup dialog prints nothing. The window title becomes the print job's name.
void Tmemoform::ToolButton18Click()
{
    // The printer chosen here is the one the other prints use too.
    if (printing::setupdialog(this))
        memo::print(*RichEdit1->document(), printing::printer(), windowTitle());
}

void Tmemoform::ComboBox1Change()
{
    // Text memo::fontsize cannot read as a size applies nothing. The box keeps the typed text
    // until the next selection change.
    if (const std::optional<int> size = memo::fontsize(ComboBox1->currentText())) {
        QTextCharFormat f;
        f.setFontPointSize(*size);
        RichEdit1->mergeCurrentCharFormat(f);
    }
    // Focus returns to the text either way, so typing can continue.
    RichEdit1->setFocus();
}

void Tmemoform::ComboBox2Change()
{
    QTextCharFormat f;
    // The family is set as a one-item list of faces.
    f.setFontFamilies(QStringList{ComboBox2->currentText()});
    RichEdit1->mergeCurrentCharFormat(f);
    RichEdit1->setFocus();
}

void Tmemoform::ColorBox1Change(qint32 colour)
{
    // wincolor converts the box's value, and RichEdit1SelectionChange converts back with
    // wincolorvalue.
    setselectedcolour(wincolor(quint32(colour)));
    RichEdit1->setFocus();
}

void Tmemoform::setselectedcolour(const QColor &colour)
{
    QTextCharFormat f;
    f.setForeground(colour);
    RichEdit1->mergeCurrentCharFormat(f);
}

void Tmemoform::SpinEdit1Change(int value)
{
    // setzoom clamps the value and ignores one that has not changed.
    RichEdit1->setzoom(value);
}

void Tmemoform::RichEdit1SelectionChange()
{
    const QTextCharFormat f = RichEdit1->currentCharFormat();
    // Any weight at or above Bold, such as Black, shows as bold.
    ToolButton1->setChecked(f.fontWeight() >= QFont::Bold);
    ToolButton2->setChecked(f.fontItalic());
    ToolButton3->setChecked(f.fontUnderline());
    ToolButton17->setChecked(f.fontStrikeOut());

    const Qt::Alignment align = RichEdit1->alignment() & Qt::AlignHorizontal_Mask;
    ToolButton5->setChecked(align & Qt::AlignHCenter);
    ToolButton6->setChecked(align & Qt::AlignRight);
    // Left is shown when none of centre, right or justify is set. Justified text therefore shows
    // no alignment button down.
    ToolButton4->setChecked(!(align & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify)));
    // Down for bullets only: a numbered paragraph has numbering, but no bullet.
    const QTextList *list = RichEdit1->textCursor().currentList();
    ToolButton7->setChecked(list && memo::isbulleted(*list));

    // fontPointSize is 0 when the format sets no size in points, and the default font's size
    // stands in.
    const double size = f.fontPointSize() > 0 ? f.fontPointSize() : RichEdit1->document()->defaultFont().pointSizeF();
    // setEditText does not emit textActivated, so showing the size here never applies it.
    ComboBox1->setEditText(memo::sizetext(size));

    // A format with no brush of its own is shown as black.
    const QColor colour = f.foreground().style() != Qt::NoBrush ? f.foreground().color() : QColor(Qt::black);
    ColorBox1->setcolour(wincolorvalue(colour));

    const QStringList families = f.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? RichEdit1->document()->defaultFont().family() : families.first();
    int row = ComboBox2->findText(family, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // ComboBox2's signals stay blocked until this method returns.
    const QSignalBlocker fontquiet(ComboBox2);
    // A face this system lacks ("Arial" of a note written elsewhere) is still
    // the note's face: the box names it rather than another one.
    if (row < 0 && !family.isEmpty()) {
        QStringList listed;
        for (int i = 0; i < ComboBox2->count(); ++i)
            listed << ComboBox2->itemText(i);
        // sortedplace finds where the face belongs among the listed names. The inserted entry
        // stays in the box for later notes too.
        row = int(sortedplace(listed, family));
        ComboBox2->insertItem(row, family);
    }
    // The row stays negative only when the format and the default font both name no face.
    if (row >= 0)
        ComboBox2->setCurrentIndex(row);
}

void Tmemoform::RichEdit1TextNotFound()
{
    prompter().messagebox(this, notfoundtext, notfoundcaption, mb::iconinformation);
}

void Tmemoform::RichEdit1URLClick(const QString &address, Qt::MouseButton button)
{
    // Only the left button opens the address, and other buttons are ignored.
    if (button == Qt::LeftButton)
        openwebpage(address);
}

// The check polls the control's zoom. Setting the box reaches setzoom with the same value, which
// returns at once.
void Tmemoform::Timer1Timer()
{
    // A zoom made with the wheel or the keyboard shows in the zoom box.
    if (SpinEdit1->value() != RichEdit1->zoom())
        SpinEdit1->setValue(RichEdit1->zoom());
}
