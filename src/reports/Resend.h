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
    // The run that logged it knew that none of its text left.
    bool certainlyNotOut = false;
};

// The chosen messages that may go again: those in state 0 or 2 that were not sent
// again before, each once, in the order given. Throws DatabaseError.
std::vector<ResendCandidate> LoadResendCandidates(TPodatki& podatki, const RecipientDirectory& directory,
                                                  const QList<qint32>& messageIds);

// A message to go again, and whether its text may have reached the gateway already
// (the gateway does not know it, but the run that logged it broke off after the
// text): such a message goes only when the user says so.
struct ResendChoice {
    ResendCandidate message;
    bool mayBeOut = false;
};

// What "Pošlji znova" came to. A message goes again only when the gateway said it
// was not delivered (state 2) or that it does not know it (a refusal, or nothing
// before END); every other answer, and every question that went unanswered,
// leaves it out.
struct ResendOutcome {
    int chosen = 0;
    bool queriesLoggedIn = false;
    QString questionError;           // the state questions broke off: nothing was sent
    QString storeError;              // a state the gateway gave could not be stored: nothing was sent
    bool stoppedWhileAsking = false; // the user stopped before anything was sent
    int heldByGateway = 0;           // delivered, or still being sent
    int unclear = 0;                 // the reply was no state line of the message, nor a refusal
    std::vector<ResendChoice> toSendAgain; // in the order chosen
    int declined = 0;                      // possibly out, and the user said "Ne"
    std::optional<SendingOutcome> sending; // once sending began

    // Every question was answered: the messages of toSendAgain may go.
    bool AskedAll() const;
    int MayBeOutCount() const;
};

// First, inside a gateway job: asks the gateway for the state of every candidate
// (and stores each state, as "Osveži" does), ends that connection, and sorts the
// candidates into the outcome.
ResendOutcome AskBeforeResend(const std::vector<ResendCandidate>& candidates, GatewayJobContext& job);

// The user's answer about the messages that may be out: "Ne" takes them out of
// toSendAgain and counts them as declined.
void DecideMayBeOut(ResendOutcome& outcome, bool sendThem);

// Then, inside a gateway job of its own: sends toSendAgain through the sending
// run, each logged as a new row that marks its old row as sent again under the new
// ID. The old rows stay. Nothing goes unless AskedAll().
void SendAgain(ResendOutcome& outcome, GatewayJobContext& job);

// The box that ends it; nothing when a login failed (the link has shown why).
std::optional<OutcomeBox> ResendSummary(const ResendOutcome& outcome);

// "Ponovno poslati N sporočil?"
QString ResendQuestion(int count);

// The question about the messages that may be out, asked apart after the first;
// its default answer is "Ne".
QString MayBeOutQuestion(int count);
