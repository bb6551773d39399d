#pragma once

#include "compose/RecipientChoice.h"
#include "compose/SendingOutcome.h"
#include "compose/SendingPlan.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class GatewayJobContext;
class Query;
class TPodatki;

// "Pošlji!": one personalised SMS for every qualifying person of the user's own
// recipient list, each recorded in SentSMS. Plan() reads the list on the window thread without
// touching the gateway, so the staff can confirm the numbers; Run() hands the
// planned messages over inside a gateway job.
class SendingRun {
public:
    SendingRun(TPodatki& podatki, QString messageText, RecipientChoice choice, QDate today);

    // The student, father and mother passes over the list, in that order. Throws
    // DatabaseError when a pass cannot be read.
    SendingPlan Plan() const;

    // Inside a gateway job: logs in for sending with the job's link, hands over each
    // planned message and records it through the job's own database connection,
    // and ends the connection in every case. Each message's SentSMS row (state 0,
    // possibly out), with who sends it to whom (SentRecipient), is committed before
    // its first line goes out. When the gateway
    // cannot hold it (its text never left, or "smssend", the number or the text was
    // refused) the row is deleted again; should that fail, a row whose text never
    // left is marked as certainly not out. A refused ID line leaves the row possibly
    // out. The run stops at the first message that is not confirmed or cannot be
    // sent, and on a stop request between messages. Progress counts the messages
    // confirmed.
    SendingOutcome Run(const SendingPlan& plan, GatewayJobContext& job) const;

    // The columns one pass reads; its three tables live in the source file.
    struct PassColumns;

private:
    void PlanPass(RecipientKind kind, SendingPlan& plan) const;
    void PlanPerson(const Query& row, const PassColumns& pass, RecipientKind kind, SendingPlan& plan) const;
    // Sends one message; false, with the outcome's stop reason, when the run must end.
    bool HandOver(const PlannedMessage& message, GatewayJobContext& job, SendingOutcome& outcome) const;
    // Who sends the message and to whom, beside its log row and in its transaction.
    void RecordWhoAndToWhom(const PlannedMessage& message, TPodatki& database) const;
    // textLeft: the text went out and was refused, so the row is no "certainly not out".
    void WithdrawUnsent(qint32 messageId, bool textLeft, GatewayJobContext& job, SendingOutcome& outcome) const;
    // A row whose commit nobody could confirm: taken out when the database answers again.
    void WithdrawUncertain(std::optional<qint32> knownId, GatewayJobContext& job, SendingOutcome& outcome) const;

    TPodatki& m_podatki;
    QString m_messageText;
    RecipientChoice m_choice;
    QDate m_today;
};
