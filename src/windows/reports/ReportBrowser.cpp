/*
 * Reads a report file, decodes it and shows it as HTML or, when it is long, as text. ShowFile
 * checks the kind and size of the file before opening it; the number of bytes then read picks the
 * form. Resource requests are answered with placeholders both here and in the ReportDocument that
 * the constructor installs.
 */
#include "windows/reports/ReportBrowser.h"

#include "reports/ReportFileError.h"
#include "windows/reports/ReportDocument.h"
#include "text/FileProblem.h"
#include "text/Windows1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

bool DeclaresItsEncoding(const QByteArray& page)
{
    static const QByteArray kBom = "\xEF\xBB\xBF";
    // The word "charset" counts wherever it stands in the first 1024 bytes, in upper or lower
    // case.
    return page.startsWith(kBom) || page.startsWith("\xFF\xFE") || page.startsWith("\xFE\xFF")
           || page.left(1024).toLower().contains("charset");
}

QString DecodePage(const QByteArray& page)
{
    // Asked first because decoderForHtml takes a page that declares nothing for UTF-8, which would
    // garble Windows-1250 letters.
    if (!DeclaresItsEncoding(page)) return DecodeWindows1250(page);
    QStringDecoder decoder = QStringDecoder::decoderForHtml(page);
    // The page names an encoding that Qt cannot decode.
    if (!decoder.isValid()) return DecodeWindows1250(page);
    return decoder(page);
}

} // namespace

ReportBrowser::ReportBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setDocument(new ReportDocument(this));
}

void ReportBrowser::ShowFile(const QString& filePath)
{
    const QString shownPath = QDir::toNativeSeparators(filePath);
    const QFileInfo info(filePath);
    // A FIFO or a device would hold the window until someone writes to it.
    if (info.exists() && !info.isFile())
        throw ReportFileError(
            QStringLiteral("Poročila ni mogoče prebrati iz datoteke %1: to ni navadna datoteka.").arg(shownPath));
    // A missing file has size 0 and gets past this check, to fail at open. The size in the message
    // is rounded up: 1048577 bytes are given as 1025 KB, so it never equals the limit it exceeds.
    if (info.size() > kTextByteLimit)
        throw ReportFileError(QStringLiteral("Poročilo v datoteki %1 je preveliko za prikaz (%2 KB, največ %3 KB).")
                                  .arg(shownPath)
                                  .arg((info.size() + 1023) / 1024)
                                  .arg(kTextByteLimit / 1024));
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportFileError(QStringLiteral("Poročila ni mogoče prebrati iz datoteke %1: %2.")
                                  .arg(shownPath, FileReadProblem(filePath, file)));
    const QByteArray page = file.readAll();
    if (page.size() <= kHtmlByteLimit) {
        setHtml(DecodePage(page));
        return;
    }
    // The markup is not interpreted here, so the page's tags show as text.
    setPlainText(QStringLiteral("Poročilo je daljše od %1 KB, zato je prikazano kot besedilo, brez oblikovanja.\n\n")
                     .arg(kHtmlByteLimit / 1024)
                 + DecodePage(page));
}

QVariant ReportBrowser::loadResource(int type, const QUrl&)
{
    return ReportDocument::Placeholder(type);
}
