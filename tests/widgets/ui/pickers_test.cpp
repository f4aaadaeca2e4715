// Time and date fields as a pupil types into them: over a selection, in
// English and Czech formats, with the weekday's name in the date.

#include "widgets/ui/datepicker.h"
#include "widgets/ui/timepicker.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A field in a window beside another control that takes the focus on Tab.
template <class Field>
struct Form
{
    QWidget window;
    Field *field = new Field(&window);
    QLineEdit *next = new QLineEdit(&window);

    Form()
    {
        auto *column = new QVBoxLayout(&window);
        column->addWidget(field);
        column->addWidget(next);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        field->setFocus();
    }
    QLineEdit *line() const { return field->template findChild<QLineEdit *>(); }
    // A double-click on the first character of `part` of the text.
    void doubleclick(const QString &part) const
    {
        const int at = int(line()->text().indexOf(part));
        EXPECT_GE(at, 0) << part.toStdString() << " in " << line()->text().toStdString();
        QLineEdit *edit = line();
        // The text starts after the frame's margin; a few pixels in is inside the part.
        const QPoint point(edit->fontMetrics().horizontalAdvance(edit->text().left(at)) + 6, edit->height() / 2);
        QTest::mouseDClick(edit, Qt::LeftButton, {}, point);
    }
};

} // namespace

TEST(Pickers, ATimeTypedOverTheWholeFieldIsTheTimeItHolds)
{
    for (const char *format : {"H:mm", "HH:mm"}) {
        Form<TimePicker> form;
        form.field->setDisplayFormat(QLatin1String(format));
        for (const auto &[typed, time] : {std::pair{"9:00", QTime(9, 0)}, std::pair{"15:17", QTime(15, 17)},
                                          std::pair{"0:05", QTime(0, 5)}}) {
            form.field->setTime(QTime(8, 0));
            QTest::keyClick(form.field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(form.field, QLatin1String(typed));
            QTest::keyClick(form.field, Qt::Key_Tab);
            EXPECT_EQ(form.field->time(), time) << format << " " << typed;
            form.field->setFocus();
        }
    }
}

TEST(Pickers, TheWeekdaysNameIsLeftOutOnlyWhileADateIsTyped)
{
    EXPECT_EQ(DatePicker::withoutweekday(QStringLiteral("dddd, MMMM d, yyyy")), QStringLiteral("MMMM d, yyyy"));
    EXPECT_EQ(DatePicker::withoutweekday(QStringLiteral("dddd d. MMMM yyyy")), QStringLiteral("d. MMMM yyyy"));
    EXPECT_EQ(DatePicker::withoutweekday(QStringLiteral("d. M. yyyy, ddd")), QStringLiteral("d. M. yyyy"));
    EXPECT_EQ(DatePicker::withoutweekday(QStringLiteral("dd.MM.yyyy")), QStringLiteral("dd.MM.yyyy"));
}

// Qt's field refuses a typed day or year while its text shows the weekday:
// the year typed here is the year it holds, and the name follows it.
TEST(Pickers, AYearTypedOverTheYearIsTheYearItHolds)
{
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Czech)}) {
        SCOPED_TRACE(locale.name().toStdString());
        Form<DatePicker> form;
        form.field->setLocale(locale);
        form.field->setformat(locale.dateFormat(QLocale::LongFormat));
        int changes = 0;
        QObject::connect(form.field, &QDateEdit::dateChanged, form.field, [&] { ++changes; });
        form.field->setDate(QDate(2026, 6, 15));
        changes = 0;

        form.doubleclick(QStringLiteral("2026"));
        QTest::keyClicks(form.field, QStringLiteral("1990"));
        QTest::keyClick(form.field, Qt::Key_Tab);
        EXPECT_EQ(form.field->date(), QDate(1990, 6, 15));
        EXPECT_EQ(form.line()->text(), locale.toString(QDate(1990, 6, 15), locale.dateFormat(QLocale::LongFormat)));

        // The day, typed over the whole text; Enter finishes it.
        form.field->setFocus();
        QTest::keyClick(form.field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form.field, QStringLiteral("3"));
        QTest::keyClick(form.field, Qt::Key_Return);
        EXPECT_EQ(form.field->date(), QDate(1990, 6, 3));
        EXPECT_EQ(form.field->displayFormat(), locale.dateFormat(QLocale::LongFormat));
        // The weekday's name back, the section typed into is still the one selected.
        EXPECT_EQ(form.line()->selectedText(), QStringLiteral("3"));

        // A year left half typed is refused: the date stays, named again.
        form.doubleclick(QStringLiteral("1990"));
        QTest::keyClicks(form.field, QStringLiteral("19"));
        QTest::keyClick(form.field, Qt::Key_Tab);
        EXPECT_EQ(form.field->date(), QDate(1990, 6, 3));
        EXPECT_EQ(form.line()->text(), locale.toString(QDate(1990, 6, 3), locale.dateFormat(QLocale::LongFormat)));
        EXPECT_GE(changes, 2);
    }
}

