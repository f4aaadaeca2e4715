#pragma once
// A time picker that takes a time typed over a selection of its whole text
// (Ctrl+A, a drag across it): the typing starts at the first selected
// section, as in an empty field, instead of being refused by the hours and
// landing in the minutes.

#include <QTimeEdit>

class QLineEdit;

class TimePicker : public QTimeEdit
{
public:
    explicit TimePicker(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// A display format in its pieces, in order: each field ("dddd", "HH") with
// its section, and the text between them (quoted text as it is written,
// with its quotes) with none.
struct FormatPiece
{
    QString pattern;
    QDateTimeEdit::Section section;
};
QList<FormatPiece> formatpieces(const QString &format);

// Where a key typed into a time or date field starts: the section the
// selection (or the cursor) starts in, or the next one when it starts on a
// separator (the weekday's name counts as the day); NoSection when the text
// is not the field's value in its format. `end`, when given, gets where that
// section ends in the text.
QDateTimeEdit::Section typedsection(const QDateTimeEdit &field, const QLineEdit &line, int *end = nullptr);
// Before a key is typed over a selection that reaches across a separator:
// selects the section the typing starts at, as if the field were empty.
void startattypedsection(QDateTimeEdit &field, const QLineEdit &line, const QKeyEvent &event);
