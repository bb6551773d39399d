#pragma once

#include "compose/RecipientChoice.h"

#include <QString>

class TPodatki;

// How many recipients a listed student may have: in default mode the stored send
// flags over the whole list, in explicit mode the number of ticked kinds.
int RecipientCount(TPodatki& podatki, const RecipientChoice& choice);

// "Pošlji!" needs a listed student, a possible recipient and a text.
bool CanSend(int listRowCount, int recipientCount, const QString& messageText);
