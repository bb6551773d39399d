/*
 * Handles the phone fields of one person: country, area code, number and whether messages are
 * sent. A choice runs downwards: a new country refills the area codes, a new area code rechecks
 * the number, and the check sets the picture and the send box. The chosen ids are kept in
 * m_countryId and m_areaCodeId, and the rows last read in m_countries and m_areaCodes, from which
 * the check takes the codes. Code that sets a list itself has to call the matching handler,
 * because the signals answer only to the user.
 */
#include "windows/records/PhoneGroup.h"

#include "data/ReferenceRows.h"
#include "widgets/HandlerGuard.h"
#include "widgets/FormControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// The default country is found by this name, so it has to equal the name in the country rows
// exactly.
const QString kDefaultCountry = QStringLiteral("Slovenija");
const QString kNoCountry = QStringLiteral("Izberite državo.");
const QString kNoAreaCodes = QStringLiteral("Država nima omrežnih skupin.");
const QString kNoAreaCode = QStringLiteral("Izberite omrežno skupino.");
// Begins with a blank because it is appended to one of the notes above in the tooltip.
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

// The two labels are kept by reference and their pictures read at each check, so they have to
// outlive the group.
PhoneGroup::PhoneGroup(TPodatki& podatki, PhonePerson person, QWidget* groupBox, int top, const QLabel& greenYes,
                       const QLabel& redNo)
    : QObject(groupBox), m_podatki(podatki), m_person(person), m_greenYes(greenYes), m_redNo(redNo)
{
    setObjectName(QString::fromLatin1(Prefix(person) + "PhoneGroup"));
    Build(groupBox, top, Prefix(person));
    Connect();
}

// The codes on one row, the number on the next and the send box below it: the
// longest country ("Madžarska (36)") and area code ("Brez številke") stay whole
// in the closed lists even with a wide stand-in font.
void PhoneGroup::Build(QWidget* groupBox, int top, const QByteArray& prefix)
{
    m_areaCodeLabel = MakeLabel(prefix + "AreaCodeLabel", {8, top, 50, 22}, QStringLiteral("Omr. sk."), groupBox);
    m_country = Make<QComboBox>(prefix + "CountryCode", {58, top, 132, 22}, groupBox);
    m_areaCode = Make<QComboBox>(prefix + "AreaCode", {194, top, 116, 22}, groupBox);
    // The label names the code; the country list before it has no label of its own.
    m_areaCodeLabel->setBuddy(m_areaCode);
    m_areaCode->setAccessibleName(QStringLiteral("Omr. sk."));
    m_country->setAccessibleName(QStringLiteral("Država"));

    // With top at 20 the number row starts at 43 and the send row at 66.
    const int numberRow = top + 23;
    m_numberLabel = MakeLabel(prefix + "PhoneNumLabel", {8, numberRow, 50, 22}, QStringLiteral("Tel. št."), groupBox);
    m_number = MakeTextField(prefix + "PhoneNum", {58, numberRow, 100, 22}, groupBox);
    m_formPicture = Make<QLabel>(prefix + "YesNo", {162, numberRow + 2, 16, 17}, groupBox);
    m_formPicture->setPixmap(m_redNo.pixmap());
    m_formPicture->setAccessibleName(QStringLiteral("Napačna oblika telefonske številke"));
    m_codesNote = MakeLabel(prefix + "CodesNote", {184, numberRow, 192, 22}, QString(), groupBox);
    m_codesNote->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_codesNote->hide();

    const int sendRow = numberRow + 23;
    // Here the person comes last in the name, as in "SendToFather", while the other fields begin
    // with it.
    m_send = Make<QCheckBox>("SendTo" + prefix, {58, sendRow, 18, 22}, groupBox);
    m_sendLabel = MakeLabel(SendLabelName(m_person), {78, sendRow, 130, 22}, QStringLiteral("Pošiljam sporočila"),
                            groupBox);
}

