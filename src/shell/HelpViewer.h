#pragma once

#include <QMainWindow>

class QKeyEvent;
class QTextBrowser;

// The help window: shows the help file, an HTML page, from its contents on.
// Nothing is fetched: links move only within the page. It opens over the main
// window, inside the screen's available area, and Escape closes it. A main window
// of its own, so that a screen reader takes it for a window, not a pane.
class HelpViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* mainWindow);

    // Throws std::runtime_error with a Slovenian message when the file cannot be read.
    // At the section (an anchor of the file) where given, else at the contents.
    void ShowFile(const QString& path, const QString& section = QString());

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void FollowLink(const QUrl& link);

private:
    void Place();

    QWidget* m_mainWindow;
    QTextBrowser* HelpBrowser;
    bool m_placed = false;
};
