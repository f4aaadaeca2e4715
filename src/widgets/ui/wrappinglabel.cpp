#include "widgets/ui/wrappinglabel.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// Characters the narrowest label still shows on one line.
constexpr int narrowestchars = 8;
// Characters of the widest line the label asks for.
constexpr int widestchars = 80;

} // namespace

WrappingLabel::WrappingLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

int WrappingLabel::layout(QTextLayout &lines, int width) const
{
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    lines.setText(text());
    lines.setFont(font());
    lines.setTextOption(option);
    const QMargins margins = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
    const qreal room = qMax(1, width - margins.left() - margins.right());
    qreal y = 0;
    lines.beginLayout();
    for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
        line.setLineWidth(room);
        line.setPosition(QPointF(margins.left(), margins.top() + y));
        y += line.height();
    }
    lines.endLayout();
    if (text().isEmpty())
        y = 0;
    return int(std::ceil(y)) + margins.top() + margins.bottom();
}

int WrappingLabel::heightForWidth(int width) const
{
    QTextLayout lines;
    return layout(lines, width);
}

QSize WrappingLabel::sizeHint() const
{
    const QMargins margins = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
    const int natural = fontMetrics().horizontalAdvance(text()) + 1;
    const int width = qMin(natural, fontMetrics().averageCharWidth() * widestchars) + margins.left() + margins.right();
    return QSize(width, heightForWidth(width));
}

QSize WrappingLabel::minimumSizeHint() const
{
    // One line high, as a label that wraps asks: the layout gives it the
    // height its lines take at the width it gets.
    const QMargins margins = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
    return QSize(fontMetrics().averageCharWidth() * narrowestchars + margins.left() + margins.right(),
                 fontMetrics().height() + margins.top() + margins.bottom());
}

void WrappingLabel::paintEvent(QPaintEvent *)
{
    QTextLayout lines;
    const int used = layout(lines, width());
    // Placed up and down as a label places its text.
    int top = 0;
    if (alignment() & Qt::AlignBottom)
        top = height() - used;
    else if (alignment() & Qt::AlignVCenter)
        top = (height() - used) / 2;
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    lines.draw(&painter, QPointF(0, qMax(0, top)));
}
