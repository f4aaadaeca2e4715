/*
 * Draws the navigation bar's buttons and turns mouse and keyboard input into page choices. Each
 * item pairs a caption with an image index, and that index is what buttonclicked reports. The bar
 * keeps three indices into its item list: the selected button, the hovered one and the keyboard's
 * one. They are -1 when they point at no button. Every change to them calls update(), and
 * paintEvent redraws each button from that state. A lit button, whether selected or hovered, gets
 * its caption colour from litground, so the text stays readable on the button's picture over the
 * user's bar colour.
 */
#include "mainwindow/ui/navbar.h"

#include "platform/ui/icons.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace {

const char *const pageicons[] = {
    "page0-overview.svg", "page1-contacts.svg", "page2-calendar.svg", "page3-tasks.svg",
    "page4-marks.svg",    "page5-notes.svg",    "page6-timetable.svg", "page7-settings.svg",
};

// The colour a lit button shows under its caption: the bar's colour through
// the button's picture.
QColor litground(const QColor &bar)
{
    // The ground is sampled from a rendered picture, so it is cached for the last bar colour and
    // only recomputed when that colour changes.
    static QColor lastbar, lastground;
    if (bar != lastbar) {
        QImage button(NavigationBar::barwidth, NavigationBar::buttonheight, QImage::Format_RGB32);
        button.fill(bar);
        QPainter painter(&button);
        painter.drawPixmap(0, 0, iconpixmap(QStringLiteral("navbutton1.svg"),
                                            QSize(137, NavigationBar::buttonheight)));
        painter.end();
        lastbar = bar;
        // Samples one pixel right of centre: with a 136-wide, 40-high button that is the pixel at
        // (88, 20).
        lastground = button.pixelColor(NavigationBar::barwidth / 2 + 20, NavigationBar::buttonheight / 2);
    }
    return lastground;
}

} // namespace

QColor readableon(const QColor &background)
{
    // Relative luminance of the sRGB colour; at 0.179 black and white
    // stand out from it equally.
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double luminance = 0.2126 * linear(background.redF()) + 0.7152 * linear(background.greenF())
                             + 0.0722 * linear(background.blueF());
    // Example: mid grey (128, 128, 128) gives a channel of 0.502, a linear value of about 0.216
    // and so a luminance of about 0.216. That is at or above 0.179, so the text is black.
    return luminance < 0.179 ? QColor(Qt::white) : QColor(Qt::black);
}

