/*
 * Computes the login answer from purpose, account, challenge and key; a query login for account 12
 * with challenge 345 hashes "query:12:345".
 */
#include "gateway/HandshakeAnswer.h"

#include <QByteArray>
#include <QMessageAuthenticationCode>
#include <QtEndian>

namespace {

QByteArray Tag(LoginPurpose purpose)
{
    return purpose == LoginPurpose::ForSending ? QByteArrayLiteral("send") : QByteArrayLiteral("query");
}

} // namespace

qint32 HandshakeAnswer(LoginPurpose purpose, qint64 accountIdentifier, qint64 challenge, const QString& key)
{
    // QByteArray::number writes canonical decimals: no leading zeros, "-" only when negative.
    const QByteArray text = Tag(purpose) + ':' + QByteArray::number(accountIdentifier) + ':'
                            + QByteArray::number(challenge);
    const QByteArray mac = QMessageAuthenticationCode::hash(text, key.toUtf8(), QCryptographicHash::Sha256);
    const quint32 firstFour = qFromBigEndian<quint32>(mac.constData());
    // Clearing the top bit keeps the answer from being negative: first bytes FF 00 00 01 give
    // 0x7F000001, which is 2130706433.
    return qint32(firstFour & 0x7fffffffu);
}
