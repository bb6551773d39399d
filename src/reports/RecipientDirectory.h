#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class TPodatki;

// Who has which number today: every student, father and mother whose stored number
// can be sent to, under the number in the form the log keeps ("+38640123456").
// Read once per showing of the overview; a school has a few thousand numbers.
class RecipientDirectory {
public:
    // Throws DatabaseError.
    static RecipientDirectory Load(const TPodatki& podatki);

    // "Ana Kos (mati), Jan Kos (oče)", in the order of the students; empty when
    // nobody has the number any more.
    QString NamesOf(const QString& number) const;
    // The numbers of the persons whose name, or whose pupil's name, holds text
    // (letter case ignored).
    QStringList NumbersMatching(const QString& text) const;

private:
    struct Person {
        QString number;
        QString shownName;  // "Ana Kos (mati)"
        QString searchName; // the person's and the pupil's names
    };
    void Add(Person person);

    std::vector<Person> m_persons;
    QHash<QString, QString> m_namesByNumber;
};
