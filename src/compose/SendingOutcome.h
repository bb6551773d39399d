#pragma once

#include "compose/SendingPlan.h"

#include <QString>
#include <optional>
#include <vector>

// A message whose text went to the gateway but which the gateway did not confirm:
// it may or may not hold it. Its SentSMS row was committed before the text left.
struct UnconfirmedMessage {
    qint32 studentId = 0;
    RecipientKind kind = RecipientKind::Student;
    QString personName;
    QString recipientNumber;
    QString reason;
};

// What a sending run did. Every planned message is in exactly one of handedOver,
// unconfirmed and notSent.
struct SendingOutcome {
    bool loggedIn = false;
    int personCount = 0; // qualifying persons, as the plan counted them
    int handedOver = 0;  // confirmed by the gateway under their logged ID
    std::vector<UnconfirmedMessage> unconfirmed;
    std::vector<PersonFailure> failures; // persons whose message could not be made
    int notSent = 0;                     // planned messages whose text never went out
    bool stoppedByUser = false;
    QString stopError; // what ended the run early, if an error did

    // Every qualifying person's message was confirmed (also when nobody qualified).
    bool AllHandedOver() const { return loggedIn && failures.empty() && unconfirmed.empty() && notSent == 0; }
};

// The box that ends a run.
struct OutcomeBox {
    QString title;
    QString text;
};

// Nothing when the login failed: the link has shown why.
std::optional<OutcomeBox> OutcomeMessage(const SendingOutcome& outcome);

// "Janez Novak (oče)": a person as the summary names them.
QString PersonWithKind(const QString& personName, RecipientKind kind);