// Where a change counts only once the date is typed whole, no digit on
// the way reaches it.
TEST(Pickers, WithoutKeyboardTrackingOnlyTheWholeDateIsTold)
{
    Form<DatePicker> form;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    form.field->setLocale(english);
    form.field->setformat(english.dateFormat(QLocale::LongFormat));
    form.field->setKeyboardTracking(false);
    form.field->setDate(QDate(2026, 6, 15));
    QList<QDate> told;
    QObject::connect(form.field, &QDateEdit::userDateChanged, form.field, [&](QDate d) { told << d; });
    form.doubleclick(QStringLiteral("2026"));
    QTest::keyClicks(form.field, QStringLiteral("2031"));
    EXPECT_TRUE(told.isEmpty());
    QTest::keyClick(form.field, Qt::Key_Return);
    EXPECT_EQ(told, QList<QDate>({QDate(2031, 6, 15)}));
}

// When the name comes back, the same field is selected as in a field that
// never shows the name (the field typed into, or the next one when the
// typing filled it), wherever the format puts the name.
TEST(Pickers, TheFieldTypedIntoStaysSelectedWhenTheNameComesBack)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const char *format : {"dddd, d. MMMM yyyy", "yyyy. MMMM d., dddd", "d 'of' MMMM yyyy (ddd)"}) {
        SCOPED_TRACE(format);
        Form<DatePicker> form;
        Form<QDateEdit> plain;
        form.field->setLocale(english);
        plain.field->setLocale(english);
        form.field->setformat(QLatin1String(format));
        plain.field->setDisplayFormat(DatePicker::withoutweekday(QLatin1String(format)));
        // A year; a day that may go on (3 could be 30); one that cannot (7).
        for (const auto &[from, typed, date] : {std::tuple{"2026", "1990", QDate(1990, 6, 15)},
                                                std::tuple{"15", "3", QDate(2026, 6, 3)},
                                                std::tuple{"15", "7", QDate(2026, 6, 7)}}) {
            form.field->setDate(QDate(2026, 6, 15));
            plain.field->setDate(QDate(2026, 6, 15));
            for (QDateEdit *field : {static_cast<QDateEdit *>(form.field), plain.field}) {
                field->window()->activateWindow();
                field->setFocus();
                if (field == form.field)
                    form.doubleclick(QLatin1String(from));
                else
                    plain.doubleclick(QLatin1String(from));
                QTest::keyClicks(field, QLatin1String(typed));
                QTest::keyClick(field, Qt::Key_Return);
                EXPECT_EQ(field->date(), date);
            }
            EXPECT_EQ(form.field->displayFormat(), QLatin1String(format));
            EXPECT_FALSE(plain.line()->selectedText().isEmpty());
            EXPECT_EQ(form.line()->selectedText(), plain.line()->selectedText()) << typed;
        }
    }
}
