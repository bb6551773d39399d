#pragma once

#include <QTextBrowser>

// Shows a report file as it stands: nothing else is loaded (no pictures, no other
// files, no network) and a link leads nowhere.
class ReportBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit ReportBrowser(QWidget* parent);

    // Reads the file; a page that names no character set is read as Windows-1250,
    // the gateway's. Throws ReportFileError when it cannot be read.
    void ShowFile(const QString& filePath);

    QVariant loadResource(int type, const QUrl& name) override;
};
