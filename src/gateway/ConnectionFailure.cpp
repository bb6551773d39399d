#include "gateway/ConnectionFailure.h"

#include "gateway/SettingsPlace.h"

namespace {

QString Reason(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("strežnik je povezavo zavrnil (na teh vratih ne sprejema povezav).");
    case QAbstractSocket::SocketTimeoutError: return QStringLiteral("strežnik se ni odzval.");
    case QAbstractSocket::HostNotFoundError: return QStringLiteral("strežnika s tem imenom ni mogoče najti.");
    case QAbstractSocket::NetworkError: return QStringLiteral("omrežje ni dosegljivo.");
    case QAbstractSocket::RemoteHostClosedError: return QStringLiteral("strežnik je povezavo prekinil.");
    // Errors without a case of their own, such as a proxy failure, end in this general sentence.
    default: return QStringLiteral("povezave ni bilo mogoče vzpostaviti.");
    }
}

} // namespace

QString ConnectionFailureText(const QString& address, quint16 port, QAbstractSocket::SocketError error)
{
    return QStringLiteral("Napaka v povezavi s strežnikom!\n\n"
                          "Naslov: %1, vrata: %2\n"
                          "Vzrok: %3\n\n"
                          "Naslov in vrata spremenite %4.")
        .arg(address, QString::number(port), Reason(error), SettingsMenuPlace());
}
