#pragma once

#include "compose/SendingPlan.h"

#include <QString>
#include <optional>
#include <vector>

// What a sending run did.
struct SendingOutcome {
    bool loggedIn = false;
    int personCount = 0;     // qualifying persons, as the plan counted them
    int handedOver = 0;      // messages handed to the gateway with their ID line
    std::vector<PersonFailure> failures;
    int notAttempted = 0;    // messages left when the run ended early
    bool stoppedByUser = false;
    QString stopError;       // what ended the run early, if an error did

    // Every qualifying person's message went out (also when nobody qualified).
    bool AllHandedOver() const { return loggedIn && failures.empty() && notAttempted == 0; }
};

// The box that ends a run.
struct OutcomeBox {
    QString title;
    QString text;
};

// Nothing when the login failed: the link has shown why.
std::optional<OutcomeBox> OutcomeMessage(const SendingOutcome& outcome);
