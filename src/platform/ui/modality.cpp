#include "platform/ui/modality.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

ModalScope::ModalScope(QWidget &main) : main_(main)
{
    qApp->installEventFilter(this);
}

ModalScope::~ModalScope()
{
    qApp->removeEventFilter(this);
}

bool ModalScope::eventFilter(QObject *watched, QEvent *event)
{
    // The show event comes before the window is shown to the system, which
    // is when Qt settles what it blocks.
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow() || window->windowModality() != Qt::ApplicationModal)
        return false;
    QWindow *over = QGuiApplication::modalWindow();
    if (!over) {
        main_.winId();
        over = main_.windowHandle();
    }
    window->setWindowModality(Qt::WindowModal);
    window->winId();
    QWindow *handle = window->windowHandle();
    if (over && over != handle)
        handle->setTransientParent(over);
    // The widget's modality reaches its window only when it is made.
    handle->setModality(Qt::WindowModal);
    return false;
}
