#pragma once

#include <QString>

// Why a person of a listed student's family gets no message. The first five are
// about the person's number or the rows it needs: the person would get a message
// but for them. The last two leave the person out by the staff's own choice.
enum class SkipReason {
    ClassGone,       // the student's class row is no more
    NoNumber,        // no number, or the "no number" country or area code
    CountryGone,     // the country row the number points at is no more
    AreaCodeGone,    // the area code row the number points at is no more
    WrongNumberForm, // not a number of the country's numbering plan that takes SMS
    NotChosen,       // explicit mode: the kind's box is not ticked
    SendFlagOff,     // default mode: the person's "Pošiljam sporočila" is off
};

// The number (or its rows) keeps the person from a message they were meant to get.
inline bool IsNumberReason(SkipReason reason)
{
    return reason != SkipReason::NotChosen && reason != SkipReason::SendFlagOff;
}

// "ni številke", "napačna oblika številke", ...: the reason as the staff read it
// after a person's name.
QString SkipReasonText(SkipReason reason);
