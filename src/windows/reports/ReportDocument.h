#pragma once

#include <QTextDocument>

// The report view's document. Every resource a page names (a picture, a style
// sheet, a background, by any name: a path, file://, http://) is made here
// without touching the disk or the network: a picture is one transparent pixel,
// anything else is empty. A null or empty answer would not do: the picture handler
// then loads the name itself as a file.
class ReportDocument : public QTextDocument {
    Q_OBJECT
public:
    explicit ReportDocument(QObject* parent);

    // What stands for a resource of that type.
    static QVariant Placeholder(int type);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};
