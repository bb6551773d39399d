#pragma once

#include "windows/records/PhoneGroup.h"

#include <QObject>

class QGroupBox;
class QLabel;
class QLineEdit;

// One person's data in the student window: first name, surname and phone group,
// framed by a group box ("Podatki o učencu", "Podatki o očetu:", ...).
class PersonDataPanel : public QObject {
    Q_OBJECT
public:
    PersonDataPanel(TPodatki& podatki, PhonePerson person, QWidget* window, QRect place, const QLabel& greenYes,
                    const QLabel& redNo);

    PhoneGroup& Phone() { return *m_phone; }
    const PhoneGroup& Phone() const { return *m_phone; }

    void SetNames(const QString& name, const QString& surname);
    QString Name() const;
    QString Surname() const;
    // Empties the names and then the phone group.
    void Clear();
    void SetFieldsEnabled(bool enabled);
    void FocusName();

signals:
    // Either name changed, typed or set by the program.
    void NamesChanged();

private:
    QGroupBox* m_group;
    QLabel* m_nameLabel;
    QLineEdit* m_name;
    QLabel* m_surnameLabel;
    QLineEdit* m_surname;
    PhoneGroup* m_phone;
};
