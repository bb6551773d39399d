#include "windows/records/PhoneGroup.h"

#include "data/ReferenceRows.h"
#include "records/PhoneCheck.h"
#include "records/PhoneCodes.h"
#include "widgets/HandlerGuard.h"
#include "widgets/FormControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

const QString kDefaultCountry = QStringLiteral("Slovenija");
const QString kWrongForm = QStringLiteral("Napačna oblika telefonske številke");
const QString kNoCountry = QStringLiteral("Izberite državo.");
const QString kNoAreaCodes = QStringLiteral("Država nima omrežnih skupin.");
const QString kNoAreaCode = QStringLiteral("Izberite omrežno skupino.");
const QString kCannotSave = QStringLiteral(" Dotlej učenca ni mogoče shraniti.");

QByteArray Prefix(PhonePerson person)
{
    switch (person) {
    case PhonePerson::Student: return "Student";
    case PhonePerson::Father: return "Father";
    case PhonePerson::Mother: return "Mother";
    }
    return {};
}

// "PosiljamMSGLabel", "PosiljamMSGLabel2", "PosiljamMSGLabel3".
QByteArray SendLabelName(PhonePerson person)
{
    switch (person) {
    case PhonePerson::Student: return "PosiljamMSGLabel";
    case PhonePerson::Father: return "PosiljamMSGLabel2";
    case PhonePerson::Mother: return "PosiljamMSGLabel3";
    }
    return {};
}

} // namespace

PhoneGroup::PhoneGroup(TPodatki& podatki, PhonePerson person, QWidget* groupBox, int top, const QLabel& greenYes,
                       const QLabel& redNo)
    : QObject(groupBox), m_podatki(podatki), m_person(person), m_greenYes(greenYes), m_redNo(redNo)
{
    setObjectName(QString::fromLatin1(Prefix(person) + "PhoneGroup"));
    Build(groupBox, top, Prefix(person));
    Connect();
}

void PhoneGroup::Build(QWidget* groupBox, int top, const QByteArray& prefix)
{
    AreaCodeLabel = MakeLabel(prefix + "AreaCodeLabel", {8, top, 50, 22}, QStringLiteral("Omr. sk."), groupBox);
    CountryCode = Make<QComboBox>(prefix + "CountryCode", {58, top, 116, 22}, groupBox);
    AreaCode = Make<QComboBox>(prefix + "AreaCode", {178, top, 66, 22}, groupBox);
    // The label names the code; the country list before it has no label of its own.
    AreaCodeLabel->setBuddy(AreaCode);
    AreaCode->setAccessibleName(QStringLiteral("Omr. sk."));
    CountryCode->setAccessibleName(QStringLiteral("Država"));
    PhoneNumLabel = MakeLabel(prefix + "PhoneNumLabel", {252, top, 40, 22}, QStringLiteral("Tel. št."), groupBox);
    PhoneNum = MakeTextField(prefix + "PhoneNum", {292, top, 64, 22}, groupBox);
    YesNo = Make<QLabel>(prefix + "YesNo", {360, top + 2, 16, 17}, groupBox);
    YesNo->setPixmap(m_redNo.pixmap());
    YesNo->setAccessibleName(QStringLiteral("Napačna oblika telefonske številke"));

    const int below = top + 24;
    SendTo = Make<QCheckBox>("SendTo" + prefix, {58, below, 18, 22}, groupBox);
    PosiljamMSGLabel = MakeLabel(SendLabelName(m_person), {78, below, 110, 22}, QStringLiteral("Pošiljam sporočila"),
                                 groupBox);
    CodesNote = MakeLabel(prefix + "CodesNote", {190, below, 186, 22}, QString(), groupBox);
    CodesNote->setStyleSheet(QStringLiteral("color: #b00000;"));
    CodesNote->hide();
}

void PhoneGroup::Connect()
{
    // Only the user's choices run the handlers; the program's own refills do not.
    connect(CountryCode, &QComboBox::activated, this, [this] {
        GuardHandler(CountryCode->window(), [this] { CountryCodeChange(); });
        emit CodesChosen();
    });
    connect(AreaCode, &QComboBox::activated, this, [this] {
        GuardHandler(AreaCode->window(), [this] { AreaCodeChange(); });
        emit CodesChosen();
    });
    connect(PhoneNum, &QLineEdit::textChanged, this, &PhoneGroup::PhoneNumChange);
}

std::vector<CountryRow> PhoneGroup::FillCountries()
{
    std::vector<CountryRow> countries = ListCountries(m_podatki);
    CountryCode->clear();
    for (const CountryRow& country : countries) CountryCode->addItem(CountryRowText(country));
    return countries;
}

