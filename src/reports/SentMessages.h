#pragma once

#include <QDate>
#include <QString>
#include <QTime>

class TPodatki;

// The overview's order: open messages first, then delivered, then undelivered,
// each group newest first, equal times by number.
inline constexpr const char* kSentMessagesOrder = "ORDER BY State, WhenSent DESC, RecepientNumber, ID";

// "Pošiljam: ", "Poslano: " or "Neodposlano: "; any other state, which only a
// gateway's reply can bring, as "Stanje N: ".
QString StateLabel(qint32 state);

// The label, "dd.mm.yyyy, hh:mm", three blanks and the number. A time that was
// never stored shows no date.
QString SentMessageLine(qint32 state, const QDate& day, const QTime& time, const QString& recipientNumber);

// The same read from the stored text of WhenSent, and, after three more blanks, who
// has the number today (nothing when nobody has).
QString SentMessageLine(qint32 state, const QString& whenSent, const QString& recipientNumber, const QString& names);

// "   (poslano znova kot sporočilo 17)", after the number of a message sent again as
// message 17; nothing for 0.
QString ResentMark(qint32 resentAs);

// Who a line names: "preizkusno" first for a test send, then who has the number.
QString WhoReceived(bool test, const QString& names);

// The recipient as recorded at sending: "Ana Kos (učenec)", "Mira Kos (mati,
// otrok: Jan Kos)", "Ivan Kos (oče, otrok: Jan Kos)"; nothing when no name was
// recorded (kind as stored: 1 učenec, 2 oče, 3 mati).
QString RecordedRecipient(qint32 storedKind, const QString& recipientName, const QString& childName);

// "   Pošiljatelj: ana" at a line's end; nothing when the sender is not recorded.
QString SenderMark(const QString& sentBy);

// Who a logged row names: the recipient recorded at sending, or for an older row
// (or a test send) who has its number today, "preizkusno" first for a test send.
QString NamedRecipients(bool test, qint32 storedKind, const QString& recipientName, const QString& childName,
                        const QString& namesOfNumber);

// The SMSText of the logged message with this ID; empty when there is none. Throws
// DatabaseError.
QString LoadSentText(TPodatki& podatki, qint32 messageId);
