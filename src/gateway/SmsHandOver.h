#pragma once

#include <QString>

// What became of a message whose text has gone to the gateway.
struct SmsHandOver {
    // Its ID line was answered on an open connection: the gateway has it under its ID.
    bool confirmed = false;
    // Why it is not confirmed, in words for the staff.
    QString problem;
};
