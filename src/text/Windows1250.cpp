#include "text/Windows1250.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace {

constexpr const char* kCodePage = "windows-1250";

bool IsWritable(QChar c)
{
    if (c.unicode() < 0x80) return true;
    QStringEncoder encoder(kCodePage);
    const QByteArray ignored = encoder(QString(c));
    return !encoder.hasError();
}

} // namespace

bool IsWindows1250Text(const QString& text)
{
    for (QChar c : text)
        if (!IsWritable(c)) return false;
    return true;
}

QString CharactersOutsideWindows1250(const QString& text)
{
    QString outside;
    for (QChar c : text)
        if (!IsWritable(c) && !outside.contains(c)) outside.append(c);
    return outside;
}

QByteArray EncodeWindows1250(const QString& text)
{
    QStringEncoder encoder(kCodePage);
    QByteArray bytes = encoder(text);
    if (encoder.hasError())
        throw std::invalid_argument("text holds characters outside Windows-1250");
    return bytes;
}

QString DecodeWindows1250(const QByteArray& bytes)
{
    QStringDecoder decoder(kCodePage);
    return decoder(bytes);
}
