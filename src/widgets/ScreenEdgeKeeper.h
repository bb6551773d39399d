#pragma once

#include <QObject>

class QWidget;

// A busy window manager can frame and place a window after the program has
// placed it, partly off the screen. The keeper undoes such a move or resize
// while it keeps the window, a bounded number of times, so that a window manager
// that insists does not move the window back and forth forever.
class ScreenEdgeKeeper : public QObject {
public:
    enum class Until {
        Hidden,     // the whole showing
        FirstInput, // until the user first clicks or types in the window: then where it stands is theirs
    };

    ScreenEdgeKeeper(QWidget* window, Until until);

    // Keeps the window from now on, with the corrections counted anew; for the window's show event.
    void Start();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Stop();
    void KeepWholeOnScreen();
    bool IsInputInWindow(QObject* watched, const QEvent* event) const;

    QWidget* m_window;
    Until m_until;
    bool m_keeping = false;
    int m_corrections = 0;
};
