#include "windows/reports/ReportBrowser.h"

#include "reports/ReportFileError.h"
#include "text/Windows1250.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

bool DeclaresItsEncoding(const QByteArray& page)
{
    static const QByteArray kBom = "\xEF\xBB\xBF";
    return page.startsWith(kBom) || page.startsWith("\xFF\xFE") || page.startsWith("\xFE\xFF") ||
           page.left(1024).toLower().contains("charset");
}

QString DecodePage(const QByteArray& page)
{
    if (!DeclaresItsEncoding(page)) return DecodeWindows1250(page);
    QStringDecoder decoder = QStringDecoder::decoderForHtml(page);
    if (!decoder.isValid()) return DecodeWindows1250(page);
    return decoder(page);
}

} // namespace

ReportBrowser::ReportBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

void ReportBrowser::ShowFile(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportFileError(QStringLiteral("Poročila ni mogoče prebrati iz datoteke %1: %2")
                                  .arg(QDir::toNativeSeparators(filePath), file.errorString()));
    setHtml(DecodePage(file.readAll()));
}

QVariant ReportBrowser::loadResource(int, const QUrl&)
{
    return {};
}
