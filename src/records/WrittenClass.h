#pragma once

#include <QString>
#include <optional>
#include <vector>

class TPodatki;

struct ClassName {
    QString year;
    QString division;
    QString Text() const { return year + QLatin1Char('.') + division; }
};

// A class as people write it: "7.a", "7. a", "7a" or "7 a"; none for anything else.
std::optional<ClassName> ReadWrittenClass(const QString& text);

struct KnownClass {
    qint32 id = 0;
    ClassName name;
};

std::vector<KnownClass> ListKnownClasses(TPodatki& podatki);

// The stored class of that year and division (the division in any letter case);
// the first by key when two are alike.
std::optional<qint32> MatchClass(const std::vector<KnownClass>& classes, const ClassName& name);
