#pragma once

#include "compose/RecipientKind.h"

#include <QString>
#include <vector>

// One message ready to be handed to the gateway.
struct PlannedMessage {
    qint32 studentId = 0;
    RecipientKind kind = RecipientKind::Student;
    QString personName; // who receives it, for the staff
    QString recipientNumber;
    QString text;
    // The name says who it is already ("Ana Kos (mati)", or only the number): no kind is added to it.
    bool nameTellsWho = false;
    // The logged message this one is sent again in place of; 0 for a new message.
    qint32 replacedMessageId = 0;
};

// A person who is to receive a message that could not be made or sent, and why.
struct PersonFailure {
    qint32 studentId = 0;
    RecipientKind kind = RecipientKind::Student;
    QString personName;
    QString reason;
};

// What a sending run will do: every qualifying person's message in sending order
// (students, then fathers, then mothers), and the qualifying persons whose message
// could not be made. Persons who are not recipients or have no usable number are
// in neither list.
struct SendingPlan {
    std::vector<PlannedMessage> messages;
    std::vector<PersonFailure> failures;

    int MessageCount() const { return int(messages.size()); }
    int PersonCount() const { return int(messages.size() + failures.size()); }
};

// The question put to the staff before a run: how many messages to how many persons.
QString ConfirmationTitle();
QString ConfirmationText(const SendingPlan& plan);
