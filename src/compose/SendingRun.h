#pragma once

#include "compose/RecipientChoice.h"
#include "compose/SendingOutcome.h"
#include "compose/SendingPlan.h"

#include <QDate>
#include <QString>
#include <functional>

class GatewayLink;
class Query;
class TPodatki;

// "Pošlji!": one personalised SMS for every qualifying person of the recipient list,
// each recorded in SentSMS. Plan() reads the list without touching the gateway, so
// the staff can confirm the numbers; Run() hands the planned messages over.
class SendingRun {
public:
    // Messages handed over so far, and how many there are.
    using Progress = std::function<void(int done, int total)>;
    // Asked between messages; true ends the run before the next one.
    using StopRequest = std::function<bool()>;

    SendingRun(const TPodatki& podatki, QString messageText, RecipientChoice choice, QDate today);

    // The student, father and mother passes over the list, in that order. Throws
    // DatabaseError when a pass cannot be read.
    SendingPlan Plan() const;

    // Logs in for sending, hands over each planned message with its record step and
    // ends the connection in every case. A broken connection or a failing record
    // stops the run at that message; a stop request after the message in hand.
    SendingOutcome Run(const SendingPlan& plan, GatewayLink& link, const Progress& progress = {},
                       const StopRequest& stopRequested = {}) const;

    // The columns one pass reads; its three tables live in the source file.
    struct PassColumns;

private:
    void PlanPass(RecipientKind kind, SendingPlan& plan) const;
    void PlanPerson(const Query& row, const PassColumns& pass, RecipientKind kind, SendingPlan& plan) const;
    // Sends one message; on an error it fills the outcome's failure and stop reason.
    bool HandOver(const PlannedMessage& message, GatewayLink& link, SendingOutcome& outcome) const;

    const TPodatki& m_podatki;
    QString m_messageText;
    RecipientChoice m_choice;
    QDate m_today;
};
