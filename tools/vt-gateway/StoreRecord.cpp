/*
 * Writes messages as lines of the store file and reads them back. Tabs part the fields and LF ends
 * a record, which works because Escape leaves neither of them raw inside the number or the text.
 * ReadStoreFile cuts the file into lines, lets ParseStoreRecord judge each one, and keeps the
 * latest record of a serial.
 */
#include "StoreRecord.h"

#include <QFile>
#include <QMap>
#include <QStringDecoder>
#include <limits>

namespace {

constexpr char kSeparator = '\t';
constexpr int kFieldCount = 7;
const QString kTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

// Works on single UTF-8 bytes: those of a character beyond ASCII are all 0x80 or above, so none is
// mistaken for a backslash, tab, CR or LF.
QByteArray Escape(const QString& text)
{
    QByteArray escaped;
    for (char c : text.toUtf8()) {
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\t': escaped += "\\t"; break;
        case '\r': escaped += "\\r"; break;
        case '\n': escaped += "\\n"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// Undoes Escape and is strict about it: a backslash at the end of the field, or before a letter
// Escape doesn't write, gives none instead of a guess.
std::optional<QString> Unescape(QByteArrayView field)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            bytes += field[i];
            continue;
        }
        if (++i == field.size()) return std::nullopt;
        switch (field[i]) {
        case '\\': bytes += '\\'; break;
        case 't': bytes += '\t'; break;
        case 'r': bytes += '\r'; break;
        case 'n': bytes += '\n'; break;
        default: return std::nullopt;
        }
    }
    // Text that is not UTF-8 would come back with replacement characters.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// A number that fits its field; one beyond it is never cut to fit.
template <typename Number>
std::optional<Number> ReadNumber(QByteArrayView field)
{
    bool ok = false;
    const qint64 value = field.toLongLong(&ok);
    // An account of 3000000000 reads well as 64 bits but is beyond qint32, so it gives none.
    if (!ok || value < std::numeric_limits<Number>::min() || value > std::numeric_limits<Number>::max())
        return std::nullopt;
    return Number(value);
}

} // namespace

// The order written here is the one ParseStoreRecord reads by index; a new field changes both and
// kFieldCount.
QByteArray FormatStoreRecord(const StoredMessage& message)
{
    QByteArray line = QByteArray::number(message.serial);
    line += kSeparator + QByteArray::number(message.account);
    // A missing id still gets its separator, so the line keeps seven fields.
    line += kSeparator + (message.id ? QByteArray::number(*message.id) : QByteArray());
    line += kSeparator + QByteArray::number(message.state);
    line += kSeparator + message.received.toString(kTimeFormat).toLatin1();
    line += kSeparator + Escape(message.number);
    line += kSeparator + Escape(message.text);
    line += '\n';
    return line;
}

std::optional<StoredMessage> ParseStoreRecord(QByteArrayView line)
{
    if (line.startsWith('#')) return std::nullopt;
    // split keeps empty fields, so an empty id or text still counts towards the seven.
    const QList<QByteArray> fields = line.toByteArray().split(kSeparator);
    if (fields.size() != kFieldCount) return std::nullopt;
    const auto serial = ReadNumber<qint64>(fields[0]);
    const auto account = ReadNumber<qint32>(fields[1]);
    const auto state = ReadNumber<int>(fields[3]);
    const auto number = Unescape(fields[5]);
    const auto text = Unescape(fields[6]);
    StoredMessage message;
    message.received = QDateTime::fromString(QString::fromLatin1(fields[4]), kTimeFormat);
    if (!serial || !account || !state || !number || !text || !message.received.isValid()) return std::nullopt;
    // An empty id is valid and stays unset; one that is present but unreadable rejects the whole
    // record.
    if (!fields[2].isEmpty()) {
        const auto id = ReadNumber<qint32>(fields[2]);
        if (!id) return std::nullopt;
        message.id = *id;
    }
    message.serial = *serial;
    message.account = *account;
    message.state = *state;
    message.number = *number;
    message.text = *text;
    return message;
}

QList<StoredMessage> ReadStoreFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Inserting under a known serial replaces the earlier record, so the later line wins, and the
    // map hands its values back in ascending serial order.
    QMap<qint64, StoredMessage> latest;
    const QByteArray content = file.readAll();
    qsizetype start = 0;
    // Ends at the last LF, so a tail without one is never parsed.
    for (qsizetype end = content.indexOf('\n'); end >= 0; end = content.indexOf('\n', start)) {
        if (auto message = ParseStoreRecord(QByteArrayView(content).sliced(start, end - start)))
            latest.insert(message->serial, *message);
        start = end + 1;
    }
    return latest.values();
}