NavigationBar::NavigationBar(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFixedWidth(barwidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void NavigationBar::clear()
{
    items_.clear();
    selected_ = -1;
    hovered_ = -1;
    focused_ = -1;
    // The bar's height is its item count times buttonheight, so an empty bar has no height.
    setFixedHeight(0);
    update();
}

void NavigationBar::additem(const QString &caption, int imageindex)
{
    items_.push_back({caption, imageindex});
    // Three items make the bar 120 pixels high.
    setFixedHeight(int(items_.size()) * buttonheight);
    update();
}

QStringList NavigationBar::itemcaptions() const
{
    QStringList out;
    for (const Item &item : items_)
        out << item.caption;
    return out;
}

void NavigationBar::setitemcaptions(const QStringList &captions)
{
    // Only as many captions as both lists hold are replaced; extra captions or items are left as
    // they were.
    for (qsizetype i = 0; i < items_.size() && i < captions.size(); ++i)
        items_[i].caption = captions[i];
    update();
}

void NavigationBar::selectimage(int imageindex)
{
    selected_ = -1;
    for (qsizetype i = 0; i < items_.size(); ++i) {
        // If several buttons share the index, the last one wins; with no match nothing is
        // selected.
        if (items_[i].imageindex == imageindex)
            selected_ = int(i);
    }
    update();
}

QSize NavigationBar::sizeHint() const
{
    return QSize(barwidth, int(items_.size()) * buttonheight);
}

int NavigationBar::buttonat(QPoint pos) const
{
    // Negative y is refused here because the division below would round -39/40 up to button 0.
    if (pos.x() < 0 || pos.x() >= width() || pos.y() < 0)
        return -1;
    // Example: y = 85 gives button 2, the third one.
    const int index = pos.y() / buttonheight;
    return index < items_.size() ? index : -1;
}

void NavigationBar::ButtonGroup1DrawButton(QPainter &painter, int index, QPoint at) const
{
    const bool selected = index == selected_;
    const bool lit = selected || index == hovered_;
    painter.drawPixmap(at, iconpixmap(QLatin1String(lit ? "navbutton1.svg" : "navbutton0.svg"),
                                      QSize(137, buttonheight)));
    const int d = selected ? 2 : 0; // a selected button's icon and caption sit lower right
    const Item &item = items_[index];
    // An image index outside the page icons draws the caption without an icon.
    if (item.imageindex >= 0 && item.imageindex < int(std::size(pageicons)))
        painter.drawPixmap(at.x() + 8 + d, at.y() + 4 + d,
                           iconpixmap(QLatin1String(pageicons[item.imageindex]), QSize(32, 32)));
    const QColor bar = palette().color(QPalette::Window);
    // The caption's colour is chosen against what lies under it: the lit picture's ground, or the
    // plain bar colour.
    painter.setPen(readableon(lit ? litground(bar) : bar));
    painter.drawText(QRect(at.x() + 48 + d, at.y() + 14 + d, barwidth - 48 - d, buttonheight - 14),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item.caption);
    // The focus frame needs all three: this button holds the keyboard, the keyboard has been used,
    // and the bar has focus.
    if (index == focused_ && showfocus_ && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = QRect(at, QSize(barwidth, buttonheight)).adjusted(3, 3, -3, -3);
        focus.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 0; i < items_.size(); ++i)
        ButtonGroup1DrawButton(painter, i, QPoint(0, i * buttonheight));
}

void NavigationBar::mouseMoveEvent(QMouseEvent *event)
{
    // Leaving every button gives -1, which unlights the last one.
    const int over = buttonat(event->position().toPoint());
    if (over != hovered_) {
        hovered_ = over;
        update();
    }
}

void NavigationBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A click hides the focus frame again until an arrow, Space or Enter is pressed.
    showfocus_ = false;
    click(buttonat(event->position().toPoint()));
}

void NavigationBar::click(int index)
{
    // A click below the last button, or with no keyboard button (-1), does nothing.
    if (index < 0 || index >= items_.size())
        return;
    selected_ = index;
    focused_ = index;
    update();
    emit buttonclicked(items_[index].imageindex);
}

void NavigationBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right: {
        if (items_.isEmpty())
            break;
        const bool back = event->key() == Qt::Key_Up || event->key() == Qt::Key_Left;
        // From no button (-1), Down goes to the first button. At either end the keyboard stays
        // where it is.
        focused_ = std::clamp(focused_ + (back ? -1 : 1), 0, int(items_.size()) - 1);
        showfocus_ = true;
        update();
        return;
    }
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Any modifier other than the keypad's passes the key on to the base handler, so shortcuts
        // such as Alt+Enter still reach the window.
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        showfocus_ = true;
        click(focused_);
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void NavigationBar::focusInEvent(QFocusEvent *event)
{
    // The keyboard starts at the shown page's button.
    if (focused_ < 0 || focused_ >= items_.size())
        focused_ = selected_ >= 0 ? selected_ : (items_.isEmpty() ? -1 : 0);
    // As with other buttons, a click or the window's activation shows no frame.
    const Qt::FocusReason why = event->reason();
    showfocus_ = why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::ShortcutFocusReason;
    update();
    QWidget::focusInEvent(event);
}

void NavigationBar::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

void NavigationBar::leaveEvent(QEvent *)
{
    if (hovered_ != -1) {
        hovered_ = -1;
        update();
    }
}
