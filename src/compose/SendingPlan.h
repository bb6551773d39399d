#pragma once

#include "compose/RecipientKind.h"
#include "compose/SkipReason.h"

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
    // A test send: its log row is marked so, and nobody of the list receives it.
    bool test = false;
    // The logged message this one is sent again in place of; 0 for a new message.
    qint32 replacedMessageId = 0;
    // For a parent: the child's name ("Jan Kos"), recorded with the log row.
    QString childName;

    // The SMS the text takes, by the count's rule.
    int SmsCount() const;
};

// A person who is to receive a message that could not be made or sent, and why.
struct PersonFailure {
    qint32 studentId = 0;
    RecipientKind kind = RecipientKind::Student;
    QString personName;
    QString reason;
};

// A person of a listed student's family who gets no message, and why.
struct SkippedPerson {
    qint32 studentId = 0;
    RecipientKind kind = RecipientKind::Student;
    QString personName;
    SkipReason reason = SkipReason::NoNumber;
};

// What a sending run will do: every qualifying person's message in sending order
// (students, then fathers, then mothers), the qualifying persons whose message
// could not be made, and everybody else of the listed families with the reason
// they get nothing, in the same order.
struct SendingPlan {
    std::vector<PlannedMessage> messages;
    std::vector<PersonFailure> failures;
    std::vector<SkippedPerson> skipped;

    int MessageCount() const { return int(messages.size()); }
    // The persons the run is to reach: a message each, made or failed.
    int PersonCount() const { return int(messages.size() + failures.size()); }
    int SmsTotal() const;
    // Persons who would get a message but for their number (or its rows).
    int NumberSkipCount() const;
    // Persons left out for this reason.
    int SkipCount(SkipReason reason) const;
};

// The question put to the staff before a run: how many messages and SMS to how
// many persons, and how many get nothing because of their number. Each count
// stands after its label, so no word has to agree with it.
QString ConfirmationTitle();
QString ConfirmationText(const SendingPlan& plan);

// The box instead of the question when the run would make no message at all: up
// to five persons named with why they get nothing, those whose number or text
// stands in the way first.
QString NothingToSendText(const SendingPlan& plan);
