#pragma once
// A label for text the user typed: it wraps at blanks and, where a word is
// longer than the label is wide, inside the word. A plain label wraps only
// at blanks, so one long word would make its window as wide as the word.

#include <QLabel>

class QTextLayout;

class WrappingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WrappingLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Lays the text out in lines at most `width` wide; returns its height.
    int layout(QTextLayout &lines, int width) const;
};
