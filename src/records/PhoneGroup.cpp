/*
 * Runs the controls for one person's phone: country and area code lists, number, validity mark,
 * send box and a note on what is still to be chosen. The chosen IDs are kept beside the lists and
 * worked out from list positions, country first, because an area code is looked up within its
 * country. The user's choices arrive through activated, which changes made by code do not emit, so
 * methods that refill a list call the change handlers themselves. Number changes arrive through
 * textChanged, whoever makes them.
 */
#include "records/PhoneGroup.h"

#include "data/ReferenceRows.h"
#include "records/PhoneCheck.h"
#include "records/PhoneCodes.h"
#include "widgets/HandlerGuard.h"
#include "widgets/MakeControl.h"
#include "widgets/Windows1250Validator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Compared exactly with the stored country names in ShowDefaultCodes.
const QString kDefaultCountry = QStringLiteral("Slovenija");
const QString kWrongForm = QStringLiteral("Napačna oblika telefonske številke");
const QString kNoCountry = QStringLiteral("Izberite državo.");
const QString kNoAreaCodes = QStringLiteral("Država nima omrežnih skupin.");
const QString kNoAreaCode = QStringLiteral("Izberite omrežno skupino.");
// Starts with a space because it is appended to the note's sentence in the tooltip.
const QString kCannotSave = QStringLiteral(" Dotlej učenca ni mogoče shraniti.");

QString Prefix(PhonePerson person)
{
    switch (person) {
    case PhonePerson::Student: return QStringLiteral("Student");
    case PhonePerson::Father: return QStringLiteral("Father");
    case PhonePerson::Mother: return QStringLiteral("Mother");
    }
    return {};
}

// "PosiljamMSGLabel", "PosiljamMSGLabel2", "PosiljamMSGLabel3".
QString SendLabelName(PhonePerson person)
{
    switch (person) {
    case PhonePerson::Student: return QStringLiteral("PosiljamMSGLabel");
    case PhonePerson::Father: return QStringLiteral("PosiljamMSGLabel2");
    case PhonePerson::Mother: return QStringLiteral("PosiljamMSGLabel3");
    }
    return {};
}

// The Latin-1 bytes of the name live only until the Make call returns, so the pointer must not be
// kept beyond it.
template <typename Widget, typename... Arguments>
Widget* MakeNamed(const QString& name, QRect place, QWidget* parent, Arguments&&... arguments)
{
    return Make<Widget>(name.toLatin1().constData(), place, parent, std::forward<Arguments>(arguments)...);
}

