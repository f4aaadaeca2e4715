#include "widgets/ui/datepicker.h"

#include "widgets/ui/timepicker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// For each field of a display format, in order: whether it is a weekday's
// name ("ddd", "dddd").
QList<bool> weekdayfields(const QString &format)
{
    QList<bool> fields;
    for (const FormatPiece &piece : formatpieces(format)) {
        if (piece.section != QDateTimeEdit::NoSection)
            fields << (piece.section == QDateTimeEdit::DaySection && piece.pattern.size() >= 3);
    }
    return fields;
}

} // namespace

DatePicker::DatePicker(QWidget *parent) : QDateEdit(parent)
{
    connect(this, &QAbstractSpinBox::editingFinished, this, &DatePicker::showwhole);
}

QString DatePicker::withoutweekday(const QString &format)
{
    static const QRegularExpression name(QStringLiteral("d{3,4}[^A-Za-z']*"));
    QString out = format;
    out.remove(name);
    // A name at the end leaves the separators before it.
    while (!out.isEmpty() && !out.back().isLetter() && out.back() != QLatin1Char('\''))
        out.chop(1);
    return out.isEmpty() ? format : out;
}

void DatePicker::setformat(const QString &format)
{
    whole_ = format;
    typing_ = withoutweekday(format);
    setDisplayFormat(format);
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool erase = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    const bool key = (erase || (typed.size() == 1 && typed.at(0).isPrint()))
                     && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (key && typing_ != whole_ && displayFormat() == whole_) {
        // The section typed into keeps its place; the weekday's name leads
        // to the day.
        const Section section = typedsection(*this, *lineEdit());
        setDisplayFormat(typing_);
        setSelectedSection(section != NoSection ? section : sectionAt(0));
    } else {
        startattypedsection(*this, *lineEdit(), *event);
    }
    QDateEdit::keyPressEvent(event);
}

void DatePicker::hideEvent(QHideEvent *event)
{
    showwhole();
    QDateEdit::hideEvent(event);
}

void DatePicker::showwhole()
{
    if (whole_.isEmpty() || displayFormat() == whole_)
        return;
    // The field keeps its selection by characters, which the name shifts:
    // the field that was being typed into stays the one selected.
    const int typed = currentSectionIndex();
    const bool selected = lineEdit()->hasSelectedText();
    const int length = int(sectionText(currentSection()).size());
    setDisplayFormat(whole_);
    const QList<bool> named = weekdayfields(whole_);
    for (int i = 0, others = 0; i < named.size(); ++i) {
        if (named.at(i) || others++ != typed)
            continue;
        setCurrentSectionIndex(i);
        if (selected)
            lineEdit()->setSelection(lineEdit()->cursorPosition(), length);
        break;
    }
}
