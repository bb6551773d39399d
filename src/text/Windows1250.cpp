/*
 * Converts through Qt's codec, found by name, with a new encoder or decoder for each conversion so
 * that no error state carries over to the next. The two checks go through the text by code point
 * and ask IsWritable, which tries the encoding out.
 */
#include "text/Windows1250.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace {

constexpr const char* kCodePage = "windows-1250";

// Whole code points: Windows-1250 has nothing beyond the basic plane, and a lone
// surrogate must not pass as a character the encoder merely holds back.
bool IsWritable(char32_t codePoint)
{
    if (codePoint < 0x80) return true;
    if (codePoint > 0xFFFF || QChar::isSurrogate(codePoint)) return false;
    QStringEncoder encoder(kCodePage);
    // The encoder works only when its result is turned into a QByteArray, so this must come before
    // hasError although the bytes are not used.
    const QByteArray ignored = encoder(QString(QChar(char16_t(codePoint))));
    return !encoder.hasError();
}

} // namespace

bool IsWindows1250Text(const QString& text)
{
    for (char32_t codePoint : text.toUcs4())
        if (!IsWritable(codePoint)) return false;
    return true;
}

QString CharactersOutsideWindows1250(const QString& text)
{
    QString outside;
    for (char32_t codePoint : text.toUcs4()) {
        const QString character = QString::fromUcs4(&codePoint, 1);
        // A character met before is already in outside, which keeps the list free of repeats.
        if (!IsWritable(codePoint) && !outside.contains(character)) outside.append(character);
    }
    return outside;
}

QByteArray EncodeWindows1250(const QString& text)
{
    QStringEncoder encoder(kCodePage);
    QByteArray bytes = encoder(text);
    if (encoder.hasError()) throw std::invalid_argument("text holds characters outside Windows-1250");
    return bytes;
}

QString DecodeWindows1250(const QByteArray& bytes)
{
    QStringDecoder decoder(kCodePage);
    return decoder(bytes);
}
