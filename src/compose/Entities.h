#pragma once

#include <QString>
#include <QStringView>

// Words between hyphens that a message text may hold; each stands for a name or a
// date of the recipient's message. Only the exact text, in this letter case, is one.
inline constexpr QStringView kEntityUcenec = u"-ucenec-";
inline constexpr QStringView kEntityUcitelj = u"-ucitelj-";
inline constexpr QStringView kEntityPrejemnik = u"-prejemnik-";
inline constexpr QStringView kEntityPredvcerajsnjem = u"-predvcerajsnjem-";
inline constexpr QStringView kEntityVceraj = u"-vceraj-";
inline constexpr QStringView kEntityDanes = u"-danes-";
inline constexpr QStringView kEntityJutri = u"-jutri-";
inline constexpr QStringView kEntityPojutrisnjem = u"-pojutrisnjem-";

// A date near today, written as the word, a comma, a blank, the date and a comma.
struct DateEntity {
    QStringView entity;
    QStringView word;
    int dayOffset;
};

// In the order the personalisation replaces them.
inline constexpr DateEntity kDateEntities[] = {
    {kEntityPredvcerajsnjem, u"predvčerajšnjem", -2},
    {kEntityVceraj, u"včeraj", -1},
    {kEntityDanes, u"danes", 0},
    {kEntityJutri, u"jutri", 1},
    {kEntityPojutrisnjem, u"pojutrišnjem", 2},
};

// Replaces every occurrence of entity, left to right and not overlapping; what is
// put in is not searched again. Returns how many were replaced.
int ReplaceEntity(QString& text, QStringView entity, QStringView replacement);
