#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class Query;
class TPodatki;

// Who has which number today: the students, fathers and mothers whose stored number
// can be sent to, under the number in the form the log keeps ("+38640123456").
class RecipientDirectory {
public:
    // Everybody (to find a name). Throws DatabaseError.
    static RecipientDirectory Load(TPodatki& podatki);
    // Only those who have one of numbers (to name the lines of a page). Throws DatabaseError.
    static RecipientDirectory LoadFor(TPodatki& podatki, const QStringList& numbers);

    // "Ana Kos (mati), Jan Kos (oče)", in the order the students were entered; empty when
    // nobody has the number any more.
    QString NamesOf(const QString& number) const;
    // The numbers of the persons whose name, or whose pupil's name, holds text
    // (letter case ignored).
    QStringList NumbersMatching(const QString& text) const;

private:
    static RecipientDirectory Read(Query& rows);

    struct Person {
        QString number;
        QString shownName;  // "Ana Kos (mati)"
        QString searchName; // the person's and the pupil's names
    };
    void Add(Person person);

    std::vector<Person> m_persons;
    QHash<QString, QString> m_namesByNumber;
};
