#pragma once

#include "compose/RecipientKind.h"

// Who receives the next message. In default mode each student's stored send flags
// decide; otherwise the three ticked kinds decide for every listed student alike.
struct RecipientChoice {
    bool defaultMode = true;
    bool student = false;
    bool father = false;
    bool mother = false;

    // Whether the person of kind is a recipient, given that person's stored flag.
    bool IsRecipient(RecipientKind kind, bool storedSendFlag) const
    {
        if (defaultMode) return storedSendFlag;
        switch (kind) {
        case RecipientKind::Student: return student;
        case RecipientKind::Father: return father;
        case RecipientKind::Mother: return mother;
        }
        return false;
    }
};
