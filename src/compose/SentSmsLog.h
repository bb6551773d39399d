#pragma once

#include <QDateTime>
#include <QString>

class TPodatki;

// Records a message handed to the gateway with state 0 ("Pošiljam") and returns its
// ID, the key under which the gateway will report the message's state. Throws
// DatabaseError.
qint32 RecordSentSms(const TPodatki& podatki, const QString& recipientNumber, const QString& text,
                     const QDateTime& whenSent);
