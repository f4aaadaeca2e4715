#pragma once
// Modal windows that block only the windows they were opened over.
//
// Qt's dialogs and message boxes are modal to the whole application unless
// told otherwise, which would block every other window of the program too:
// the reminder pop-up, standing on its own beside the taskbar, could not be
// clicked away while any dialog is open. While a ModalScope lives, every
// modal window is made window-modal as it is shown, over the topmost modal
// window (so each blocks the ones before it) or else over the main window.
// Windows outside that chain stay free.

#include <QObject>

class QWidget;

class ModalScope : public QObject
{
public:
    explicit ModalScope(QWidget &main);
    ~ModalScope() override;
    ModalScope(const ModalScope &) = delete;
    ModalScope &operator=(const ModalScope &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &main_;
};
