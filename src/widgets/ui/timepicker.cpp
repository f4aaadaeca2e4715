#include "widgets/ui/timepicker.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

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
    const QString format = field.displayFormat();
    const QDateTime value = field.dateTime();
    QList<Span> spans;
    QString written;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) { // a quoted literal, '' for a quote
            const qsizetype close = format.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype stop = close < 0 ? format.size() : close + 1;
            written += field.locale().toString(value, format.mid(i, stop - i));
            i = stop;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        const QDateTimeEdit::Section section = sectionof(c);
        if (section == QDateTimeEdit::NoSection) {
            written += format.mid(i, run);
        } else {
            const int start = int(written.size());
            written += field.locale().toString(value, format.mid(i, run));
            spans.push_back({section, start, int(written.size())});
        }
        i += run;
    }
    return written == text ? spans : QList<Span>();
}

} // namespace

QDateTimeEdit::Section typedsection(const QDateTimeEdit &field, const QLineEdit &line, int *end)
{
    const int start = line.hasSelectedText() ? line.selectionStart() : line.cursorPosition();
    for (const Span &span : sectionspans(field, line.text())) {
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
    if (section != QDateTimeEdit::NoSection && line.selectionStart() + line.selectedText().size() > end)
        field.setSelectedSection(section);
}

TimePicker::TimePicker(QWidget *parent) : QTimeEdit(parent) {}

void TimePicker::keyPressEvent(QKeyEvent *event)
{
    startattypedsection(*this, *lineEdit(), *event);
    QTimeEdit::keyPressEvent(event);
}
