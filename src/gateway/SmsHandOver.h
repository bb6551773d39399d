#pragma once

#include <QString>

// What became of a message whose text has gone to the gateway.
struct SmsHandOver {
    enum class Result {
        // Its text and ID line were answered on an open connection: the gateway has it under its ID.
        Confirmed,
        // The gateway may or may not hold it.
        Unconfirmed,
        // The text was answered by a refusal: the gateway holds no message, and no ID line went.
        TextRefused,
        // The ID line was answered by a refusal: the gateway may hold the text without its ID.
        IdRefused,
    };
    Result result = Result::Unconfirmed;
    // Why it is not confirmed, in words for the staff; for a refused text, the gateway's line in quotes.
    QString problem;

    bool Confirmed() const { return result == Result::Confirmed; }
};
