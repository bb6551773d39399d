#pragma once

#include <QWidget>

class QTextBrowser;

// The help window: shows the help file, an HTML page, from its contents on.
// Nothing is fetched: links move only within the page.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* mainWindow);

    // Throws std::runtime_error with a Slovenian message when the file cannot be read.
    void ShowFile(const QString& path);

    QTextBrowser* HelpBrowser;

private slots:
    void FollowLink(const QUrl& link);
};
