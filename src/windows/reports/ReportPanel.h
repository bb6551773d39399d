#pragma once

#include <QGroupBox>

class ReportBrowser;

// The view of the last monthly report fetched.
class ReportPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ReportPanel(QWidget* parent);

    // Replaces what the view showed; throws ReportFileError when the file cannot be read.
    void ShowFile(const QString& filePath);

private:
    ReportBrowser* m_browser;
};
