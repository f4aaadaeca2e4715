/*
 * Splits a date or time display format into its pieces, and finds which section a cursor or
 * selection in a field's text starts in by writing the field's current value out piece by piece
 * with the field's locale and noting where each section lands. startattypedsection uses that
 * before a printable key reaches the field: when the selection reaches past the section it starts
 * in, that section alone is selected first. TimePicker calls it ahead of the base key handling,
 * and DatePicker uses the same functions.
 */
#include "widgets/ui/timepicker.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// One section of the format and its characters [start, end) in the written-out text.
struct Span
{
    QDateTimeEdit::Section section;
    int start, end;
};

QDateTimeEdit::Section sectionof(QChar letter)
{
    switch (letter.unicode()) {
    case 'd': return QDateTimeEdit::DaySection;
    case 'M': return QDateTimeEdit::MonthSection;
    case 'y': return QDateTimeEdit::YearSection;
    case 'H':
    case 'h': return QDateTimeEdit::HourSection;
    case 'm': return QDateTimeEdit::MinuteSection;
    case 's': return QDateTimeEdit::SecondSection;
    case 'z': return QDateTimeEdit::MSecSection;
    case 'a':
    case 'A':
    case 'p':
    case 'P': return QDateTimeEdit::AmPmSection;
    default: return QDateTimeEdit::NoSection;
    }
}

// Where each section of the field's format stands in `text`, the field's
// value written out piece by piece; empty when `text` is not that.
QList<Span> sectionspans(const QDateTimeEdit &field, const QString &text)
{
    const QDateTime value = field.dateTime();
    QList<Span> spans;
    QString written;
    for (const FormatPiece &piece : formatpieces(field.displayFormat())) {
        const bool quoted = piece.pattern.startsWith(QLatin1Char('\''));
        const int start = int(written.size());
        // Sections and quoted text go through the locale so their length matches what the field
        // shows; other separators are copied as they stand.
        written += piece.section != QDateTimeEdit::NoSection || quoted
                       ? field.locale().toString(value, piece.pattern)
                       : piece.pattern;
        if (piece.section != QDateTimeEdit::NoSection)
            spans.push_back({piece.section, start, int(written.size())});
    }
    return written == text ? spans : QList<Span>();
}

} // namespace

QList<FormatPiece> formatpieces(const QString &format)
{
    QList<FormatPiece> pieces;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype run = 1;
        if (c == QLatin1Char('\'')) { // a quoted literal, '' for a quote
            const qsizetype close = format.indexOf(QLatin1Char('\''), i + 1);
            // A quote with no closing one takes the rest of the format; for "''" the closing quote
            // is at i + 1, so the run is 2.
            run = (close < 0 ? format.size() : close + 1) - i;
        } else {
            // A run of one letter is one piece: "dd.MM" gives "dd", "." and "MM".
            while (i + run < format.size() && format.at(i + run) == c)
                ++run;
        }
        pieces.push_back({format.mid(i, run), c == QLatin1Char('\'') ? QDateTimeEdit::NoSection : sectionof(c)});
        i += run;
    }
    return pieces;
}

QDateTimeEdit::Section typedsection(const QDateTimeEdit &field, const QLineEdit &line, int *end)
{
    const int start = line.hasSelectedText() ? line.selectionStart() : line.cursorPosition();
    for (const Span &span : sectionspans(field, line.text())) {
        // The first section ending after the start is chosen, so a start on a separator lands in
        // the next section: in "12:30", start 2 (the colon) is not below the hours' end 2 but is
        // below the minutes' end 5.
        if (start < span.end) {
            if (end)
                *end = span.end;
            return span.section;
        }
    }
    return QDateTimeEdit::NoSection;
}

void startattypedsection(QDateTimeEdit &field, const QLineEdit &line, const QKeyEvent &event)
{
    const QString typed = event.text();
    const bool key = typed.size() == 1 && typed.at(0).isPrint()
                     && !(event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (!key || !line.hasSelectedText())
        return;
    // A selection within one section is replaced as the field does it; one
    // that reaches over a separator starts at the section it starts in.
    int end = 0;
    const QDateTimeEdit::Section section = typedsection(field, line, &end);
    // With all of "12:30" selected, the start 0 gives the hours, ending at 2; the selection ends
    // at 5, past 2, so the hours alone are selected and the typing starts there.
    if (section != QDateTimeEdit::NoSection && line.selectionStart() + line.selectedText().size() > end)
        field.setSelectedSection(section);
}

TimePicker::TimePicker(QWidget *parent) : QTimeEdit(parent) {}

void TimePicker::keyPressEvent(QKeyEvent *event)
{
    startattypedsection(*this, *lineEdit(), *event);
    QTimeEdit::keyPressEvent(event);
}
