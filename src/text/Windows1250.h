#pragma once

#include <QByteArray>
#include <QString>

// Every text the program shows, stores or sends must be writable in Windows-1250,
// the single-byte code page the gateway speaks.
bool IsWindows1250Text(const QString& text);

// The characters of text that Windows-1250 cannot write, each once, in order.
QString CharactersOutsideWindows1250(const QString& text);

// Throws std::invalid_argument when text holds a character outside Windows-1250,
// so nothing is ever sent with a silent substitute character.
QByteArray EncodeWindows1250(const QString& text);

QString DecodeWindows1250(const QByteArray& bytes);
