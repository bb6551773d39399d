/*
 * Lays out the name, surname and phone controls of one person, a pupil or a parent, in a group box
 * placed on the given window. The same code serves the three persons; NamesOf supplies the prefix
 * of the object names and the caption. The panel is a QObject and not a widget, so it passes
 * reading, clearing and enabling on to the controls it made.
 */
#include "windows/records/PersonDataPanel.h"

#include "widgets/FormControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

struct PersonNames {
    const char* prefix;
    const char* caption;
};

PersonNames NamesOf(PhonePerson person)
{
    switch (person) {
    case PhonePerson::Student: return {"Student", "Podatki o učencu"};
    case PhonePerson::Father: return {"Father", "Podatki o očetu:"};
    case PhonePerson::Mother: return {"Mother", "Podatki o materi:"};
    }
    // Reached for a value that has no case above; both pointers are then null.
    return {};
}

QByteArray Named(const char* prefix, const char* rest)
{
    // "Father" and "NameLabel" give "FatherNameLabel". The result is a temporary that lasts until
    // the end of the call it is passed to, so its characters must not be kept by pointer.
    return QByteArray(prefix) + rest;
}

} // namespace

PersonDataPanel::PersonDataPanel(TPodatki& podatki, PhonePerson person, QWidget* window, QRect place,
                                 const QLabel& greenYes, const QLabel& redNo)
    : QObject(window)
{
    const PersonNames names = NamesOf(person);
    setObjectName(QString::fromLatin1(Named(names.prefix, "DataPanel")));
    m_group = Make<QGroupBox>(Named(names.prefix, "DataGroupBox"), place, window, QString::fromUtf8(names.caption));
    m_nameLabel = MakeLabel(Named(names.prefix, "NameLabel"), {8, 19, 48, 22}, QStringLiteral("Ime:"), m_group);
    m_name = MakeTextField(Named(names.prefix, "Name"), {58, 19, 132, 22}, m_group);
    m_surnameLabel = MakeLabel(Named(names.prefix, "SurnameLabel"), {194, 19, 52, 22}, QStringLiteral("Priimek:"),
                               m_group);
    m_surname = MakeTextField(Named(names.prefix, "Surname"), {248, 19, 128, 22}, m_group);
    for (QLineEdit* field : {m_name, m_surname})
        connect(field, &QLineEdit::textChanged, this, &PersonDataPanel::NamesChanged);
    m_phone = new PhoneGroup(podatki, person, m_group, 42, greenYes, redNo);
}

void PersonDataPanel::SetNames(const QString& name, const QString& surname)
{
    m_name->setText(name);
    m_surname->setText(surname);
}

QString PersonDataPanel::Name() const
{
    return m_name->text();
}

QString PersonDataPanel::Surname() const
{
    return m_surname->text();
}

void PersonDataPanel::Clear()
{
    // Going through SetNames emits NamesChanged for each of the two fields that was not empty
    // already.
    SetNames(QString(), QString());
    m_phone->ClearGroup();
}

void PersonDataPanel::SetFieldsEnabled(bool enabled)
{
    m_name->setEnabled(enabled);
    m_surname->setEnabled(enabled);
    m_phone->SetFieldsEnabled(enabled);
}

void PersonDataPanel::FocusName()
{
    m_name->setFocus(Qt::OtherFocusReason);
}
