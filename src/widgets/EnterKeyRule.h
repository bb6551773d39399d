#pragma once

#include <QObject>

// Enter as staff expect it in the program's windows: on a focused push button it
// presses that button (as Space does); anywhere else it presses no button, so
// Enter in a one-line field never sets off a window's first button. Qt's own
// dialogs (files, boxes) keep their default buttons. Installed once per application.
class EnterKeyRule : public QObject {
    Q_OBJECT
public:
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