void PhoneGroup::Connect()
{
    // Only the user's choices run the handlers; the program's own refills do not.
    connect(m_country, &QComboBox::activated, this, [this] {
        GuardHandler(m_country->window(), [this] { OnCountryChosen(); });
        // Emitted after the handler, so a listener that asks for Entry finds the ids of the new
        // choice.
        emit CodesChosen();
    });
    connect(m_areaCode, &QComboBox::activated, this, [this] {
        GuardHandler(m_areaCode->window(), [this] { OnAreaCodeChosen(); });
        emit CodesChosen();
    });
    // This signal also fires when SetNumber changes the text, so a number set by the program is
    // checked as well.
    connect(m_number, &QLineEdit::textChanged, this, &PhoneGroup::OnNumberChanged);
}

std::vector<CountryRow> PhoneGroup::FillCountries()
{
    m_countries = ListCountries(m_podatki);
    // Qt selects the first row added to an empty list, so the callers set the row they want
    // afterwards.
    m_country->clear();
    for (const CountryRow& country : m_countries) m_country->addItem(CountryRowText(country));
    return m_countries;
}

void PhoneGroup::ShowCodes(qint32 countryId, qint32 areaCodeId)
{
    const std::vector<CountryRow> countries = FillCountries();
    int chosen = -1;
    for (int row = 0; row < int(countries.size()); ++row)
        if (countries[row].id == countryId) chosen = row;
    // A country that is not in the list gives -1, which shows no choice instead of a wrong one.
    m_country->setCurrentIndex(chosen);
    OnCountryChosen();
    // OnCountryChosen has just picked the first area code, so the wanted one can be set only now;
    // OnAreaCodeChosen then takes over its id and checks the number.
    ShowAreaCodes(countryId, areaCodeId);
    OnAreaCodeChosen();
    // Needed again, as the note made in OnCountryChosen was for the first area code and not for
    // this one.
    ShowCodesNote();
}

void PhoneGroup::ShowDefaultCodes()
{
    const std::vector<CountryRow> countries = FillCountries();
    // The last of several, never the row for a person without a number.
    int chosen = -1;
    for (int row = 0; row < int(countries.size()); ++row)
        if (countries[row].name == kDefaultCountry && countries[row].id != kNoNumberCountryId) chosen = row;
    m_country->setCurrentIndex(chosen);
    OnCountryChosen();
}

void PhoneGroup::ClearGroup()
{
    m_country->clear();
    m_areaCode->clear();
    m_number->clear();
    m_send->setChecked(false);
    ShowCodesNote();
}

void PhoneGroup::ShowAreaCodes(qint32 countryId, qint32 areaCodeToChoose)
{
    m_areaCode->clear();
    m_areaCodes = ListAreaCodes(m_podatki, countryId);
    int chosen = -1;
    for (int row = 0; row < int(m_areaCodes.size()); ++row) {
        m_areaCode->addItem(m_areaCodes[row].description);
        if (m_areaCodes[row].id == areaCodeToChoose) chosen = row;
    }
    // Set after the loop, since adding the first row already selected it. With ids 4, 9 and 12,
    // asking for 9 chooses row 1, and asking for 5 chooses none.
    m_areaCode->setCurrentIndex(chosen);
}

void PhoneGroup::OnCountryChosen()
{
    m_countryId = CountryIdAt(m_podatki, m_country->currentIndex());
    m_areaCode->clear();
    m_areaCodes = ListAreaCodes(m_podatki, m_countryId);
    for (const AreaCodeRow& areaCode : m_areaCodes) m_areaCode->addItem(areaCode.description);
    // A new country always starts from its first area code.
    m_areaCode->setCurrentIndex(m_areaCode->count() > 0 ? 0 : -1);
    // Called directly, because setting the row from code does not send the signal that a user's
    // choice does.
    OnAreaCodeChosen();
    ShowCodesNote();
}

void PhoneGroup::OnAreaCodeChosen()
{
    m_areaCodeId = AreaCodeIdAt(m_podatki, m_countryId, m_areaCode->currentIndex());
    // Whether a number can be sent to depends on its country and area code too.
    OnNumberChanged();
}

