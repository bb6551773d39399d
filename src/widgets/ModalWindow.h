#pragma once

#include <QDialog>
#include <QSize>

class QGroupBox;
class QPushButton;
class ScreenEdgeKeeper;

// A window that the main window opens modally: created once at start, fixed
// size, a title bar without buttons, and a showing place.
class ModalWindow : public QDialog {
    Q_OBJECT
public:
    enum class Placement {
        OverMainWindow, // centred on the main window at every showing
        OnScreenOnce,   // centred on the screen at the first showing, then left where it is
    };

    ModalWindow(QWidget* mainWindow, const QString& caption, QSize clientSize, Placement placement);

    // The window's creation handler, run by the start-up once the window exists.
    // An error it does not catch itself is reported by the start-up.
    virtual void FormCreate() {}

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // The group box with the button that closes the window, in its bottom right corner.
    void AddBackArea(const QString& groupCaption, const QString& buttonCaption, bool withPicture);
    QGroupBox* BackArea() const { return m_backArea; }
    void SetCloseEnabled(bool enabled);
    // A window whose contents grow with it: the user may make it larger than its
    // client size (never smaller), and it keeps the size it was given from one
    // showing to the next.
    void AllowResizing();

private:
    void Place();

    QWidget* m_mainWindow;
    QSize m_clientSize;
    Placement m_placement;
    int m_showings = 0;
    QPoint m_keptPlace;
    // Undoes a window manager's move past the screen's edge while the window is up.
    ScreenEdgeKeeper* m_screenEdgeKeeper;
    // The way back to the main window, made by AddBackArea.
    QGroupBox* m_backArea = nullptr;
    QPushButton* m_closeButton = nullptr;
};