QLabel* MakeLabel(const QString& name, QRect place, QWidget* parent, const QString& caption)
{
    auto* label = MakeNamed<QLabel>(name, place, parent, caption);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The two mark labels are held by reference and their pixmaps read again at each number change, so
// they must outlive this object. The group box becomes its parent and deletes it. Build must come
// before Connect, which needs the controls to exist.
PhoneGroup::PhoneGroup(TPodatki& podatki, PhonePerson person, QWidget* groupBox, int top, const QLabel& greenYes,
                       const QLabel& redNo)
    : QObject(groupBox), m_podatki(podatki), m_person(person), m_greenYes(greenYes), m_redNo(redNo)
{
    setObjectName(Prefix(person) + QStringLiteral("PhoneGroup"));
    Build(groupBox, top, Prefix(person));
    Connect();
}

void PhoneGroup::Build(QWidget* groupBox, int top, const QString& prefix)
{
    AreaCodeLabel = MakeLabel(prefix + QStringLiteral("AreaCodeLabel"), {8, top, 50, 22}, groupBox,
                              QStringLiteral("Omr. sk."));
    CountryCode = MakeNamed<QComboBox>(prefix + QStringLiteral("CountryCode"), {58, top, 116, 22}, groupBox);
    AreaCode = MakeNamed<QComboBox>(prefix + QStringLiteral("AreaCode"), {178, top, 66, 22}, groupBox);
    PhoneNumLabel = MakeLabel(prefix + QStringLiteral("PhoneNumLabel"), {252, top, 40, 22}, groupBox,
                              QStringLiteral("Tel. št."));
    PhoneNum = MakeNamed<QLineEdit>(prefix + QStringLiteral("PhoneNum"), {292, top, 64, 22}, groupBox);
    Windows1250Validator::Attach(PhoneNum);
    YesNo = MakeNamed<QLabel>(prefix + QStringLiteral("YesNo"), {360, top + 2, 16, 17}, groupBox);
    // Red until the first change of the number runs the check.
    YesNo->setPixmap(m_redNo.pixmap());

    const int below = top + 24;
    SendTo = MakeNamed<QCheckBox>(QStringLiteral("SendTo") + prefix, {58, below, 18, 22}, groupBox);
    PosiljamMSGLabel = MakeLabel(SendLabelName(m_person), {78, below, 110, 22}, groupBox,
                                 QStringLiteral("Pošiljam sporočila"));
    CodesNote = MakeLabel(prefix + QStringLiteral("CodesNote"), {190, below, 186, 22}, groupBox, QString());
    CodesNote->setStyleSheet(QStringLiteral("color: #b00000;"));
    CodesNote->hide();
}

void PhoneGroup::Connect()
{
    // Only the user's choices run the handlers; the program's own refills do not.
    connect(CountryCode, &QComboBox::activated, this, [this] {
        GuardHandler(CountryCode->window(), [this] { CountryCodeChange(); });
        // Emitted after the handler, so a listener that asks for Entry gets the IDs of the new
        // choice.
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
    // Adding to an empty combo box selects its first row, so callers set the wanted position after
    // this.
    for (const CountryRow& country : countries) CountryCode->addItem(CountryRowText(country));
    return countries;
}

void PhoneGroup::ShowCodes(qint32 countryId, qint32 areaCodeId)
{
    const std::vector<CountryRow> countries = FillCountries();
    int chosen = -1;
    for (int row = 0; row < int(countries.size()); ++row)
        if (countries[row].id == countryId) chosen = row;
    // A country ID that is not in the list leaves -1, which shows no country.
    CountryCode->setCurrentIndex(chosen);
    CountryCodeChange();
    // CountryCodeChange has just chosen the country's first area code; this refills the list with
    // the stored one chosen instead, and AreaCodeChange must then look up the ID again.
    ShowAreaCodes(countryId, areaCodeId);
    AreaCodeChange();
    // The note from CountryCodeChange judged the earlier choice, so it is worked out once more.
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
    // An area code not found among the country's codes leaves nothing chosen, and the note then
    // asks for one.
    AreaCode->setCurrentIndex(chosen);
}

void PhoneGroup::CountryCodeChange()
{
    // The country ID has to be renewed first, as both the area code list and the ID lookup below
    // depend on it.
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
    // Nine characters pass only for the student; for a parent the same number is Invalid.
    const PhoneCheckResult result = CheckPhoneNumber(PhoneNum->text(), m_person == PhonePerson::Student);
    YesNo->setPixmap(result == PhoneCheckResult::Valid ? m_greenYes.pixmap() : m_redNo.pixmap());
    // A text that is no number changes the mark alone; tooltip and send box stay as they were.
    if (result == PhoneCheckResult::NotANumber) return;
    const bool valid = result == PhoneCheckResult::Valid;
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
    // Comes last because the note shows only while the number field is enabled. The send box is
    // not touched here; SetSendEnabled governs it.
    ShowCodesNote();
}

void PhoneGroup::SetSendEnabled(bool enabled)
{
    SendTo->setEnabled(enabled);
}

void PhoneGroup::SetNumber(const QString& number)
{
    // A text that differs from the shown one runs PhoneNumChange through textChanged; setting the
    // same text again does not.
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
    // Asks the list rather than the kept ID: for position -1 AreaCodeIdAt gives the country's
    // first code, so the ID cannot tell that nothing is chosen.
    return AreaCode->currentIndex() >= 0;
}
