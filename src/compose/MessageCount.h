#pragma once

#include "compose/EntityLengths.h"

#include <QString>

// The smallest and largest length the message can have once personalised.
struct CharacterRange {
    int smallest = 0;
    int largest = 0;
};

// The texts of the two count labels.
struct CountLabels {
    QString characters; // "Znakov: ..."
    QString messages;   // "SMSjev: ..."
};

// A line break counts two characters (CR LF, as the text is stored and sent).
CharacterRange CountCharacters(const QString& text, const EntityLengths& lengths);

// 0 to 159 characters make one SMS, 160 to 319 two, and so on.
int SmsCount(int length);

// What the labels show for a text: its length range and how many SMS it takes.
CountLabels CountLabelsFor(const QString& text, const EntityLengths& lengths);
