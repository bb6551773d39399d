#pragma once

#include <QTextBrowser>

// Shows a report file as it stands: nothing else is loaded (no pictures, no
// stylesheets, no other files, no network) and a link leads nowhere.
class ReportBrowser : public QTextBrowser {
    Q_OBJECT
public:
    // Pages up to this size are laid out as HTML: a table-heavy page of 64 KiB takes
    // about a quarter of a second on a loaded school machine, and a real month's
    // report is a few kilobytes.
    static constexpr qint64 kHtmlByteLimit = 64 * 1024;
    // Bigger pages are shown as their plain text up to this size (about half a
    // second); beyond it a page is refused, since no gateway's month needs that much.
    static constexpr qint64 kTextByteLimit = 1024 * 1024;

    explicit ReportBrowser(QWidget* parent);

    // Reads the file; a page that names no character set is read as Windows-1250,
    // the gateway's. Throws ReportFileError when it cannot be read or is too big.
    void ShowFile(const QString& filePath);

    // Every resource a page names (a picture, a stylesheet, a background) is a
    // placeholder made in memory (ReportDocument): nothing is read from the disk or
    // the network on the page's behalf.
    QVariant loadResource(int type, const QUrl& name) override;
};
