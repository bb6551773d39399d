#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

// Counts the paints a widget gets, so that a benchmark can go on processing
// events until what it changed has been painted.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }

    int Count() const { return m_count; }
    // Processes events until the widget has been painted after `seen` paints, for
    // at most ten seconds; false when it was not.
    bool WaitForPaintAfter(int seen) const
    {
        QElapsedTimer waited;
        waited.start();
        while (m_count <= seen) {
            if (waited.elapsed() > 10000) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++m_count;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_count = 0;
};
