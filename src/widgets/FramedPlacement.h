#pragma once

#include <QObject>
#include <functional>

class QWidget;

// The window manager tells a window's frame only once the window is up: at its
// first activation after each showing, and again once a late frame is known,
// the window is placed by place, so that the place holds with the frame.
class FramedPlacement : public QObject {
public:
    FramedPlacement(QWidget* window, std::function<void()> place);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::function<void()> m_place;
    bool m_waitingForActivation = false;
};
