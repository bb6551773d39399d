#pragma once

#include <QDate>
#include <QTime>
#include <QString>
#include <QStringList>

class TPodatki;

// The message log as the sent messages overview lists it: open messages first,
// then delivered, then undelivered, each group newest first.
inline constexpr const char* kSentMessagesStatement =
    "SELECT * FROM SentSMS ORDER BY State, WhenSent DESC, RecepientNumber, ID";

// "Pošiljam: ", "Poslano: " or "Neodposlano: "; any other state, which only a
// gateway's reply can bring, as "Stanje N: ".
QString StateLabel(qint32 state);

// The label, "dd.mm.yyyy, hh:mm", three blanks and the number. A time that was
// never stored shows no date.
QString SentMessageLine(qint32 state, const QDate& day, const QTime& time, const QString& recipientNumber);

// One line per SentSMS row, in list order. Throws DatabaseError.
QStringList ListSentMessages(const TPodatki& podatki);

// The SMSText of the row at a list position (from 0). Throws DatabaseError.
QString LoadSentTextAt(const TPodatki& podatki, int position);
