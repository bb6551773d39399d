#pragma once

#include <QWidget>

class QKeyEvent;
class QTextBrowser;

// The help window: shows the help file, an HTML page, from its contents on.
// Nothing is fetched: links move only within the page. It opens over the main
// window, inside the screen's available area, and Escape closes it.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* mainWindow);

    // Throws std::runtime_error with a Slovenian message when the file cannot be read.
    void ShowFile(const QString& path);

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
