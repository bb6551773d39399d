#pragma once

#include "compose/SendingOutcome.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

class GatewayJobContext;
class RecipientDirectory;
class TPodatki;

// A logged message chosen to go again: to the same number with the same text.
struct ResendCandidate {
    qint32 id = 0;
    QString number;
    QString text;
    QString names; // who has the number today, for the summary
};

// The chosen messages that may go again, those in state 0 or 2, in the order given;
// the others are not sent again. Throws DatabaseError.
std::vector<ResendCandidate> LoadResendCandidates(TPodatki& podatki, const RecipientDirectory& directory,
                                                  const QList<qint32>& messageIds);

// What "Pošlji znova" came to. A message is sent again only when the gateway said it
// was not delivered (state 2) or that it does not know it (an error line, or nothing
// before END); every other answer, and every question that went unanswered, leaves
// it out.
struct ResendOutcome {
    int chosen = 0;
    bool queriesLoggedIn = false;
    QString questionError;                 // the state questions broke off: nothing was sent
    QString storeError;                    // a state the gateway gave could not be stored: nothing was sent
    bool stoppedWhileAsking = false;       // the user stopped before anything was sent
    int heldByGateway = 0;                 // delivered, or still being sent
    int unclear = 0;                       // the reply named another message, or could not be read
    int alreadyResent = 0;                 // a later copy in the log is delivered or on its way, or it was chosen twice
    std::optional<SendingOutcome> sending; // once sending began
};

// Inside a gateway job: asks the gateway for the state of every candidate (and
// stores each answer, as "Osveži" does), ends that connection, then sends the
// messages that are to go again through the sending run, each logged as a new row.
// The old rows stay.
ResendOutcome ResendMessages(const std::vector<ResendCandidate>& candidates, GatewayJobContext& job);

// The box that ends it; nothing when a login failed (the link has shown why).
std::optional<OutcomeBox> ResendSummary(const ResendOutcome& outcome);

// "Ponovno poslati N sporočil?"
QString ResendQuestion(int count);
