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
    return {};
}

QByteArray Named(const char* prefix, const char* rest)
{
    return QByteArray(prefix) + rest;
}

} // namespace

PersonDataPanel::PersonDataPanel(TPodatki& podatki, PhonePerson person, QWidget* window, QRect place,
                                 const QLabel& greenYes, const QLabel& redNo)
    : QObject(window)
{
    const PersonNames names = NamesOf(person);
    setObjectName(QString::fromLatin1(Named(names.prefix, "DataPanel")));
    DataGroupBox = Make<QGroupBox>(Named(names.prefix, "DataGroupBox"), place, window, QString::fromUtf8(names.caption));
    NameLabel = MakeLabel(Named(names.prefix, "NameLabel"), {8, 20, 48, 22}, QStringLiteral("Ime:"), DataGroupBox);
    Name_ = MakeTextField(Named(names.prefix, "Name"), {58, 20, 116, 22}, DataGroupBox);
    SurnameLabel =
        MakeLabel(Named(names.prefix, "SurnameLabel"), {180, 20, 50, 22}, QStringLiteral("Priimek:"), DataGroupBox);
    Surname_ = MakeTextField(Named(names.prefix, "Surname"), {232, 20, 144, 22}, DataGroupBox);
    for (QLineEdit* field : {Name_, Surname_})
        connect(field, &QLineEdit::textChanged, this, &PersonDataPanel::NamesChanged);
    m_phone = new PhoneGroup(podatki, person, DataGroupBox, 46, greenYes, redNo);
}

void PersonDataPanel::SetNames(const QString& name, const QString& surname)
{
    Name_->setText(name);
    Surname_->setText(surname);
}

QString PersonDataPanel::Name() const
{
    return Name_->text();
}

QString PersonDataPanel::Surname() const
{
    return Surname_->text();
}

void PersonDataPanel::Clear()
{
    SetNames(QString(), QString());
    m_phone->ClearGroup();
}

void PersonDataPanel::SetFieldsEnabled(bool enabled)
{
    Name_->setEnabled(enabled);
    Surname_->setEnabled(enabled);
    m_phone->SetFieldsEnabled(enabled);
}

bool PersonDataPanel::FieldsEnabled() const
{
    return Name_->isEnabled();
}