void PhoneGroup::ShowCodes(qint32 countryId, qint32 areaCodeId)
{
    const std::vector<CountryRow> countries = FillCountries();
    int chosen = -1;
    for (int row = 0; row < int(countries.size()); ++row)
        if (countries[row].id == countryId) chosen = row;
    CountryCode->setCurrentIndex(chosen);
    CountryCodeChange();
    ShowAreaCodes(countryId, areaCodeId);
    AreaCodeChange();
    ShowCodesNote();
}

void PhoneGroup::ShowDefaultCodes()
{
    const std::vector<CountryRow> countries = FillCountries();
    // The last of several, never the row for a person without a number.
    int chosen = -1;
    for (int row = 0; row < int(countries.size()); ++row)
        if (countries[row].name == kDefaultCountry && countries[row].id != kNoNumberCountryId) chosen = row;
    CountryCode->setCurrentIndex(chosen);
    CountryCodeChange();
}

void PhoneGroup::ClearGroup()
{
    CountryCode->clear();
    AreaCode->clear();
    PhoneNum->clear();
    SendTo->setChecked(false);
    ShowCodesNote();
}

void PhoneGroup::ShowAreaCodes(qint32 countryId, qint32 areaCodeToChoose)
{
    AreaCode->clear();
    const std::vector<AreaCodeRow> areaCodes = ListAreaCodes(m_podatki, countryId);
    int chosen = -1;
    for (int row = 0; row < int(areaCodes.size()); ++row) {
        AreaCode->addItem(areaCodes[row].description);
        if (areaCodes[row].id == areaCodeToChoose) chosen = row;
    }
    AreaCode->setCurrentIndex(chosen);
}

void PhoneGroup::CountryCodeChange()
{
    m_countryId = CountryIdAt(m_podatki, CountryCode->currentIndex());
    AreaCode->clear();
    for (const AreaCodeRow& areaCode : ListAreaCodes(m_podatki, m_countryId)) AreaCode->addItem(areaCode.description);
    // A new country always starts from its first area code.
    AreaCode->setCurrentIndex(AreaCode->count() > 0 ? 0 : -1);
    AreaCodeChange();
    ShowCodesNote();
}

void PhoneGroup::AreaCodeChange()
{
    m_areaCodeId = AreaCodeIdAt(m_podatki, m_countryId, AreaCode->currentIndex());
}

void PhoneGroup::PhoneNumChange()
{
    const PhoneCheckResult result = CheckPhoneNumber(PhoneNum->text(), m_person == PhonePerson::Student);
    const bool valid = result == PhoneCheckResult::Valid;
    YesNo->setPixmap(valid ? m_greenYes.pixmap() : m_redNo.pixmap());
    // The picture alone says nothing to a screen reader.
    YesNo->setAccessibleName(valid ? QStringLiteral("Pravilna oblika") : QStringLiteral("Napačna oblika telefonske številke"));
    if (result == PhoneCheckResult::NotANumber) return;
    YesNo->setToolTip(valid ? QString() : kWrongForm);
    // The box follows the number only while the number can be edited.
    if (PhoneNum->isEnabled()) SendTo->setEnabled(valid);
}

void PhoneGroup::ShowCodesNote()
{
    if (CountryCode->currentIndex() < 0) CodesNote->setText(kNoCountry);
    else if (AreaCode->count() == 0) CodesNote->setText(kNoAreaCodes);
    else CodesNote->setText(kNoAreaCode);
    CodesNote->setToolTip(CodesNote->text() + kCannotSave);
    CodesNote->setVisible(PhoneNum->isEnabled() && !HasAreaCode());
}

void PhoneGroup::SetFieldsEnabled(bool enabled)
{
    CountryCode->setEnabled(enabled);
    AreaCode->setEnabled(enabled);
    PhoneNum->setEnabled(enabled);
    ShowCodesNote();
}

void PhoneGroup::SetSendEnabled(bool enabled)
{
    SendTo->setEnabled(enabled);
}

void PhoneGroup::SetNumber(const QString& number)
{
    PhoneNum->setText(number);
}

void PhoneGroup::SetSend(bool send)
{
    SendTo->setChecked(send);
}

PhoneEntry PhoneGroup::Entry() const
{
    return {m_countryId, m_areaCodeId, PhoneNum->text(), SendTo->isChecked()};
}

bool PhoneGroup::HasAreaCode() const
{
    return AreaCode->currentIndex() >= 0;
}
