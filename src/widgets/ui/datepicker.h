#pragma once
// A date picker that takes a date typed over a selection, also where its
// format shows the weekday's name: a field showing the name refuses typed
// days and years (the name would no longer fit the date), so while a date
// is typed the name is left out, and it comes back, fitting the new date,
// when the typing is done (Enter, leaving the field).

#include <QDateEdit>

class DatePicker : public QDateEdit
{
public:
    explicit DatePicker(QWidget *parent = nullptr);

    // The format shown (in place of setDisplayFormat).
    void setformat(const QString &format);

    // `format` without the weekday's name and the separators it brings.
    static QString withoutweekday(const QString &format);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showwhole();

    QString whole_;
    QString typing_;
};