void PhoneGroup::OnNumberChanged()
{
    const PhoneCheck check = Check();
    const bool valid = check.result == PhoneCheckResult::Valid;
    // Anything other than Valid gets the red picture.
    m_formPicture->setPixmap(valid ? m_greenYes.pixmap() : m_redNo.pixmap());
    // The picture alone says nothing to a screen reader.
    m_formPicture->setAccessibleName(valid ? QStringLiteral("Pravilna oblika")
                                           : QStringLiteral("Napačna oblika telefonske številke"));
    if (check.result == PhoneCheckResult::NotANumber) return;
    m_formPicture->setToolTip(check.reason);
    m_formPicture->setAccessibleDescription(check.reason);
    // The box follows the number only while the number can be edited.
    if (m_number->isEnabled()) m_send->setEnabled(valid);
}

PhoneNumberParts PhoneGroup::NumberParts() const
{
    PhoneNumberParts parts;
    parts.subscriber = m_number->text();
    // The codes come from the rows behind the lists, matched by id; without a match the part stays
    // as PhoneNumberParts starts it.
    for (const CountryRow& country : m_countries)
        if (country.id == m_countryId) parts.countryCode = country.countryCode;
    for (const AreaCodeRow& areaCode : m_areaCodes)
        if (areaCode.id == m_areaCodeId) {
            parts.areaCode = areaCode.code;
            parts.areaName = areaCode.description;
        }
    return parts;
}

PhoneCheck PhoneGroup::Check() const
{
    // Without both codes no message can go to the number, whatever its digits.
    if (!m_number->text().isEmpty() && m_country->currentIndex() < 0)
        return {PhoneCheckResult::Invalid, kNoCountry};
    if (!m_number->text().isEmpty() && !HasAreaCode())
        return {PhoneCheckResult::Invalid, m_areaCode->count() == 0 ? kNoAreaCodes : kNoAreaCode};
    // Reached with an empty number or with both codes chosen. A number whose country has no area
    // codes has already been refused with kNoAreaCodes.
    return CheckPhoneNumber(NumberParts());
}

bool PhoneGroup::NoNumberChosen() const
{
    // Either of the two ids is enough to mean that the person has no number.
    return m_countryId == kNoNumberCountryId || m_areaCodeId == kNoNumberAreaCodeId;
}

QString PhoneGroup::NumberAsShown() const
{
    const QString areaName = NumberParts().areaName.trimmed();
    // Area "041" and number "123456" give "041 123456"; without an area name the number stands
    // alone.
    return areaName.isEmpty() ? m_number->text() : areaName + u' ' + m_number->text();
}

void PhoneGroup::ShowCodesNote()
{
    // The first missing step decides: no country, then a country without area codes, then an area
    // code not yet chosen.
    if (m_country->currentIndex() < 0) m_codesNote->setText(kNoCountry);
    else if (m_areaCode->count() == 0) m_codesNote->setText(kNoAreaCodes);
    else m_codesNote->setText(kNoAreaCode);
    m_codesNote->setToolTip(m_codesNote->text() + kCannotSave);
    // The last text is set even when an area code is chosen, so it is this line that keeps the
    // note out of sight then, and also while the fields are locked.
    m_codesNote->setVisible(m_number->isEnabled() && !HasAreaCode());
}

void PhoneGroup::SetFieldsEnabled(bool enabled)
{
    m_country->setEnabled(enabled);
    m_areaCode->setEnabled(enabled);
    m_number->setEnabled(enabled);
    // The note depends on whether the number can be edited, so it is worked out after the fields
    // have changed. The send box is not touched here; SetSendEnabled does that.
    ShowCodesNote();
}

void PhoneGroup::SetSendEnabled(bool enabled)
{
    m_send->setEnabled(enabled);
}

void PhoneGroup::SetNumber(const QString& number)
{
    m_number->setText(number);
}

void PhoneGroup::SetSend(bool send)
{
    m_send->setChecked(send);
}

PhoneEntry PhoneGroup::Entry() const
{
    // The ids are those the handlers last stored, not read from the lists, so they are right only
    // after OnCountryChosen and OnAreaCodeChosen have run.
    return {m_countryId, m_areaCodeId, m_number->text(), m_send->isChecked()};
}

bool PhoneGroup::HasAreaCode() const
{
    return m_areaCode->currentIndex() >= 0;
}
