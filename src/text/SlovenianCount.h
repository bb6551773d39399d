#pragma once

#include <QString>

// The four shapes of a phrase around a count, as Slovenian agrees nouns, verbs and
// participles with a number: by its last two digits, 1 (one), 2 (two), 3 and 4
// (few), anything else (many, also 0 and 11 to 19). Each holds %1 where the
// number stands: {"Poslano je bilo %1 sporočilo", "Poslani sta bili %1 sporočili",
// "Poslana so bila %1 sporočila", "Poslanih je bilo %1 sporočil"}.
struct SlovenianForms {
    QString one;
    QString two;
    QString few;
    QString many;
};

// The whole phrase for count, in the shape that agrees with it.
QString CountPhrase(qint64 count, const SlovenianForms& forms);
