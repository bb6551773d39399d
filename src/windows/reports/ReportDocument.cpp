/*
 * Answers the resource requests of a page being laid out with ready-made values, without looking
 * at the name asked for.
 */
#include "windows/reports/ReportDocument.h"

#include <QImage>

namespace {

QImage TransparentPixel()
{
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::transparent);
    return pixel;
}

} // namespace

ReportDocument::ReportDocument(QObject* parent) : QTextDocument(parent) {}

QVariant ReportDocument::Placeholder(int type)
{
    // Built on the first call and shared by later ones.
    static const QImage kPixel = TransparentPixel();
    if (type == QTextDocument::ImageResource) return kPixel;
    return QStringLiteral("");
}

QVariant ReportDocument::loadResource(int type, const QUrl&)
{
    return Placeholder(type);
}
